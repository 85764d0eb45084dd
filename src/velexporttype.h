#ifndef VELREPORT_VELEXPORTTYPE_H
#define VELREPORT_VELEXPORTTYPE_H

#include "velreportglobal.h"

#include <QtCore/QObject>

namespace VEL_Report {

// Holder of an enumeration for the meta-object system; never instantiated.
// Exported, so that hosts reach its meta-enum.
class VELREPORT_EXPORT VELExportType : public QObject
{
    Q_OBJECT
public:
    enum ExportTypeFlag { PDF = 0, WORD = 1, TXT = 2, HTML = 3 };
    Q_ENUM(ExportTypeFlag)

private:
    VELExportType() = delete;
};

} // namespace VEL_Report

#endif // VELREPORT_VELEXPORTTYPE_H
