/*
 * Keeps the core as a plain pointer, null until setReportCore is called and never deleted here,
 * and filters redundant renames.
 */
#include "velbaseinterface.h"

namespace VEL_Report {

VELBaseInterface::VELBaseInterface(QObject *parent)
    : QObject(parent)
{
}

VELReportCore *VELBaseInterface::reportCore() const
{
    return m_reportCore;
}

void VELBaseInterface::setReportCore(VELReportCore *core)
{
    m_reportCore = core;
}

void VELBaseInterface::setObjectName(const QString &name)
{
    if (name != objectName())
        QObject::setObjectName(name);
}

} // namespace VEL_Report
