#ifndef VELRENDERCELLSLOT_H
#define VELRENDERCELLSLOT_H

#include <QtCore/QPointer>

namespace VEL_Report {

class VELRenderTableCell;

// One slot of a render grid: the hold a grid has on a render cell.
//
// Ownership of render cells, the one rule for grids, tables and pages:
// - A cell in a grid has no Qt parent; the grid slots that hold it own it
//   together. Each slot counts as one hold on its cell.
// - A slot that gives its cell up (it is assigned another cell or null, or it
//   is destroyed with its grid) frees the cell when no other slot holds it.
//   So a grid frees, when it goes, exactly the cells only it holds; a grid
//   that shares cells with another (a one-row grid made from a body grid, a
//   target of VELRenderTable::copyCellBlock, a flattened grid) never frees
//   cells the other still holds, whichever of the two goes first; and a
//   default cell overwritten in its slot is freed at once.
// - Placing a cell on a page makes the page its Qt parent
//   (cell->setParent(page)): from then on the cell belongs to the page, no
//   slot frees it, and it dies with the page; its slots read null from then on.
//   Because a cell in a grid has no Qt parent, placing it removes it from no
//   child list: placing N cells costs O(N) in all, in any order.
// - A cell with a Qt parent of any other kind belongs to that parent the
//   same way; slots that hold it never free it. A render table is never a
//   cell's parent: a cell made under one leaves it when a slot takes it.
// - Copies of grids and tables (VELRenderGrid's copy constructor,
//   VELRenderTable::deepCopy) make new cells, so a pass that paginates a copy
//   places its own cells and leaves the original's alone.
// - To take a cell out of a grid, assign its slot (another cell or null)
//   rather than deleting the cell: a grid sharing it keeps it that way.
// Slots hold heap cells only.
class VELRenderCellSlot
{
public:
    VELRenderCellSlot() = default;
    VELRenderCellSlot(VELRenderTableCell *cell);
    VELRenderCellSlot(const VELRenderCellSlot &other);
    VELRenderCellSlot &operator=(const VELRenderCellSlot &other);
    VELRenderCellSlot &operator=(VELRenderTableCell *cell);
    ~VELRenderCellSlot();

    // The cell, or null when the slot is empty or its cell was freed.
    VELRenderTableCell *data() const;
    operator VELRenderTableCell *() const { return data(); }
    VELRenderTableCell *operator->() const { return data(); }
    VELRenderTableCell &operator*() const { return *data(); }

private:
    void hold(VELRenderTableCell *cell);
    void release();

    QPointer<VELRenderTableCell> m_cell;
};

} // namespace VEL_Report

#endif // VELRENDERCELLSLOT_H
