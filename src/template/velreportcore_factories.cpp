#include "interface/velreportcore.h"

#include "objectfactory_p.h"

namespace VEL_Report {

VELParagraph *VELReportCore::createParaObject(const QString &, QObject *parent)
{
    return createReportObject<VELParagraph>(this, parent);
}

// A caller that wants its string as the object's name has to set it on the result, since the
// string stops here.
VELText *VELReportCore::createTextObject(const QString &, QObject *parent)
{
    return createReportObject<VELText>(this, parent);
}

VELImage *VELReportCore::createImageObject(const QString &, QObject *parent)
{
    return createReportObject<VELImage>(this, parent);
}

VELCell *VELReportCore::createCellObject(const QString &, QObject *parent)
{
    return createReportObject<VELCell>(this, parent);
}

VELColumnHeader *VELReportCore::createColumnHeaderObject(const QString &, QObject *parent)
{
    return createReportObject<VELColumnHeader>(this, parent);
}

VELColumnContent *VELReportCore::createColContentObject(const QString &, QObject *parent)
{
    return createReportObject<VELColumnContent>(this, parent);
}

VELColumnBottom *VELReportCore::createBottomObject(const QString &, QObject *parent)
{
    return createReportObject<VELColumnBottom>(this, parent);
}

VELTableFix *VELReportCore::createTableObject(const QString &, QObject *parent)
{
    return createReportObject<VELTableFix>(this, parent);
}

VELTableDynamic *VELReportCore::createDynamicTableObject(const QString &, QObject *parent)
{
    return createReportObject<VELTableDynamic>(this, parent);
}

VELSubTable *VELReportCore::createSubTableObject(const QString &, QObject *parent)
{
    return createReportObject<VELSubTable>(this, parent);
}

VELTableGroup *VELReportCore::createTablegroupObject(const QString &, QObject *parent)
{
    return createReportObject<VELTableGroup>(this, parent);
}

VELBandCover *VELReportCore::createCoverObject(const QString &, QObject *parent)
{
    return createReportObject<VELBandCover>(this, parent);
}

VELBandHeader *VELReportCore::createHeaderObject(const QString &, QObject *parent)
{
    return createReportObject<VELBandHeader>(this, parent);
}

VELBandFooter *VELReportCore::createFooterObject(const QString &, QObject *parent)
{
    return createReportObject<VELBandFooter>(this, parent);
}

VELBandWater *VELReportCore::createWaterObject(const QString &, QObject *parent)
{
    return createReportObject<VELBandWater>(this, parent);
}

VELBandAppendix *VELReportCore::createAppendixObject(const QString &, QObject *parent)
{
    return createReportObject<VELBandAppendix>(this, parent);
}

VELBandContent *VELReportCore::createContentObject(const QString &, QObject *parent)
{
    return createReportObject<VELBandContent>(this, parent);
}

VELBandDirectory *VELReportCore::createDirectoryObject(const QString &, QObject *parent)
{
    return createReportObject<VELBandDirectory>(this, parent);
}

// The serializer makes this class for the tag "TemplateX"; a new factory here does not by itself
// make its class readable from a template, which also needs an entry in the serializer's tables.
VELTemplate *VELReportCore::createTemplateObject(const QString &, QObject *parent)
{
    return createReportObject<VELTemplate>(this, parent);
}

} // namespace VEL_Report
