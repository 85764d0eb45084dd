// The C functions: each exporting call makes its own core (and, when the host
// has none, its own application object), loads the templates afresh, exports
// and releases what it made. No exception leaves a call.
#include "velreportc.h"

#include "applicationscope.h"
#include "chunkreader.h"
#include "createreportfromrecords.h"
#include "interfacelogging.h"
#include "librarylock.h"
#include "model/velglobals.h"
#include "velmodeldataset.h"
#include "velreportcore.h"
#include "velreportcore_p.h"

#include <QtCore/QFile>
#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <cstring>
#include <exception>
#include <memory>

using namespace VEL_Report;

namespace {

// The host's file name as Qt names files. False (with a log line) when its
// bytes are no valid text in the locale's encoding: decoding them would name
// another file.
bool decodeFileName(const char *function, const char *name, QString *path)
{
    const QByteArray bytes(name);
    *path = QFile::decodeName(bytes);
    if (QFile::encodeName(*path) == bytes)
        return true;
    qCWarning(lcInterface).nospace() << function << ": the file name " << bytes
                                     << " is no valid text in the locale's encoding; it is not used";
    return false;
}

// The output base name; null (with a log line) when the host gave none or
// one that cannot be used, and then nothing is written.
QString outputBase(const char *function, const char *name)
{
    QString base;
    if (!name || !*name)
        qCWarning(lcInterface, "%s: no output file name given; nothing written", function);
    else if (decodeFileName(function, name, &base))
        return base;
    return QString();
}

// False (with a log line) when the records cannot be read: no buffer, or no
// record counts or table names for the tables the count announces.
bool recordsReadable(const char *function, const void *records, const int *recordCounts,
                     const char *const *tableNames, int tableCount)
{
    if (!records) {
        qCWarning(lcInterface, "%s: no record buffer given", function);
        return false;
    }
    if (tableCount > 0 && (!recordCounts || !tableNames)) {
        qCWarning(lcInterface, "%s: no %s given for a table count of %d", function,
                  recordCounts ? "table names" : "record counts", tableCount);
        return false;
    }
    return true;
}

// A field reference ("$F{table.field}") ends the table name at the first "."
// and itself at the first "}": a table named so, or not at all, is read by none.
void warnUnreachableTable(const char *function, const QString &name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('.')) || name.contains(QLatin1Char('}')))
        qCWarning(lcInterface, "%s: no field reference can name the table \"%s\"; its records reach no report",
                  function, qUtf8Printable(name));
}

// The output file and export type of an export type argument: 1 is a Word
// document, anything else a PDF.
QString outputPath(const QString &baseName, int exportType, VELExportType::ExportTypeFlag *type)
{
    *type = exportType == VELExportType::WORD ? VELExportType::WORD : VELExportType::PDF;
    // The suffix is appended without looking at the base name: "out" with type 1 gives "out.doc",
    // with 0 or 7 "out.pdf", and "out.pdf" with 0 gives "out.pdf.pdf".
    return baseName + (*type == VELExportType::WORD ? QStringLiteral(".doc") : QStringLiteral(".pdf"));
}

// The template paths; a name that cannot be used is left out (and so
// loads nothing).
QStringList templatePaths(const char *function, const char *const *names, int count)
{
    QStringList paths;
    for (int i = 0; names && i < count; ++i) {
        QString path;
        if (!decodeFileName(function, names[i], &path))
            continue;
        qCDebug(lcInterface).nospace() << "m_listFileName: " << i + 1 << " " << path;
        paths.append(path);
    }
    return paths;
}

// Empties the registry, deleting the records Fill made; records a host
// registered itself stay the host's.
void dropRegistry()
{
    dataRegistry.clear();
    VELReportCorePrivate::registryDropped();
    qDeleteAll(filledRecords);
    filledRecords.clear();
}

