#include "velreportcore.h"
#include "velreportcore_p.h"

#include "interfacelogging.h"
#include "librarylock.h"
#include "model/velbandappendix.h"
#include "model/velbandcontent.h"
#include "model/velbandcover.h"
#include "model/velbanddirectory.h"
#include "model/velbandfooter.h"
#include "model/velbandheader.h"
#include "model/velbandwater.h"
#include "model/velglobals.h"
#include "model/velreport.h"
#include "outputfile.h"
#include "template/velserializerxml.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QStringList>

namespace VEL_Report {

namespace {

// Root names of per-band template files, by the index that decides where a
// file's object goes. The reader names a root after its tag in lower case;
// the directory band's tag is spelt "Directroy".
enum RootKind { WholeReport, Cover, Content, Directory, Appendix, Header, Footer, Water };

int rootKind(const QString &rootName)
{
    // The order must match RootKind, because the position found is used as the enum value:
    // "footer" is at 6, which is Footer. An unknown name gives -1, and the comparison is
    // case-sensitive.
    static const QStringList names{
        QStringLiteral("report"),   QStringLiteral("cover"),  QStringLiteral("content"),
        QStringLiteral("directroy"), QStringLiteral("appendix"), QStringLiteral("header"),
        QStringLiteral("footer"),   QStringLiteral("water"),
    };
    return names.indexOf(rootName);
}

bool readFile(const QString &path, QByteArray *bytes)
{
    // Regular files only: opening a FIFO blocks until a writer comes, and a
    // device such as /dev/zero never ends.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        qCWarning(lcInterface, "cannot open the template file \"%s\": not a regular file", qUtf8Printable(path));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcInterface, "cannot open the template file \"%s\": %s", qUtf8Printable(path),
                  qUtf8Printable(file.errorString()));
        return false;
    }
    *bytes = file.readAll();
    return true;
}

// The object tree of a template file's bytes; a file that holds none is named in the log.
QObject *readTemplate(VELReportCore *core, const QString &path, const QByteArray &bytes)
{
    QObject *object = core->deserialize(bytes);
    if (!object)
        qCWarning(lcInterface, "the template file \"%s\" holds no readable template", qUtf8Printable(path));
    return object;
}

// LoadData calls are numbered; the registry holds the records of the one
// numbered installedLoad (0: none of them, since the C functions emptied it).
// Both are read and written under the library lock.
quint64 lastLoad = 0;
quint64 installedLoad = 0;

} // namespace

VELReportCore::VELReportCore(QObject *parent)
    : QObject(parent)
    , d(new VELReportCorePrivate)
{
}

VELReportCore::~VELReportCore()
{
    // The report is deleted by hand, as the private class has no destructor that would do it. The
    // test is there for the log line; deleting null would do nothing.
    if (d->report) {
        qCDebug(lcInterface, "~VELReportCore");
        delete d->report;
    }
    delete d;
}

VELReportCorePrivate *VELReportCorePrivate::get(VELReportCore *core)
{
    return core->d;
}

void VELReportCorePrivate::registryDropped()
{
    installedLoad = 0;
}

void VELReportCorePrivate::installRecords()
{
    dataRegistry = records;
    installedLoad = load;
}

void VELReportCore::Init()
{
    delete d->report;
    // Without this reset the destructor would delete the same report a second time.
    d->report = nullptr;
}

bool VELReportCore::loadReport(const QString &path)
{
    QByteArray bytes;
    if (!readFile(path, &bytes))
        return false;
    QObject *object = readTemplate(this, path, bytes);
    if (!object)
        return false;
    // The old report is dropped only now that the new tree has been read, so the failures above
    // leave it held.
    delete d->report;
    d->report = qobject_cast<VELReport *>(object);
    // A band file fails the cast, leaving no owner for its tree, so it is freed here; the call
    // still returns true.
    if (!d->report)
        delete object;
    return true;
}

