/*
 * Adds no fields to the column record; the column's key is a member of VELColumnContent instead.
 */
#ifndef VELCOLUMNCONTENT_P_H
#define VELCOLUMNCONTENT_P_H

#include "velcolumn_p.h"

namespace VEL_Report {

class VELColumnContentPrivate : public VELColumnPrivate
{
public:
    VELColumnContentPrivate() = default;
    VELColumnContentPrivate(const VELColumnContentPrivate &other) = default;
};

} // namespace VEL_Report

#endif // VELCOLUMNCONTENT_P_H
