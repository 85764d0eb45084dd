#ifndef VELREPORT_VELDATASET_H
#define VELREPORT_VELDATASET_H

#include "velreportglobal.h"

#include <QtCore/QObject>

namespace VEL_Report {

// Base of the data records a host hands over: a record's fields are its
// declared Qt properties, read by name when templates are bound.
class VELREPORT_EXPORT VELDataSet : public QObject
{
    Q_OBJECT

public:
    VELDataSet();
    ~VELDataSet() override;

private:
    Q_DISABLE_COPY(VELDataSet)
};

} // namespace VEL_Report

#endif // VELREPORT_VELDATASET_H
