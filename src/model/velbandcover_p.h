/*
 * Adds the page number, 1 by default, to the band data that clone() copies member by member.
 */
#ifndef VELBANDCOVER_P_H
#define VELBANDCOVER_P_H

#include "velbandinterface_p.h"

namespace VEL_Report {

class VELBandCoverPrivate : public VELBandInterfacePrivate
{
public:
    VELBandCoverPrivate() = default;
    VELBandCoverPrivate(const VELBandCoverPrivate &other) = default;

    int pageNum = 1;
};

} // namespace VEL_Report

#endif // VELBANDCOVER_P_H
