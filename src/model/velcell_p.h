/*
 * Stores a cell's position, spans, flags, frame and padding; a new cell covers one row and one
 * column at index 0, 0.
 */
#ifndef VELCELL_P_H
#define VELCELL_P_H

#include "veliteminterface_p.h"

namespace VEL_Report {

class VELCellPrivate : public VELItemInterfacePrivate
{
public:
    VELCellPrivate() = default;
    VELCellPrivate(const VELCellPrivate &other) = default;

    int rowspan = 1;
    int colspan = 1;
    int rowindex = 0;
    int colindex = 0;
    bool dynamic = false;
    bool tranrow = false;
    bool group = false;
    // Equals VELFrame::FrameAll, 1 + 2 + 4 + 8.
    int cellframe = 15;
    double padding = 0.0;
};

} // namespace VEL_Report

#endif // VELCELL_P_H
