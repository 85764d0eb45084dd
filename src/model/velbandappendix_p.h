/*
 * Adds no fields to the shared band data; its defaulted copy constructor is what clone() uses to
 * duplicate them.
 */
#ifndef VELBANDAPPENDIX_P_H
#define VELBANDAPPENDIX_P_H

#include "velbandinterface_p.h"

namespace VEL_Report {

class VELBandAppendixPrivate : public VELBandInterfacePrivate
{
public:
    VELBandAppendixPrivate() = default;
    VELBandAppendixPrivate(const VELBandAppendixPrivate &other) = default;
};

} // namespace VEL_Report

#endif // VELBANDAPPENDIX_P_H
