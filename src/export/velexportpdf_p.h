#ifndef VELEXPORTPDF_P_H
#define VELEXPORTPDF_P_H

#include "model/velpageinterface.h"
#include "velexportinterface_p.h"

#include <QtCore/QMap>
#include <QtCore/QPair>
#include <QtGui/QImage>

namespace VEL_Report {

class VELExportPDFPrivate : public VELExportInterfacePrivate
{
public:
    using VELExportInterfacePrivate::VELExportInterfacePrivate;
    ~VELExportPDFPrivate() override
    {
        // qAsConst keeps the loop from detaching the map.
        for (const auto &byOrientation : qAsConst(templateMap))
            qDeleteAll(byOrientation);
    }

    VELPageInterface *currentPage = nullptr;
    // Kind -> orientation -> template page; owned.
    QMap<int, QMap<int, VELPageInterface *>> templateMap;
    bool exported = false;
    // Orientation -> the watermark picture as the PDF stores it, and whether
    // it must be stored without loss; made when a page first draws it.
    QMap<int, QPair<QImage, bool>> storedWatermarks;
};

} // namespace VEL_Report

#endif // VELEXPORTPDF_P_H
