#include "velrendertable.h"

#include "velframe.h"
#include "velrendergrid.h"
#include "velrendertablecell.h"
#include "velreport.h"
#include "veltabletype.h"

#include <QtCore/QSet>

#include <climits>
#include <iterator>

namespace VEL_Report {

namespace {

// Calls the function with the cell and column of each slot in the row, in column order. Empty
// slots are passed on as null, so the function has to expect that; a row that does not exist gives
// no calls.
template<typename Function>
void forEachCellOfRow(const VELRenderGrid *grid, int row, Function function)
{
    const VELRenderGridRow cells = grid->cells.value(row);
    for (auto slot = cells.cbegin(); slot != cells.cend(); ++slot)
        function(slot.value().data(), slot.key());
}

void frameRow(const VELRenderGrid *grid, int row, int bits)
{
    forEachCellOfRow(grid, row, [bits](VELRenderTableCell *cell, int) { VELRenderTable::addCellFrame(cell, bits); });
}

// The cell of the last row in the column, or the nearest master above it.
VELRenderTableCell *bottomMaster(const VELRenderGrid *grid, int col)
{
    // In a column whose master starts in row 2 and spans to the last row, 4, the covered cells in
    // rows 4 and 3 are passed over and the cell in row 2 is returned.
    for (int r = grid->rows - 1; r >= 0; --r) {
        VELRenderTableCell *cell = grid->cell(r, col);
        if (cell && cell->state() == 0)
            return cell;
    }
    return nullptr;
}

void frameBottomMasters(const VELRenderGrid *grid)
{
    for (int c = 0; c < grid->cols; ++c)
        VELRenderTable::addCellFrame(bottomMaster(grid, c), VELFrame::FrameBottom);
}

// Top of the first row and bottom of the last; one row takes both.
void frameTitle(const VELRenderGrid *grid)
{
    if (grid->rows == 1) {
        frameRow(grid, 0, VELFrame::FrameTop | VELFrame::FrameBottom);
    } else if (grid->rows > 1) {
        frameRow(grid, 0, VELFrame::FrameTop);
        frameRow(grid, grid->rows - 1, VELFrame::FrameBottom);
    }
}

void frameOuterEdges(const VELRenderGrid *grid)
{
    for (int r = 0; r < grid->rows; ++r) {
        forEachCellOfRow(grid, r, [grid, r](VELRenderTableCell *cell, int c) {
            if (!cell)
                return;
            int bits = 0;
            if (c == 0)
                bits |= VELFrame::FrameLeft;
            if (r == 0)
                bits |= VELFrame::FrameTop;
            // A span that ends exactly at the edge touches it: in a grid of 5 rows and 6 columns,
            // a cell at row 3, column 4 spanning 2 by 2 gets both the bottom and the right border,
            // since 5 - 3 and 6 - 4 are both 2.
            if (cell->rowSpan() == grid->rows - r)
                bits |= VELFrame::FrameBottom;
            if (cell->colSpan() == grid->cols - c)
                bits |= VELFrame::FrameRight;
            VELRenderTable::addCellFrame(cell, bits);
        });
    }
}

double rowZeroWidth(const QMap<int, VELRenderGrid *> &grids)
{
    // Only the grid under key 0 is measured, by the cells of its first row; without such a grid
    // the width is 0.0.
    const VELRenderGrid *grid = grids.value(0);
    if (!grid || grid->rows <= 0)
        return 0.0;
    double width = 0.0;
    forEachCellOfRow(grid, 0, [&width](VELRenderTableCell *cell, int) {
        if (cell)
            width += cell->width();
    });
    return width;
}

void calculateGridHeights(const QMap<int, VELRenderGrid *> &grids)
{
    for (VELRenderGrid *grid : grids)
        if (grid)
            grid->calculateHeights(0);
}

// A copy that looks like the original, heading number included.
VELRenderTableCell *lookAlike(const VELRenderTableCell *cell)
{
    auto *copy = new VELRenderTableCell(cell);
    copy->setNumberText(cell->numberText());
    copy->setObjectName(cell->objectName());
    return copy;
}

void setRowHeight(VELRenderGrid *grid, int row, double height)
{
    // The list may be shorter than the row index; the gap is filled with 0.0 so that the index
    // below exists.
    while (grid->rowHeights.size() <= row)
        grid->rowHeights.append(0.0);
    grid->rowHeights[row] = height;
}

} // namespace

VELRenderTable::VELRenderTable(QObject *parent, const QString &name)
    : QObject(parent)
{
    setObjectName(name);
}

VELRenderTable::VELRenderTable(int isDynamic, int breakType, bool titleRepeat, bool newPage, int orientation)
    : m_isDynamic(isDynamic), m_breakType(breakType), m_titleRepeat(titleRepeat), m_newPage(newPage),
      m_orientation(orientation)
{
}

// Linked sub-tables are Qt children and go after the grids.
VELRenderTable::~VELRenderTable()
{
    qDeleteAll(m_headGrids);
    qDeleteAll(m_bodyGrids);
    qDeleteAll(m_tailGrids);
}

VELRenderTable *VELRenderTable::deepCopy(QObject *parent) const
{
    // One map serves this table and all its sub-tables, so a cell shared between any of their
    // grids becomes one copy shared in the same places.
    QHash<const VELRenderTableCell *, VELRenderTableCell *> copies;
    return deepCopy(parent, copies);
}

VELRenderTable *VELRenderTable::deepCopy(QObject *parent,
                                         QHash<const VELRenderTableCell *, VELRenderTableCell *> &copies) const
{
    auto *table = new VELRenderTable(m_isDynamic, m_breakType, m_titleRepeat, m_newPage, m_orientation);
    table->setParent(parent);
    table->setObjectName(objectName());
    table->m_parentTable = m_parentTable;
    const auto copyGrid = [this, table, &copies](const VELRenderGrid *grid) -> VELRenderGrid * {
        if (!grid)
            return nullptr;
        auto *copy = new VELRenderGrid;
        copy->rows = grid->rows;
        copy->cols = grid->cols;
        copy->rowHeights = grid->rowHeights;
        copy->owner = grid->owner == this ? table : grid->owner.data();
        copy->copyCellsFrom(*grid, nullptr, copies);
        return copy;
    };
    for (auto it = m_headGrids.cbegin(); it != m_headGrids.cend(); ++it)
        table->m_headGrids.insert(it.key(), copyGrid(it.value()));
    for (auto it = m_bodyGrids.cbegin(); it != m_bodyGrids.cend(); ++it)
        table->m_bodyGrids.insert(it.key(), copyGrid(it.value()));
    for (auto it = m_tailGrids.cbegin(); it != m_tailGrids.cend(); ++it)
        table->m_tailGrids.insert(it.key(), copyGrid(it.value()));
    const QMap<int, VELRenderTable *> tables = subTables();
    for (auto it = tables.cbegin(); it != tables.cend(); ++it) {
        VELRenderTable *sub = it.value()->deepCopy(nullptr, copies);
        if (sub->m_parentTable == this)
            sub->m_parentTable = table;
        table->insertSubTable(it.key(), sub);
    }
    return table;
}

QMap<int, VELRenderGrid *> &VELRenderTable::headGrids() { return m_headGrids; }
const QMap<int, VELRenderGrid *> &VELRenderTable::headGrids() const { return m_headGrids; }
QMap<int, VELRenderGrid *> &VELRenderTable::bodyGrids() { return m_bodyGrids; }
const QMap<int, VELRenderGrid *> &VELRenderTable::bodyGrids() const { return m_bodyGrids; }
QMap<int, VELRenderGrid *> &VELRenderTable::tailGrids() { return m_tailGrids; }
const QMap<int, VELRenderGrid *> &VELRenderTable::tailGrids() const { return m_tailGrids; }
VELRenderGrid *VELRenderTable::tailGrid() const { return m_tailGrids.value(0); }

// Only tables that are still this table's Qt children count: one freed, or
// moved to another parent since, is no longer linked here.
QMap<int, VELRenderTable *> VELRenderTable::subTables() const
{
    QMap<int, VELRenderTable *> tables;
    for (auto it = m_subTables.cbegin(); it != m_subTables.cend(); ++it)
        if (it.value() && it.value()->parent() == this)
            tables.insert(it.key(), it.value());
    return tables;
}

void VELRenderTable::setSubTables(const QMap<int, VELRenderTable *> &tables)
{
    // This drops the links only. Tables linked before are not deleted and remain Qt children until
    // this table goes or they are moved.
    m_subTables.clear();
    for (auto it = tables.cbegin(); it != tables.cend(); ++it)
        insertSubTable(it.key(), it.value());
}

void VELRenderTable::insertSubTable(int key, VELRenderTable *table)
{
    if (!table)
        return;
    // A table that is this one or one of its ancestors is refused, since it would become its own
    // descendant. This also lets the recursive walks through sub-tables come to an end.
    for (const QObject *ancestor = this; ancestor; ancestor = ancestor->parent())
        if (ancestor == table)
            return;
    table->setParent(this);
    m_subTables.insert(key, table);
}

VELRenderTable *VELRenderTable::parentTable() const { return m_parentTable; }
void VELRenderTable::setParentTable(VELRenderTable *table) { m_parentTable = table; }
int VELRenderTable::isDynamic() const { return m_isDynamic; }
void VELRenderTable::setIsDynamic(int isDynamic) { m_isDynamic = isDynamic; }
int VELRenderTable::breakType() const { return m_breakType; }
void VELRenderTable::setBreakType(int breakType) { m_breakType = breakType; }
bool VELRenderTable::titleRepeat() const { return m_titleRepeat; }
void VELRenderTable::setTitleRepeat(bool titleRepeat) { m_titleRepeat = titleRepeat; }
bool VELRenderTable::newPage() const { return m_newPage; }
void VELRenderTable::setNewPage(bool newPage) { m_newPage = newPage; }
int VELRenderTable::orientation() const { return m_orientation; }
void VELRenderTable::setOrientation(int orientation) { m_orientation = orientation; }

void VELRenderTable::buildHeadGrids(int rows, int cols, const QList<int> &breaks, int repeatCount)
{
    buildGrids(rows, cols, breaks, repeatCount, m_headGrids);
}

void VELRenderTable::buildBodyGrids(int rows, int cols, const QList<int> &breaks, int repeatCount)
{
    buildGrids(rows, cols, breaks, repeatCount, m_bodyGrids);
}

void VELRenderTable::buildGrids(int rows, int cols, const QList<int> &breaks, int repeatCount,
                                QMap<int, VELRenderGrid *> &grids)
{
    if (breaks.isEmpty()) {
        insertFirstGrid(rows, cols, grids);
        return;
    }
    const int count = breaks.size();
    if (m_breakType == VELTableType::TableBreak) {
        // The pieces are stacked in one grid, each as wide as the first break. With 2 rows and
        // breaks at 4 and 8 there are 3 pieces, which gives 6 rows of 4 columns.
        insertFirstGrid(rows * (count + 1), breaks.first(), grids);
    } else if (m_breakType == VELTableType::RecordBreak) {
        // The pieces become separate grids, one more than there are breaks, and each after the
        // first has room for repeatCount repeated columns. With 10 columns, breaks at 4 and 7 and
        // repeatCount 1, the widths are 4, then 7 + 1 - 4 = 4, then 10 + 1 - 7 = 4. The breaks
        // have to be in ascending order.
        insertGrid(0, rows, breaks.first(), grids);
        for (int i = 1; i < count; ++i)
            insertGrid(i, rows, breaks.at(i) + repeatCount - breaks.at(i - 1), grids);
        insertGrid(count, rows, cols + repeatCount - breaks.last(), grids);
    }
}

VELRenderGrid *VELRenderTable::insertFirstGrid(int rows, int cols, QMap<int, VELRenderGrid *> &grids)
{
    return insertGrid(0, rows, cols, grids);
}

VELRenderGrid *VELRenderTable::insertGrid(int key, int rows, int cols, QMap<int, VELRenderGrid *> &grids)
{
    auto *grid = new VELRenderGrid(rows, cols, this);
    // The grid stored under the key before is freed, so pointers to it end here. The map owns the
    // new one; the returned pointer is only for use.
    delete grids.value(key);
    grids.insert(key, grid);
    return grid;
}

VELRenderGrid *VELRenderTable::createTailGrid(int rows, int cols)
{
    return insertGrid(0, rows, cols, m_tailGrids);
}

void VELRenderTable::clearHeadGrids()
{
    qDeleteAll(m_headGrids);
    // The map still holds pointers to the deleted grids, which the destructor would delete again.
    m_headGrids.clear();
}

void VELRenderTable::copyCellBlock(VELRenderGrid *source, VELRenderGrid *target, const QMargins &block,
                                   const QMargins &start)
{
    if (!source || !target)
        return;
    // The margins serve as four plain numbers: left and top are the first row and the row after
    // the last, right and bottom the same for columns. QMargins(2, 5, 1, 4) takes rows 2 to 4 and
    // columns 1 to 3.
    const int firstRow = block.left();
    const int endRow = block.top();
    const int firstCol = block.right();
    const int endCol = block.bottom();
    for (int r = firstRow; r < endRow; ++r) {
        for (int c = firstCol; c < endCol; ++c) {
            // The cell itself is shared, not copied, so a change made through one grid shows in
            // the other. Columns move to start at 0 and rows at start.left(), the only value read
            // from start. An empty source slot leaves the target's slot as it is, and the target's
            // rows and cols are not adjusted.
            if (VELRenderTableCell *cell = source->cell(r, c))
                target->cells[start.left() + r - firstRow][c - firstCol] = cell;
        }
    }
}

void VELRenderTable::fillTrailingCells(VELRenderGrid *grid, int firstRow, int count, int n,
                                       const QList<double> &widths)
{
    if (!grid || n <= 0)
        return;
    const int start = qMax(0, grid->cols - n);
    const VELRenderTableCell *origin = grid->cell(0, 0);
    double x0 = origin ? origin->x() : 0.0;
    for (int c = 0; c < start; ++c)
        x0 += widths.value(c, 0.0);

    for (int r = qMax(0, firstRow); r < firstRow + count && r < grid->rows; ++r) {
        double x = x0;
        for (int c = start; c < grid->cols; ++c) {
            const VELRenderTableCell *above = grid->cell(r - 1, c);
            VELRenderTableCell *cell = grid->cell(r, c);
            if (!cell) {
                cell = above ? above->clone(false) : new VELRenderTableCell;
                grid->cells[r][c] = cell;
            }
            cell->setRow(r);
            cell->setCol(c);
            cell->setRowSpan(1);
            cell->setColSpan(1);
            cell->setState(0);
            cell->setKind(VELRenderTableCell::TextCell);
            cell->setX(x);
            cell->setY(0.0);
            cell->setNumberText(QStringLiteral(""));
            if (above) {
                cell->setFrame(above->frame());
                cell->setWidth(above->width());
            }
            x += cell->width();
            cell->setLineHeights({1});
            cell->appendToFirstLine(new TextFragment);
        }
    }
}

void VELRenderTable::calculateHeights()
{
    calculateGridHeights(m_headGrids);
    calculateGridHeights(m_bodyGrids);
    calculateGridHeights(m_tailGrids);
    for (VELRenderTable *table : subTables())
        table->calculateHeights();
}

void VELRenderTable::addCellFrame(VELRenderTableCell *cell, int bits)
{
    // Null is accepted because callers pass on empty slots and the result of a column search that
    // found no master. Cells in state -1 take no border.
    if (cell && cell->state() != -1)
        cell->addFrame(bits);
}

void VELRenderTable::applyBorderType(int type)
{
    switch (type) {
    case VELTableType::TableHeaderBottom:
        // qAsConst keeps the loop from detaching the map, which Qt would do for a non-const
        // container it shares.
        for (const VELRenderGrid *grid : qAsConst(m_headGrids))
            if (grid && grid->rows > 0)
                frameRow(grid, grid->rows - 1, VELFrame::FrameBottom);
        break;
    case VELTableType::TableHeader:
        for (const VELRenderGrid *grid : qAsConst(m_headGrids))
            if (grid)
                frameTitle(grid);
        break;
    case VELTableType::TableHeaderBottomAndBottom:
        for (const VELRenderGrid *grid : qAsConst(m_headGrids))
            if (grid)
                frameBottomMasters(grid);
        for (const VELRenderGrid *grid : qAsConst(m_bodyGrids))
            if (grid && grid->rows > 0)
                frameRow(grid, grid->rows - 1, VELFrame::FrameBottom);
        break;
    case VELTableType::TableHeaderAndBottom: {
        // A head grid without rows has no title to carry the top border, so the body grids take it
        // on their first row.
        bool noTitle = false;
        for (const VELRenderGrid *grid : qAsConst(m_headGrids)) {
            if (!grid)
                continue;
            if (grid->rows <= 0) {
                noTitle = true;
                break;
            }
            frameTitle(grid);
        }
        for (const VELRenderGrid *grid : qAsConst(m_bodyGrids)) {
            if (!grid)
                continue;
            if (grid->rows <= 0)
                break;
            if (noTitle)
                frameRow(grid, 0, VELFrame::FrameTop);
            frameBottomMasters(grid);
        }
        break;
    }
    case VELTableType::TableAll:
        for (const VELRenderGrid *grid : qAsConst(m_headGrids))
            if (grid)
                frameOuterEdges(grid);
        for (const VELRenderGrid *grid : qAsConst(m_bodyGrids))
            if (grid)
                frameOuterEdges(grid);
        break;
    default:
        break;
    }
}

double VELRenderTable::headWidth() const
{
    return rowZeroWidth(m_headGrids);
}

double VELRenderTable::bodyWidth() const
{
    return rowZeroWidth(m_bodyGrids);
}

// The pieces of a record break stand in grids of their own, those of the
// stacked arrangement in rows of one grid: each row is measured on its own.
// The cell widened is the last master of the row; a row that ends in a
// master spanning further rows stays, as widening it would cover those.
void VELRenderTable::stretchLastColumn(double width)
{
    if (!(width > 0.0))
        return;
    for (const VELRenderGrid *grid : qAsConst(m_bodyGrids)) {
        if (!grid)
            continue;
        for (auto row = grid->cells.lowerBound(0); row != grid->cells.cend() && row.key() < grid->rows; ++row) {
            double current = 0.0;
            VELRenderTableCell *last = nullptr;
            for (const VELRenderCellSlot &slot : row.value()) {
                if (VELRenderTableCell *cell = slot.data()) {
                    current += cell->width();
                    if (cell->state() == 0)
                        last = cell;
                }
            }
            if (last && last->rowSpan() == 1 && current > 0.0 && current < width)
                last->setWidth(last->width() + width - current);
        }
    }
}

int VELRenderTable::firstGridColumns() const
{
    // Head grids take precedence: if there are any, the body is not consulted, even when none has
    // key 0.
    if (!m_headGrids.isEmpty()) {
        const VELRenderGrid *grid = m_headGrids.value(0);
        return grid ? grid->cols : 0;
    }
    if (!m_bodyGrids.isEmpty()) {
        const VELRenderGrid *grid = m_bodyGrids.value(0);
        return grid ? grid->cols : 0;
    }
    return 0;
}

void VELRenderTable::mergeSubTableTitles(VELRenderTable *table)
{
    VELRenderTable *root = table;
    QSet<VELRenderTable *> visited;
    // Climbs to the topmost table; the visited set ends the climb if the parent links form a
    // circle.
    while (root && root->parentTable() && !visited.contains(root)) {
        visited.insert(root);
        root = root->parentTable();
    }
    if (!root || root == this)
        return;
    VELRenderGrid *target = root->m_headGrids.value(0);
    const VELRenderGrid *source = m_headGrids.value(0);
    if (!target || !source || target == source)
        return;

    // The target's column count stays at its old value until the end, so this is the last column
    // before the merge. With 3 target and 5 source columns, columns 3 and 4 are cloned from the
    // source, and column 2 takes the source's text, line heights and width.
    const int last = target->cols - 1;
    for (int i = 0; i < target->rows; ++i) {
        for (int j = target->cols; j < source->cols; ++j)
            if (const VELRenderTableCell *cell = source->cell(i, j))
                target->cells[i][j] = cell->clone(true);
        VELRenderTableCell *lastCell = target->cell(i, last);
        const VELRenderTableCell *sourceLast = source->cell(i, last);
        if (last >= 0 && last < source->cols && lastCell && sourceLast) {
            // The text comes with its line heights, so the merged title is
            // sized for the lines it now holds.
            lastCell->resetText();
            lastCell->appendLineCopies(sourceLast->lines());
            lastCell->setLineHeights(sourceLast->lineHeights());
            lastCell->setWidth(sourceLast->width());
        }
        if (i < source->rowHeights.size())
            setRowHeight(target, i, source->rowHeights.at(i));
    }
    // Title rows that only the source has are cloned whole, from column 0 on.
    for (int k = target->rows; k < source->rows; ++k) {
        VELRenderGridRow &row = target->cells[k];
        for (int c = 0; c < source->cols; ++c)
            if (const VELRenderTableCell *cell = source->cell(k, c))
                row.insert(c, cell->clone(true));
        setRowHeight(target, k, source->rowHeights.value(k, 0.0));
    }
    target->rows = qMax(target->rows, source->rows);
    // Column slots were added above, so the new count is taken from the slots of row 0.
    target->cols = target->cells.value(0).size();
    // The row heights copied above are replaced here by heights worked out from the merged cells.
    root->calculateHeights();
}

// The state handed down while tables are flattened: the piece to take from every table, the grid
// being filled, the widest column count met so far, and whether the next table adds its title
// rows.
struct VELRenderTable::FlatRows
{
    int piece;
    VELRenderGrid *grid;
    int maxCols;
    bool withTitles;

