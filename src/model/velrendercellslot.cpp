#include "velrendercellslot.h"

#include "velrendertable.h"
#include "velrendertablecell.h"

namespace VEL_Report {

VELRenderCellSlot::VELRenderCellSlot(VELRenderTableCell *cell)
{
    hold(cell);
}

VELRenderCellSlot::VELRenderCellSlot(const VELRenderCellSlot &other)
{
    hold(other.data());
}

VELRenderCellSlot &VELRenderCellSlot::operator=(const VELRenderCellSlot &other)
{
    return *this = other.data();
}

// The new cell is held before the old one is let go, so assigning a slot
// its own cell, or a cell it alone keeps alive through another slot, frees nothing.
VELRenderCellSlot &VELRenderCellSlot::operator=(VELRenderTableCell *cell)
{
    if (cell == m_cell.data())
        return *this;
    VELRenderCellSlot previous;
    previous.m_cell.swap(m_cell);
    hold(cell);
    return *this;
}

VELRenderTableCell *VELRenderCellSlot::data() const
{
    return m_cell.data();
}

VELRenderCellSlot::~VELRenderCellSlot()
{
    release();
}

// A cell made with its render table as Qt parent leaves the table here, while
// the table's child list is still short, and belongs to its slots.
void VELRenderCellSlot::hold(VELRenderTableCell *cell)
{
    m_cell = cell;
    if (!cell)
        return;
    ++cell->m_slotHolds;
    if (cell->parent() && qobject_cast<VELRenderTable *>(cell->parent()))
        cell->setParent(nullptr);
}

void VELRenderCellSlot::release()
{
    VELRenderTableCell *cell = m_cell.data();
    m_cell.clear();
    if (cell && --cell->m_slotHolds == 0 && !cell->parent())
        delete cell;
}

} // namespace VEL_Report
