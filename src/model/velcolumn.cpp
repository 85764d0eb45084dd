/*
 * Implements what the column classes share: stored layout properties, forwarding of commands to
 * the cells, and two ways to duplicate a column. A copy keeps the record, whereas a sibling starts
 * from the defaults of the concrete class and takes over only the core.
 */
#include "velcolumn.h"
#include "velcolumn_p.h"

#include "itemcommand.h"

namespace VEL_Report {

VELColumn::VELColumn(QObject *parent)
    : VELColumn(new VELColumnPrivate, parent)
{
}

VELColumn::VELColumn(VELColumnPrivate *d, QObject *parent)
    : VELItemInterface(d, parent)
{
}

int VELColumn::width() const
{
    return d_func()->width;
}

void VELColumn::setWidth(int width)
{
    d_func()->width = width;
}

bool VELColumn::dynamic() const
{
    return d_func()->dynamic;
}

void VELColumn::setDynamic(bool dynamic)
{
    d_func()->dynamic = dynamic;
}

bool VELColumn::breakrow() const
{
    return d_func()->breakrow;
}

void VELColumn::setBreakrow(bool breakrow)
{
    d_func()->breakrow = breakrow;
}

bool VELColumn::breakflag() const
{
    return d_func()->breakflag;
}

void VELColumn::setBreakflag(bool breakflag)
{
    d_func()->breakflag = breakflag;
}

bool VELColumn::colrepeatbreak() const
{
    return d_func()->colrepeatbreak;
}

void VELColumn::setColrepeatbreak(bool colrepeatbreak)
{
    d_func()->colrepeatbreak = colrepeatbreak;
}

VELBaseItemInterface *VELColumn::firstChildItem() const
{
    return findChild<VELBaseItemInterface *>(QString(), Qt::FindDirectChildrenOnly);
}

void VELColumn::fillValue(const QString &, int)
{
}

VELColumn *VELColumn::createSibling() const
{
    // The virtual create picks the concrete class, so the cast requires every subclass to return a
    // column from it. The record is not copied: a column of width 30 gets a sibling of width 100.
    auto *sibling = static_cast<VELColumn *>(create(parent()));
    sibling->setReportCore(reportCore());
    return sibling;
}

VELColumn *VELColumn::createSiblingWithChildren() const
{
    VELColumn *sibling = createSibling();
    // The list is taken before any cell is copied, because each copy first appears under this
    // column and would otherwise be visited too.
    const auto children = childItems();
    for (VELBaseItemInterface *child : children) {
        // Only the cells lose their names; items inside them keep theirs, since the cell's own
        // copy restores them.
        if (VELBaseItemInterface *copied = child->copy(true, true))
            copied->setParent(sibling);
    }
    return sibling;
}

VELBaseItemInterface *VELColumn::copy(bool withChildren, bool) const
{
    return containerCopy(withChildren);
}

void VELColumn::setValue(const QString &, int)
{
}

void VELColumn::handleCommand(ItemCommand &command)
{
    forwardCommand(command);
}

} // namespace VEL_Report
