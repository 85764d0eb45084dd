// The Word export's growth with the document, against the PDF export of the
// same report in the same run: table groups of ten records, one-row fixed
// tables and numbered headings. Each reports the complexity its times fit best
// (BigO, with the RMS of the fit); ratio_to_pdf is the Word export's time over
// the PDF export's, each the fastest of a few runs.
#include "model/velbandcontent.h"
#include "model/velcell.h"
#include "model/velcolumncontent.h"
#include "model/velcolumnheader.h"
#include "model/velglobals.h"
#include "model/velparagraph.h"
#include "model/velreport.h"
#include "model/veltabledynamic.h"
#include "model/veltablefix.h"
#include "model/veltablegroup.h"
#include "model/veltext.h"
#include "velexporttype.h"

#include <benchmark/benchmark.h>

#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>
#include <QtGui/QFont>

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>
#include <memory>

using namespace VEL_Report;

namespace {

class Record : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString a MEMBER a)
    Q_PROPERTY(QString b MEMBER b)

public:
    QString id, a, b;
};

VELText *addCell(VELColumn *column, const QString &text, int row, int col)
{
    auto *cell = new VELCell(row, col, column);
    auto *item = new VELText(new VELParagraph(cell));
    item->setText(text);
    QFont font;
    font.setPixelSize(30);
    item->setFont(font);
    return item;
}

template <typename Column>
Column *addColumn(QObject *table, int width)
{
    auto *column = new Column(table);
    column->setWidth(width);
    return column;
}

// count records, ten to a group: per group a title table showing the key and
// a dynamic table of the group's records.
std::unique_ptr<VELReport> groupsReport(int count, QList<QObject *> &records)
{
    for (int i = 0; i < count; ++i) {
        auto *record = new Record;
        record->id = QString::number(i / 10);
        record->a = QStringLiteral("a%1").arg(i);
        record->b = QStringLiteral("b%1").arg(i);
        records.append(record);
    }
    dataRegistry.insert(QStringLiteral("g"), records);
    std::unique_ptr<VELReport> report(new VELReport);
    auto *group = new VELTableGroup(new VELBandContent(report.get()));
    group->setTablenames({QStringLiteral("g")});
    group->setFieldkeys({QStringLiteral("id")});
    auto *title = new VELTableFix(group);
    title->setTablewidth(100);
    addCell(addColumn<VELColumnHeader>(title, 100), QStringLiteral("$F{g.id}"), 0, 0)->setGroup(true);
    auto *table = new VELTableDynamic(group);
    table->setTablenames({QStringLiteral("g")});
    table->setRownum(1);
    table->setColnum(2);
    table->setTablewidth(100);
    for (int c = 0; c < 2; ++c) {
        addCell(addColumn<VELColumnHeader>(table, 50), QStringLiteral("Field %1").arg(c + 1), 0, c);
        addCell(addColumn<VELColumnContent>(table, 50), c == 0 ? QStringLiteral("$F{g.a}") : QStringLiteral("$F{g.b}"),
                0, c);
    }
    return report;
}

// count fixed tables of one row and two cells.
std::unique_ptr<VELReport> fixedTablesReport(int count, QList<QObject *> &)
{
    std::unique_ptr<VELReport> report(new VELReport);
    auto *band = new VELBandContent(report.get());
    for (int i = 0; i < count; ++i) {
        auto *table = new VELTableFix(band);
        table->setRownum(1);
        table->setColnum(2);
        table->setTablewidth(100);
        auto *column = addColumn<VELColumnHeader>(table, 50);
        addCell(column, QStringLiteral("Table %1").arg(i + 1), 0, 0);
        addCell(column, QStringLiteral("value %1").arg(i + 1), 0, 1);
    }
    return report;
}

