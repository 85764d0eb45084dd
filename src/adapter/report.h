#ifndef VELREPORT_REPORT_H
#define VELREPORT_REPORT_H

#include "velreportglobal.h"

#include <QtCore/QHash>
#include <QtCore/QMargins>
#include <QtCore/QString>
#include <QtGui/QFont>

namespace VEL_Report {

class BaseBand;

// A report described in the outside report model: plain data a host builds
// and owns; the report does not own or delete its bands.
class VELREPORT_EXPORT Report
{
public:
    virtual ~Report();

    // Band name ("cover", "content", "directory", "appendix" or "water", in
    // any case) to band; other names are not mapped.
    QHash<QString, BaseBand *> bands;
    // Truncated to whole values.
    double borderTop = 0.0;
    double borderBottom = 0.0;
    double borderLeft = 0.0;
    double borderRight = 0.0;
    // Page margins in whole percent of the page.
    QMargins pageMargins;
    QFont defaultFont;
    int numberStyle = 0;
    bool showBorder = false;
    bool hasDirectory = false;
};

} // namespace VEL_Report

#endif // VELREPORT_REPORT_H