    void append(const VELRenderGrid *from, int row)
    {
        // The row's slots are copied, not its cells, so the flat grid shares them with the source
        // grid. Inserting at the current row count keeps the row keys without gaps.
        grid->cells.insert(grid->rows, from->cells.value(row));
        grid->rowHeights.append(from->rowHeights.value(row, 0.0));
        ++grid->rows;
    }
};

void VELRenderTable::appendFlatRows(FlatRows &flat) const
{
    if (flat.withTitles) {
        if (const VELRenderGrid *head = m_headGrids.value(flat.piece)) {
            flat.maxCols = qMax(flat.maxCols, head->cols);
            for (int r = 0; r < head->rows; ++r)
                flat.append(head, r);
        }
    }
    // The flag starts as false, so the outermost table leaves out its titles; every sub-table
    // reached from here on adds its own.
    flat.withTitles = true;
    const VELRenderGrid *body = m_bodyGrids.value(flat.piece);
    if (!body)
        return;
    flat.maxCols = qMax(flat.maxCols, body->cols);
    const QMap<int, VELRenderTable *> tables = subTables();
    for (int j = 0; j < body->rows; ++j) {
        flat.append(body, j);
        // The sub-table's rows follow their body row directly. With 3 body rows and, under key 1,
        // a sub-table of one title row and 2 body rows, the order is body 0, body 1, title, sub 0,
        // sub 1, body 2.
        if (const VELRenderTable *sub = tables.value(j))
            sub->appendFlatRows(flat);
    }
}

VELRenderGrid *VELRenderTable::flattenWithSubTables(int piece)
{
    // Null means there is nothing to flatten. Otherwise the caller owns the returned grid, which
    // has no owner table.
    if (m_bodyGrids.isEmpty() || subTables().isEmpty())
        return nullptr;
    FlatRows flat{piece, new VELRenderGrid, 0, false};
    appendFlatRows(flat);
    VELRenderGrid *grid = flat.grid;
    grid->cols = flat.maxCols;

    // Short rows are filled up: their last cell spans the missing columns in
    // the flat grid only, so it is replaced there by a widened copy.
    for (VELRenderGridRow &row : grid->cells) {
        if (row.size() >= grid->cols)
            continue;
        // In a flat grid of 5 columns, a row of 3 slots lacks 2, so a last cell spanning 1 column
        // spans 3 in the copy.
        const int missing = grid->cols - row.size();
        if (!row.isEmpty()) {
            VELRenderCellSlot &last = std::prev(row.end()).value();
            if (last) {
                VELRenderTableCell *copy = lookAlike(last);
                // The sum is made in 64 bits and capped, so a very large span cannot overflow int.
                copy->setColSpan(static_cast<int>(qMin<qint64>(qint64(copy->colSpan()) + missing, INT_MAX)));
                // Only the flat grid's slot changes hands; the source grid still holds the
                // original cell with its own span.
                last = copy;
            }
        }
        // The spanned columns still get cells of their own, so each filled-up row has a slot for
        // every column.
        for (int c = 0; c < grid->cols; ++c)
            if (!row.contains(c))
                row.insert(c, new VELRenderTableCell);
    }
    return grid;
}

QList<VELRenderTable *> renderTablesNamed(const VELReport *report, const QString &key)
{
    if (!report)
        return {};
    return report->findChildren<VELRenderTable *>(key, Qt::FindDirectChildrenOnly);
}

} // namespace VEL_Report
