/*
 * Implements a band whose own state is one page number in its private record. Creation and cloning
 * both end in the constructor that takes a record.
 */
#include "velbandwater.h"
#include "velbandwater_p.h"

namespace VEL_Report {

VELBandWater::VELBandWater(QObject *parent)
    : VELBandWater(new VELBandWaterPrivate, parent)
{
}

VELBandWater::VELBandWater(VELBandWaterPrivate *d, QObject *parent)
    : VELBandInterface(d, parent)
{
}

int VELBandWater::pageNum() const
{
    return d_func()->pageNum;
}

void VELBandWater::setPageNum(int pageNum)
{
    d_func()->pageNum = pageNum;
}

VELBaseItemInterface *VELBandWater::create(QObject *parent) const
{
    return new VELBandWater(parent);
}

VELBaseItemInterface *VELBandWater::clone() const
{
    // Passing parent() places the clone beside the original.
    return new VELBandWater(new VELBandWaterPrivate(*d_func()), parent());
}

} // namespace VEL_Report
