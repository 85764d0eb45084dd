/*
 * Implements a table cell as a container with grid properties. Position, spans and flags are only
 * stored here; nothing checks their range or derives one from another. Values and commands go
 * through to the child items, and copying relies on the shared container copy, which calls clone
 * for the cell and then copies its children.
 */
#include "velcell.h"
#include "velcell_p.h"

#include "itemcommand.h"

namespace VEL_Report {

VELCell::VELCell(QObject *parent)
    : VELCell(new VELCellPrivate, parent)
{
}

// Builds a default cell first, then places it: VELCell(2, 3, parent) has rowindex 2 and colindex
// 3, while both spans stay 1.
VELCell::VELCell(int row, int column, QObject *parent)
    : VELCell(parent)
{
    setIndexes(row, column);
}

VELCell::VELCell(VELCellPrivate *d, QObject *parent)
    : VELItemInterface(d, parent)
{
}

int VELCell::rowspan() const
{
    return d_func()->rowspan;
}

void VELCell::setRowspan(int rowspan)
{
    d_func()->rowspan = rowspan;
}

int VELCell::colspan() const
{
    return d_func()->colspan;
}

void VELCell::setColspan(int colspan)
{
    d_func()->colspan = colspan;
}

int VELCell::rowindex() const
{
    return d_func()->rowindex;
}

void VELCell::setRowindex(int rowindex)
{
    d_func()->rowindex = rowindex;
}

int VELCell::colindex() const
{
    return d_func()->colindex;
}

void VELCell::setColindex(int colindex)
{
    d_func()->colindex = colindex;
}

bool VELCell::dynamic() const
{
    return d_func()->dynamic;
}

void VELCell::setDynamic(bool dynamic)
{
    d_func()->dynamic = dynamic;
}

bool VELCell::tranrow() const
{
    return d_func()->tranrow;
}

void VELCell::setTranrow(bool tranrow)
{
    d_func()->tranrow = tranrow;
}

bool VELCell::group() const
{
    return d_func()->group;
}

void VELCell::setGroup(bool group)
{
    d_func()->group = group;
}

int VELCell::cellframe() const
{
    return d_func()->cellframe;
}

void VELCell::setCellframe(int cellframe)
{
    d_func()->cellframe = cellframe;
}

double VELCell::padding() const
{
    return d_func()->padding;
}

void VELCell::setPadding(double padding)
{
    d_func()->padding = padding;
}

// Sets only the position; the spans and the cell's place among its parent's children stay as they
// are.
void VELCell::setIndexes(int row, int column)
{
    Q_D(VELCell);
    d->rowindex = row;
    d->colindex = column;
}

VELBaseItemInterface *VELCell::firstChildItem() const
{
    // An empty name matches any object name, so the first direct child of the item type is
    // returned.
    return findChild<VELBaseItemInterface *>(QString(), Qt::FindDirectChildrenOnly);
}

VELBaseItemInterface *VELCell::create(QObject *parent) const
{
    return new VELCell(parent);
}

VELBaseItemInterface *VELCell::copy(bool withChildren, bool) const
{
    return containerCopy(withChildren);
}

void VELCell::setValue(const QString &value, int)
{
    forwardValue(value);
}

void VELCell::handleCommand(ItemCommand &command)
{
    // Columns forward nameless commands too, so this is where they stop before reaching the cell's
    // content.
    if (command.name.isEmpty())
        return;
    forwardCommand(command);
}

VELBaseItemInterface *VELCell::clone() const
{
    // The copied record keeps the row and column index, so a clone claims the same grid position
    // until setIndexes or the setters change it.
    return new VELCell(new VELCellPrivate(*d_func()), parent());
}

} // namespace VEL_Report
