/*
 * Builds the footer band, which has no settings of its own beyond the shared band data.
 */
#include "velbandfooter.h"
#include "velbandfooter_p.h"

namespace VEL_Report {

VELBandFooter::VELBandFooter(QObject *parent)
    : VELBandFooter(new VELBandFooterPrivate, parent)
{
}

VELBandFooter::VELBandFooter(VELBandFooterPrivate *d, QObject *parent)
    : VELBandInterface(d, parent)
{
}

VELBaseItemInterface *VELBandFooter::create(QObject *parent) const
{
    return new VELBandFooter(parent);
}

VELBaseItemInterface *VELBandFooter::clone() const
{
    // Copies the data but passes the same parent, so the clone is meant as a sibling of this
    // footer.
    return new VELBandFooter(new VELBandFooterPrivate(*d_func()), parent());
}

} // namespace VEL_Report
