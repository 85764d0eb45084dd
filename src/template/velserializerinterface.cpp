/*
 * Hands the parent on to the base interface's constructor.
 */
#include "velserializerinterface.h"

namespace VEL_Report {

VELSerializerInterface::VELSerializerInterface(QObject *parent)
    : VELBaseInterface(parent)
{
}

} // namespace VEL_Report
