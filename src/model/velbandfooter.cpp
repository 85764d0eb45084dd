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

VELBaseItemInterface *VELBandFooter::copy(bool, bool) const
{
    return nullptr;
}

void VELBandFooter::setValue(const QString &, int)
{
}

void VELBandFooter::handleCommand(ItemCommand &)
{
}

VELBaseItemInterface *VELBandFooter::clone() const
{
    return new VELBandFooter(new VELBandFooterPrivate(*d_func()), parent());
}

} // namespace VEL_Report
