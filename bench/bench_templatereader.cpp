#include "velbandcover.h"
#include "velparagraph.h"
#include "velserializerxml.h"
#include "veltext.h"

#include <benchmark/benchmark.h>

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

} // namespace
