#ifndef VELEXPORTINTERFACE_P_H
#define VELEXPORTINTERFACE_P_H

#include "model/paintcache.h"
#include "model/velreport.h"

#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtGui/QImage>

namespace VEL_Report {


class VELExportInterfacePrivate
{
public:
    explicit VELExportInterfacePrivate(VELReport *report = nullptr) : report(report) {}
    virtual ~VELExportInterfacePrivate() = default;

    QMap<int, QImage> watermarkImages;
    QPointer<VELReport> report;
    // Filled while painting, also from const paths.
    mutable PaintCache paintCache;
};

} // namespace VEL_Report

#endif // VELEXPORTINTERFACE_P_H
