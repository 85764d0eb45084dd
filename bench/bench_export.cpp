// A whole PDF export through the pipeline, against two floors painted in the
// same run onto a QPdfWriter from the pages the export laid out, without any
// report model. The plain floor draws each cell as a hand-written report
// would: a framed rectangle and its texts at a point. The boxed floor draws
// each text in the library's line rectangle with its flags and antialiasing,
// so it pays for QPainter's text layout and clip as the library does.
#include "interface/velmodeldataset.h"
#include "model/textfragment.h"
#include "model/velbandcontent.h"
#include "model/velbandheader.h"
#include "model/velcell.h"
#include "model/velcolumncontent.h"
#include "model/velcolumnheader.h"
#include "model/velframe.h"
#include "model/velglobals.h"
#include "model/velpageinterface.h"
#include "model/velparagraph.h"
#include "model/velrendertablecell.h"
#include "model/velreport.h"
#include "model/veltabledynamic.h"
#include "model/veltablefix.h"
#include "model/veltext.h"
#include "velexporttype.h"

#include <benchmark/benchmark.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtGui/QPen>

#include <malloc.h>
#include <time.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

using namespace VEL_Report;

namespace {

constexpr int RecordFields = 26;

// Resident memory now and at its peak since the last reset, in bytes. The
// reset first hands the heap's free pages back, so that what a measurement
// takes shows as growth and is not hidden in memory an earlier one freed.
void resetPeakMemory()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

double memoryLine(const char *name)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(name, 0) == 0)
            return std::stod(line.substr(std::string(name).size())) * 1024.0;
    return 0.0;
}

double residentMemory()
{
    return memoryLine("VmRSS:");
}

double peakMemory()
{
    return memoryLine("VmHWM:");
}

// The processor time the process has used, in seconds: unlike the time on
// the clock, it leaves out the waits for the disk (the export's output file
// is synced before it replaces the old one) and for other programs.
double processorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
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

// The field of column i, the record's fields a to z taken in turn.
QString fieldName(int column)
{
    return QString(QLatin1Char(char('a' + column % RecordFields)));
}

// A report with a page header "page N of M" and a dynamic table of the given
// columns over table t, each column the given percent of the table wide; a
// new column piece starts wherever the columns would pass 100 %, its pieces
// stacked record by record.
std::unique_ptr<VELReport> makeReport(int columns, int columnPercent)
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
    table->setColnum(columns);
    table->setTablewidth(100);
    for (int i = 0; i < columns; ++i) {
        auto *title = new VELColumnHeader(table);
        title->setWidth(columnPercent);
        title->setBreakrow(i > 0 && i * columnPercent % 100 == 0);
        addParagraph(new VELCell(0, i, title), {QStringLiteral("Column %1").arg(i + 1)});
        auto *column = new VELColumnContent(table);
        column->setWidth(columnPercent);
        addParagraph(new VELCell(0, i, column), {QStringLiteral("$F{t.%1}").arg(fieldName(i))});
    }
    return report;
}

// Records of the library's own record class, every field filled.
QList<QObject *> makeRecords(int count)
{
    QList<QObject *> records;
    records.reserve(count);
    for (int r = 0; r < count; ++r) {
        auto *record = new VELModelDataSet;
        record->SetValue(0, QString::number(r + 1));
        record->SetValue(1, QStringLiteral("Name %1").arg(r + 1));
        record->SetValue(2, QStringLiteral("Town %1").arg(r % 97));
        record->SetValue(3, QString::number((r * 37) % 10000));
        for (int f = 4; f < RecordFields; ++f)
            record->SetValue(f, QStringLiteral("note %1").arg((r + f) % 13));
        records.append(record);
    }
    return records;
}

// What the floors draw: per page, each text with its line box and the point
// where it stands in that box, and each framed cell.
struct DrawnText
{
    QRect box;
    QPointF point;
    int flags;
    QString text;
};

struct DrawnPage
{
    bool landscape = false;
    QList<DrawnText> texts;
    QList<QRect> frames;
};

// Where a text drawn in its line box with the alignment stands: its baseline's start.
QPointF textPoint(const QFontMetricsF &metrics, const QRectF &box, int alignment, const QString &text)
{
    double x = box.left();
    if (alignment & (Qt::AlignHCenter | Qt::AlignRight)) {
        const double free = box.width() - metrics.horizontalAdvance(text);
        x += alignment & Qt::AlignRight ? free : free / 2;
    }
    double y = box.top();
    if (alignment & Qt::AlignVCenter)
        y += (box.height() - metrics.height()) / 2;
    else if (alignment & Qt::AlignBottom)
        y += box.height() - metrics.height();
    return QPointF(x, y + metrics.ascent());
}

QList<DrawnPage> drawnPages(const VELReport &report)
{
    const QFontMetricsF metrics(pixelFont(30));
    QList<DrawnPage> pages;
    for (const VELPageInterface *page :
         report.findChildren<VELPageInterface *>(QStringLiteral("CONTENT"), Qt::FindDirectChildrenOnly)) {
        DrawnPage drawn;
        drawn.landscape = page->orientation() != 0;
        for (const VELRenderTableCell *cell : findDirectCellChildren(page)) {
            double lineY = cell->y() + (cell->height() - cell->linesHeight()) / 2;
            int position = 0;
            for (const auto &line : cell->lines()) {
                const int height = cell->lineHeights().value(position++);
                for (const TextFragment *piece : line) {
                    const QRect box(int(cell->x() + piece->x), int(lineY), int(cell->width()), height);
                    drawn.texts.append({box, textPoint(metrics, box, cell->alignment(), piece->text),
                                        Qt::TextWordWrap | cell->alignment(), piece->text});
                }
                lineY += height;
            }
            if (cell->frame() == VELFrame::FrameAll)
                drawn.frames.append(QRect(int(cell->x()), int(cell->y()), int(cell->width()), int(cell->height())));
        }
        pages.append(drawn);
    }
    return pages;
}