// count numbered headings of levels 1 to 3, each a fixed table of one cell.
std::unique_ptr<VELReport> headingsReport(int count, QList<QObject *> &)
{
    std::unique_ptr<VELReport> report(new VELReport);
    auto *band = new VELBandContent(report.get());
    for (int i = 0; i < count; ++i) {
        auto *table = new VELTableFix(band);
        table->setRownum(1);
        table->setColnum(1);
        table->setTablewidth(100);
        VELText *text = addCell(addColumn<VELColumnHeader>(table, 100), QStringLiteral("Heading %1").arg(i + 1), 0, 0);
        auto *paragraph = qobject_cast<VELParagraph *>(text->parent());
        paragraph->setGrade(1 + i % 3);
        paragraph->setShowgrade(true);
        paragraph->setFontpixelsize(30);
    }
    return report;
}

using MakeReport = std::function<std::unique_ptr<VELReport>(int, QList<QObject *> &)>;

// The seconds one export of a freshly made report takes.
double exportSeconds(const MakeReport &make, int count, VELExportType::ExportTypeFlag type, const QString &path,
                     bool *written)
{
    QList<QObject *> records;
    std::unique_ptr<VELReport> report = make(count, records);
    const auto start = std::chrono::steady_clock::now();
    *written = report->exportReport(path, type);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    report.reset();
    dataRegistry.clear();
    qDeleteAll(records);
    return seconds;
}

// Each export runs this often; the fastest run counts, which is the one
// least disturbed by other work on the machine.
constexpr int Runs = 3;

void exportWord(benchmark::State &state, const MakeReport &make)
{
    // Debug lines would be measured with the exports.
    QLoggingCategory::setFilterRules(QStringLiteral("velreport.*.debug=false"));
    const int count = int(state.range(0));
    QTemporaryDir dir;
    const QString doc = dir.filePath(QStringLiteral("bench.doc"));
    const QString pdf = dir.filePath(QStringLiteral("bench.pdf"));
    bool written = false;
    // Once small each way first: fonts and plugins load on the first export.
    static bool warm = false;
    if (!warm) {
        exportSeconds(make, 10, VELExportType::WORD, doc, &written);
        exportSeconds(make, 10, VELExportType::PDF, pdf, &written);
        warm = true;
    }
    double wordSeconds = 0.0;
    double pdfSeconds = 0.0;
    for (auto _ : state) {
        wordSeconds = pdfSeconds = std::numeric_limits<double>::max();
        for (int run = 0; run < Runs; ++run) {
            wordSeconds = std::min(wordSeconds, exportSeconds(make, count, VELExportType::WORD, doc, &written));
            if (!written)
                state.SkipWithError("the Word export wrote no file");
            pdfSeconds = std::min(pdfSeconds, exportSeconds(make, count, VELExportType::PDF, pdf, &written));
            if (!written)
                state.SkipWithError("the PDF export wrote no file");
        }
        state.SetIterationTime(wordSeconds);
    }
    state.counters["word_s"] = wordSeconds;
    state.counters["pdf_s"] = pdfSeconds;
    state.counters["ratio_to_pdf"] = wordSeconds / pdfSeconds;
    state.SetComplexityN(count);
}

void BM_WordTableGroups(benchmark::State &state)
{
    exportWord(state, groupsReport);
}
BENCHMARK(BM_WordTableGroups)->Arg(1000)->Arg(10000)->Arg(40000)->Iterations(1)->UseManualTime()
    ->Complexity()->Unit(benchmark::kMillisecond);

void BM_WordFixedTables(benchmark::State &state)
{
    exportWord(state, fixedTablesReport);
}
BENCHMARK(BM_WordFixedTables)->Arg(1000)->Arg(3000)->Arg(10000)->Iterations(1)->UseManualTime()
    ->Complexity()->Unit(benchmark::kMillisecond);

void BM_WordHeadings(benchmark::State &state)
{
    exportWord(state, headingsReport);
}
BENCHMARK(BM_WordHeadings)->Arg(1000)->Arg(3000)->Arg(10000)->Iterations(1)->UseManualTime()
    ->Complexity()->Unit(benchmark::kMillisecond);

} // namespace

#include "bench_exportword.moc"
