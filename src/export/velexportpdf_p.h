#ifndef VELEXPORTPDF_P_H
#define VELEXPORTPDF_P_H

#include "model/velpageinterface.h"
#include "velexportinterface_p.h"

#include <QtCore/QMap>

namespace VEL_Report {

class VELExportPDFPrivate : public VELExportInterfacePrivate
{
public:
    using VELExportInterfacePrivate::VELExportInterfacePrivate;
    ~VELExportPDFPrivate() override
    {
        for (const auto &byOrientation : qAsConst(templateMap))
            qDeleteAll(byOrientation);
    }

    VELPageInterface *currentPage = nullptr;
    // Kind -> orientation -> template page; owned.
    QMap<int, QMap<int, VELPageInterface *>> templateMap;
    bool exported = false;
};

} // namespace VEL_Report

#endif // VELEXPORTPDF_P_H
