// A whole PDF export through the pipeline, against the floor: a plain
// QPainter on a QPdfWriter drawing the same texts and frames at the same
// places, without any report model.
#include "textfragment.h"
#include "velbandcontent.h"
#include "velbandheader.h"
#include "velcell.h"
#include "velcolumncontent.h"
#include "velcolumnheader.h"
#include "velexporttype.h"
#include "velframe.h"
#include "velglobals.h"
#include "velpageinterface.h"
#include "velparagraph.h"
#include "velrendertablecell.h"
#include "velreport.h"
#include "veltabledynamic.h"
#include "veltablefix.h"
#include "veltext.h"

#include <benchmark/benchmark.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>

using namespace VEL_Report;

namespace {

// The table's columns are 100 / Columns = 20 percent wide. makeReport builds the placeholders
// $F{t.f0} to $F{t.f4} from a column index, so Record needs a property for each index below
// Columns.
constexpr int Columns = 5;

// One record of five text fields.
class Record : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString f0 MEMBER f0)
    Q_PROPERTY(QString f1 MEMBER f1)
    Q_PROPERTY(QString f2 MEMBER f2)
    Q_PROPERTY(QString f3 MEMBER f3)
    Q_PROPERTY(QString f4 MEMBER f4)

public:
    QString f0, f1, f2, f3, f4;
};

// The process's peak resident size since the last reset, in bytes.
void resetPeakMemory()
{
    // Writing 5 sets the kernel's peak value VmHWM back to the current resident size; without it,
    // a size run after a bigger one would report the bigger one's peak. The temporary stream is
    // flushed and closed at the end of the statement.
    std::ofstream("/proc/self/clear_refs") << "5";
}

double peakMemory()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    // Searching backwards from position 0 matches only a prefix. stod skips the blanks and stops
    // at the unit, so "VmHWM:   20480 kB" gives 20480 * 1024 = 20,971,520 bytes.
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) * 1024.0;
    return 0.0;
}

// Sized in pixels, not points, so that the text does not depend on the device's resolution. The
// report's texts and the floor both use 30, which keeps them comparable.
QFont pixelFont(int pixelSize)
{
    QFont font;
    font.setPixelSize(pixelSize);
    return font;
}

void addParagraph(VELCell *cell, const QStringList &runs)
{
    auto *paragraph = new VELParagraph(cell);
    for (const QString &run : runs) {
        auto *text = new VELText(paragraph);
        text->setText(run);
        text->setFont(pixelFont(30));
    }
}

// A report with a page header "page N of M" and a dynamic table of five
// columns over table t.
std::unique_ptr<VELReport> makeReport()
{
    std::unique_ptr<VELReport> report(new VELReport);
    report->setPageMargins(QMargins(8, 6, 8, 5));
    auto *content = new VELBandContent(report.get());
    auto *header = new VELBandHeader(content);
    header->setMargins(QMargins(8, 2, 8, 95));
    auto *pageTable = new VELTableFix(header);
    pageTable->setRownum(1);
    pageTable->setColnum(1);
    pageTable->setTablewidth(100);
    auto *pageColumn = new VELColumnHeader(pageTable);
    pageColumn->setWidth(100);
    addParagraph(new VELCell(0, 0, pageColumn), {QStringLiteral("page "), QStringLiteral("$D{PAGENO}"),
                                                  QStringLiteral(" of "), QStringLiteral("$D{PAGETOTAL}")});

    auto *table = new VELTableDynamic(content);
    table->setTablenames({QStringLiteral("t")});
    table->setRownum(1);
    table->setColnum(Columns);
    table->setTablewidth(100);
    for (int i = 0; i < Columns; ++i) {
        auto *title = new VELColumnHeader(table);
        title->setWidth(100 / Columns);
        addParagraph(new VELCell(0, i, title), {QStringLiteral("Column %1").arg(i + 1)});
        auto *column = new VELColumnContent(table);
        column->setWidth(100 / Columns);
        addParagraph(new VELCell(0, i, column), {QStringLiteral("$F{t.f%1}").arg(i)});
    }
    return report;
}

// The caller owns the records. Record r = 299 reads "300", "Name 300", "Town 8", "1063" and "note
// 0"; towns repeat after 97 records and notes after 13.
QList<QObject *> makeRecords(int count)
{
    QList<QObject *> records;
    records.reserve(count);
    for (int r = 0; r < count; ++r) {
        auto *record = new Record;
        record->f0 = QString::number(r + 1);
        record->f1 = QStringLiteral("Name %1").arg(r + 1);
        record->f2 = QStringLiteral("Town %1").arg(r % 97);
        record->f3 = QString::number((r * 37) % 10000);
        record->f4 = QStringLiteral("note %1").arg(r % 13);
        records.append(record);
    }
    return records;
}

