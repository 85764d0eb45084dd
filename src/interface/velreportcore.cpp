#include "velreportcore.h"

namespace VEL_Report {

VELReportCore::VELReportCore(QObject *parent)
    : QObject(parent)
{
}

} // namespace VEL_Report