// Hands the registry to the core and exports; 1 only when the file was written.
int exportRegistered(VELReportCore &core, const char *function, const QString &baseName, int exportType)
{
    // LoadData clears dataRegistry before refilling it, and here it is given dataRegistry itself.
    // This works because the parameter is taken by value: the copy keeps the tables through the
    // clear. A reference parameter would leave the registry empty.
    core.LoadData(dataRegistry);
    VELExportType::ExportTypeFlag type;
    const QString path = outputPath(baseName, exportType, &type);
    qCDebug(lcInterface, "VELReportCore: Success");
    if (!core.Export(path, type)) {
        qCWarning(lcInterface, "%s: no report written to \"%s\"", function, qUtf8Printable(path));
        return VELREPORT_RESULT_FAILED;
    }
    return VELREPORT_RESULT_OK;
}

// Runs one exporting call with its application object, under the library
// lock; every exception ends the call with 0 and a line in the log.
template <typename Call>
int guardedCall(const char *function, Call call)
{
    LibraryLock lock;
    try {
        ApplicationScope application;
        if (!application.ready()) {
            qCWarning(lcInterface, "%s: the host's application object is not a QGuiApplication", function);
            return VELREPORT_RESULT_FAILED;
        }
        return call();
    } catch (const std::exception &error) {
        qCWarning(lcInterface, "%s: %s", function, error.what());
    } catch (...) {
        qCWarning(lcInterface, "%s: unknown exception", function);
    }
    return VELREPORT_RESULT_FAILED;
}

// The records one CreateReport call makes; deleted with the call, whichever
// way it ends, and the registry emptied.
struct CallRecords
{
    ~CallRecords()
    {
        dataRegistry.clear();
        qDeleteAll(made);
    }
    QList<QObject *> made;
};

} // namespace

namespace VEL_Report {

int CreateReportFromRecords(const char *records, const int *recordCounts, const char *const *tableNames,
                            int tableCount, const QStringList &templatePaths, const QString &baseName,
                            int exportType, const char *function)
{
    CallRecords callRecords;
    VELReportCore core;
    dropRegistry();

    constexpr qint64 recordSize = VELREPORT_FIELD_RECORD_SIZE;
    qCDebug(lcInterface) << "size:" << recordSize;
    qint64 earlierRecords = 0; // 64-bit: large buffers pass 2 GiB
    for (int i = 0; i < tableCount; ++i) {
        const int count = qMax(recordCounts[i], 0);
        qCDebug(lcInterface) << "iStartPos:" << earlierRecords;
        qCDebug(lcInterface) << "bufferSize[i]:" << recordCounts[i];
        QList<QObject *> table;
        for (int r = 0; r < count; ++r) {
            qCDebug(lcRecordDump) << "j:" << qint64(count - r) * recordSize + earlierRecords;
            const char *record = records + (earlierRecords + r) * recordSize;
            auto *data = new VELModelDataSet;
            callRecords.made.append(data);
            for (int f = 0; f < VELREPORT_FIELD_COUNT; ++f) {
                const char *field = record + f * VELREPORT_FIELD_SIZE;
                const void *nul = std::memchr(field, '\0', VELREPORT_FIELD_SIZE);
                const int length = nul ? int(static_cast<const char *>(nul) - field) : VELREPORT_FIELD_SIZE;
                data->SetValue(f, QString::fromLocal8Bit(field, length));
            }
            qCDebug(lcRecordDump) << "data->a():" << data->a();
            qCDebug(lcRecordDump) << "data->b():" << data->b();
            qCDebug(lcRecordDump) << "data->c():" << data->c();
            qCDebug(lcRecordDump) << "data->d():" << data->d();
            qCDebug(lcRecordDump) << "data->e():" << data->e();
            qCDebug(lcRecordDump) << "data->g():" << data->g();
            qCDebug(lcRecordDump) << "data->h():" << data->h();
            qCDebug(lcRecordDump) << "data->i():" << data->i();
            qCDebug(lcRecordDump) << "data->j():" << data->j() << "\n";
            table.append(data);
        }
        earlierRecords += count;
        const QString name = tableNames[i] ? QString::fromUtf8(tableNames[i]) : QString();
        warnUnreachableTable(function, name);
        dataRegistry.insert(name, table);
    }

    if (!core.loadReportFromFiles(templatePaths))
        return VELREPORT_RESULT_NO_TEMPLATE;
    return exportRegistered(core, function, baseName, exportType);
}

} // namespace VEL_Report