// Builds the result in a local report and touches the held one only at the end. A file that cannot
// be read, or whose root is unknown, is skipped without ending the load.
bool VELReportCore::loadReportFromFiles(QList<QString> paths)
{
    VELReport *report = nullptr;
    // The directory band a provisional report starts with, until a directory
    // band file replaces it.
    QPointer<VELBandDirectory> defaultDirectory;
    int placedFiles = 0;

    for (const QString &path : qAsConst(paths)) {
        QByteArray bytes;
        if (!readFile(path, &bytes))
            continue;
        QObject *object = readTemplate(this, path, bytes);
        if (!object)
            continue;
        const int kind = rootKind(object->objectName());
        if (kind < 0) {
            delete object;
            continue;
        }
        // The first band file creates the provisional report. From here on report is non-null for
        // the band cases, which use it unchecked; only WholeReport has to test it.
        if (kind != WholeReport && !report) {
            report = new VELReport;
            defaultDirectory = createDirectoryObject(QString(), report);
        }

        bool placed = false;
        switch (kind) {
        case WholeReport: {
            auto *whole = qobject_cast<VELReport *>(object);
            if (!whole)
                break;
            if (report) {
                // The bands gathered so far join the whole report after its own.
                if (VELBandCover *cover = report->coverBand())
                    cover->setParent(whole);
                if (VELBandContent *content = report->contentBand())
                    content->setParent(whole);
                if (VELBandDirectory *directory = report->directoryBand())
                    directory->setParent(whole);
                // The bands must have moved before this point, because deleting a QObject deletes
                // its remaining children.
                delete report;
            }
            report = whole;
            // A null object means the report has taken ownership; the delete after the switch then
            // does nothing.
            object = nullptr;
            placed = true;
            break;
        }
        case Cover:
            // The first cover wins. A second one stays in object and is deleted after the switch.
            if (auto *cover = qobject_cast<VELBandCover *>(object); cover && !report->coverBand()) {
                cover->setParent(report);
                // The first file placed decides the page margins. placedFiles is raised only after
                // the switch, so it is still 0 for that file.
                if (placedFiles == 0)
                    report->setPageMargins(cover->margins());
                object = nullptr;
                placed = true;
            }
            break;
        case Content: {
            auto *content = qobject_cast<VELBandContent *>(object);
            if (!content)
                break;
            if (VELBandContent *existing = report->contentBand()) {
                // A further content file adds its items to the existing band. Only direct children
                // are moved, since nested items follow their parents, and the emptied band is
                // deleted after the switch.
                const auto items = content->findChildren<VELBaseItemInterface *>(QString(),
                                                                                  Qt::FindDirectChildrenOnly);
                for (VELBaseItemInterface *item : items)
                    item->setParent(existing);
                placed = !items.isEmpty();
            } else {
                content->setParent(report);
                object = nullptr;
                placed = true;
            }
            if (placed && placedFiles == 0)
                report->setPageMargins(report->contentBand()->margins());
            break;
        }
        case Directory:
            if (auto *directory = qobject_cast<VELBandDirectory *>(object)) {
                // A directory band file stands in for the default band the
                // provisional report started with, and asks for a directory.
                if (defaultDirectory && report->directoryBand() == defaultDirectory)
                    delete defaultDirectory;
                if (!report->directoryBand()) {
                    directory->setParent(report);
                    report->setHasdirectory(true);
                    object = nullptr;
                    placed = true;
                }
            }
            break;
        case Appendix:
            if (auto *appendix = qobject_cast<VELBandAppendix *>(object); appendix && !report->appendixBand()) {
                appendix->setParent(report);
                object = nullptr;
                placed = true;
            }
            break;
        case Water:
            if (auto *water = qobject_cast<VELBandWater *>(object); water && !report->waterBand()) {
                water->setParent(report);
                object = nullptr;
                placed = true;
            }
            break;
        case Header:
        case Footer: {
            auto *band = qobject_cast<VELBandInterface *>(object);
            if (!band)
                break;
            // Headers and footers hang under the content band, so one is created if none has come
            // yet. With the files in the order header, content, the second file's items join the
            // band made here.
            VELBandContent *content = report->contentBand();
            if (!content)
                content = createContentObject(QString(), report);
            band->setParent(content);
            object = nullptr;
            placed = true;
            break;
        }
        }
        delete object;
        if (placed)
            ++placedFiles;
    }

    // Nothing was placed, so any provisional report is discarded and the previously held one
    // stays.
    if (placedFiles == 0) {
        delete report;
        return false;
    }
    delete d->report;
    d->report = report;
    return true;
}

bool VELReportCore::LoadData(QHash<QString, QList<QObject *>> records)
{
    LibraryLock lock;
    d->records = records;
    d->load = ++lastLoad;
    d->installRecords();
    return true;
}

bool VELReportCore::Export(QString path, VELExportType::ExportTypeFlag type)
{
    if (!d->report)
        return false;
    LibraryLock lock;
    // Another core's LoadData or a C function may have replaced this core's
    // records in the registry since (from another thread, say): the export
    // binds its own.
    if (d->load != 0 && installedLoad != d->load)
        d->installRecords();
    return d->report->exportReport(path, type);
}

bool VELReportCore::saveReport(const QString &path, VELReport *report, QString *errorText)
{
    Q_UNUSED(errorText)
    bool serialized = false;
    const QByteArray bytes = serialize(report, &serialized, nullptr, QString());
    if (!serialized)
        return false;
    QString error;
    if (!writeOutputFile(path, bytes, &error)) {
        qCWarning(lcInterface, "saveReport: cannot write the template file \"%s\": %s", qUtf8Printable(path),
                  qUtf8Printable(error));
        return false;
    }
    return true;
}

QByteArray VELReportCore::serialize(VELReport *report, bool *ok, QString *errorText, const QString &text)
{
    Q_UNUSED(errorText)
    Q_UNUSED(text)
    VELSerializerXML serializer;
    return serializer.serialize(report, ok);
}

QObject *VELReportCore::deserialize(const QByteArray &bytes)
{
    VELSerializerXML serializer;
    return serializer.deserialize(bytes);
}

void registerTable(const QString &tableName, const QList<QObject *> &records)
{
    LibraryLock lock;
    dataRegistry.insert(tableName, records);
}

} // namespace VEL_Report
