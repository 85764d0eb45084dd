/*
 * Extends the band record with a page number that starts at 1 and is copied on cloning.
 */
#ifndef VELBANDWATER_P_H
#define VELBANDWATER_P_H

#include "velbandinterface_p.h"

namespace VEL_Report {

class VELBandWaterPrivate : public VELBandInterfacePrivate
{
public:
    VELBandWaterPrivate() = default;
    VELBandWaterPrivate(const VELBandWaterPrivate &other) = default;

    int pageNum = 1;
};

} // namespace VEL_Report

#endif // VELBANDWATER_P_H
