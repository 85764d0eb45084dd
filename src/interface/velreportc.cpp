// The C functions: each exporting call makes its own core (and, when the host
// has none, its own application object), loads the templates afresh, exports
// and releases what it made. No exception leaves a call.
#include "velreportc.h"

#include "applicationscope.h"
#include "chunkreader.h"
#include "createreportfromrecords.h"
#include "interfacelogging.h"
#include "librarylock.h"
#include "velglobals.h"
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

QString fileName(const char *name)
{
    return name ? QFile::decodeName(name) : QString();
}

// The output file and export type of an export type argument: 1 is a Word
// document, anything else a PDF.
QString outputPath(const QString &baseName, int exportType, VELExportType::ExportTypeFlag *type)
{
    *type = exportType == VELExportType::WORD ? VELExportType::WORD : VELExportType::PDF;
    return baseName + (*type == VELExportType::WORD ? QStringLiteral(".doc") : QStringLiteral(".pdf"));
}

QStringList templatePaths(const char *const *names, int count)
{
    QStringList paths;
    for (int i = 0; names && i < count; ++i) {
        paths.append(fileName(names[i]));
        qCDebug(lcInterface).nospace() << "m_listFileName: " << i + 1 << " " << paths.last();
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
                            int exportType)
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
        dataRegistry.insert(name, table);
    }

    if (!core.loadReportFromFiles(templatePaths))
        return VELREPORT_RESULT_NO_TEMPLATE;
    return exportRegistered(core, "CreateReport", baseName, exportType);
}

} // namespace VEL_Report

extern "C" {

int CreateReport_64(const void *records, const int *recordCounts, const char *const *tableNames, int tableCount,
                    const char *templateFile, const char *outputBaseName, int exportType)
{
    if (!records)
        return VELREPORT_RESULT_NO_BUFFER;
    if (tableCount == 0)
        return VELREPORT_RESULT_NO_COUNT;
    return guardedCall("CreateReport_64", [&] {
        const QString baseName = fileName(outputBaseName);
        const QStringList paths{fileName(templateFile)};
        return CreateReportFromRecords(static_cast<const char *>(records), recordCounts, tableNames, tableCount,
                                       paths, baseName, exportType);
    });
}

int CreateReport_s_64(const void *records, const int *recordCounts, const char *const *tableNames, int tableCount,
                      const char *const *templateFiles, int templateFileCount, const char *outputBaseName,
                      int exportType)
{
    if (!records)
        return VELREPORT_RESULT_NO_BUFFER;
    if (tableCount == 0 || templateFileCount == 0)
        return VELREPORT_RESULT_NO_COUNT;
    return guardedCall("CreateReport_s_64", [&] {
        const QString baseName = fileName(outputBaseName);
        const QStringList paths = templatePaths(templateFiles, templateFileCount);
        return CreateReportFromRecords(static_cast<const char *>(records), recordCounts, tableNames, tableCount,
                                       paths, baseName, exportType);
    });
}

int ExportReport_64(const char *const *templateFiles, int templateFileCount, const char *outputBaseName,
                    int exportType)
{
    return guardedCall("ExportReport_64", [&] {
        VELReportCore core;
        const QString baseName = fileName(outputBaseName);
        const QStringList paths = templatePaths(templateFiles, templateFileCount);
        if (!core.loadReportFromFiles(paths))
            return VELREPORT_RESULT_NO_TEMPLATE; // the filled tables stay for a later call
        qCDebug(lcInterface, "loadReportFromFiles: Ok");
        // The registry is emptied and the filled records freed whichever way the export ends.
        struct Release
        {
            ~Release() { dropRegistry(); }
        } release;
        return exportRegistered(core, "ExportReport_64", baseName, exportType);
    });
}

void Fill(const ChunkRecord *records, int recordCount, const char *tableName)
{
    LibraryLock lock;
    try {
        const QString name = tableName ? QString::fromLocal8Bit(tableName) : QString();
        qCDebug(lcInterface) << "strName:" << name;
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
