/*
 * Adds no fields; the separate type gives the footer's d_func() its own class to cast to.
 */
#ifndef VELBANDFOOTER_P_H
#define VELBANDFOOTER_P_H

#include "velbandinterface_p.h"

namespace VEL_Report {

class VELBandFooterPrivate : public VELBandInterfacePrivate
{
public:
    VELBandFooterPrivate() = default;
    VELBandFooterPrivate(const VELBandFooterPrivate &other) = default;
};

} // namespace VEL_Report

#endif // VELBANDFOOTER_P_H
