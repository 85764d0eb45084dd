#include "model/velrendertable.h"

#include "model/velpageinterface.h"
#include "model/velrendergrid.h"
#include "model/velrendertablecell.h"
#include "model/veltabletype.h"


#include <memory>

namespace VEL_Report {

// Any orientation other than portrait is laid out landscape.
VELPageInterface *VELRenderTable::layoutOnPages(VELPageInterface *page, double &y)
{
    if (!page)
        return nullptr;
    const int orientation = m_orientation == 0 ? 0 : 1;
    // Less than one unit from the bottom counts as full: with the bottom at 800, a y of 799.5
    // starts a new page.
    const bool pageFull = qAbs(y - page->contentBottom()) < 1.0;
    if (m_newPage || pageFull || page->orientation() != orientation) {
        page = VELPageInterface::nextPage(page, page->pageNumber(), orientation);
        if (!page)
            return nullptr;
        // The old y belongs to the page just left, so it must be reset before any grid is laid
        // out.
        y = page->contentTop();
    }
    return m_isDynamic == 1 ? layoutDynamic(page, y) : layoutFixed(page, y);
}

VELPageInterface *VELRenderTable::layoutFixed(VELPageInterface *page, double &y)
{
    for (VELRenderGrid *grid : qAsConst(m_headGrids)) {
        if (!grid)
            continue;
        page = grid->layout(page, y, false, {}, -1);
        if (!page)
            return nullptr;
    }
    return page;
}

// Record break stands every column piece as its titles, its records and its
// bottom rows; table break puts all titles first, then all records and all
// bottom rows. Any other break type lays the records of each piece after its
// titles, as no break does.
VELPageInterface *VELRenderTable::layoutDynamic(VELPageInterface *page, double &y)
{
    const bool tableBreak = m_breakType == VELTableType::TableBreak;
    const QList<int> pieces = !m_headGrids.isEmpty() ? m_headGrids.keys()
        : !m_bodyGrids.isEmpty()                     ? m_bodyGrids.keys()
                                                     : m_tailGrids.keys();
    for (int key : pieces) {
        if (!page)
            return nullptr;
        if (VELRenderGrid *head = m_headGrids.value(key))
            page = head->layout(page, y, true, {}, -1);
        if (page && !tableBreak) {
            page = layoutBody(page, y, key);
            if (page)
                page = layoutTail(page, y, key);
        }
    }
    if (page && tableBreak) {
        page = layoutBody(page, y, -1);
        if (page)
            page = layoutTail(page, y, -1);
    }
    return page;
}

// Titles always repeat, whatever titleRepeat holds. With sub-tables each
// record goes onto the pages on its own, as one block of its rows, and its
// sub-tables follow it in the first body grid only, so that each is laid out
// once.
VELPageInterface *VELRenderTable::layoutBody(VELPageInterface *page, double &y, int key)
{
    const int titleIndex = m_breakType == VELTableType::TableBreak ? -1 : key;
    const QMap<int, VELRenderTable *> subTables = this->subTables();
    for (auto body = m_bodyGrids.cbegin(); body != m_bodyGrids.cend(); ++body) {
        VELRenderGrid *grid = body.value();
        if (!grid || (key != -1 && body.key() != key))
            continue;
        if (subTables.isEmpty()) {
            page = grid->layout(page, y, false, m_headGrids, titleIndex);
            if (!page)
                return nullptr;
            continue;
        }
        const bool withSubTables = body == m_bodyGrids.cbegin();
        const QMap<int, VELRenderGridRow> &rows = grid->cells;
        for (auto row = rows.lowerBound(0); row != rows.cend() && row.key() < grid->rows;) {
            const int first = row.key();
            // A record whose column pieces stand stacked, spanned by its repeated
            // columns, goes onto the pages as one block, so that a span is split
            // like any cell.
            const int end = grid->spannedRowsEnd(first);
            std::unique_ptr<VELRenderGrid> record(rowsGrid(grid, first, end));
            page = record->layout(page, y, false, m_headGrids, key);
            if (!page)
                return nullptr;
            for (int r = first; r < end && withSubTables; ++r) {
                if (VELRenderTable *subTable = subTables.value(r)) {
                    page = subTable->layoutOnPages(page, y);
                    if (!page)
                        return nullptr;
                }
            }
            row = rows.lowerBound(end);
        }
    }
    return page;
}

VELPageInterface *VELRenderTable::layoutTail(VELPageInterface *page, double &y, int key)
{
    for (auto tail = m_tailGrids.cbegin(); tail != m_tailGrids.cend() && page; ++tail)
        if (tail.value() && (key == -1 || tail.key() == key))
            page = tail.value()->layout(page, y, false, {}, -1);
    return page;
}

VELRenderGrid *VELRenderTable::rowGrid(const VELRenderGrid *grid, int row)
{
    return rowsGrid(grid, row, row + 1);
}

VELRenderGrid *VELRenderTable::rowsGrid(const VELRenderGrid *grid, int first, int end)
{
    auto *rows = new VELRenderGrid;
    rows->owner = this;
    if (!grid || end <= first)
        return rows;
    rows->rows = end - first;
    rows->cols = grid->cols;
    for (int r = first; r < end; ++r) {
        const auto found = grid->cells.constFind(r);
        if (found != grid->cells.cend())
            rows->cells.insert(r - first, found.value());
        rows->rowHeights.append(grid->rowHeights.value(r, 0.0));
    }
    return rows;
}

void VELRenderTable::placeTopDown(VELPageInterface *page, double &y)
{
    for (const VELRenderGrid *grid : qAsConst(m_headGrids))
        if (grid)
            grid->placeRowsTopDown(page, y);
}

// Walks the title grids in the same order as placeTopDown and, like it, leaves body and tail grids
// alone.
void VELRenderTable::placeBottomUp(VELPageInterface *page, double &y)
{
    for (const VELRenderGrid *grid : qAsConst(m_headGrids))
        if (grid)
            grid->placeRowsBottomUp(page, y);
}

} // namespace VEL_Report
