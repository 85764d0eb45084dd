/*
 * Private data of the template band; it adds no fields, and clone() relies on its copy
 * constructor.
 */
#ifndef VELTEMPLATE_P_H
#define VELTEMPLATE_P_H

#include "velbandinterface_p.h"

namespace VEL_Report {

class VELTemplatePrivate : public VELBandInterfacePrivate
{
public:
    VELTemplatePrivate() = default;
    VELTemplatePrivate(const VELTemplatePrivate &other) = default;
};

} // namespace VEL_Report

#endif // VELTEMPLATE_P_H