using PaintPage = std::function<void(QPainter *, const DrawnPage &)>;

// The plain floor: frames and texts at their points, no render hints. The
// frames' pen is set as a report sets it: the initial pen of a painter on a
// PDF writer comes out thinner than the export's lines and costs three times
// as much, stroked into a filled outline.
void paintPlain(QPainter *painter, const DrawnPage &page)
{
    painter->setPen(QPen(Qt::black, 1));
    for (const QRect &frame : page.frames)
        painter->drawRect(frame);
    for (const DrawnText &text : page.texts)
        painter->drawText(text.point, text.text);
}

// The boxed floor, as earlier versions measured it: texts in their line
// boxes with the library's flags, frames with the painter's initial pen.
void paintBoxed(QPainter *painter, const DrawnPage &page)
{
    painter->setRenderHint(QPainter::Antialiasing);
    for (const DrawnText &text : page.texts)
        painter->drawText(text.box, text.flags, text.text);
    for (const QRect &frame : page.frames)
        painter->drawRect(frame);
}

// The pages painted onto a PDF writer; the seconds it took, the processor
// seconds it took (added to cpuSeconds) and the peak memory above what was
// resident when it began.
double paintFloor(const QList<DrawnPage> &pages, const QString &path, const PaintPage &paint, double *peak,
                  double *cpuSeconds)
{
    resetPeakMemory();
    const double before = residentMemory();
    const double cpuStart = processorSeconds();
    const auto start = std::chrono::steady_clock::now();
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        QPdfWriter writer(&file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(300);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        painter.setFont(pixelFont(30));
        for (int i = 0; i < pages.size(); ++i) {
            if (i > 0) {
                writer.setPageOrientation(pages.at(i).landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
                writer.newPage();
            }
            paint(&painter, pages.at(i));
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    *cpuSeconds += processorSeconds() - cpuStart;
    *peak = qMax(*peak, peakMemory() - before);
    return seconds;
}

// Exports range(0) records of a table of the given columns, each the given
// percent of the table wide, and paints both floors.
void exportAgainstFloors(benchmark::State &state, int columns, int columnPercent)
{
    const int count = int(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.pdf"));
    double exportSeconds = 0.0;
    double exportCpuSeconds = 0.0;
    double plainCpuSeconds = 0.0;
    double boxedCpuSeconds = 0.0;
    double plainSeconds = 0.0;
    double boxedSeconds = 0.0;
    double peak = 0.0;
    double plainPeak = 0.0;
    double boxedPeak = 0.0;
    int pages = 0;

    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<VELReport> report = makeReport(columns, columnPercent);
        QList<QObject *> records = makeRecords(count);
        dataRegistry.insert(QStringLiteral("t"), records);
        resetPeakMemory();
        const double before = residentMemory();
        state.ResumeTiming();

        const double cpuStart = processorSeconds();
        const auto start = std::chrono::steady_clock::now();
        const bool written = report->exportReport(path, VELExportType::PDF);
        exportSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        exportCpuSeconds += processorSeconds() - cpuStart;

        state.PauseTiming();
        peak = qMax(peak, peakMemory() - before);
        if (!written)
            state.SkipWithError("the export wrote no file");
        const QList<DrawnPage> drawn = drawnPages(*report);
        pages = drawn.size();
        plainSeconds += paintFloor(drawn, dir.filePath(QStringLiteral("plain.pdf")), paintPlain, &plainPeak,
                                   &plainCpuSeconds);
        boxedSeconds += paintFloor(drawn, dir.filePath(QStringLiteral("boxed.pdf")), paintBoxed, &boxedPeak,
                                   &boxedCpuSeconds);
        report.reset();
        dataRegistry.clear();
        qDeleteAll(records);
        state.ResumeTiming();
    }

    const double iterations = double(state.iterations());
    const double cells = double(count) * columns;
    state.counters["records"] = count;
    state.counters["columns"] = columns;
    state.counters["pages"] = pages;
    state.counters["us_per_record"] = exportSeconds / iterations / count * 1e6;
    state.counters["floor_us_per_record"] = plainSeconds / iterations / count * 1e6;
    state.counters["ratio_to_floor"] = plainSeconds > 0.0 ? exportSeconds / plainSeconds : 0.0;
    state.counters["ratio_to_boxed_floor"] = boxedSeconds > 0.0 ? exportSeconds / boxedSeconds : 0.0;
    state.counters["cpu_ratio_to_floor"] = plainCpuSeconds > 0.0 ? exportCpuSeconds / plainCpuSeconds : 0.0;
    state.counters["cpu_ratio_to_boxed_floor"] = boxedCpuSeconds > 0.0 ? exportCpuSeconds / boxedCpuSeconds : 0.0;
    state.counters["peak_MB"] = peak / (1024.0 * 1024.0);
    state.counters["bytes_per_cell"] = peak / cells;
    state.counters["floor_peak_MB"] = plainPeak / (1024.0 * 1024.0);
    state.counters["boxed_floor_peak_MB"] = boxedPeak / (1024.0 * 1024.0);
}

// Five columns side by side on portrait pages.
void BM_ExportPdf(benchmark::State &state)
{
    exportAgainstFloors(state, 5, 20);
}

// A wide table: 100 columns of a tenth of the table each, in ten column pieces.
void BM_ExportWidePdf(benchmark::State &state)
{
    exportAgainstFloors(state, 100, 10);
}

} // namespace

BENCHMARK(BM_ExportPdf)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ExportWidePdf)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);
