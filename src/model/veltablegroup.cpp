/*
 * Stores the grouping settings and binds the tables directly inside the group. The settings live
 * in the private record, which clone() copies, while fillTables() hands the same conditions to
 * each child table in child order. Values and commands end here without reaching the children.
 */
#include "veltablegroup.h"
#include "veltablegroup_p.h"

#include "veltable.h"

namespace VEL_Report {

VELTableGroup::VELTableGroup(QObject *parent)
    : VELTableGroup(new VELTableGroupPrivate, parent)
{
}

VELTableGroup::VELTableGroup(VELTableGroupPrivate *d, QObject *parent)
    : VELBaseItemInterface(d, parent)
{
}

bool VELTableGroup::groupflag() const
{
    return d_func()->groupflag;
}

void VELTableGroup::setGroupflag(bool groupflag)
{
    d_func()->groupflag = groupflag;
}

bool VELTableGroup::recordpage() const
{
    return d_func()->recordpage;
}

void VELTableGroup::setRecordpage(bool recordpage)
{
    d_func()->recordpage = recordpage;
}

QStringList VELTableGroup::tablenames() const
{
    return d_func()->tablenames;
}

void VELTableGroup::setTablenames(const QStringList &tablenames)
{
    d_func()->tablenames = tablenames;
}

QStringList VELTableGroup::fieldkeys() const
{
    return d_func()->fieldkeys;
}

void VELTableGroup::setFieldkeys(const QStringList &fieldkeys)
{
    d_func()->fieldkeys = fieldkeys;
}

// Looks at direct children only and accepts any item type, so the result may be a table or another
// group.
VELBaseItemInterface *VELTableGroup::firstChildItem() const
{
    return findChild<VELBaseItemInterface *>(QString(), Qt::FindDirectChildrenOnly);
}

int VELTableGroup::fillTables(const FieldConditions &conditions)
{
    // The loop walks a list taken beforehand, so it does not follow children added while a table
    // is being bound.
    const auto children = childItems();
    for (VELBaseItemInterface *child : children) {
        // Nested groups fail this cast and are skipped; their tables stay unbound by this call.
        if (auto *table = qobject_cast<VELTable *>(child))
            table->fillData(conditions);
    }
    return 0;
}

// Starts with default settings and no children, whatever this group holds.
VELBaseItemInterface *VELTableGroup::create(QObject *parent) const
{
    return new VELTableGroup(parent);
}

VELBaseItemInterface *VELTableGroup::copy(bool withChildren, bool) const
{
    return containerCopy(withChildren);
}

void VELTableGroup::setValue(const QString &, int)
{
}

void VELTableGroup::handleCommand(ItemCommand &)
{
}

// Copies the settings record and keeps the same parent, but does not copy the tables inside the
// group.
VELBaseItemInterface *VELTableGroup::clone() const
{
    return new VELTableGroup(new VELTableGroupPrivate(*d_func()), parent());
}

} // namespace VEL_Report
