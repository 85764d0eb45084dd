/*
 * Lays a table's title, record and tail grids onto pages, with a running y and the page reached
 * handed from one step to the next. layoutOnPages settles the starting page and then takes the
 * fixed or the dynamic path; the dynamic one alternates titles with layoutBody and ends in
 * layoutTail. Records with sub-tables go back into layoutOnPages, so nested tables continue from
 * the same page and y. A null page means that layout cannot go on, and it is passed up at once.
 */
#include "velrendertable.h"

#include "velpageinterface.h"
#include "velrendergrid.h"
#include "velrendertablecell.h"
#include "veltabletype.h"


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

// Record break stands every column piece as its titles and then its records;
// table break puts all titles first. Any other break type lays the records of
// each piece after its titles, as no break does.
VELPageInterface *VELRenderTable::layoutDynamic(VELPageInterface *page, double &y)
{
    const bool tableBreak = m_breakType == VELTableType::TableBreak;
    if (m_headGrids.isEmpty()) {
        page = layoutBody(page, y, -1);
    } else {
        // With titles under keys 0 and 1, record break gives titles 0, records 0, titles 1,
        // records 1. A null title grid is passed over, but the records under its key are still
        // laid out.
        for (auto head = m_headGrids.cbegin(); head != m_headGrids.cend() && page; ++head) {
            if (head.value())
                page = head.value()->layout(page, y, true, {}, -1);
            if (page && !tableBreak)
                page = layoutBody(page, y, head.key());
        }
        if (page && tableBreak)
            page = layoutBody(page, y, -1);
    }
    return page ? layoutTail(page, y) : nullptr;
}

// Titles always repeat, whatever titleRepeat holds. A record's sub-tables
// follow it in the first body grid only, so that each is laid out once.
VELPageInterface *VELRenderTable::layoutBody(VELPageInterface *page, double &y, int key)
{
    const int titleIndex = m_breakType == VELTableType::TableBreak ? -1 : key;
    const QMap<int, VELRenderTable *> subTables = this->subTables();
    for (auto body = m_bodyGrids.cbegin(); body != m_bodyGrids.cend(); ++body) {
        VELRenderGrid *grid = body.value();
        // Key -1 takes every non-null body grid, any other key just the grid stored under it.
        if (!grid || (key != -1 && body.key() != key))
            continue;
        if (subTables.isEmpty()) {
            page = grid->layout(page, y, false, m_headGrids, titleIndex);
            if (!page)
                return nullptr;
            continue;
        }
        const bool withSubTables = body == m_bodyGrids.cbegin();
        // A sub-table has to stand between two records, so the grid is laid out as one-row grids
        // instead of in one call.
        for (auto row = grid->cells.cbegin(); row != grid->cells.cend(); ++row) {
            if (row.key() < 0 || row.key() >= grid->rows)
                continue;
            std::unique_ptr<VELRenderGrid> record(rowGrid(grid, row.key()));
            page = record->layout(page, y, false, m_headGrids, key);
            if (!page)
                return nullptr;
            if (!withSubTables)
                continue;
            if (VELRenderTable *subTable = subTables.value(row.key())) {
                // The sub-table may end on another page; the next record goes on from the page and
                // y it leaves.
                page = subTable->layoutOnPages(page, y);
                if (!page)
                    return nullptr;
            }
        }
    }
    return page;
}

VELPageInterface *VELRenderTable::layoutTail(VELPageInterface *page, double &y)
{
    if (!m_tailGrid)
        return page;
    return m_tailGrid->layout(page, y, false, {}, -1);
}

VELRenderGrid *VELRenderTable::rowGrid(const VELRenderGrid *grid, int row)
{
    // The caller owns the returned grid. Row 4, for example, becomes row 0 of a grid with one row,
    // and its height is 0.0 if the source lists none; a null source gives a grid with only its
    // owner set.
    auto *single = new VELRenderGrid;
    single->owner = this;
    if (!grid)
        return single;
    single->rows = 1;
    single->cols = grid->cols;
    single->cells.insert(0, grid->cells.value(row));
    single->rowHeights.append(grid->rowHeights.value(row, 0.0));
    return single;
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
