/*
 * Adds no fields to the column record; it gives the header column its own record type.
 */
#ifndef VELCOLUMNHEADER_P_H
#define VELCOLUMNHEADER_P_H

#include "velcolumn_p.h"

namespace VEL_Report {

class VELColumnHeaderPrivate : public VELColumnPrivate
{
public:
    VELColumnHeaderPrivate() = default;
    VELColumnHeaderPrivate(const VELColumnHeaderPrivate &other) = default;
};

} // namespace VEL_Report

#endif // VELCOLUMNHEADER_P_H
