/*
 * Builds and copies the template band: create() returns a fresh one under the given parent, while
 * clone() copies the private data and keeps this band's parent.
 */
#include "veltemplate.h"
#include "veltemplate_p.h"

namespace VEL_Report {

VELTemplate::VELTemplate(QObject *parent)
    : VELTemplate(new VELTemplatePrivate, parent)
{
}

VELTemplate::VELTemplate(VELTemplatePrivate *d, QObject *parent)
    : VELBandInterface(d, parent)
{
}

VELBaseItemInterface *VELTemplate::create(QObject *parent) const
{
    return new VELTemplate(parent);
}

VELBaseItemInterface *VELTemplate::clone() const
{
    return new VELTemplate(new VELTemplatePrivate(*d_func()), parent());
}

} // namespace VEL_Report
