#include "velrendergrid.h"

#include "velrendertable.h"
#include "velrendertablecell.h"

namespace VEL_Report {

namespace {

bool isSpanningMaster(const VELRenderTableCell *cell)
{
    return cell->state() == 0 && cell->rowSpan() > 1;
}

} // namespace

VELRenderGrid::VELRenderGrid(int rows, int cols, VELRenderTable *owner, QObject *cellParent)
    : rows(qMax(0, rows)), cols(qMax(0, cols)), owner(owner)
{
    // The members are used here, not the parameters of the same name: a negative count was clamped
    // to 0 in the members only.
    for (int r = 0; r < this->rows; ++r) {
        VELRenderGridRow &row = cells[r];
        for (int c = 0; c < this->cols; ++c)
            row.insert(c, new VELRenderTableCell(cellParent));
    }
}

VELRenderGrid::VELRenderGrid(const VELRenderGrid &other, QObject *cellParent)
    : rows(other.rows), cols(other.cols), rowHeights(other.rowHeights), owner(other.owner)
{
    QHash<const VELRenderTableCell *, VELRenderTableCell *> copies;
    copyCellsFrom(other, cellParent, copies);
}

void VELRenderGrid::copyCellsFrom(const VELRenderGrid &other, QObject *cellParent,
                                  QHash<const VELRenderTableCell *, VELRenderTableCell *> &copies)
{
    for (auto row = other.cells.cbegin(); row != other.cells.cend(); ++row) {
        VELRenderGridRow &copy = cells[row.key()];
        for (auto slot = row.value().cbegin(); slot != row.value().cend(); ++slot) {
            const VELRenderTableCell *cell = slot.value();
            if (!cell) {
                // An empty slot is copied as an empty slot, so the copy has the same column keys
                // and the same row size as the original.
                copy.insert(slot.key(), nullptr);
                continue;
            }
            // The lookup adds a null entry for a cell not met before, and the reference lets the
            // new copy fill it. It must be used before the next lookup, which may rehash and move
            // the entry.
            VELRenderTableCell *&copied = copies[cell];
            if (!copied)
                copied = new VELRenderTableCell(cell, cellParent);
            copy.insert(slot.key(), copied);
        }
    }
}

VELRenderTableCell *VELRenderGrid::cell(int row, int col) const
{
    const auto foundRow = cells.constFind(row);
    if (foundRow == cells.cend())
        return nullptr;
    const auto found = foundRow.value().constFind(col);
    return found == foundRow.value().cend() ? nullptr : found.value().data();
}

std::vector<VELRenderTableCell *> VELRenderGrid::cellTable() const
{
    std::vector<VELRenderTableCell *> table(size_t(rows) * size_t(cols), nullptr);
    for (auto row = cells.cbegin(); row != cells.cend(); ++row) {
        if (row.key() < 0 || row.key() >= rows)
            continue;
        for (auto slot = row.value().cbegin(); slot != row.value().cend(); ++slot)
            if (slot.key() >= 0 && slot.key() < cols)
                table[size_t(row.key()) * size_t(cols) + size_t(slot.key())] = slot.value().data();
    }
    return table;
}

int VELRenderGrid::spannedRowsEnd(int first) const
{
    int end = first + 1;
    for (int r = first; r < end && r < rows; ++r) {
        const auto row = cells.constFind(r);
        if (row == cells.cend())
            continue;
        for (const VELRenderCellSlot &slot : row.value()) {
            const VELRenderTableCell *cell = slot.data();
            if (cell && cell->state() == 0 && cell->rowSpan() > 1)
                end = qMax(end, int(qMin<qint64>(rows, qint64(r) + cell->rowSpan())));
        }
    }
    return end;
}

void VELRenderGrid::setCell(int row, int col, double width, double x, int alignment, int frame,
                            int distanceBefore, int distanceAfter, int lineSpacing, const TextLineMap &lines,
                            const QList<int> &lineHeights)
{
    VELRenderTableCell *target = cell(row, col);
    if (!target) {
        // The map is copied because the parameter is const, but the copy points to the same
        // fragments: they are freed here, and the caller must not use them afterwards.
        TextLineMap orphaned = lines;
        deleteLineMap(orphaned);
        return;
    }
    target->setLines(lines);
    target->setLineHeights(lineHeights);
    target->setup(1, 1, width, x, QColor(), alignment, frame, distanceBefore, distanceAfter, lineSpacing);
}

void VELRenderGrid::calculateHeights(int startRow)
{
    // The order matters: the second step measures spans by the row heights the first has set, and
    // the third reads the final cell heights.
    fitRowHeights(startRow);
    fitSpannedCells(startRow);
    updateRowHeights(startRow);
}

void VELRenderGrid::fitRowHeights(int startRow)
{
    const auto &grid = cells;
    for (auto at = grid.lowerBound(qMax(0, startRow)); at != grid.cend() && at.key() < rows; ++at) {
        const VELRenderGridRow &row = at.value();
        double height = 0.0;
        for (const auto &cell : row)
            if (cell)
                cell->growToContent(height);
        for (const auto &cell : row)
            if (cell)
                cell->setHeight(height);
    }
}

// Rows past the last add nothing, however far a span from a template reaches.
double VELRenderGrid::spannedHeight(int row, int col, int rowSpan) const
{
    double sum = 0.0;
    // Taking the minimum first also keeps row + rowSpan from overflowing. With 5 rows, row 3 and a
    // span of 10, end is 3 + 2 = 5.
    const int end = row + qMin(rowSpan, rows - row);
    for (int r = row; r < end; ++r)
        if (const VELRenderTableCell *spanned = cell(r, col))
            sum += spanned->height();
    return sum;
}

void VELRenderGrid::fitSpannedCells(int startRow)
{
    bool spanning = false;
    const auto &grid = cells;
    for (auto at = grid.lowerBound(qMax(0, startRow)); at != grid.cend() && at.key() < rows; ++at) {
        const int r = at.key();
        const VELRenderGridRow &row = at.value();
        for (auto slot = row.cbegin(); slot != row.cend(); ++slot) {
            const VELRenderTableCell *master = slot.value();
            if (!master || !isSpanningMaster(master))
                continue;
            spanning = true;
            const double missing = master->contentHeight() - spannedHeight(r, slot.key(), master->rowSpan());
            if (missing <= 0.0)
                continue;
            for (const auto &cell : row)
                if (cell)
                    cell->addHeight(missing);
        }
    }
    if (!spanning)
        return;
    for (int r = qMax(0, startRow); r < rows; ++r) {
        const VELRenderGridRow row = cells.value(r);
        for (auto slot = row.cbegin(); slot != row.cend(); ++slot) {
            VELRenderTableCell *master = slot.value();
            if (master && isSpanningMaster(master))
                master->setHeight(spannedHeight(r, slot.key(), master->rowSpan()));
        }
    }
}

// Every cell of a row but its spanning masters has the row's height.
double VELRenderGrid::rowHeightAt(int row, const VELRenderGridRow &cellsOfRow) const
{
    const VELRenderTableCell *plain = nullptr;
    const VELRenderTableCell *spanning = nullptr;
    int spanningCol = 0;
    for (auto slot = cellsOfRow.cbegin(); slot != cellsOfRow.cend(); ++slot) {
        const VELRenderTableCell *cell = slot.value();
        if (!cell)
            continue;
        if (cell->state() == 0 && cell->rowSpan() == 1)
            return cell->height();
        if (!isSpanningMaster(cell)) {
            if (!plain)
                plain = cell;
        } else if (!spanning) {
            spanning = cell;
            spanningCol = slot.key();
        }
    }
    if (plain)
        return plain->height();
    if (spanning)
        return spanning->height() - spannedHeight(row + 1, spanningCol, spanning->rowSpan() - 1);
    return 0.0;
}

void VELRenderGrid::updateRowHeights(int startRow)
{
    while (rowHeights.size() < rows)
        rowHeights.append(0.0);
    // Rows without slots are 0 high.
    for (int r = qMax(0, startRow); r < rows; ++r)
        rowHeights[r] = 0.0;
    const auto &grid = cells;
    for (auto at = grid.lowerBound(qMax(0, startRow)); at != grid.cend() && at.key() < rows; ++at)
        rowHeights[at.key()] = rowHeightAt(at.key(), at.value());
}

} // namespace VEL_Report
