#ifndef VELTABLE_P_H
#define VELTABLE_P_H

#include "veliteminterface_p.h"

namespace VEL_Report {

class VELTablePrivate : public VELItemInterfacePrivate
{
public:
    VELTablePrivate() = default;
    // A copy starts without the working geometry of an export: the pipeline
    // sets realWidth and availableHeight on every table it lays out.
    VELTablePrivate(const VELTablePrivate &other)
        : VELItemInterfacePrivate(other)
        , tablewidth(other.tablewidth)
        , height(other.height)
        , rownum(other.rownum)
        , colnum(other.colnum)
        , marginleft(other.marginleft)
        , marginright(other.marginright)
        , newpage(other.newpage)
        , orientation(other.orientation)
        , padding(other.padding)
    {
    }

    int tablewidth = 100;
    int height = 0;
    int rownum = 0;
    int colnum = 0;
    int marginleft = 0;
    int marginright = 0;
    bool newpage = false;
    int orientation = 0;
    double realWidth = 0.0;
    double availableHeight = 0.0;
    double padding = 0.0;
};

} // namespace VEL_Report

#endif // VELTABLE_P_H
