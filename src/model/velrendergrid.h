#ifndef VELRENDERGRID_H
#define VELRENDERGRID_H

#include "textfragment.h"
#include "velrendercellslot.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtGui/QColor>

#include <vector>

namespace VEL_Report {

class VELPageInterface;
class VELRenderTable;
class VELRenderTableCell;

// The cells of one grid row by column.
using VELRenderGridRow = QMap<int, VELRenderCellSlot>;

// A rectangular block of render cells with the height of each row.
//
// Ownership: the slots hold the cells, as VELRenderCellSlot states; the
// owner table is not their Qt parent.
// Also defined in engine/velrendergrid_pagination.cpp.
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
    // The cell of every slot, row by row (cols entries a row, null as for
    // cell()), found in one walk of the grid: for passes that fill every row.
    std::vector<VELRenderTableCell *> cellTable() const;
    // The end of the rows from first on that cells span together: first + 1
    // unless a master starting in them spans on, at most rows.
    int spannedRowsEnd(int first) const;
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

    // Pagination
    // Places the rows onto pages from page at y (which ends below the last
    // row): a row that does not fit is split between two pages or moves to
    // the next; title grids (all for titleIndex -1, else that one) are
    // repeated at the top of every page opened, unless they would fill the
    // whole band. A title grid that does not fit below y moves to the next
    // page as a block. A row that fits nowhere is placed at the top of a
    // page, clipped to the band. The last page used, or null when a further
    // page was needed and none could be made.
    VELPageInterface *layout(VELPageInterface *page, double &y, bool isTitle,
                             const QMap<int, VELRenderGrid *> &titleGrids, int titleIndex);
    // One step of the layout from row at y: places the rows that fit, then
    // stops at the first that does not. status 1: the row was split (the
    // continuation cells by column; none when it moves whole), 2: it holds an
    // image that does not fit and moves whole, 3: a title grid does not fit
    // below y, 0: every row was placed. row is the row that stopped; the
    // caller takes the continuation cells (insertContinuationRow).
    QMap<int, VELRenderTableCell *> fillRows(int &row, double top, double bottom, double &y, double &splitHeight,
                                             int &status, bool isTitle, double titleHeight);
    // Makes the master cells of each row children of the page they fall on: a
    // new page before each break row, with copies of the title grids on top.
    VELPageInterface *placeOnPages(const QList<int> &breakRows, VELPageInterface *page, double top,
                                   const QMap<int, VELRenderGrid *> &titleGrids, int titleIndex);
    // Opens the continuation row after a split row: keep puts the
    // continuation cells into a new row below it (row moves on to it),
    // otherwise they replace the row's cells.
    void insertContinuationRow(int &row, double bottom, double splitHeight,
                               const QMap<int, VELRenderTableCell *> &continuation, bool keep);
    // True when some master cell of the row holds text lines.
    bool rowKeepsText(int row) const;
    // Moves the rows held below row down by one and puts the cells into row + 1.
    void shiftRowsDown(const QMap<int, VELRenderTableCell *> &continuation, int row);
    // Every master cell of the row gets that y.
    void placeRow(int row, double y) const;
    // True when the rows from row on, stacked from y, pass bottom.
    bool rowsOverflow(int row, double y, double bottom) const;
    // The tallest image of the row; images taller than bottom - top are cut to it.
    double tallestImageHeight(int row, double top, double bottom) const;
    // Walks up from row, lowering y by each row's height, to the master cell
    // in column; rows above firstRow are not searched. True when none is found.
    bool findMasterAbove(int &row, double &y, int column, int firstRow = 0) const;
    // Page headers and footers: the rows from y down, or from the page's
    // footer bottom up; each cell is named for its page placeholders.
    void placeRowsTopDown(VELPageInterface *page, double &y) const;
    void placeRowsBottomUp(VELPageInterface *page, double &y) const;

private:
    friend class VELRenderTable;

    // The copy constructor's work: a cell copied before (in another slot, or
    // in another grid of a table copy) is reused, so the copy shares what
    // the original shares.
    void copyCellsFrom(const VELRenderGrid &other, QObject *cellParent,
                       QHash<const VELRenderTableCell *, VELRenderTableCell *> &copies);
    double spannedHeight(int row, int col, int rowSpan) const;
    double rowHeightAt(int row, const VELRenderGridRow &cellsOfRow) const;
};

// Pagination
// The height of the title rows repeated on a continuation page: the rows of
// every title grid for titleIndex -1, else of the one under titleIndex.
double titleGridsHeight(const QMap<int, VELRenderGrid *> &titleGrids, int titleIndex);

} // namespace VEL_Report

#endif // VELRENDERGRID_H
