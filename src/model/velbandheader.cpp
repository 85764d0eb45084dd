/*
 * Builds the header band, which has no settings of its own beyond the shared band data.
 */
#include "velbandheader.h"
#include "velbandheader_p.h"

namespace VEL_Report {

VELBandHeader::VELBandHeader(QObject *parent)
    : VELBandHeader(new VELBandHeaderPrivate, parent)
{
}

VELBandHeader::VELBandHeader(VELBandHeaderPrivate *d, QObject *parent)
    : VELBandInterface(d, parent)
{
}

VELBaseItemInterface *VELBandHeader::create(QObject *parent) const
{
    return new VELBandHeader(parent);
}

VELBaseItemInterface *VELBandHeader::clone() const
{
    // Copies the data but passes the same parent, so the clone is meant as a sibling of this
    // header.
    return new VELBandHeader(new VELBandHeaderPrivate(*d_func()), parent());
}

} // namespace VEL_Report
