#include "model/textfragment.h"
#include "model/velpageinterface.h"
#include "model/velrendergrid.h"
#include "model/velrendertable.h"
#include "model/velrendertablecell.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace VEL_Report;

namespace {

constexpr int columns = 10;

TextFragment *word(const QString &text)
{
    return makeTextFragment(text, QFont(), QPen(), 132, 0, 20, 0, 0);
}

void fillRow(VELRenderGrid *grid, int row, int lines, const QString &prefix)
{
    for (int c = 0; c < columns; ++c) {
        TextLineMap map;
        QList<int> heights;
        // Only column 0 gets the requested number of lines, so it alone makes a row taller. Each
        // line adds one entry to both map and heights.
        for (int k = 0; k < (c == 0 ? lines : 1); ++k) {
            map[k] << word(QStringLiteral("%1%2").arg(prefix).arg(row));
            heights << 30;
        }
        grid->setCell(row, c, 200.0, 200.0 * c, 1, 15, 0, 0, 4, map, heights);
    }
}

// A dynamic render table of one title row and `records` record rows of 34
// pixels; every seventh record has three lines in its first column, so some
// of them fall on a page end and are split between two pages.
VELRenderTable *recordTable(int records)
{
    auto *table = new VELRenderTable(1, 0, true, false, 0);
    VELRenderGrid *head = table->insertGrid(0, 1, columns, table->headGrids());
    fillRow(head, 0, 1, QStringLiteral("Title"));
    head->calculateHeights(0);
    VELRenderGrid *body = table->insertGrid(0, records, columns, table->bodyGrids());
    for (int r = 0; r < records; ++r)
        fillRow(body, r, r % 7 == 3 ? 3 : 1, QString());
    body->calculateHeights(0);
    return table;
}

void BM_LayoutRecords(benchmark::State &state)
{
    const int records = int(state.range(0));
    VELPageInterface portrait;
    portrait.setContentTop(175);
    // The content area is 3333 - 175 = 3158 pixels high, room for 92 one-line rows of 34 (3,128).
    portrait.setContentBottom(3333);
    const QMap<int, VELPageInterface *> templates{{0, &portrait}};
    int pages = 0;
    int splits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<VELRenderTable> table(recordTable(records));
        std::unique_ptr<QObject> pageOwner(new QObject);
        VELPageInterface *first = portrait.clonePage(0);
        first->setTemplates(templates);
        first->setParent(pageOwner.get());
        double y = first->contentTop();
        state.ResumeTiming();

        VELPageInterface *last = table->layoutOnPages(first, y);
        benchmark::DoNotOptimize(last);

        state.PauseTiming();
        pages = last ? last->pageNumber() : 0;
        // Each split adds a row, so 1,004 rows for 1,000 records mean 4 splits. Read before the
        // table is freed.
        splits = table->bodyGrids().value(0)->rows - records;
        table.reset();
        pageOwner.reset();
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
    state.counters["splitRows"] = splits;
    state.SetComplexityN(records);
}
BENCHMARK(BM_LayoutRecords)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace
