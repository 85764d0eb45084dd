/*
 * Keeps the settings of a record-driven table, finds its parts among its children and makes new
 * tables from it. The settings live in the private record behind d_func(), so clone() carries them
 * over by copying that record. The record count is a member of the table object instead and
 * therefore starts at 0 in a clone. Columns and sub-tables are searched for on each call rather
 * than cached, so the answers follow changes to the child list. Commands are passed on, while
 * single values are ignored.
 */
#include "veltabledynamic.h"
#include "veltabledynamic_p.h"

#include "itemcommand.h"
#include "velcolumnbottom.h"
#include "velcolumncontent.h"
#include "velsubtable.h"

namespace VEL_Report {

VELTableDynamic::VELTableDynamic(QObject *parent)
    : VELTableDynamic(new VELTableDynamicPrivate, parent)
{
}

// Takes a record made by the caller, which lets clone() hand in a filled copy where the public
// constructor hands in a default one.
VELTableDynamic::VELTableDynamic(VELTableDynamicPrivate *d, QObject *parent)
    : VELTable(d, parent)
{
}

bool VELTableDynamic::titlerepeat() const
{
    return d_func()->titlerepeat;
}

void VELTableDynamic::setTitlerepeat(const bool &titlerepeat)
{
    d_func()->titlerepeat = titlerepeat;
}

bool VELTableDynamic::colrepeat() const
{
    return d_func()->colrepeat;
}

void VELTableDynamic::setColrepeat(const bool &colrepeat)
{
    d_func()->colrepeat = colrepeat;
}

bool VELTableDynamic::colshow() const
{
    return d_func()->colshow;
}

void VELTableDynamic::setColshow(const bool &colshow)
{
    d_func()->colshow = colshow;
}

QStringList VELTableDynamic::tablenames() const
{
    return d_func()->tablenames;
}

void VELTableDynamic::setTablenames(const QStringList &tablenames)
{
    d_func()->tablenames = tablenames;
}

QStringList VELTableDynamic::fieldkeys() const
{
    return d_func()->fieldkeys;
}

void VELTableDynamic::setFieldkeys(const QStringList &fieldkeys)
{
    d_func()->fieldkeys = fieldkeys;
}

QString VELTableDynamic::dynamickey() const
{
    return d_func()->dynamickey;
}

void VELTableDynamic::setDynamickey(const QString &dynamickey)
{
    d_func()->dynamickey = dynamickey;
}

bool VELTableDynamic::dynamic() const
{
    return d_func()->dynamic;
}

void VELTableDynamic::setDynamic(const bool &dynamic)
{
    d_func()->dynamic = dynamic;
}

bool VELTableDynamic::linewrap() const
{
    return d_func()->linewrap;
}

void VELTableDynamic::setLinewrap(const bool &linewrap)
{
    d_func()->linewrap = linewrap;
}

bool VELTableDynamic::shownorecord() const
{
    return d_func()->shownorecord;
}

void VELTableDynamic::setShownorecord(const bool &shownorecord)
{
    d_func()->shownorecord = shownorecord;
}

int VELTableDynamic::breaktype() const
{
    return d_func()->breaktype;
}

void VELTableDynamic::setBreaktype(const int &breaktype)
{
    d_func()->breaktype = breaktype;
}

bool VELTableDynamic::transpose() const
{
    return d_func()->transpose;
}

void VELTableDynamic::setTranspose(const bool &transpose)
{
    d_func()->transpose = transpose;
}

int VELTableDynamic::tablebordertype() const
{
    return d_func()->tablebordertype;
}

void VELTableDynamic::setTablebordertype(int tablebordertype)
{
    d_func()->tablebordertype = tablebordertype;
}

int VELTableDynamic::subHeaderPos() const
{
    return d_func()->subHeaderPos;
}

void VELTableDynamic::setSubHeaderPos(int subHeaderPos)
{
    d_func()->subHeaderPos = subHeaderPos;
}

int VELTableDynamic::recordCount() const
{
    return m_recordCount;
}

void VELTableDynamic::setRecordCount(const int &count)
{
    m_recordCount = count;
}

// The empty name matches every object name, and the search stays at direct children, so content
// columns belonging to a nested sub-table are left out.
QList<VELColumnContent *> VELTableDynamic::contentColumns() const
{
    return findChildren<VELColumnContent *>(QString(), Qt::FindDirectChildrenOnly);
}

// Null when the table has no content column; otherwise the same object that contentColumns() lists
// first.
VELColumnContent *VELTableDynamic::firstContentColumn() const
{
    return findChild<VELColumnContent *>(QString(), Qt::FindDirectChildrenOnly);
}

QList<VELColumnBottom *> VELTableDynamic::bottomColumns() const
{
    return findChildren<VELColumnBottom *>(QString(), Qt::FindDirectChildrenOnly);
}

// Null when the table has no bottom column, so callers must check before use.
VELColumnBottom *VELTableDynamic::firstBottomColumn() const
{
    return findChild<VELColumnBottom *>(QString(), Qt::FindDirectChildrenOnly);
}

// Finds one level only; deeper sub-tables are reached by asking each result in turn.
QList<VELSubTable *> VELTableDynamic::subTables() const
{
    return findChildren<VELSubTable *>(QString(), Qt::FindDirectChildrenOnly);
}

// The new table has default settings and no children; nothing of this table is taken over, unlike
// with clone().
VELBaseItemInterface *VELTableDynamic::create(QObject *parent) const
{
    return new VELTableDynamic(parent);
}

// Only withChildren has an effect; the second argument is ignored.
VELBaseItemInterface *VELTableDynamic::copy(bool withChildren, bool) const
{
    return containerCopy(withChildren);
}

void VELTableDynamic::setValue(const QString &, int)
{
}

void VELTableDynamic::handleCommand(ItemCommand &command)
{
    forwardCommand(command);
}

// The clone gets a copy of the settings record and the same parent as this table. Child items are
// not copied here, and the working lists for breaks, repeats and spans start empty.
VELBaseItemInterface *VELTableDynamic::clone() const
{
    return new VELTableDynamic(new VELTableDynamicPrivate(*d_func()), parent());
}

} // namespace VEL_Report
