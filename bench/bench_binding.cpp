// Binding of dynamic tables over many records: it runs once per export over
// every record, so its time and the memory of the bound rows must grow
// linearly. The counter bytes_per_record is the heap a bound table holds per
// record beyond its template. Each reports its fit to linear growth (BigO
// and RMS). BM_PlainTableRendered also builds the bound table's render table.
#include "model/velbandcontent.h"
#include "model/velcell.h"
#include "model/velcolumncontent.h"
#include "model/velcolumnheader.h"
#include "model/velglobals.h"
#include "model/velparagraph.h"
#include "model/velrendertable.h"
#include "model/velreport.h"
#include "model/velsubtable.h"
#include "model/veltabledynamic.h"
#include "model/veltablefix.h"
#include "model/veltablegroup.h"
#include "model/veltext.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <QtCore/QObject>

using namespace VEL_Report;

namespace {

class BenchRecord : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString a MEMBER a)
    Q_PROPERTY(QString b MEMBER b)
    Q_PROPERTY(QString c MEMBER c)
    Q_PROPERTY(QString d MEMBER d)

public:
    QString id;
    QString a;
    QString b;
    QString c;
    QString d;
};

// Registers the records for the lifetime of a benchmark.
class Records
{
public:
    ~Records()
    {
        dataRegistry.clear();
        qDeleteAll(m_owned);
    }

    BenchRecord *add(const QString &table)
    {
        auto *record = new BenchRecord;
        dataRegistry[table].append(record);
        m_owned.append(record);
        return record;
    }

private:
    QList<QObject *> m_owned;
};

void addCell(VELColumn *column, const QString &text, int col, bool dynamic = false)
{
    auto *cell = new VELCell(0, col, column);
    cell->setDynamic(dynamic);
    auto *item = new VELText(new VELParagraph(cell));
    item->setText(text);
}

// A title column and one content column per field.
VELTableDynamic *makeTable(QObject *parent, const QString &table, const QStringList &fields)
{
    auto *dynamic = new VELTableDynamic(parent);
    dynamic->setTablenames({table});
    dynamic->setRownum(1);
    addCell(new VELColumnHeader(dynamic), QStringLiteral("Title"), 0);
    for (int i = 0; i < fields.size(); ++i)
        addCell(new VELColumnContent(dynamic), QStringLiteral("$F{%1.%2}").arg(table, fields.at(i)), i);
    return dynamic;
}

size_t heapInUse()
{
    return mallinfo2().uordblks;
}

// Times fillData alone: each iteration binds a fresh table made by make().
template <typename Make>
void bindFresh(benchmark::State &state, Make make, int records)
{
    // One untimed binding first: the heap has grown to its size once, so that
    // no timed run pays for fresh pages more than another.
    {
        VELTableDynamic *table = make();
        table->fillData({});
        delete table;
    }
    double bytesPerRecord = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        VELTableDynamic *table = make();
        const size_t before = heapInUse();
        state.ResumeTiming();
        benchmark::DoNotOptimize(table->fillData({}));
        state.PauseTiming();
        bytesPerRecord = double(heapInUse() - before) / records;
        delete table;
        state.ResumeTiming();
    }
    state.counters["bytes_per_record"] = bytesPerRecord;
    state.SetComplexityN(records);
}

// count records of the five fields under the table name "t".
void addPlainRecords(Records &records, int count)
{
    for (int i = 0; i < count; ++i) {
        BenchRecord *record = records.add(QStringLiteral("t"));
        record->id = QString::number(i);
        record->a = QStringLiteral("a%1").arg(i);
        record->b = QStringLiteral("b%1").arg(i % 97);
        record->c = QStringLiteral("c");
        record->d = QStringLiteral("d%1").arg(i * 7);
    }
}

// A plain table of five fields over range(0) records.
void BM_PlainTable(benchmark::State &state)
{
    const int count = int(state.range(0));
    Records records;
    addPlainRecords(records, count);
    const QStringList fields{"id", "a", "b", "c", "d"};
    bindFresh(state, [&] { return makeTable(nullptr, QStringLiteral("t"), fields); }, count);
}
BENCHMARK(BM_PlainTable)->Arg(1000)->Arg(4000)->Arg(16000)->Arg(64000)->Arg(100000)
    ->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

