// The example report exported as a PDF with its watermark band and without
// it, in turns in the same run: what the watermark costs, against the rest
// of the export as the floor.
#include "examplerecords.h"
#include "interface/velreportcore.h"
#include "velexporttype.h"

#include <benchmark/benchmark.h>

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include <chrono>

#ifndef VELREPORT_EXAMPLES_DIR
#define VELREPORT_EXAMPLES_DIR "examples"
#endif

using namespace VEL_Report;

namespace {

// The library's debug lines, once per export.
void dropMessage(QtMsgType, const QMessageLogContext &, const QString &)
{
}

void BM_ExampleWatermark(benchmark::State &state)
{
    qInstallMessageHandler(dropMessage);
    const QDir examples(QStringLiteral(VELREPORT_EXAMPLES_DIR));
    const ExampleRegistry records = exampleRegistry(readExampleRecords(examples.filePath(QStringLiteral("records.tsv"))));
    QList<QString> withWatermark;
    for (const char *band : {"cover.xml", "directory.xml", "content.xml", "water.xml"})
        withWatermark.append(examples.filePath(QStringLiteral("templates/") + QLatin1String(band)));
    const QList<QString> without = withWatermark.mid(0, 3);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("example.pdf"));

    const auto exportSeconds = [&](const QList<QString> &templates) {
        const auto start = std::chrono::steady_clock::now();
        VELReportCore core;
        if (!core.loadReportFromFiles(templates) || !core.LoadData(records.tables)
            || !core.Export(pdf, VELExportType::PDF))
            state.SkipWithError("the example report was not written");
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };

    double withSeconds = 0.0;
    double withoutSeconds = 0.0;
    for (auto _ : state) {
        withSeconds += exportSeconds(withWatermark);
        withoutSeconds += exportSeconds(without);
    }
    const double iterations = double(state.iterations());
    state.counters["report_ms"] = withSeconds / iterations * 1e3;
    state.counters["floor_ms"] = withoutSeconds / iterations * 1e3;
    state.counters["watermark_ms"] = (withSeconds - withoutSeconds) / iterations * 1e3;
    state.counters["ratio_to_floor"] = withoutSeconds > 0.0 ? withSeconds / withoutSeconds : 0.0;
    qInstallMessageHandler(nullptr);
}
BENCHMARK(BM_ExampleWatermark)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace
