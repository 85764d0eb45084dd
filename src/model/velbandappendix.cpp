/*
 * Builds the appendix band on one private data object passed up to the base constructor; create()
 * starts from default data, clone() from a copy.
 */
#include "velbandappendix.h"
#include "velbandappendix_p.h"

namespace VEL_Report {

VELBandAppendix::VELBandAppendix(QObject *parent)
    : VELBandAppendix(new VELBandAppendixPrivate, parent)
{
}

VELBandAppendix::VELBandAppendix(VELBandAppendixPrivate *d, QObject *parent)
    : VELBandInterface(d, parent)
{
}

VELBaseItemInterface *VELBandAppendix::create(QObject *parent) const
{
    return new VELBandAppendix(parent);
}

VELBaseItemInterface *VELBandAppendix::clone() const
{
    // Child items are not copied here.
    return new VELBandAppendix(new VELBandAppendixPrivate(*d_func()), parent());
}

} // namespace VEL_Report
