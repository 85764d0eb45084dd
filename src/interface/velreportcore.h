#ifndef VELREPORTCORE_H
#define VELREPORTCORE_H

#include "velreportglobal.h"

#include <QtCore/QObject>
#include <QtCore/QString>

namespace VEL_Report {

class VELBandAppendix;
class VELBandContent;
class VELBandCover;
class VELBandDirectory;
class VELBandFooter;
class VELBandHeader;
class VELBandWater;
class VELCell;
class VELColumnBottom;
class VELColumnContent;
class VELColumnHeader;
class VELImage;
class VELParagraph;
class VELSubTable;
class VELTableDynamic;
class VELTableFix;
class VELTableGroup;
class VELTemplate;
class VELText;

// The library's entry point for hosts.
class VELREPORT_EXPORT VELReportCore : public QObject
{
    Q_OBJECT

public:
    explicit VELReportCore(QObject *parent = nullptr);

    // Object factories: each makes a new default object that carries this
    // core. The module name is accepted for hosts and templates and not used.
    // Bands and items go under the given parent, whatever its class; the
    // content and directory bands only under a VELReport (otherwise they have
    // no parent); the template band never has a parent.
    VELParagraph *createParaObject(const QString &moduleName, QObject *parent);
    VELText *createTextObject(const QString &moduleName, QObject *parent);
    VELImage *createImageObject(const QString &moduleName, QObject *parent);
    VELCell *createCellObject(const QString &moduleName, QObject *parent);
    VELColumnHeader *createColumnHeaderObject(const QString &moduleName, QObject *parent);
    VELColumnContent *createColContentObject(const QString &moduleName, QObject *parent);
    VELColumnBottom *createBottomObject(const QString &moduleName, QObject *parent);
    VELTableFix *createTableObject(const QString &moduleName, QObject *parent);
    VELTableDynamic *createDynamicTableObject(const QString &moduleName, QObject *parent);
    VELSubTable *createSubTableObject(const QString &moduleName, QObject *parent);
    VELTableGroup *createTablegroupObject(const QString &moduleName, QObject *parent);
    VELBandCover *createCoverObject(const QString &moduleName, QObject *parent);
    VELBandHeader *createHeaderObject(const QString &moduleName, QObject *parent);
    VELBandFooter *createFooterObject(const QString &moduleName, QObject *parent);
    VELBandWater *createWaterObject(const QString &moduleName, QObject *parent);
    VELBandAppendix *createAppendixObject(const QString &moduleName, QObject *parent);
    VELBandContent *createContentObject(const QString &moduleName, QObject *parent);
    VELBandDirectory *createDirectoryObject(const QString &moduleName, QObject *parent);
    VELTemplate *createTemplateObject(const QString &moduleName, QObject *parent);
};

} // namespace VEL_Report

#endif // VELREPORTCORE_H
