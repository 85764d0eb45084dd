/*
 * Turns a table of fixed size into a render table and passes binding on to its column headers.
 * Binding changes the template cells in place, so fillData() has to run before createRenderTable()
 * for bound values to show. The frame value sits in the table object, not in the private record,
 * so clones start with 0.
 */
#include "veltablefix.h"
#include "veltablefix_p.h"

#include "itemcommand.h"
#include "velcell.h"
#include "velcolumnheader.h"
#include "velrendergrid.h"
#include "velrendertable.h"

namespace VEL_Report {

VELTableFix::VELTableFix(QObject *parent)
    : VELTableFix(new VELTableFixPrivate, parent)
{
}

VELTableFix::VELTableFix(VELTableFixPrivate *d, QObject *parent)
    : VELTable(d, parent)
{
}

int VELTableFix::frame() const
{
    return m_frame;
}

void VELTableFix::setFrame(const int &frame)
{
    m_frame = frame;
}

VELBaseItemInterface *VELTableFix::create(QObject *parent) const
{
    return new VELTableFix(parent);
}

VELBaseItemInterface *VELTableFix::copy(bool withChildren, bool) const
{
    return containerCopy(withChildren);
}

void VELTableFix::setValue(const QString &, int)
{
}

void VELTableFix::handleCommand(ItemCommand &command)
{
    forwardCommand(command);
}

VELBaseItemInterface *VELTableFix::clone() const
{
    return new VELTableFix(new VELTableFixPrivate(*d_func()), parent());
}

VELRenderTable *VELTableFix::createRenderTable()
{
    double x = marginleft();
    // Must come before the loop, which reads these widths through spanWidth() and columnWidth().
    setColumnWidths(headerWidths());

    auto *table = new VELRenderTable(nullptr, QString());
    table->setNewPage(newpage());
    table->setOrientation(orientation());
    // Every row of a fixed table is a head row.
    table->buildHeadGrids(rownum(), colnum(), QList<int>(), 0);
    // value(0) gives null when no head grid was built; the check in the loop then skips every
    // cell.
    const VELRenderGrid *grid = table->headGrids().value(0);

    const auto headers = columnHeaders();
    for (int k = 0; k < headers.size(); ++k) {
        const auto items = headers.at(k)->childItems();
        for (const VELBaseItemInterface *item : items) {
            const auto *cell = qobject_cast<const VELCell *>(item);
            if (!cell)
                continue;
            // The slot comes from the cell's own indexes, whereas x follows the position k of its
            // header. The two agree only while a cell's colindex equals the index of the header
            // holding it.
            const int row = cell->rowindex();
            const int col = cell->colindex();
            // Cells placed outside the table's grid have no slot to fill.
            if (!grid || row < 0 || row >= grid->rows || col < 0 || col >= grid->cols)
                continue;
            fillRenderCell(cell, grid->cell(row, col), x, spanWidth(col, cell->colspan()));
        }
        // Each column starts where the one before it ends, cells or not.
        x += columnWidth(k);
    }

    // Has to follow the loop, since the heights depend on what the cells were filled with.
    table->calculateHeights();
    return table;
}

int VELTableFix::fillData(const FieldConditions &conditions)
{
    parseColumnHeaders(conditions);
    return 0;
}

} // namespace VEL_Report
