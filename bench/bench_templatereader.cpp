#include "model/velbandcontent.h"
#include "model/velbandcover.h"
#include "model/velcell.h"
#include "model/velcolumncontent.h"
#include "model/velcolumnheader.h"
#include "model/velparagraph.h"
#include "model/veltabledynamic.h"
#include "model/veltablefix.h"
#include "model/veltext.h"
#include "template/velserializerxml.h"

#include <benchmark/benchmark.h>

#include <QtXml/QDomDocument>

#include <chrono>
#include <memory>

using namespace VEL_Report;

namespace {

void readTemplate(benchmark::State &state, const QByteArray &bytes)
{
    for (auto _ : state) {
        std::unique_ptr<QObject> root(VELSerializerXML().deserialize(bytes));
        benchmark::DoNotOptimize(root.get());
    }
    state.SetComplexityN(state.range(0));
}

// A cover band holding range(0) texts, each with a few properties.
void BM_ReadObjects(benchmark::State &state)
{
    const QByteArray text = "<Text><properties><objectName type=\"QString\">t</objectName>"
                            "<text type=\"QString\">$F{table.field}</text><frame type=\"int\">15</frame>"
                            "</properties></Text>";
    readTemplate(state, "<!DOCTYPE VELReport>\n<Cover><properties/><children>" + text.repeated(int(state.range(0)))
                            + "</children></Cover>");
}
BENCHMARK(BM_ReadObjects)->RangeMultiplier(2)->Range(2500, 20000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

// One element with range(0) attributes: a strict stream parser checks them
// against each other, which a hostile file turns into quadratic time.
void BM_ReadAttributes(benchmark::State &state)
{
    QByteArray element = "<Cover";
    for (int i = 0; i < state.range(0); ++i)
        element += " a" + QByteArray::number(i) + "=\"\"";
    readTemplate(state, element + "/>");
}
BENCHMARK(BM_ReadAttributes)->RangeMultiplier(2)->Range(5000, 40000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

// A cover band whose one text holds range(0) line feeds: each is written as
// the marker "<newline>", whose "<" the document escapes.
void BM_WriteLineFeeds(benchmark::State &state)
{
    VELBandCover cover;
    auto *text = new VELText(new VELParagraph(&cover));
    text->setText(QStringLiteral("line\n").repeated(int(state.range(0))));
    for (auto _ : state) {
        const QByteArray bytes = VELSerializerXML().serialize(&cover, nullptr);
        benchmark::DoNotOptimize(bytes.constData());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WriteLineFeeds)->Arg(25000)->Arg(50000)->Arg(100000)->Arg(200000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

void addText(VELCell *cell, const QString &text)
{
    auto *paragraph = new VELParagraph(cell);
    auto *item = new VELText(paragraph);
    item->setText(text);
    item->setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
}

// One section of a real report: a 2 x 2 fixed table and a dynamic table of
// five columns with their titles, every cell holding a paragraph and a text.
void addSection(VELBandContent *content, int section)
{
    auto *fixed = new VELTableFix(content);
    fixed->setObjectName(QStringLiteral("summary%1").arg(section));
    fixed->setRownum(2);
    fixed->setColnum(2);
    for (int c = 0; c < 2; ++c) {
        auto *column = new VELColumnHeader(fixed);
        column->setWidth(50);
        for (int r = 0; r < 2; ++r)
            addText(new VELCell(r, c, column), QStringLiteral("Measure %1.%2").arg(r).arg(c));
    }
    auto *table = new VELTableDynamic(content);
    table->setTablenames({QStringLiteral("orders%1").arg(section)});
    table->setRownum(1);
    table->setColnum(5);
    for (int c = 0; c < 5; ++c) {
        auto *title = new VELColumnHeader(table);
        title->setWidth(20);
        addText(new VELCell(0, c, title), QStringLiteral("Column %1").arg(c + 1));
        auto *column = new VELColumnContent(table);
        column->setWidth(20);
        addText(new VELCell(0, c, column), QStringLiteral("$F{orders%1.f%2}").arg(section).arg(c));
    }
}

// A content band of such sections, as the library writes it, of at least
// the given size: one section written and its elements repeated, so that
// making the template costs far less memory than reading it.
QByteArray templateOfSize(int bytes)
{
    VELBandContent content;
    addSection(&content, 0);
    const QByteArray written = VELSerializerXML().serialize(&content, nullptr);
    const QByteArray open = "\n <children>\n";
    const QByteArray close = " </children>\n</Content>\n";
    const int from = written.indexOf(open) + open.size();
    const int to = written.lastIndexOf(close);
    const QByteArray head = written.left(from);
    const QByteArray section = written.mid(from, to - from);
    const int count = qMax(1, (bytes - head.size() - close.size()) / section.size() + 1);
    QByteArray document;
    document.reserve(head.size() + count * section.size() + close.size());
    document += head;
    for (int i = 0; i < count; ++i)
        document += section;
    document += close;
    return document;
}

double seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A template of range(0) MB read into objects, against the floor: a plain
// QDomDocument::setContent of the same bytes, which builds no objects. The
// two take turns at going first: each leaves the heap to the other.
void BM_ReadTemplate(benchmark::State &state)
{
    const QByteArray bytes = templateOfSize(int(state.range(0)) << 20);
    double readSeconds = 0.0;
    double domSeconds = 0.0;
    const auto parse = [&] {
        const auto start = std::chrono::steady_clock::now();
        {
            QDomDocument document;
            benchmark::DoNotOptimize(document.setContent(bytes));
        }
        domSeconds += seconds(start);
    };
    const auto read = [&] {
        const auto start = std::chrono::steady_clock::now();
        {
            std::unique_ptr<QObject> root(VELSerializerXML().deserialize(bytes));
            benchmark::DoNotOptimize(root.get());
        }
        readSeconds += seconds(start);
    };
    bool domFirst = true;
    for (auto _ : state) {
        if (domFirst) {
            parse();
            read();
        } else {
            read();
            parse();
        }
        domFirst = !domFirst;
    }
    state.counters["template_MB"] = double(bytes.size()) / (1 << 20);
    state.counters["read_ms"] = readSeconds / double(state.iterations()) * 1e3;
    state.counters["dom_ms"] = domSeconds / double(state.iterations()) * 1e3;
    state.counters["ratio_to_dom"] = domSeconds > 0.0 ? readSeconds / domSeconds : 0.0;
}
BENCHMARK(BM_ReadTemplate)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->MinTime(2);

// One read of a range(0) MB template and nothing else, for a heap profiler:
//   heaptrack bench_templatereader --benchmark_filter=BM_ReadTemplateOnce
void BM_ReadTemplateOnce(benchmark::State &state)
{
    const QByteArray bytes = templateOfSize(int(state.range(0)) << 20);
    for (auto _ : state) {
        std::unique_ptr<QObject> root(VELSerializerXML().deserialize(bytes));
        benchmark::DoNotOptimize(root.get());
    }
    state.counters["template_MB"] = double(bytes.size()) / (1 << 20);
}
BENCHMARK(BM_ReadTemplateOnce)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
