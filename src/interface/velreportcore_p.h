#ifndef VELREPORTCORE_P_H
#define VELREPORTCORE_P_H

namespace VEL_Report {

class VELReport;
class VELReportCore;

// The data of a VELReportCore: the report it holds and owns.
class VELReportCorePrivate
{
public:
    static VELReportCorePrivate *get(VELReportCore *core);

    VELReport *report = nullptr;
};

} // namespace VEL_Report

#endif // VELREPORTCORE_P_H
