#include "model/velrendergrid.h"

#include "model/velpageinterface.h"
#include "model/velrendertablecell.h"

#include <memory>

namespace VEL_Report {

namespace {

using Continuation = QMap<int, VELRenderTableCell *>;

// State 0 marks the cell that owns a span and is placed on a page; other states belong to slots
// covered by a master.
bool isMaster(const VELRenderTableCell *cell)
{
    return cell && cell->state() == 0;
}

bool holdsLines(const VELRenderTableCell *cell)
{
    return !cell->lines().isEmpty();
}

// A row the grid does not hold is passed over silently. The function runs while the row is being
// iterated, so it may change cells but must not add or remove rows.
template<typename Function>
void forEachMaster(const VELRenderGrid &grid, int row, Function function)
{
    const auto found = grid.cells.constFind(row);
    if (found == grid.cells.cend())
        return;
    for (const VELRenderCellSlot &slot : found.value())
        if (VELRenderTableCell *cell = slot.data())
            if (cell->state() == 0)
                function(cell);
}

void setRowHeight(VELRenderGrid &grid, int row, double height)
{
    while (grid.rowHeights.size() <= row)
        grid.rowHeights.append(0.0);
    grid.rowHeights[row] = height;
}

// The rows of a grid that one layout has not reached yet. The layout works
// through the rows in order; the rows it has reached stand in the grid
// (keys 0 up), the others wait here under their old keys. A continuation row
// opened below the current row thus shifts only the few rows reached, never
// the whole rest of the grid. Every row is back in the grid when the feed goes.
class GridRowFeed
{
public:
    // The swap empties the grid, so from here on its number of held rows is also the key of the
    // next row to arrive. Rows under negative keys are stepped over and stay in m_waiting until
    // the destructor. Later steps swap row contents but never insert or erase in m_waiting, which
    // keeps m_next valid.
    explicit GridRowFeed(VELRenderGrid &grid)
        : m_grid(grid), m_rows(grid.rows)
    {
        m_waiting.swap(grid.cells);
        m_waitingHeights.swap(grid.rowHeights);
        grid.rowHeights.reserve(m_rows);
        m_next = m_waiting.begin();
        while (m_next != m_waiting.end() && m_next.key() < 0)
            ++m_next;
    }

    ~GridRowFeed()
    {
        reach(m_grid.rows - 1);
        // Keys outside the rows go back where they were, past the rows added.
        const int added = m_grid.rows - m_rows;
        for (auto row = m_waiting.begin(); row != m_waiting.end(); ++row) {
            // A row that was handed over left an empty one behind in the swap, so it is skipped
            // here.
            if (row.value().isEmpty())
                continue;
            // In a grid of 3 rows that gained 2 continuation rows, a cell row kept under key 7
            // returns under key 9; one under key -1 stays at -1.
            const int key = row.key() < 0 ? row.key() : row.key() + added;
            m_grid.cells[key].swap(row.value());
        }
    }

    // Makes the rows up to row stand in the grid.
    void reach(int row)
    {
        row = qMin(row, m_grid.rows - 1);
        // The new key is the number of rows held, the old one m_source, and they drift apart with
        // each continuation row. After old rows 0 and 1 and a continuation at key 2, old row 2
        // arrives at key 3. A row without cells still gets an empty entry, or the count would no
        // longer match the keys.
        while (m_grid.cells.size() <= row && m_source < m_rows) {
            auto placed = m_grid.cells.insert(m_grid.cells.cend(), m_grid.cells.size(), VELRenderGridRow());
            if (m_next != m_waiting.end() && m_next.key() == m_source) {
                placed.value().swap(m_next.value());
                ++m_next;
            }
            m_grid.rowHeights.append(m_waitingHeights.value(m_source, 0.0));
            ++m_source;
        }
    }

    // Makes every row stand in the grid.
    void reachAll() { reach(m_grid.rows - 1); }

private:
    VELRenderGrid &m_grid;
    // The row count before the layout; m_grid.rows grows with each continuation row, and the
    // difference between them is the shift.
    const int m_rows;
    int m_source = 0;
    QMap<int, VELRenderGridRow> m_waiting;
    QMap<int, VELRenderGridRow>::iterator m_next;
    QList<double> m_waitingHeights;
};

// Phase one of a grid layout: gives every row its y and collects the rows
// before which a new page begins.
class GridLayoutRun
{
public:
    GridLayoutRun(VELRenderGrid &grid, double top, double bottom, double titleHeight, bool isTitle)
        : m_grid(grid), m_feed(grid), m_top(top), m_bottom(bottom), m_titleHeight(titleHeight), m_isTitle(isTitle)
    {
        // Titles are tested as a block by rowsOverflow, which sums the heights of the rows still
        // to come and would count a row not yet in the grid as 0.
        if (isTitle)
            m_feed.reachAll();
    }