// What the floor draws: per page, each text with its box and each frame.
struct DrawnText
{
    QRect box;
    int flags;
    QString text;
};

struct DrawnPage
{
    bool landscape = false;
    QList<DrawnText> texts;
    QList<QRect> frames;
};

QList<DrawnPage> drawnPages(const VELReport &report)
{
    QList<DrawnPage> pages;
    // Takes only the direct children named CONTENT. makeReport creates no pages, so the export has
    // to run first.
    for (const VELPageInterface *page :
         report.findChildren<VELPageInterface *>(QStringLiteral("CONTENT"), Qt::FindDirectChildrenOnly)) {
        DrawnPage drawn;
        drawn.landscape = page->orientation() != 0;
        for (const VELRenderTableCell *cell : findDirectCellChildren(page)) {
            // Centres the block of lines in the cell: 30 pixels of lines in a cell 34 high at y =
            // 100 start at 102. Each line then moves lineY down by its own height.
            double lineY = cell->y() + (cell->height() - cell->linesHeight()) / 2;
            int position = 0;
            for (const auto &line : cell->lines()) {
                // position counts along with the map's order; value() gives height 0 for a line
                // without an entry.
                const int height = cell->lineHeights().value(position++);
                for (const TextFragment *piece : line)
                    drawn.texts.append({QRect(int(cell->x() + piece->x), int(lineY), int(cell->width()), height),
                                        Qt::TextWordWrap | cell->alignment(), piece->text});
                lineY += height;
            }
            if (cell->frame() == VELFrame::FrameAll)
                drawn.frames.append(QRect(int(cell->x()), int(cell->y()), int(cell->width()), int(cell->height())));
        }
        pages.append(drawn);
    }
    return pages;
}

// The floor: the same pages painted straight onto a PDF writer.
double paintFloor(const QList<DrawnPage> &pages, const QString &path)
{
    const auto start = std::chrono::steady_clock::now();
    {
        // Leaving the inner block destroys the painter, then the writer, then the file, before the
        // clock is read, so the time includes finishing the PDF and writing it out.
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        QPdfWriter writer(&file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // At 300 dots per inch and without margins an A4 page is about 2480 by 3508 units counted
        // from its corner, so the report's pixel positions are used unchanged.
        writer.setResolution(300);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setFont(pixelFont(30));
        for (int i = 0; i < pages.size(); ++i) {
            // The painter begins on the first page by itself, so only later pages call newPage.
            // The orientation is set first because it takes effect with the page that newPage
            // starts.
            if (i > 0) {
                writer.setPageOrientation(pages.at(i).landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
                writer.newPage();
            }
            for (const DrawnText &text : pages.at(i).texts)
                painter.drawText(text.box, text.flags, text.text);
            for (const QRect &frame : pages.at(i).frames)
                painter.drawRect(frame);
        }
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ExportPdf(benchmark::State &state)
{
    const int count = int(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.pdf"));
    double exportSeconds = 0.0;
    double floorSeconds = 0.0;
    double peak = 0.0;
    int pages = 0;

    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<VELReport> report = makeReport();
        QList<QObject *> records = makeRecords(count);
        dataRegistry.insert(QStringLiteral("t"), records);
        resetPeakMemory();
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        const bool written = report->exportReport(path, VELExportType::PDF);
        exportSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

        state.PauseTiming();
        // Read before the floor is prepared and painted, whose memory must not count towards the
        // export.
        peak = qMax(peak, peakMemory());
        if (!written)
            state.SkipWithError("the export wrote no file");
        // Needs the report still alive, as the pages are its children. The floor runs while the
        // benchmark's timer is paused and is timed by its own clock.
        const QList<DrawnPage> drawn = drawnPages(*report);
        pages = drawn.size();
        floorSeconds += paintFloor(drawn, dir.filePath(QStringLiteral("floor.pdf")));
        // The registry holds bare pointers to the records, so it is emptied before they are
        // deleted.
        report.reset();
        dataRegistry.clear();
        qDeleteAll(records);
        state.ResumeTiming();
    }

    const double iterations = double(state.iterations());
    state.counters["records"] = count;
    state.counters["pages"] = pages;
    // Turns the total over all iterations into microseconds per record: 0.5 s in one iteration
    // over 10,000 records gives 50.
    state.counters["us_per_record"] = exportSeconds / iterations / count * 1e6;
    state.counters["floor_us_per_record"] = floorSeconds / iterations / count * 1e6;
    // Both totals cover the same iterations, so their number cancels out. A floor time of 0 gives
    // 0 instead of a division by zero.
    state.counters["ratio_to_floor"] = floorSeconds > 0.0 ? exportSeconds / floorSeconds : 0.0;
    state.counters["peak_MB"] = peak / (1024.0 * 1024.0);
}

} // namespace

BENCHMARK(BM_ExportPdf)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

#include "bench_export.moc"