extern "C" {

int CreateReport_64(const void *records, const int *recordCounts, const char *const *tableNames, int tableCount,
                    const char *templateFile, const char *outputBaseName, int exportType)
{
    const char *const function = "CreateReport_64";
    if (!recordsReadable(function, records, recordCounts, tableNames, tableCount))
        return VELREPORT_RESULT_NO_BUFFER;
    if (tableCount == 0)
        return VELREPORT_RESULT_NO_COUNT;
    const QString baseName = outputBase(function, outputBaseName);
    if (baseName.isNull())
        return VELREPORT_RESULT_FAILED;
    return guardedCall(function, [&] {
        QStringList paths;
        QString path;
        if (decodeFileName(function, templateFile, &path))
            paths.append(path);
        return CreateReportFromRecords(static_cast<const char *>(records), recordCounts, tableNames, tableCount,
                                       paths, baseName, exportType, function);
    });
}

int CreateReport_s_64(const void *records, const int *recordCounts, const char *const *tableNames, int tableCount,
                      const char *const *templateFiles, int templateFileCount, const char *outputBaseName,
                      int exportType)
{
    const char *const function = "CreateReport_s_64";
    if (!recordsReadable(function, records, recordCounts, tableNames, tableCount))
        return VELREPORT_RESULT_NO_BUFFER;
    if (tableCount == 0 || templateFileCount == 0)
        return VELREPORT_RESULT_NO_COUNT;
    const QString baseName = outputBase(function, outputBaseName);
    if (baseName.isNull())
        return VELREPORT_RESULT_FAILED;
    return guardedCall(function, [&] {
        const QStringList paths = templatePaths(function, templateFiles, templateFileCount);
        return CreateReportFromRecords(static_cast<const char *>(records), recordCounts, tableNames, tableCount,
                                       paths, baseName, exportType, function);
    });
}

int ExportReport_64(const char *const *templateFiles, int templateFileCount, const char *outputBaseName,
                    int exportType)
{
    const char *const function = "ExportReport_64";
    // Nothing to write to: the filled tables stay for a later call.
    const QString baseName = outputBase(function, outputBaseName);
    if (baseName.isNull())
        return VELREPORT_RESULT_FAILED;
    return guardedCall(function, [&] {
        VELReportCore core;
        const QStringList paths = templatePaths(function, templateFiles, templateFileCount);
        if (!core.loadReportFromFiles(paths))
            return VELREPORT_RESULT_NO_TEMPLATE; // the filled tables stay for a later call
        qCDebug(lcInterface, "loadReportFromFiles: Ok");
        // The registry is emptied and the filled records freed whichever way the export ends.
        struct Release
        {
            ~Release() { dropRegistry(); }
        } release;
        return exportRegistered(core, function, baseName, exportType);
    });
}

void Fill(const ChunkRecord *records, int recordCount, const char *tableName)
{
    LibraryLock lock;
    try {
        const QString name = tableName ? QString::fromLocal8Bit(tableName) : QString();
        qCDebug(lcInterface) << "strName:" << name;
        warnUnreachableTable("Fill", name);
        const QList<VELModelDataSet *> dataSets = readChunkRecords(records, recordCount);
        if (dataRegistry.contains(name)) {
            qDeleteAll(dataSets);
        } else {
            QList<QObject *> table;
            table.reserve(dataSets.size());
            for (VELModelDataSet *dataSet : dataSets) {
                table.append(dataSet);
                filledRecords.insert(dataSet);
            }
            dataRegistry.insert(name, table);
        }
        for (QObject *record : dataRegistry.value(name)) {
            if (auto *dataSet = qobject_cast<VELModelDataSet *>(record))
                dataSet->Output();
        }
    } catch (const std::exception &error) {
        qCWarning(lcInterface, "Fill: %s", error.what());
    } catch (...) {
        qCWarning(lcInterface, "Fill: unknown exception");
    }
}

void Clear(void)
{
    LibraryLock lock;
    dropRegistry();
}

int CreateReport1(void *)
{
    return 0;
}

} // extern "C"
