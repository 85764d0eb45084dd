/*
 * Stores the body band's geometry as plain integers and looks up its header and footer among its
 * child objects. The setters write straight into the private data without range checks or a change
 * signal.
 */
#include "velbandcontent.h"
#include "velbandcontent_p.h"

#include "velbandfooter.h"
#include "velbandheader.h"

namespace VEL_Report {

VELBandContent::VELBandContent(QObject *parent)
    : VELBandContent(new VELBandContentPrivate, parent)
{
}

// d must really be a VELBandContentPrivate, because d_func() casts to that type without checking.
VELBandContent::VELBandContent(VELBandContentPrivate *d, QObject *parent)
    : VELBandInterface(d, parent)
{
}

int VELBandContent::height() const
{
    return d_func()->height;
}

void VELBandContent::setHeight(int height)
{
    d_func()->height = height;
}

int VELBandContent::width() const
{
    return d_func()->width;
}

void VELBandContent::setWidth(int width)
{
    d_func()->width = width;
}

int VELBandContent::left() const
{
    return d_func()->left;
}

void VELBandContent::setLeft(int left)
{
    d_func()->left = left;
}

int VELBandContent::right() const
{
    return d_func()->right;
}

void VELBandContent::setRight(int right)
{
    d_func()->right = right;
}

VELBandHeader *VELBandContent::headerBand() const
{
    // Searched afresh on every call, so adding or removing a header child takes effect at the next
    // call.
    return findChild<VELBandHeader *>(QString(), Qt::FindDirectChildrenOnly);
}

VELBandFooter *VELBandContent::footerBand() const
{
    return findChild<VELBandFooter *>(QString(), Qt::FindDirectChildrenOnly);
}

VELBaseItemInterface *VELBandContent::create(QObject *parent) const
{
    return new VELBandContent(parent);
}

VELBaseItemInterface *VELBandContent::clone() const
{
    // Copies the band's own values and reuses its parent; header and footer children are not
    // copied here.
    return new VELBandContent(new VELBandContentPrivate(*d_func()), parent());
}

} // namespace VEL_Report
