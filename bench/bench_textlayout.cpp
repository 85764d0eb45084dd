#include "model/textfragment.h"
#include "model/textlayout.h"
#include "model/veltextwraptype.h"

#include <benchmark/benchmark.h>

using namespace VEL_Report;

namespace {

TextFragment *letterRun(const QString &text)
{
    return makeTextFragment(text, QFont(QStringLiteral("DejaVu Sans")), QPen(), 128, 0, 40,
                            VELTextWrapType::Letter, 0);
}

// One Letter run of range(0) characters laid out in a 600-pixel cell.
// Lays out a Letter run of range(0) characters made of the sentence repeated.
void layOutRepeatedSentence(benchmark::State &state, const QString &sentence)
{
    const QString text = sentence.repeated(int(state.range(0) / sentence.size()) + 1).left(int(state.range(0)));
    QList<TextFragment *> runs{letterRun(text)};
    for (auto _ : state) {
        QList<int> heights;
        TextLineMap lines = layoutRichText(600, heights, runs);
        benchmark::DoNotOptimize(lines.size());
        deleteLineMap(lines);
    }
    deleteFragments(runs);
    state.SetComplexityN(state.range(0));
}

void BM_LetterRun(benchmark::State &state)
{
    layOutRepeatedSentence(state, QStringLiteral("Layout runs for every cell of every record, so it must stay cheap. "));
}
BENCHMARK(BM_LetterRun)->RangeMultiplier(2)->Range(1250, 10000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

// The same in Arabic, whose joined letters make a longer prefix sometimes the
// narrower one, so that every cut is confirmed by further measurements.
void BM_ArabicLetterRun(benchmark::State &state)
{
    layOutRepeatedSentence(state, QString::fromUtf8("تقوم الطبقة بتخطيط النص في أسطر حسب عرض الخلية، والحروف تتصل. "));
}
BENCHMARK(BM_ArabicLetterRun)->RangeMultiplier(2)->Range(1250, 10000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

// A table of range(0) short cells, each laid out on its own as the tables do.
void BM_ShortCells(benchmark::State &state)
{
    QList<TextFragment *> cells;
    for (int i = 0; i < state.range(0); ++i)
        cells << letterRun(QStringLiteral("Item %1").arg(i));
    for (auto _ : state) {
        for (TextFragment *cell : qAsConst(cells)) {
            QList<int> heights;
            TextLineMap lines = layoutRichText(300, heights, {cell});
            benchmark::DoNotOptimize(lines.size());
            deleteLineMap(lines);
        }
    }
    deleteFragments(cells);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ShortCells)->RangeMultiplier(2)->Range(1250, 10000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

} // namespace
