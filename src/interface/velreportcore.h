#ifndef VELREPORT_VELREPORTCORE_H
#define VELREPORT_VELREPORTCORE_H

#include "velexporttype.h"
#include "velreportglobal.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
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
class VELReport;
class VELReportCorePrivate;
class VELSubTable;
class VELTableDynamic;
class VELTableFix;
class VELTableGroup;
class VELTemplate;
class VELText;

// The library's entry point for hosts: loads a report from a template file or
// assembles one from per-band template files, hands the host's records to the
// data registry and exports the report. Holds (and owns) at most one report.
// A host that uses this class directly supplies its own QApplication. Cores
// may be used from several threads, each core from one at a time: loads run
// side by side, while LoadData and Export wait for any other export or C
// call of the library to end.
class VELREPORT_EXPORT VELReportCore : public QObject
{
    Q_OBJECT

public:
    explicit VELReportCore(QObject *parent = nullptr);
    ~VELReportCore() override;

    // Drops the held report.
    void Init();
    // Reads one template file. False when the file cannot be opened or holds
    // no readable template; the report held before then stays held. A file
    // that holds a band rather than a whole report leaves no report held.
    bool loadReport(const QString &path);
    // Assembles one report from per-band template files (cover, content,
    // directory, appendix, header, footer and watermark bands, or a whole
    // report) in the given order. True when at least one file placed
    // something in the report, which then becomes the held report; otherwise
    // the report held before stays held.
    bool loadReportFromFiles(QList<QString> paths);
    // Makes the given records the content of the data registry. The records
    // stay the caller's: the registry neither copies nor deletes them. The
    // core keeps them too: its Export binds them even when another core or a
    // C call has replaced them in the registry since.
    bool LoadData(QHash<QString, QList<QObject *>> records);
    // Runs the export on the held report, which serves one export. True when
    // the file was written; false without a held report or when the exporter
    // wrote nothing.
    bool Export(QString path, VELExportType::ExportTypeFlag type);
    // Writes the report as a template file; the file is replaced only once the
    // whole template is written. False when it cannot be written. The error
    // text is left as it is.
    bool saveReport(const QString &path, VELReport *report, QString *errorText);
    // The report's template document; *ok (when given) tells whether it was
    // written. The error text and the text argument are not used.
    QByteArray serialize(VELReport *report, bool *ok, QString *errorText, const QString &text);
    // The object tree read from a template document, owned by the caller, or
    // null when the bytes hold no readable template.
    QObject *deserialize(const QByteArray &bytes);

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

private:
    Q_DISABLE_COPY(VELReportCore)
    friend class VELReportCorePrivate;

    VELReportCorePrivate *const d;
};

// Registers the records under the table name in the data registry, replacing
// a list registered under it. The records stay the caller's.
VELREPORT_EXPORT void registerTable(const QString &tableName, const QList<QObject *> &records);

} // namespace VEL_Report

#endif // VELREPORT_VELREPORTCORE_H
