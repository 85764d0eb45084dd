#ifndef VELREPORT_BASEADAPTER_H
#define VELREPORT_BASEADAPTER_H

#include "velreportglobal.h"

#include <QtCore/QObject>

namespace VEL_Report {

// Base of the adapters that turn an outside description of a report into
// report templates. Holds no data.
class VELREPORT_EXPORT BaseAdapter : public QObject
{
    Q_OBJECT

public:
    explicit BaseAdapter(QObject *parent = nullptr);
    ~BaseAdapter() override;
};

} // namespace VEL_Report

#endif // VELREPORT_BASEADAPTER_H
