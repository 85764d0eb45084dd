/*
 * Holds the settings of the directory band and finds its header and footer among its direct
 * children. The settings are independent of each other: each setter replaces one value in the
 * private data, with no range check and no signal. create() returns to the defaults, while clone()
 * carries the current settings over.
 */
#include "velbanddirectory.h"
#include "velbanddirectory_p.h"

#include "velbandfooter.h"
#include "velbandheader.h"

namespace VEL_Report {

VELBandDirectory::VELBandDirectory(QObject *parent)
    : VELBandDirectory(new VELBandDirectoryPrivate, parent)
{
}

// The one data object serves the base classes too, so d must be a VELBandDirectoryPrivate for the
// unchecked cast in d_func().
VELBandDirectory::VELBandDirectory(VELBandDirectoryPrivate *d, QObject *parent)
    : VELBandInterface(d, parent)
{
}

int VELBandDirectory::pagenum() const
{
    return d_func()->pagenum;
}

void VELBandDirectory::setPagenum(int pagenum)
{
    d_func()->pagenum = pagenum;
}

int VELBandDirectory::dirtype() const
{
    return d_func()->dirtype;
}

void VELBandDirectory::setDirtype(int dirtype)
{
    d_func()->dirtype = dirtype;
}

bool VELBandDirectory::manual() const
{
    return d_func()->manual;
}

void VELBandDirectory::setManual(bool manual)
{
    d_func()->manual = manual;
}

int VELBandDirectory::dirgrade() const
{
    return d_func()->dirgrade;
}

void VELBandDirectory::setDirgrade(int dirgrade)
{
    d_func()->dirgrade = dirgrade;
}

QString VELBandDirectory::name() const
{
    return d_func()->name;
}

void VELBandDirectory::setName(const QString &name)
{
    d_func()->name = name;
}

QFont VELBandDirectory::namefont() const
{
    return d_func()->namefont;
}

void VELBandDirectory::setNamefont(const QFont &namefont)
{
    d_func()->namefont = namefont;
}

int VELBandDirectory::namealgin() const
{
    return d_func()->namealgin;
}

void VELBandDirectory::setNamealgin(int namealgin)
{
    d_func()->namealgin = namealgin;
}

VELBandHeader *VELBandDirectory::headerBand() const
{
    // No pointer is cached, so the result follows the current children; callers must handle null.
    return findChild<VELBandHeader *>(QString(), Qt::FindDirectChildrenOnly);
}

VELBandFooter *VELBandDirectory::footerBand() const
{
    return findChild<VELBandFooter *>(QString(), Qt::FindDirectChildrenOnly);
}

VELBaseItemInterface *VELBandDirectory::create(QObject *parent) const
{
    return new VELBandDirectory(parent);
}

VELBaseItemInterface *VELBandDirectory::clone() const
{
    // Title, font and the other settings are copied; the header and footer children are not copied
    // here.
    return new VELBandDirectory(new VELBandDirectoryPrivate(*d_func()), parent());
}

} // namespace VEL_Report
