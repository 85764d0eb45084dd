#ifndef VELRENDERGRID_H
#define VELRENDERGRID_H

#include "textfragment.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtGui/QColor>

namespace VEL_Report {

class VELRenderTable;
class VELRenderTableCell;

// The cells of one grid row by column.
using VELRenderGridRow = QMap<int, QPointer<VELRenderTableCell>>;

// A rectangular block of render cells with the height of each row.
//
// Ownership: a grid never deletes cells. The cells it makes or copies get the
// owner render table as Qt parent (a grid without owner gives them the parent
// its caller passes); a page that takes a cell over becomes its parent. Slots
// hold guarded pointers, so a slot whose cell was freed reads as null, and
// replacing a slot's cell leaves the old cell to its Qt parent.
class VELRenderGrid
{
public:
    VELRenderGrid() = default;
    // A new default cell in every slot, parented to owner, or to cellParent
    // when there is no owner.
    VELRenderGrid(int rows, int cols, VELRenderTable *owner, QObject *cellParent = nullptr);
    // Every cell replaced by a copy, parented as for the constructor above.
    VELRenderGrid(const VELRenderGrid &other, QObject *cellParent = nullptr);
    VELRenderGrid &operator=(const VELRenderGrid &other) = delete;
    ~VELRenderGrid() = default;

    // The cell in the slot; null when the slot is missing or its cell was freed.
    VELRenderTableCell *cell(int row, int col) const;
    // Fills the slot's cell as a master of one row and column; the cell takes
    // the fragments (a slot without a cell frees them).
    void setCell(int row, int col, double width, double x, int alignment, int frame, int distanceBefore,
                 int distanceAfter, int lineSpacing, const TextLineMap &lines, const QList<int> &lineHeights);

    // Row heights from the cells' content, from startRow to the last row.
    void calculateHeights(int startRow);
    // Each row as high as its tallest master of one row.
    void fitRowHeights(int startRow);
    // Spanning masters make their first row taller when they need more room,
    // then take the height of the rows they span.
    void fitSpannedCells(int startRow);
    // Records each row's height at the row's index.
    void updateRowHeights(int startRow);

    int rows = 0;
    int cols = 0;
    QList<double> rowHeights;
    QPointer<VELRenderTable> owner;
    QMap<int, VELRenderGridRow> cells;

private:
    QObject *cellParent(QObject *fallback) const;
    double spannedHeight(int row, int col, int rowSpan) const;
    double rowHeightAt(int row) const;
};

} // namespace VEL_Report

#endif // VELRENDERGRID_H
