#include "veltablefix.h"
#include "veltablefix_p.h"

#include "itemcommand.h"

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
    // Not built yet: the render table comes with the layout of the cells.
    return nullptr;
}

int VELTableFix::fillData(const FieldConditions &conditions)
{
    parseColumnHeaders(conditions);
    return 0;
}

} // namespace VEL_Report
