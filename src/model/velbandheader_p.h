/*
 * Adds no fields; the separate type gives the header's d_func() its own class to cast to.
 */
#ifndef VELBANDHEADER_P_H
#define VELBANDHEADER_P_H

#include "velbandinterface_p.h"

namespace VEL_Report {

class VELBandHeaderPrivate : public VELBandInterfacePrivate
{
public:
    VELBandHeaderPrivate() = default;
    VELBandHeaderPrivate(const VELBandHeaderPrivate &other) = default;
};

} // namespace VEL_Report

#endif // VELBANDHEADER_P_H
