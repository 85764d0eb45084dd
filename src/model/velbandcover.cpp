/*
 * Keeps a page number for the cover band, stored unchecked, and supplies the two ways to make
 * another cover.
 */
#include "velbandcover.h"
#include "velbandcover_p.h"

namespace VEL_Report {

VELBandCover::VELBandCover(QObject *parent)
    : VELBandCover(new VELBandCoverPrivate, parent)
{
}

VELBandCover::VELBandCover(VELBandCoverPrivate *d, QObject *parent)
    : VELBandInterface(d, parent)
{
}

int VELBandCover::pageNum() const
{
    return d_func()->pageNum;
}

void VELBandCover::setPageNum(int pageNum)
{
    d_func()->pageNum = pageNum;
}

VELBaseItemInterface *VELBandCover::create(QObject *parent) const
{
    // A fresh cover, with page number 1 whatever this one holds; clone() keeps the current number.
    return new VELBandCover(parent);
}

VELBaseItemInterface *VELBandCover::clone() const
{
    return new VELBandCover(new VELBandCoverPrivate(*d_func()), parent());
}

} // namespace VEL_Report