    // VELRenderGrid::fillRows passes these on as the plain numbers 0 to 3, so their order is part
    // of its result.
    enum Status { Done, RowSplit, RowMoved, TitlesMoved };

    QList<int> collectBreaks(double &y);
    // The row at y opens a fresh page when nothing but titles stands above it.
    void startAt(int row, double y);
    Continuation fillRows(int &row, double &y, double &splitHeight, Status &status);

private:
    Continuation splitRow(int row, double y);
    bool splitKeepsText(int row, double y, bool images) const;
    void undoSplit(int row, double y, Continuation &continuation);
    void cutSpansAbove(int row, double y);
    void placeClipped(int row, double &y);
    void recalculateFrom(int row);

    // A master split for the current row, with its height before the split.
    struct SplitMaster
    {
        int column;
        VELRenderTableCell *master;
        double height;
    };

    VELRenderGrid &m_grid;
    GridRowFeed m_feed;
    const double m_top;
    const double m_bottom;
    const double m_titleHeight;
    const bool m_isTitle;
    // The row that opens the current page, and the one standing at the top of
    // a fresh page (-1 when the layout began below the top): a row there that
    // still does not fit is placed clipped instead of moving on for ever.
    int m_pageStart = 0;
    int m_freshRow = -1;
    QList<SplitMaster> m_splits;
};

// Each turn fills one page and ends with the row that opens the next. A break at row 0 is
// possible: a grid that starts low on a page may move as a whole.
QList<int> GridLayoutRun::collectBreaks(double &y)
{
    QList<int> breaks;
    int row = 0;
    startAt(row, y);
    for (;;) {
        double splitHeight = 0.0;
        Status status = Done;
        const Continuation continuation = fillRows(row, y, splitHeight, status);
        if (status == Done)
            break;
        if (status == RowSplit) {
            // Asked after fillRows has cut the cells. When no master of the row holds a line any
            // more, the continuation takes the row's place instead of a new row below it.
            const bool keep = m_grid.rowKeepsText(row);
            m_grid.insertContinuationRow(row, m_bottom, splitHeight, continuation, keep);
            // The continuation row still has no height of its own, and the next fillRows decides
            // by that height, so it is computed first.
            recalculateFrom(row);
            y = m_top + m_titleHeight;
        } else if (status == RowMoved) {
            recalculateFrom(row);
        } else if (status == TitlesMoved) {
            // Titles start at the very top, since no other titles are repeated above them.
            y = m_top;
        }
        // Break rows stay distinct and ascending.
        if (breaks.isEmpty() || row > breaks.last())
            breaks.append(row);
        // Marking the row as fresh keeps the loop going forward: fillRows neither moves the titles
        // nor an image row a second time from the top of a page.
        m_pageStart = m_freshRow = row;
    }
    return breaks;
}

void GridLayoutRun::startAt(int row, double y)
{
    // With the top at 50 and titles 20 high, a row at y 70 is fresh and one at 71 is not.
    m_freshRow = y <= m_top + m_titleHeight ? row : -1;
}

Continuation GridLayoutRun::fillRows(int &row, double &y, double &splitHeight, Status &status)
{
    status = Done;
    if (m_isTitle && row != m_freshRow && m_grid.rowsOverflow(row, y, m_bottom)) {
        status = TitlesMoved;
        return {};
    }
    const double top = m_top + m_titleHeight;
    for (int i = row; i < m_grid.rows; ++i) {
        m_feed.reach(i);
        const double height = m_grid.rowHeights.value(i, 0.0);
        if (y + height <= m_bottom) {
            m_grid.placeRow(i, y);
            y += height;
            continue;
        }
        const bool fresh = i == m_freshRow;
        const double image = m_grid.tallestImageHeight(i, top, m_bottom);
        if (image > 0.0 && y + image > m_bottom && !fresh) {
            cutSpansAbove(i, y);
            status = RowMoved;
            row = i;
            y = top;
            return {};
        }
        if (fresh && !splitKeepsText(i, y, false)) {
            placeClipped(i, y);
            continue;
        }
        // Nothing of the row's own cells stays on this page: the row moves
        // whole, and the spans above end with the rows beside them.
        if (!fresh && !splitKeepsText(i, y, true)) {
            cutSpansAbove(i, y);
            status = RowMoved;
            row = i;
            y = top;
            return {};
        }
        splitHeight = m_bottom - y;
        Continuation continuation = splitRow(i, y);
        bool keepsText = false;
        for (const VELRenderTableCell *cell : qAsConst(continuation))
            keepsText = keepsText || holdsLines(cell);
        if (!keepsText) {
            // Nothing continues: the row moves whole, or at the top of a fresh
            // page stays clipped.
            undoSplit(i, y, continuation);
            if (fresh) {
                placeClipped(i, y);
                continue;
            }
        }
        status = RowSplit;
        row = i;
        y = top;
        return continuation;
    }
    return {};
}

// A master's top is the running y for a master of the row itself, else the
// y found by walking up the rows of the current page.
Continuation GridLayoutRun::splitRow(int row, double y)
{
    Continuation continuation;
    m_splits.clear();
    for (int c = 0; c < m_grid.cols;) {
        VELRenderTableCell *cell = m_grid.cell(row, c);
        if (!cell) {
            ++c;
            continue;
        }
        VELRenderTableCell *master = cell;
        int masterRow = row;
        double masterTop = y;
        if (!isMaster(cell)) {
            if (m_grid.findMasterAbove(masterRow, masterTop, c, m_pageStart)) {
                ++c;
                continue;
            }
            master = m_grid.cell(masterRow, c);
            if (masterRow + master->rowSpan() <= row) {
                ++c;
                continue;
            }
        }
        const double available = m_bottom - masterTop;
        const double height = master->height();
        continuation.insert(c, master->kind() == VELRenderTableCell::ImageCell ? splitImageCell(master, masterRow, row, available)
                                                   : splitTextCell(master, masterRow, row, available));
        m_splits.append({c, master, height});
        const int span = qMax(1, master->colSpan());
        for (int k = 1; k < span && c + k < m_grid.cols; ++k)
            continuation.insert(c + k, new VELRenderTableCell);
        c += span;
    }
    return continuation;
}

// Whether a split at y leaves a line of the row's own masters on this page;
// an image, which is cut by height, counts only with images.
bool GridLayoutRun::splitKeepsText(int row, double y, bool images) const
{
    bool keeps = false;
    forEachMaster(m_grid, row, [&](const VELRenderTableCell *cell) {
        const bool image = cell->kind() == VELRenderTableCell::ImageCell;
        keeps = keeps
                || (holdsLines(cell) && (image ? images : cell->fittingLines(m_bottom - y) >= 1));
    });
    return keeps;
}

// The masters take back their spans and heights and the continuations go;
// then the masters above end at the row before, as for a row that moves
// whole: what of their text does not fit there goes on with the row.
void GridLayoutRun::undoSplit(int row, double y, Continuation &continuation)
{
    for (const SplitMaster &split : qAsConst(m_splits)) {
        split.master->setRowSpan(split.master->rowSpan() + continuation.value(split.column)->rowSpan() - 1);
        split.master->setHeight(split.height);
    }
    m_splits.clear();
    qDeleteAll(continuation);
    continuation.clear();
    cutSpansAbove(row, y);
}

// Before a row moves whole, the masters above that reach into it end at the
// row before: what of them does not fit there goes to a continuation that
// takes the covered slot and the rest of the span with the row.
void GridLayoutRun::cutSpansAbove(int row, double y)
{
    for (int c = 0; c < m_grid.cols;) {
        const VELRenderTableCell *cell = m_grid.cell(row, c);
        int masterRow = row;
        double masterTop = y;
        if (!cell || isMaster(cell) || m_grid.findMasterAbove(masterRow, masterTop, c, m_pageStart)) {
            ++c;
            continue;
        }
        VELRenderTableCell *master = m_grid.cell(masterRow, c);
        const int span = qMax(1, master->colSpan());
        if (masterRow + master->rowSpan() > row) {
            const double available = y - masterTop;
            VELRenderTableCell *continuation = master->kind() == VELRenderTableCell::ImageCell
                ? splitImageCell(master, masterRow, row - 1, available)
                : splitTextCell(master, masterRow, row - 1, available);
            // No row is shared between the two: the continuation starts at row.
            continuation->setRowSpan(qMax(1, continuation->rowSpan() - 1));
            m_grid.cells[row][c] = continuation;
        }
        c += span;
    }
}

void GridLayoutRun::placeClipped(int row, double &y)
{
    // Never negative, even when y already lies below the bottom.
    const double available = qMax(0.0, m_bottom - y);
    m_grid.placeRow(row, y);
    forEachMaster(m_grid, row, [available](VELRenderTableCell *cell) {
        if (cell->height() > available)
            cell->setHeight(available);
    });
    // The row height is cut along with the cells, so y does not pass the bottom. At y 750 with the
    // bottom at 800, a row 120 high becomes 50, and the next row starts at 800, where any row with
    // a height breaks.
    const double height = qMin(m_grid.rowHeights.value(row, 0.0), available);
    setRowHeight(m_grid, row, height);
    y += height;
}

// The row heights from row on, as far as the spans of the rows touched reach.
void GridLayoutRun::recalculateFrom(int row)
{
    int end = qMin(row + 1, m_grid.rows);
    // The end grows while the loop runs, so chained spans are followed: from row 4 a span of 3
    // extends it to 7, and a span of 2 found in row 6 extends it to 8. Each row has to be reached
    // before its masters can be seen.
    for (int r = row; r < end; ++r) {
        m_feed.reach(r);
        forEachMaster(m_grid, r, [&](const VELRenderTableCell *cell) {
            end = qMax(end, qMin(m_grid.rows, r + cell->rowSpan()));
        });
    }
    const auto spanned = [this, end](int r, int col, int rowSpan) {
        double sum = 0.0;
        for (int k = r; k < qMin(end, r + rowSpan); ++k)
            if (const VELRenderTableCell *cell = m_grid.cell(k, col))
                sum += cell->height();
        return sum;
    };
    // The cells of a row first get one common height, gathered over all of them, before spans are
    // considered.
    for (int r = row; r < end; ++r) {
        double height = 0.0;
        for (const VELRenderCellSlot &slot : m_grid.cells.value(r))
            if (slot)
                slot->growToContent(height);
        for (const VELRenderCellSlot &slot : m_grid.cells.value(r))
            if (slot)
                slot->setHeight(height);
    }
    // The first pass makes room for spanning content, the second sets each spanning master to the
    // sum of its rows. They cannot be merged: the sum includes the master's own cell, which must
    // still carry the plain row height while room is being added.
    for (int pass = 0; pass < 2; ++pass) {
        for (int r = row; r < end; ++r) {
            const VELRenderGridRow cells = m_grid.cells.value(r);
            for (auto slot = cells.cbegin(); slot != cells.cend(); ++slot) {
                VELRenderTableCell *master = slot.value();
                if (!isMaster(master) || master->rowSpan() <= 1)
                    continue;
                const double sum = spanned(r, slot.key(), master->rowSpan());
                if (pass == 1) {
                    master->setHeight(sum);
                    continue;
                }
                // With content 100 high over rows of 30 and 40, 30 are missing. The cells of the
                // master's first row take it all and become 60 high.
                const double missing = master->contentHeight() - sum;
                if (missing > 0.0)
                    for (const VELRenderCellSlot &other : cells)
                        if (other)
                            other->addHeight(missing);
            }
        }
    }
    // Spanning masters now carry the height of several rows, so the row height comes from a master
    // of span 1 if there is one, else from a covered slot.
    for (int r = row; r < end; ++r) {
        const VELRenderGridRow cells = m_grid.cells.value(r);
        double height = 0.0;
        bool found = false;
        for (auto slot = cells.cbegin(); slot != cells.cend() && !found; ++slot) {
            const VELRenderTableCell *cell = slot.value();
            if (isMaster(cell) && cell->rowSpan() == 1) {
                height = cell->height();
                found = true;
            }
        }
        for (auto slot = cells.cbegin(); slot != cells.cend() && !found; ++slot) {
            const VELRenderTableCell *cell = slot.value();
            if (cell && !(isMaster(cell) && cell->rowSpan() > 1)) {
                height = cell->height();
                found = true;
            }
        }
        // With nothing but spanning masters left, the rows below are subtracted: a master 100 high
        // over 2 rows, with 40 in the lower one, leaves 40 less, that is 60.
        for (auto slot = cells.cbegin(); slot != cells.cend() && !found; ++slot) {
            const VELRenderTableCell *cell = slot.value();
            if (cell) {
                height = cell->height() - spanned(r + 1, slot.key(), cell->rowSpan() - 1);
                found = true;
            }
        }
        setRowHeight(m_grid, r, height);
    }
}

} // namespace

// An index of -1 takes all title grids, another value just the grid under that key. placeOnPages
// chooses by the same test, so the height reserved matches the titles it repeats.
double titleGridsHeight(const QMap<int, VELRenderGrid *> &titleGrids, int titleIndex)
{
    double height = 0.0;
    for (auto grid = titleGrids.cbegin(); grid != titleGrids.cend(); ++grid) {
        if (!grid.value() || (titleIndex != -1 && grid.key() != titleIndex))
            continue;
        for (int r = 0; r < grid.value()->rows; ++r)
            height += grid.value()->rowHeights.value(r, 0.0);
    }
    return height;
}

// Lays the grid out from y on the given page and returns the page that holds its last row, with y
// at the lower edge there. The result is null for a null page or when no further page can be had.
VELPageInterface *VELRenderGrid::layout(VELPageInterface *page, double &y, bool isTitle,
                                        const QMap<int, VELRenderGrid *> &titleGrids, int titleIndex)
{
    if (!page)
        return nullptr;
    const double top = page->contentTop();
    const double bottom = page->contentBottom();
    // Without any height between top and bottom the page comes back with nothing placed; written
    // this way, the test also catches a value that is not a number.
    if (!(top < bottom))
        return page;
    // Titles that would leave no room for a record are not repeated.
    double titleHeight = isTitle ? 0.0 : titleGridsHeight(titleGrids, titleIndex);
    if (top + titleHeight >= bottom)
        titleHeight = 0.0;
    QList<int> breaks;
    {
        // The block ends the run before placeOnPages starts, because the feed's destructor puts
        // the remaining cell rows back into the grid.
        GridLayoutRun run(*this, top, bottom, titleHeight, isTitle);
        breaks = run.collectBreaks(y);
    }
    return placeOnPages(breaks, page, top, titleHeight > 0.0 ? titleGrids : QMap<int, VELRenderGrid *>(),
                        titleIndex);
}

QMap<int, VELRenderTableCell *> VELRenderGrid::fillRows(int &row, double top, double bottom, double &y,
                                                        double &splitHeight, int &status, bool isTitle,
                                                        double titleHeight)
{
    // One filling step for a caller that drives the layout itself. The new run searches for
    // masters up to row 0 instead of the start of a page, and the returned cells do not stand in
    // any grid row yet.
    GridLayoutRun run(*this, top, bottom, titleHeight, isTitle);
    run.startAt(row, y);
    GridLayoutRun::Status step = GridLayoutRun::Done;
    const Continuation continuation = run.fillRows(row, y, splitHeight, step);
    status = step;
    return continuation;
}

VELPageInterface *VELRenderGrid::placeOnPages(const QList<int> &breakRows, VELPageInterface *page, double top,
                                              const QMap<int, VELRenderGrid *> &titleGrids, int titleIndex)
{
    if (!page)
        return nullptr;
    VELPageInterface *target = page;
    int nextBreak = 0;
    for (auto row = cells.cbegin(); row != cells.cend(); ++row) {
        if (row.key() < 0 || row.key() >= rows)
            continue;
        if (nextBreak < breakRows.size() && row.key() >= breakRows.at(nextBreak)) {
            target = VELPageInterface::nextPage(target, target->pageNumber(), target->orientation());
            if (!target)
                return nullptr;
            double titleY = top;
            for (auto title = titleGrids.cbegin(); title != titleGrids.cend(); ++title) {
                if (!title.value() || (titleIndex != -1 && title.key() != titleIndex))
                    continue;
                std::unique_ptr<VELRenderGrid> copy(new VELRenderGrid(*title.value()));
                copy->layout(target, titleY, true, {}, -1);
            }
            ++nextBreak;
        }
        for (const VELRenderCellSlot &slot : row.value())
            if (VELRenderTableCell *cell = slot.data())
                if (cell->state() == 0) {
                    // Page placeholders are filled once the pages are counted.
                    cell->markDataPlaceholder();
                    cell->setParent(target);
                }
    }
    return target;
}

void VELRenderGrid::insertContinuationRow(int &row, double bottom, double splitHeight,
                                          const QMap<int, VELRenderTableCell *> &continuation, bool keep)
{
    if (continuation.isEmpty())
        return;
    // The continuation takes over the row itself, and row stays as it is, since no part remains on
    // the old page.
    if (!keep) {
        VELRenderGridRow replacement;
        for (auto cell = continuation.cbegin(); cell != continuation.cend(); ++cell)
            replacement.insert(cell.key(), cell.value());
        cells[row].swap(replacement);
        return;
    }
    ++rows;
    shiftRowsDown(continuation, row);
    // This also pads a short height list, so that the insert below lands directly behind row. The
    // new height stays 0 until it is recalculated.
    setRowHeight(*this, row, splitHeight);
    rowHeights.insert(qMin(row + 1, rowHeights.size()), 0.0);
    // The bottom less the part that stays is the y where the row began: 800 - 60 gives 740. Then
    // row moves on to the continuation, which becomes the break row.
    placeRow(row, bottom - splitHeight);
    ++row;
}

bool VELRenderGrid::rowKeepsText(int row) const
{
    bool keeps = false;
    forEachMaster(*this, row, [&keeps](const VELRenderTableCell *cell) { keeps = keeps || holdsLines(cell); });
    return keeps;
}

// From the last row up, each row held below row moves down by one.
void VELRenderGrid::shiftRowsDown(const QMap<int, VELRenderTableCell *> &continuation, int row)
{
    auto held = cells.end();
    while (held != cells.begin()) {
        --held;
        const int key = held.key();
        if (key <= row)
            break;
        // Going upwards keeps key + 1 free: with row 3 and held keys 4 and 5, 5 becomes 6, then 4
        // becomes 5, and 4 is open for the continuation. The iterator ends on the moved row, so
        // the next step down meets the next lower key.
        VELRenderGridRow moved;
        moved.swap(held.value());
        held = cells.erase(held);
        held = cells.insert(held, key + 1, VELRenderGridRow());
        held.value().swap(moved);
    }
    VELRenderGridRow &opened = cells[row + 1];
    for (auto cell = continuation.cbegin(); cell != continuation.cend(); ++cell)
        opened.insert(cell.key(), cell.value());
}

void VELRenderGrid::placeRow(int row, double y) const
{
    forEachMaster(*this, row, [y](VELRenderTableCell *cell) { cell->setY(y); });
}

bool VELRenderGrid::rowsOverflow(int row, double y, double bottom) const
{
    for (int r = qMax(0, row); r < rows; ++r)
        y += rowHeights.value(r, 0.0);
    // Ending exactly at the bottom is no overflow, as in fillRows.
    return y > bottom;
}

double VELRenderGrid::tallestImageHeight(int row, double top, double bottom) const
{
    double tallest = 0.0;
    forEachMaster(*this, row, [&](VELRenderTableCell *cell) {
        if (cell->kind() != VELRenderTableCell::ImageCell)
            return;
        if (cell->height() > bottom - top)
            cell->setHeight(bottom - top);
        tallest = qMax(tallest, cell->height());
    });
    return tallest;
}

// Walks up from the row above and returns false on success. From row 5 at y 300 with rows 4 and 3
// being 40 and 60 high, a master in row 3 gives row 3 and y 200. On failure both have changed as
// well, so the caller must not use them.
bool VELRenderGrid::findMasterAbove(int &row, double &y, int column, int firstRow) const
{
    while (--row >= qMax(0, firstRow)) {
        y -= rowHeights.value(row, 0.0);
        if (isMaster(cell(row, column)))
            return false;
    }
    return true;
}

void VELRenderGrid::placeRowsTopDown(VELPageInterface *page, double &y) const
{
    if (!page)
        return;
    // No break is made here: rows past the page bottom stay on the same page, and y ends below the
    // last row.
    for (int r = 0; r < rows; ++r) {
        forEachMaster(*this, r, [&](VELRenderTableCell *cell) {
            cell->setY(y);
            cell->markDataPlaceholder();
            cell->setParent(page);
        });
        y += rowHeights.value(r, 0.0);
    }
}

void VELRenderGrid::placeRowsBottomUp(VELPageInterface *page, double &y) const
{
    if (!page)
        return;
    // The incoming y is ignored. With the footer bottom at 1000 and rows 30 and 20 high, row 1
    // goes to 980 and row 0 to 950, and y returns 950, the upper edge of the grid.
    y = page->footerBottom();
    for (int r = rows - 1; r >= 0; --r) {
        const double height = rowHeights.value(r, 0.0);
        forEachMaster(*this, r, [&](VELRenderTableCell *cell) {
            cell->setY(y - height);
            cell->markDataPlaceholder();
            cell->setParent(page);
        });
        y -= height;
    }
}

} // namespace VEL_Report
