/*
 * Implements the font, margin, orientation and line pen settings that the concrete bands share,
 * and turns the item protocol's copy and binding calls into no-ops. Margins can be set singly or
 * together, and both ways write the same four fields, so the last write wins.
 */
#include "velbandinterface.h"
#include "velbandinterface_p.h"

namespace VEL_Report {

VELBandInterface::VELBandInterface(QObject *parent)
    : VELBandInterface(new VELBandInterfacePrivate, parent)
{
}

// Derived bands pass their own larger private object through here, so each band has one data
// object and this class sees its base part.
VELBandInterface::VELBandInterface(VELBandInterfacePrivate *d, QObject *parent)
    : VELBaseItemInterface(d, parent)
{
}

QFont VELBandInterface::font() const
{
    return d_func()->font;
}

void VELBandInterface::setFont(const QFont &font)
{
    d_func()->font = font;
}

int VELBandInterface::marginLeft() const
{
    return d_func()->marginLeft;
}

void VELBandInterface::setMarginLeft(int margin)
{
    d_func()->marginLeft = margin;
}

int VELBandInterface::marginTop() const
{
    return d_func()->marginTop;
}

void VELBandInterface::setMarginTop(int margin)
{
    d_func()->marginTop = margin;
}

int VELBandInterface::marginRight() const
{
    return d_func()->marginRight;
}

void VELBandInterface::setMarginRight(int margin)
{
    d_func()->marginRight = margin;
}

int VELBandInterface::marginBottom() const
{
    return d_func()->marginBottom;
}

void VELBandInterface::setMarginBottom(int margin)
{
    d_func()->marginBottom = margin;
}

int VELBandInterface::orientation() const
{
    return d_func()->orientation;
}

void VELBandInterface::setOrientation(int orientation)
{
    d_func()->orientation = orientation;
}

QPen VELBandInterface::showline() const
{
    return d_func()->showline;
}

void VELBandInterface::setShowline(const QPen &pen)
{
    d_func()->showline = pen;
}

void VELBandInterface::setMarginValues(int left, int right, int top, int bottom)
{
    Q_D(VELBandInterface);
    // Plain assignment without range checks; all four fields are replaced, so no earlier margin
    // survives.
    d->marginLeft = left;
    d->marginRight = right;
    d->marginTop = top;
    d->marginBottom = bottom;
}

void VELBandInterface::setMargins(const QMargins &margins)
{
    // Reordered by name, as QMargins is built as left, top, right, bottom: QMargins(10, 5, 20, 15)
    // arrives here as 10, 20, 5, 15.
    setMarginValues(margins.left(), margins.right(), margins.top(), margins.bottom());
}

QMargins VELBandInterface::margins() const
{
    Q_D(const VELBandInterface);
    return QMargins(d->marginLeft, d->marginTop, d->marginRight, d->marginBottom);
}

VELBaseItemInterface *VELBandInterface::copy(bool, bool) const
{
    // Both flags are ignored; use clone() to duplicate a band's data.
    return nullptr;
}

void VELBandInterface::setValue(const QString &, int)
{
}

void VELBandInterface::handleCommand(ItemCommand &)
{
}

} // namespace VEL_Report
