#ifndef VELREPORTCORE_P_H
#define VELREPORTCORE_P_H

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

class QObject;

namespace VEL_Report {

class VELReport;
class VELReportCore;

// The data of a VELReportCore: the report it holds and owns, and the records
// its LoadData was handed.
class VELReportCorePrivate
{
public:
    static VELReportCorePrivate *get(VELReportCore *core);

    // The registry was emptied by other means than a LoadData (the C
    // functions): a core that exports afterwards installs its records again.
    // Called under the library lock.
    static void registryDropped();

    // Makes the records the registry's content. Called under the library lock.
    void installRecords();

    VELReport *report = nullptr;
    QHash<QString, QList<QObject *>> records;
    // Number of this core's last LoadData (from 1), 0 before its first.
    quint64 load = 0;
};

} // namespace VEL_Report

#endif // VELREPORTCORE_P_H
