/*
 * Adds no fields to the column record; it gives the closing column its own record type.
 */
#ifndef VELCOLUMNBOTTOM_P_H
#define VELCOLUMNBOTTOM_P_H

#include "velcolumn_p.h"

namespace VEL_Report {

class VELColumnBottomPrivate : public VELColumnPrivate
{
public:
    VELColumnBottomPrivate() = default;
    VELColumnBottomPrivate(const VELColumnBottomPrivate &other) = default;
};

} // namespace VEL_Report

#endif // VELCOLUMNBOTTOM_P_H