// The plain table bound and built into its render table, as an export does:
// five columns of 20 % on a 2,000 pixel wide table.
void BM_PlainTableRendered(benchmark::State &state)
{
    const int count = int(state.range(0));
    Records records;
    addPlainRecords(records, count);
    const QStringList fields{"id", "a", "b", "c", "d"};
    const auto make = [&] {
        VELTableDynamic *table = makeTable(nullptr, QStringLiteral("t"), fields);
        table->setColnum(int(fields.size()));
        for (VELColumn *column : table->findChildren<VELColumn *>(QString(), Qt::FindDirectChildrenOnly))
            column->setWidth(column->inherits("VEL_Report::VELColumnHeader") ? 100 : 20);
        table->setRealWidth(2000.0);
        table->setAvailableHeight(3000.0);
        return table;
    };
    double bytesPerRecord = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        VELTableDynamic *table = make();
        const size_t before = heapInUse();
        state.ResumeTiming();
        table->fillData({});
        VELRenderTable *render = table->createRenderTable();
        state.PauseTiming();
        bytesPerRecord = double(heapInUse() - before) / count;
        delete render;
        delete table;
        state.ResumeTiming();
    }
    state.counters["bytes_per_record"] = bytesPerRecord;
    state.SetComplexityN(count);
}
BENCHMARK(BM_PlainTableRendered)->Arg(1000)->Arg(4000)->Arg(16000)->Arg(64000)->Arg(100000)
    ->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

// range(0) parent records with ten child records each, joined by id.
void BM_SubTable(benchmark::State &state)
{
    const int parents = int(state.range(0));
    Records records;
    for (int i = 0; i < parents; ++i)
        records.add(QStringLiteral("p"))->id = QString::number(i);
    // Children in an order unrelated to their parents'.
    for (int j = 0; j < 10; ++j) {
        for (int i = 0; i < parents; ++i) {
            BenchRecord *child = records.add(QStringLiteral("c"));
            child->id = QString::number((i * 7919) % parents);
            child->a = QStringLiteral("child %1").arg(j);
        }
    }
    const auto make = [] {
        VELTableDynamic *table = makeTable(nullptr, QStringLiteral("p"), {QStringLiteral("id")});
        auto *sub = new VELSubTable(table);
        sub->setFieldkeys({QStringLiteral("id")});
        makeTable(sub, QStringLiteral("c"), {QStringLiteral("id"), QStringLiteral("a")});
        return table;
    };
    bindFresh(state, make, parents * 11);
}
BENCHMARK(BM_SubTable)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)
    ->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

// range(0) records over 50 key values: one row per 50 records.
void BM_CrossTab(benchmark::State &state)
{
    const int count = int(state.range(0));
    Records records;
    for (int i = 0; i < count; ++i) {
        BenchRecord *record = records.add(QStringLiteral("x"));
        record->id = QStringLiteral("row %1").arg(i / 50);
        record->a = QStringLiteral("key %1").arg(i % 50);
        record->b = QString::number(i);
    }
    const auto make = [] {
        auto *table = new VELTableDynamic;
        table->setTablenames({QStringLiteral("x")});
        table->setRownum(1);
        addCell(new VELColumnHeader(table), QStringLiteral("Row"), 0);
        auto *keys = new VELColumnHeader(table);
        keys->setDynamic(true);
        keys->setWidth(50);
        addCell(keys, QStringLiteral("$F{x.a}"), 1, true);
        addCell(new VELColumnContent(table), QStringLiteral("$F{x.id}"), 0);
        addCell(new VELColumnContent(table), QStringLiteral("$F{x.b}"), 1);
        return table;
    };
    bindFresh(state, make, count);
}
BENCHMARK(BM_CrossTab)->Arg(2500)->Arg(5000)->Arg(10000)->Arg(20000)
    ->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

// range(0) records in groups of ten: one group copy per ten records, each
// with a fixed table showing its key and a dynamic table of its records.
void BM_TableGroup(benchmark::State &state)
{
    const int count = int(state.range(0));
    Records records;
    for (int i = 0; i < count; ++i) {
        BenchRecord *record = records.add(QStringLiteral("g"));
        record->id = QString::number(i / 10);
        record->a = QStringLiteral("a%1").arg(i);
    }
    double bytesPerRecord = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        VELReport report;
        auto *band = new VELBandContent(&report);
        auto *group = new VELTableGroup(band);
        group->setTablenames({QStringLiteral("g")});
        group->setFieldkeys({QStringLiteral("id")});
        auto *title = new VELTableFix(group);
        addCell(new VELColumnHeader(title), QStringLiteral("$F{g.id}"), 0);
        title->findChild<VELText *>()->setGroup(true);
        makeTable(group, QStringLiteral("g"), {QStringLiteral("a")});
        const size_t before = heapInUse();
        state.ResumeTiming();
        benchmark::DoNotOptimize(report.bindItems({group}, {}));
        state.PauseTiming();
        bytesPerRecord = double(heapInUse() - before) / count;
        delete band;
        state.ResumeTiming();
    }
    state.counters["bytes_per_record"] = bytesPerRecord;
    state.SetComplexityN(count);
}
BENCHMARK(BM_TableGroup)->RangeMultiplier(2)->Range(2500, 20000)
    ->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

} // namespace

#include "bench_binding.moc"
