// Soak run: exports the example report 1,000 times in one process, first
// through the C functions (which make and end their own application object
// per call, as for a C host), then through VELReportCore under the program's
// own application, and reports resident memory after 100 and after 1,000
// exports of each. Memory must stay flat: the run fails when it grows by 5 %
// or more between the two readings.
// Usage: soak_exports [EXAMPLES_DIR [EXPORTS]]
#include "examplerecords.h"
#include "interface/velreportc.h"
#include "interface/velreportcore.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#ifndef VELREPORT_EXAMPLES_DIR
#define VELREPORT_EXAMPLES_DIR "examples"
#endif

namespace {

QtMessageHandler defaultHandler = nullptr;

// The library's debug lines would fill the terminal a thousand times over.
// Warnings and worse reach stderr, each text once (every C call makes its own
// application, which may warn the same each time), so a run that cannot start
// says why.
void filterMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    static QSet<QString> warned;
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    if (type == QtWarningMsg) {
        if (warned.contains(message))
            return;
        warned.insert(message);
    }
    defaultHandler(type, context, message);
}

// Resident memory in KiB, from /proc/self/status.
long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Runs export count times and prints the resident memory after 100 and
// after count; false when an export fails or memory grows by 5 % or more.
bool soak(const char *label, int count, const std::function<bool()> &exportOnce)
{
    long after100 = 0;
    for (int i = 1; i <= count; ++i) {
        if (!exportOnce()) {
            std::fprintf(stderr, "%s: export %d failed\n", label, i);
            return false;
        }
        if (i == 100)
            after100 = residentKiB();
    }
    const long afterAll = residentKiB();
    const double growth = after100 > 0 ? 100.0 * double(afterAll - after100) / double(after100) : 0.0;
    std::printf("%s: VmRSS %ld KiB after 100 exports, %ld KiB after %d (%+.2f %%)\n", label, after100, afterAll,
                count, growth);
    std::fflush(stdout);
    return growth < 5.0;
}

} // namespace

int main(int argc, char *argv[])
{
    // Headless unless the caller chose a platform: the run opens no window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    defaultHandler = qInstallMessageHandler(filterMessage);
    const QString examples = QFile::decodeName(argc > 1 ? argv[1] : VELREPORT_EXAMPLES_DIR);
    const int count = argc > 2 ? std::atoi(argv[2]) : 1000;
    if (count < 100) {
        std::fprintf(stderr, "usage: soak_exports [EXAMPLES_DIR [EXPORTS >= 100]]\n");
        return 2;
    }
    const std::vector<ExampleTable> tables = readExampleRecords(QDir(examples).filePath(QStringLiteral("records.tsv")));
    if (tables.empty()) {
        std::fprintf(stderr, "no records in %s/records.tsv\n", qPrintable(examples));
        return 2;
    }
    QStringList templates;
    for (const char *band : {"cover.xml", "directory.xml", "content.xml", "water.xml"})
        templates.append(QDir(examples).filePath(QStringLiteral("templates/") + QLatin1String(band)));
    QTemporaryDir output;
    if (!output.isValid())
        return 2;
    bool flat = true;

    {
        // The C host's buffers.
        std::vector<FieldRecord> records;
        std::vector<int> counts;
        std::vector<const char *> names;
        for (const ExampleTable &table : tables) {
            for (const QStringList &fields : table.records) {
                FieldRecord record;
                std::memset(&record, 0, sizeof record);
                for (int f = 0; f < fields.size() && f < VELREPORT_FIELD_COUNT; ++f)
                    std::strncpy(record.fields[f], fields.at(f).toUtf8().constData(), VELREPORT_FIELD_SIZE - 1);
                records.push_back(record);
            }
            counts.push_back(int(table.records.size()));
            names.push_back(table.name.c_str());
        }
        std::vector<QByteArray> paths;
        std::vector<const char *> files;
        for (const QString &path : templates)
            paths.push_back(QFile::encodeName(path));
        for (const QByteArray &path : paths)
            files.push_back(path.constData());
        const QByteArray base = QFile::encodeName(output.filePath(QStringLiteral("c")));
        flat &= soak("CreateReport_s_64", count, [&] {
            return CreateReport_s_64(records.data(), counts.data(), names.data(), int(names.size()), files.data(),
                                     int(files.size()), base.constData(), VELREPORT_EXPORT_PDF)
                == VELREPORT_RESULT_OK;
        });
    }

    {
        QApplication app(argc, argv);
        const ExampleRegistry registry = exampleRegistry(tables);
        const QString pdf = output.filePath(QStringLiteral("core.pdf"));
        flat &= soak("VELReportCore", count, [&] {
            VEL_Report::VELReportCore core;
            return core.loadReportFromFiles(templates) && core.LoadData(registry.tables)
                && core.Export(pdf, VEL_Report::VELExportType::PDF);
        });
    }
    return flat ? 0 : 1;
}
