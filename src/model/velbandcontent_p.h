/*
 * Holds the body band's four geometry values, all zero until set, on top of the shared band data
 * that clone() copies.
 */
#ifndef VELBANDCONTENT_P_H
#define VELBANDCONTENT_P_H

#include "velbandinterface_p.h"

namespace VEL_Report {

class VELBandContentPrivate : public VELBandInterfacePrivate
{
public:
    VELBandContentPrivate() = default;
    VELBandContentPrivate(const VELBandContentPrivate &other) = default;

    int height = 0;
    int width = 0;
    int left = 0;
    int right = 0;
};

} // namespace VEL_Report

#endif // VELBANDCONTENT_P_H
