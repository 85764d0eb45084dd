#ifndef CREATEREPORTFROMRECORDS_H
#define CREATEREPORTFROMRECORDS_H

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace VEL_Report {

// The worker of CreateReport_64 and CreateReport_s_64, called with an
// application object in place: registers the FieldRecords of every table as
// VELModelDataSet records (after emptying the registry), assembles the report
// from the template files and exports it to the base name plus ".pdf" or
// ".doc". Deletes the records it made and empties the registry before it
// returns. Returns 1 when the file was written, 0 when it was not, -4 when no
// template loads. Its log lines name the C function that called it.
int CreateReportFromRecords(const char *records, const int *recordCounts, const char *const *tableNames,
                            int tableCount, const QStringList &templatePaths, const QString &baseName,
                            int exportType, const char *function);

} // namespace VEL_Report

#endif // CREATEREPORTFROMRECORDS_H
