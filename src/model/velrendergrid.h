#ifndef VELRENDERGRID_H
#define VELRENDERGRID_H

#include "textfragment.h"
#include "velrendercellslot.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtGui/QColor>

namespace VEL_Report {

class VELRenderTable;
class VELRenderTableCell;

// The cells of one grid row by column.
using VELRenderGridRow = QMap<int, VELRenderCellSlot>;

// A rectangular block of render cells with the height of each row.
//
// Ownership: the slots hold the cells, as VELRenderCellSlot states; the
// owner table is not their Qt parent.
class VELRenderGrid
{
public:
    VELRenderGrid() = default;
    // A new default cell in every slot, held by the grid; with a cellParent
    // the cells are that object's Qt children instead and belong to it.
    VELRenderGrid(int rows, int cols, VELRenderTable *owner, QObject *cellParent = nullptr);
    // Every cell replaced by a copy (a cell in several slots by one copy),
    // held as for the constructor above.
    VELRenderGrid(const VELRenderGrid &other, QObject *cellParent = nullptr);
    VELRenderGrid &operator=(const VELRenderGrid &other) = delete;
    // Frees the cells no other grid holds and no page has taken.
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
    friend class VELRenderTable;

    // The copy constructor's work: a cell copied before (in another slot, or
    // in another grid of a table copy) is reused, so the copy shares what
    // the original shares.
    void copyCellsFrom(const VELRenderGrid &other, QObject *cellParent,
                       QHash<const VELRenderTableCell *, VELRenderTableCell *> &copies);
    double spannedHeight(int row, int col, int rowSpan) const;
    double rowHeightAt(int row) const;
};

} // namespace VEL_Report

#endif // VELRENDERGRID_H
