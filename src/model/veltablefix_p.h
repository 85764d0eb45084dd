/*
 * Adds no fields to the common table record; it gives fixed tables a record type of their own that
 * clone() can copy.
 */
#ifndef VELTABLEFIX_P_H
#define VELTABLEFIX_P_H

#include "veltable_p.h"

namespace VEL_Report {

class VELTableFixPrivate : public VELTablePrivate
{
public:
    VELTableFixPrivate() = default;
    VELTableFixPrivate(const VELTableFixPrivate &other) = default;
};

} // namespace VEL_Report

#endif // VELTABLEFIX_P_H
