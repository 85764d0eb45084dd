#include "model/velpageinterface.h"
#include "model/velrendergrid.h"
#include "model/velrendertable.h"
#include "model/velrendertablecell.h"
#include "model/veltabletype.h"

#include <benchmark/benchmark.h>

#include <QtCore/QMargins>

#include <malloc.h>

#include <memory>

using namespace VEL_Report;

namespace {

constexpr int Columns = 10;
constexpr int PieceColumns = Columns / 2;
constexpr int RowsPerPage = 32;

size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// A record-break render table of `rows` records in two column pieces, made
// as the dynamic render building makes it: a working grid of laid-out
// master cells whose rows are distributed over the piece grids, after which
// the working grid is dropped.
std::unique_ptr<VELRenderTable> recordBreakTable(int rows)
{
    std::unique_ptr<VELRenderTable> table(new VELRenderTable(1, VELTableType::RecordBreak, true, false, 0));
    std::unique_ptr<VELRenderGrid> working(new VELRenderGrid(rows, Columns, table.get()));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < Columns; ++c) {
            VELRenderTableCell *cell = working->cell(r, c);
            cell->setup(1, 1, 100.0, 100.0 * (c % PieceColumns), QColor(), 1, 15, 0, 0, 0);
            cell->setRow(r);
            cell->setCol(c);
            cell->setLineHeights({30});
        }
    }
    for (int piece = 0; piece < 2; ++piece) {
        VELRenderGrid *grid = table->insertGrid(piece, rows, PieceColumns, table->bodyGrids());
        const int first = piece * PieceColumns;
        for (int r = 0; r < rows; ++r)
            VELRenderTable::copyCellBlock(working.get(), grid, QMargins(r, r + 1, first, first + PieceColumns),
                                          QMargins(r, 0, 0, 0));
    }
    table->calculateHeights();
    return table;
}

// Every cell onto pages in pagination order: all records of piece 0, then
// all records of piece 1, a new page every RowsPerPage rows. Reversed, the
// last row of the last piece goes first: placing must not depend on order.
void placeOnPages(VELRenderTable *table, VELPageInterface *firstPage, bool reversed)
{
    VELPageInterface *page = firstPage;
    const QList<VELRenderGrid *> grids = table->bodyGrids().values();
    for (int g = 0; g < grids.size(); ++g) {
        const VELRenderGrid *grid = grids.at(reversed ? grids.size() - 1 - g : g);
        for (int i = 0; i < grid->rows; ++i) {
            if (i % RowsPerPage == 0)
                page = VELPageInterface::nextPage(page, page->pageNumber(), 0);
            const int r = reversed ? grid->rows - 1 - i : i;
            const double y = 30.0 * (i % RowsPerPage);
            for (int c = 0; c < grid->cols; ++c) {
                VELRenderTableCell *cell = grid->cell(r, reversed ? grid->cols - 1 - c : c);
                cell->setY(y);
                cell->setParent(page);
            }
        }
    }
}

// Builds a two-piece table of range(0) records x 10 columns, places its cells
// on pages and frees it all; reports the heap bytes per render cell of the
// built table and, per cell, the bytes still in use once it is all freed.
void BM_PlaceRecordBreakTable(benchmark::State &state, bool reversed)
{
    const int rows = int(state.range(0));
    VELPageInterface pageTemplate;
    pageTemplate.setContentTop(100.0);
    pageTemplate.setContentBottom(100.0 + 30.0 * RowsPerPage);
    pageTemplate.setTemplates({{0, &pageTemplate}});

    bool measured = false;
    for (auto _ : state) {
        // The first run also weighs the heap (not timed, reading the heap
        // statistics walks the allocator's bins): the bytes the built table
        // takes per cell, and what is left once table and pages are freed.
        const bool weigh = !measured;
        size_t before = 0;
        size_t built = 0;
        if (weigh) {
            state.PauseTiming();
            before = heapInUse();
            state.ResumeTiming();
        }
        std::unique_ptr<QObject> report(new QObject);
        auto *firstPage = new VELPageInterface(report.get());
        firstPage->setTemplates(pageTemplate.pageTemplates());
        std::unique_ptr<VELRenderTable> table = recordBreakTable(rows);
        if (weigh) {
            state.PauseTiming();
            built = heapInUse();
            state.ResumeTiming();
        }
        placeOnPages(table.get(), firstPage, reversed);
        benchmark::DoNotOptimize(report->children().size());
        table.reset();
        report.reset();
        if (weigh) {
            state.PauseTiming();
            const double left = double(heapInUse()) - double(before);
            state.counters["bytes_per_cell"] = double(built - before) / (double(rows) * Columns);
            // A few allocator-cached bytes at most; an orphaned cell would
            // leave hundreds.
            state.counters["bytes_left_per_cell"] = left / (double(rows) * Columns);
            measured = true;
            state.ResumeTiming();
        }
    }
    state.SetComplexityN(rows);
    state.counters["cells"] = double(rows) * Columns;
}
void recordCounts(benchmark::internal::Benchmark *benchmark)
{
    for (int rows : {1000, 3000, 10000, 30000, 100000})
        benchmark->Arg(rows);
    benchmark->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
}
BENCHMARK_CAPTURE(BM_PlaceRecordBreakTable, pagination_order, false)->Apply(recordCounts);
BENCHMARK_CAPTURE(BM_PlaceRecordBreakTable, reverse_order, true)->Apply(recordCounts);

} // namespace
