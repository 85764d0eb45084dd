/*
 * Keeps a field key list in the private object and supplies three ways to duplicate the item:
 * create() starts from default data, copy() goes through containerCopy(), clone() copies the
 * private data.
 */
#include "velsubtable.h"
#include "velsubtable_p.h"

namespace VEL_Report {

VELSubTable::VELSubTable(QObject *parent)
    : VELSubTable(new VELSubTablePrivate, parent)
{
}

VELSubTable::VELSubTable(VELSubTablePrivate *d, QObject *parent)
    : VELBaseItemInterface(d, parent)
{
}

QStringList VELSubTable::fieldkeys() const
{
    return d_func()->fieldkeys;
}

void VELSubTable::setFieldkeys(const QStringList &fieldkeys)
{
    d_func()->fieldkeys = fieldkeys;
}

VELBaseItemInterface *VELSubTable::create(QObject *parent) const
{
    return new VELSubTable(parent);
}

VELBaseItemInterface *VELSubTable::copy(bool withChildren, bool) const
{
    return containerCopy(withChildren);
}

void VELSubTable::setValue(const QString &, int)
{
}

void VELSubTable::handleCommand(ItemCommand &)
{
}

// Passes on a copy of the private data and the same parent; child items are not handled here.
VELBaseItemInterface *VELSubTable::clone() const
{
    return new VELSubTable(new VELSubTablePrivate(*d_func()), parent());
}

} // namespace VEL_Report
