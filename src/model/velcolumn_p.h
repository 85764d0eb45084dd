/*
 * Stores a column's width, which starts at 100, and four flags that start false; the specialised
 * column records derive from it.
 */
#ifndef VELCOLUMN_P_H
#define VELCOLUMN_P_H

#include "veliteminterface_p.h"

namespace VEL_Report {

class VELColumnPrivate : public VELItemInterfacePrivate
{
public:
    VELColumnPrivate() = default;
    VELColumnPrivate(const VELColumnPrivate &other) = default;

    int width = 100;
    bool dynamic = false;
    bool breakflag = false;
    bool breakrow = false;
    bool colrepeatbreak = false;
};

} // namespace VEL_Report

#endif // VELCOLUMN_P_H
