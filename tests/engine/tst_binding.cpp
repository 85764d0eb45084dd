#include "model/velbandcontent.h"
#include "model/velcell.h"
#include "model/velcolumnbottom.h"
#include "model/velcolumncontent.h"
#include "model/velcolumnheader.h"
#include "model/velglobals.h"
#include "model/velreport.h"
#include "model/velsubtable.h"
#include "model/veltabledynamic.h"
#include "model/veltablefix.h"
#include "model/veltablegroup.h"
#include "model/veltext.h"

#include "bindingfixtures.h"
#include "reportfixtures.h"

#include <QtTest/QtTest>

using namespace VEL_Report;
using namespace BindingFixtures;
using TestSupport::ProbeItem;

namespace {

// A group over table t keyed by the fields, holding a fixed table whose one
// cell shows the field of the group's first record.
VELTableGroup *addGroup(QObject *parent, const QStringList &keys, const QString &shown,
                        const QString &table = QStringLiteral("t"))
{
    // The new group becomes the last child of the parent, so the order of the calls that build a
    // band is the order of its items. The table name is used twice, for the group's own records
    // and inside the cell's placeholder; a caller can change the first afterwards without touching
    // the second.
    auto *group = new VELTableGroup(parent);
    group->setTablenames({table});
    group->setFieldkeys(keys);
    auto *fixed = new VELTableFix(group);
    addCell(addColumn<VELColumnHeader>(fixed, 100), QStringLiteral("$F{%1.%2}").arg(table, shown), 0, 0, true);
    return group;
}

// findChild searches the whole subtree, so on a group that holds other groups this could read an
// inner group's table. Call it on the innermost group.
QString groupText(const VELTableGroup *group)
{
    return cellText(group->findChild<VELTableFix *>());
}

// Qt has no implicit conversion between lists of different pointer types, so the iterator
// constructor converts the pointers one by one and keeps their order. The result is a list of its
// own, which items added to or removed from the band during binding do not alter.
QList<QObject *> asObjects(const QList<VELBaseItemInterface *> &items)
{
    return QList<QObject *>(items.cbegin(), items.cend());
}

// A plain dynamic table over t: a title, one content cell per field, a bottom.
VELTableDynamic *plainTable(QObject *parent, const QStringList &fields, const QString &table = QStringLiteral("t"))
{
    // With a null parent the caller owns the table and has to delete it; the tests that do so hold
    // it in a QScopedPointer.
    auto *dynamic = new VELTableDynamic(parent);
    dynamic->setTablenames({table});
    dynamic->setRownum(1);
    addCell(addColumn<VELColumnHeader>(dynamic, 100), QStringLiteral("$F{%1.name}").arg(table));
    // The fields share a width of 100 by integer division: one field gets 100, two get 50 each,
    // three would get 33 each and leave 1 unused. The division sits inside the loop, so an empty
    // field list adds no content column and does not divide by zero.
    for (int i = 0; i < fields.size(); ++i)
        addCell(addColumn<VELColumnContent>(dynamic, 100 / int(fields.size())),
                QStringLiteral("$F{%1.%2}").arg(table, fields.at(i)), 0, i);
    addCell(addColumn<VELColumnBottom>(dynamic, 100), QStringLiteral("$F{%1.name}").arg(table));
    return dynamic;
}

// Reads the direct child cells in child order, so the result shows both how the rows are numbered
// and whether the cells stand in that order.
QList<int> rowIndexes(const VELBaseItemInterface *column)
{
    QList<int> rows;
    const auto cells = directChildren<VELCell>(column);
    for (const VELCell *cell : cells)
        rows.append(cell->rowindex());
    return rows;
}

} // namespace

// QtTest runs the private slots as tests, in the order of their declaration. A slot ending in
// _data is not a test itself: it supplies the rows for the slot of the same name without the
// suffix, which then runs once per row and picks up its values with QFETCH.
class tst_Binding : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void groupPerKeyTuple();
    void groupWithoutKeys_data();
    void groupWithoutKeys();
    void groupTuplesKeepValuesApart();
    void nestedGroupBindsUnderInnerKeys();
    void groupKeyTuplesSkipRecordsWithoutKey();
    void groupTextSkipsRecordsWithoutItsField();
    void unknownTablesStayUnregistered();

    void plainTableRowPerRecord();
    void plainTableWithoutRecords_data();
    void plainTableWithoutRecords();
    void staticContentCellKeepsItsText();

    void subTablePerParentRecord();

    void transposedWidths_data();
    void transposedWidths();
    void transposedTableCountsItsRecords();
    void transposeWithoutTitleColumn();
    void transposeTitleCellBeyondColumns();

    void markColumnBreaks_data();
    void markColumnBreaks();

    void reportWithEveryKind();
};

// QtTest calls this after each test function, and after each row of a data-driven one, also when a
// check failed. The tests reuse table names such as "t", and unknownTablesStayUnregistered expects
// an empty registry, so entries left behind would change later results.
void tst_Binding::cleanup()
{
    dataRegistry.clear();
}

// Values 1, 2, 1, 3 give the group for 1 and copies for 2 and 3 right after
// it, before the band's later items; each shows its own records.
void tst_Binding::groupPerKeyTuple()
{
    Registry registry;
    registry.add(QStringLiteral("t"), {record({{"a", "1"}, {"b", "one"}}), record({{"a", "2"}, {"b", "two"}}),
                                       record({{"a", "1"}, {"b", "uno"}}), record({{"a", "3"}, {"b", "three"}})});
    VELReport report;
    auto *band = new VELBandContent(&report);
    auto *before = new VELTableFix(band);
    VELTableGroup *group = addGroup(band, {QStringLiteral("a")}, QStringLiteral("b"));
    auto *tail = TestSupport::makeText(QStringLiteral("$F{t.b}"), band);

    QCOMPARE(report.bindItems(asObjects(band->childItems()), {}), 0);

    // The five children are the fixed table, three groups and the text. The original group serves
    // the first key value and stays at index 1; the copies for 2 and 3 take indexes 2 and 3.
    // Finding the text at index 4 proves that copies are inserted behind their group and not
    // appended to the band.
    const QObjectList children = band->children();
    QCOMPARE(children.size(), 5);
    QCOMPARE(children.at(0), before);
    QCOMPARE(children.at(1), group);
    QCOMPARE(children.at(4), tail);
    QStringList shown;
    for (int i = 1; i <= 3; ++i)
        shown << groupText(qobject_cast<VELTableGroup *>(children.at(i)));
    // The record with b = uno repeats a = 1, so it opens no group of its own, and its text is not
    // shown because a cell shows the first matching record.
    QCOMPARE(shown, (QStringList{"one", "two", "three"}));
    // A text standing in the band is not bound.
    QCOMPARE(tail->text(), QStringLiteral("$F{t.b}"));
}

// Both rows use the same two records, with a = 1 and a = 2. The condition is a = 2 in the passing
// row and a = 9, which no record has, in the other.
void tst_Binding::groupWithoutKeys_data()
{
    QTest::addColumn<bool>("passing");
    QTest::newRow("a passing record: one empty tuple") << true;
    QTest::newRow("no passing record: the group goes") << false;
}

// Without key fields there is nothing to tell records apart, so groupKeyTuples yields one empty
// tuple if at least one record passes the conditions and no tuple otherwise. One empty tuple means
// one group, while an empty list means that the group is removed.
void tst_Binding::groupWithoutKeys()
{
    QFETCH(bool, passing);
    Registry registry;
    registry.add(QStringLiteral("t"), {record({{"a", "1"}, {"b", "first"}}), record({{"a", "2"}, {"b", "second"}})});
    QCOMPARE(VELReport::groupKeyTuples({}, dataRegistry.value("t"), {{"a", passing ? "2" : "9"}}),
             passing ? QList<QStringList>{QStringList()} : QList<QStringList>());

    VELReport report;
    auto *band = new VELBandContent(&report);
    auto *outer = new VELTableGroup(band);
    outer->setTablenames({QStringLiteral("t")});
    outer->setFieldkeys({QStringLiteral("a")});
    VELTableGroup *inner = addGroup(outer, {}, QStringLiteral("b"));
    // A QPointer turns null when its object is deleted. Checking it before groupText(inner) makes
    // the test fail cleanly instead of reading a deleted group if binding had replaced the inner
    // one.
    QPointer<VELTableGroup> watched(inner);
    // The inner group sees only the outer pair a = 1 or a = 2 and binds its
    // table with no conditions: it shows the first record either way.
    report.bindItems({band->childItems().first()}, {{"a", passing ? "2" : "9"}});
    // With a = 9 the outer group finds no key tuple and leaves the band, taking the inner group
    // with it, so there is nothing further to read.
    if (!passing) {
        QVERIFY(band->childItems().isEmpty());
        return;
    }
    QVERIFY(watched);
    QCOMPARE(directChildren<VELTableGroup>(outer).size(), 1);
    // The text comes from the record with a = 1 although the binding asked for a = 2: the inner
    // group has no key pairs to hand on, so nothing narrows the records of its table.
    QCOMPARE(groupText(inner), QStringLiteral("first"));
}

// Two key pairs that read alike when joined with commas are two groups.
void tst_Binding::groupTuplesKeepValuesApart()
{
    Registry registry;
    registry.add(QStringLiteral("t"), {record({{"a", "x,y"}, {"b", "z"}, {"name", "first"}}),
                                       record({{"a", "x"}, {"b", "y,z"}, {"name", "second"}})});
    // Joined with commas, both tuples would read "x,y,z" and fall together. Comparing them as
    // string lists keeps them apart, so a change to a joined lookup key would break this check.
    QCOMPARE(VELReport::groupKeyTuples({"a", "b"}, dataRegistry.value("t"), {}),
             (QList<QStringList>{{"x,y", "z"}, {"x", "y,z"}}));

    VELReport report;
    auto *band = new VELBandContent(&report);
    addGroup(band, {"a", "b"}, QStringLiteral("name"));
    report.bindItems(asObjects(band->childItems()), {});
    const auto groups = directChildren<VELTableGroup>(band);
    QCOMPARE(groups.size(), 2);
    QCOMPARE(groupText(groups.at(0)), QStringLiteral("first"));
    QCOMPARE(groupText(groups.at(1)), QStringLiteral("second"));
}

// The inner group selects its records under the outer pair, but its tables
// read a table without the outer key field: they are bound under the inner
// pairs only.
void tst_Binding::nestedGroupBindsUnderInnerKeys()
{
    Registry registry;
    registry.add(QStringLiteral("t"), {record({{"a", "1"}, {"b", "x"}}), record({{"a", "1"}, {"b", "y"}}),
                                       record({{"a", "2"}, {"b", "x"}})});
    registry.add(QStringLiteral("u"), {record<Other>({{"b", "x"}, {"name", "X"}}),
                                       record<Other>({{"b", "y"}, {"name", "Y"}})});
    VELReport report;
    auto *band = new VELBandContent(&report);
    auto *outer = new VELTableGroup(band);
    outer->setTablenames({QStringLiteral("t")});
    outer->setFieldkeys({QStringLiteral("a")});
    VELTableGroup *inner = addGroup(outer, {QStringLiteral("b")}, QStringLiteral("name"), QStringLiteral("u"));
    // Replaces the "u" that addGroup set as the group's own table, while the cell's placeholder
    // still names u. The group thus takes its keys from t and its text from u.
    inner->setTablenames({QStringLiteral("t")});

    report.bindItems(asObjects(band->childItems()), {});

    QStringList shown;
    // The outer group splits t into a = 1 and a = 2. Under a = 1 the inner keys are x and y, which
    // u translates to X and Y; under a = 2 there is only x. The second outer group must hold a
    // single inner group, which would not be so if it were copied from an outer group whose inner
    // groups had already been multiplied.
    const auto outers = directChildren<VELTableGroup>(band);
    for (const VELTableGroup *copy : outers) {
        QStringList names;
        const auto inners = directChildren<VELTableGroup>(copy);
        for (const VELTableGroup *group : inners)
            names << groupText(group);
        shown << names.join(QLatin1Char(' '));
    }
    QCOMPARE(shown, (QStringList{"X Y", "X"}));
}

// A record that lacks one of the key fields yields no tuple at all, not one with an empty value,
// and equal tuples are reported once. Of the four records the first has no a and the third repeats
// the second, which leaves (1, x) and (2, y).
void tst_Binding::groupKeyTuplesSkipRecordsWithoutKey()
{
    Registry registry;
    registry.add(QStringLiteral("t"), {record<Other>({{"b", "x"}}), record({{"a", "1"}, {"b", "x"}}),
                                       record({{"a", "1"}, {"b", "x"}}), record({{"a", "2"}, {"b", "y"}})});
    QCOMPARE(VELReport::groupKeyTuples({"a", "b"}, dataRegistry.value("t"), {}),
             (QList<QStringList>{{"1", "x"}, {"2", "y"}}));
    // Conditions may name a field that is not among the keys: b = y filters the records down to
    // the last one, and only its a is returned.
    QCOMPARE(VELReport::groupKeyTuples({"a"}, dataRegistry.value("t"), {{"b", "y"}}), (QList<QStringList>{{"2"}}));
}

// A group's text shows the first of its records that has the field.
void tst_Binding::groupTextSkipsRecordsWithoutItsField()
{
    Registry registry;
    registry.add(QStringLiteral("t"), {record<Other>({{"b", "x"}, {"name", "other"}}), record({{"b", "y"}, {"id", "1"}}),
                                       record({{"b", "x"}, {"id", "7"}}), record({{"b", "x"}, {"id", "8"}})});
    VELReport report;
    auto *band = new VELBandContent(&report);
    addGroup(band, {QStringLiteral("b")}, QStringLiteral("id"));
    report.bindItems(asObjects(band->childItems()), {});
    const auto groups = directChildren<VELTableGroup>(band);
    QCOMPARE(groups.size(), 2);
    // Groups follow the first appearance of their key, so x comes before y even though the first x
    // record has no id. That record still opens the group; its text then moves on to the next x
    // record, with id 7, and does not reach 8.
    QCOMPARE(groupText(groups.at(0)), QStringLiteral("7"));
    QCOMPARE(groupText(groups.at(1)), QStringLiteral("1"));
}

// Tables and groups naming tables the registry lacks bind to no records and
// leave the registry as it was.
void tst_Binding::unknownTablesStayUnregistered()
{
    // No record is registered here on purpose. The four items name four different missing tables,
    // so each kind of item does its own failed lookup.
    VELReport report;
    auto *band = new VELBandContent(&report);
    addGroup(band, {QStringLiteral("a")}, QStringLiteral("b"), QStringLiteral("missing"));
    VELTableDynamic *dropped = plainTable(band, {QStringLiteral("name")}, QStringLiteral("absent"));
    dropped->setShownorecord(false);
    VELTableDynamic *kept = plainTable(band, {QStringLiteral("name")}, QStringLiteral("gone"));
    auto *transposed = plainTable(band, {QStringLiteral("name")}, QStringLiteral("nowhere"));
    transposed->setTranspose(true);

    report.bindItems(asObjects(band->childItems()), {});

    // The group goes because it has no key tuple, and the first table because its shownorecord is
    // off. The other two tables leave shownorecord at its default and stay.
    QCOMPARE(band->childItems(), (QList<VELBaseItemInterface *>{kept, transposed}));
    // Reading a missing key through the operator[] of a non-const Qt map or hash inserts an empty
    // entry. This check catches a lookup written that way.
    QVERIFY(dataRegistry.isEmpty());
}

// Binds a table by itself, without a report or a band. The condition a = 1 passes Ann, Cid and Dan
// and leaves out Bob, who stands between them.
void tst_Binding::plainTableRowPerRecord()
{
    Registry registry;
    registry.add(QStringLiteral("t"), {record({{"name", "Ann"}, {"a", "1"}}), record({{"name", "Bob"}, {"a", "2"}}),
                                       record({{"name", "Cid"}, {"a", "1"}}), record({{"name", "Dan"}, {"a", "1"}})});
    VELTableDynamic *table = plainTable(nullptr, {QStringLiteral("name"), QStringLiteral("a")});
    QScopedPointer<VELTableDynamic> owner(table);
    auto *header = table->columnHeaders().first();
    header->findChild<VELText *>()->setGroup(true);

    QCOMPARE(table->fillData({{"a", "1"}}), 0);

    QCOMPARE(table->recordCount(), 3);
    const auto contents = table->contentColumns();
    QCOMPARE(columnTexts(contents.at(0)), (QStringList{"Ann", "Cid", "Dan"}));
    QCOMPARE(columnTexts(contents.at(1)), (QStringList{"1", "1", "1"}));
    // Rows are numbered by their place among the passing records. Cid is the third record of the
    // table but gets row 1, so leaving out Bob opens no gap.
    QCOMPARE(rowIndexes(contents.at(0)), (QList<int>{0, 1, 2}));
    QCOMPARE(columnTexts(header), (QStringList{"Ann"}));
    // The bottom's text applies no condition: the first record of the table.
    QCOMPARE(columnTexts(table->bottomColumns().first()), (QStringList{"Ann"}));
}

void tst_Binding::plainTableWithoutRecords_data()
{
    QTest::addColumn<bool>("shownorecord");
    QTest::newRow("dropped") << false;
    QTest::newRow("kept with its titles") << true;
}

// The table's only record has a = 1 and the condition asks for a = 2, so no row passes. The probes
// under the title and the bottom list the commands that reach them and so show whether these
// columns were bound at all.
void tst_Binding::plainTableWithoutRecords()
{
    QFETCH(bool, shownorecord);
    Registry registry;
    registry.add(QStringLiteral("t"), {record({{"name", "Ann"}, {"a", "1"}})});
    registry.add(QStringLiteral("c"), {record({{"id", "1"}, {"name", "child"}})});
    QScopedPointer<VELTableDynamic> table(plainTable(nullptr, {QStringLiteral("name")}));
    table->setShownorecord(shownorecord);
    auto *headerProbe = new ProbeItem(table->columnHeaders().first()->findChild<VELParagraph *>());
    auto *bottomProbe = new ProbeItem(table->bottomColumns().first()->findChild<VELParagraph *>());
    auto *sub = new VELSubTable(table.data());
    sub->setFieldkeys({QStringLiteral("id")});
    plainTable(sub, {QStringLiteral("name")}, QStringLiteral("c"));
    plainTable(sub, {QStringLiteral("name")}, QStringLiteral("c"));

    // The value -1 tells the caller to drop the table; fillData does not delete it, which is why
    // the checks below can still read it. When the table is kept, the result is 0.
    QCOMPARE(table->fillData({{"a", "2"}}), shownorecord ? 0 : -1);

    QCOMPARE(headerProbe->commands, shownorecord ? QStringList{"parsevalue"} : QStringList());
    QCOMPARE(bottomProbe->commands, shownorecord ? QStringList{"parsevalue"} : QStringList());
    // Without a record the content cell keeps its placeholder in both cases, so its text does not
    // tell whether there were rows; recordCount does.
    QCOMPARE(columnTexts(table->contentColumns().first()), QStringList{"$F{t.name}"});
    QCOMPARE(table->recordCount(), 0);
    // A kept table has no parent record for its sub-table, so both templates are removed. A
    // dropped table is left before that step and still holds the two.
    QCOMPARE(sub->childItems().size(), shownorecord ? 0 : 2);
}

// A content cell whose first item names no field keeps its template texts in
// every row, and no value reaches its items.
void tst_Binding::staticContentCellKeepsItsText()
{
    Registry registry;
    registry.add(QStringLiteral("t"), {record({{"name", "Ann"}}), record({{"name", "Bob"}}), record({{"name", "Cid"}})});
    QScopedPointer<VELTableDynamic> table(plainTable(nullptr, {QStringLiteral("name")}));
    auto *label = new VELColumnContent(table.data());
    VELCell *cell = addCell(label, QStringLiteral("Total"));
    // The probe sits inside the cell, so it is copied along with the cell for each further row and
    // records the commands that its own copy receives.
    new ProbeItem(cell->findChild<VELParagraph *>());
    auto *empty = new VELColumnContent(table.data());
    // This placeholder names a table but no field. It counts as naming no field, just like the
    // plain word Total, and its text is kept as written.
    addCell(empty, QStringLiteral("$F{t.}"));

    table->fillData({});

    QCOMPARE(columnTexts(table->contentColumns().first()), (QStringList{"Ann", "Bob", "Cid"}));
    QCOMPARE(columnTexts(label), (QStringList{"Total", "Total", "Total"}));
    QCOMPARE(columnTexts(empty), (QStringList{"$F{t.}", "$F{t.}", "$F{t.}"}));
    // The probe declares no meta-object of its own: find it by its type.
    int probes = 0;
    const auto items = label->findChildren<VELBaseItemInterface *>();
    for (const VELBaseItemInterface *item : items) {
        if (const auto *probe = dynamic_cast<const ProbeItem *>(item)) {
            ++probes;
            QVERIFY2(!probe->commands.contains(QStringLiteral("setvalue")), qPrintable(probe->commands.join(',')));
        }
    }
    // Three records give three cells, each with its probe: the original and two copies. The count
    // also keeps the loop from passing merely because it found no probe.
    QCOMPARE(probes, 3);
}

// Two parent records with id 1 and 2: one sub-table each, bound to the child
// records whose id reads as its parent's.
void tst_Binding::subTablePerParentRecord()
{
    Registry registry;
    registry.add(QStringLiteral("t"), {record({{"id", "1"}, {"name", "P1"}}), record({{"id", "2"}, {"name", "P2"}})});
    registry.add(QStringLiteral("c"), {record({{"id", "1"}, {"name", "c1a"}}), record({{"id", "2"}, {"name", "c2"}}),
                                       record({{"id", "3"}, {"name", "c3"}}), record({{"id", "1"}, {"name", "c1b"}})});
    VELReport report;
    auto *band = new VELBandContent(&report);
    VELTableDynamic *table = plainTable(band, {QStringLiteral("name")});
    auto *sub = new VELSubTable(table);
    // The key field is looked up on both sides: its value is read from the parent record and
    // compared with the field of the same name in the child records.
    sub->setFieldkeys({QStringLiteral("id")});
    VELTableDynamic *subTemplate = plainTable(sub, {QStringLiteral("name")}, QStringLiteral("c"));
    subTemplate->setObjectName(QStringLiteral("child"));
    // A second template in the same sub-table. Only the first one is used for binding, so this one
    // must not appear in the result.
    plainTable(sub, {QStringLiteral("id")}, QStringLiteral("c"));

    report.bindItems(asObjects(band->childItems()), {});

    QCOMPARE(columnTexts(table->contentColumns().first()), (QStringList{"P1", "P2"}));
    const auto tables = directChildren<VELTableDynamic>(sub);
    // The first template itself serves the parent with id 1, and a copy of it serves the parent
    // with id 2. The child record with id 3 matches no parent and appears in neither table.
    QCOMPARE(tables.size(), 2);
    QCOMPARE(tables.at(0), subTemplate);
    QCOMPARE(columnTexts(tables.at(0)->contentColumns().first()), (QStringList{"c1a", "c1b"}));
    QCOMPARE(tables.at(0)->recordCount(), 2);
    QCOMPARE(columnTexts(tables.at(1)->contentColumns().first()), (QStringList{"c2"}));
    QCOMPARE(tables.at(1)->recordCount(), 1);
    // The sub-tables' titles are bound under the outer conditions only.
    QCOMPARE(columnTexts(tables.at(1)->columnHeaders().first()), (QStringList{"c1a"}));
}

void tst_Binding::transposedWidths_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<QList<int>>("breaks"); // columns that start a column piece
    QTest::newRow("4 records") << 4 << QList<int>{20, 20, 20, 20, 20} << QList<int>{};
    QTest::newRow("3 records") << 3 << QList<int>{20, 26, 26, 26} << QList<int>{};
    QTest::newRow("no record") << 0 << QList<int>{20} << QList<int>{};
    // More records than the percents left: each keeps one percent, and the
    // columns past 100 % start a piece of their own.
    QTest::newRow("81 records") << 81 << QList<int>{20} + QVector<int>(81, 1).toList() << QList<int>{81};
    QTest::newRow("100 records") << 100 << QList<int>{20} + QVector<int>(100, 1).toList() << QList<int>{81};
}

// The title column and the records become columns; the two header columns
// become two title rows.
void tst_Binding::transposedWidths()
{
    QFETCH(int, records);
    QFETCH(QList<int>, widths);
    QFETCH(QList<int>, breaks);
    Registry registry;
    QList<QObject *> rows;
    for (int i = 0; i < records; ++i)
        rows << record({{"name", QStringLiteral("n%1").arg(i)}, {"v", QStringLiteral("v%1").arg(i)}});
    registry.add(QStringLiteral("t"), rows);

    QScopedPointer<VELTableDynamic> table(new VELTableDynamic);
    table->setTablenames({QStringLiteral("t")});
    table->setTranspose(true);
    table->setShownorecord(false);
    table->setRownum(1);
    addCell(addColumn<VELColumnHeader>(table.data(), 20), QStringLiteral("Name"), 0, 0);
    addCell(addColumn<VELColumnHeader>(table.data(), 80), QStringLiteral("Value"), 0, 1);
    addCell(addColumn<VELColumnContent>(table.data(), 20), QStringLiteral("$F{t.name}"), 0, 0);
    addCell(addColumn<VELColumnContent>(table.data(), 80), QStringLiteral("$F{t.v}"), 0, 1);

    QCOMPARE(table->fillData({}), 0);

    const auto headers = table->columnHeaders();
    QList<int> shownWidths;
    QList<int> marked;
    for (int i = 0; i < headers.size(); ++i) {
        shownWidths << headers.at(i)->width();
        if (headers.at(i)->breakrow())
            marked << i;
    }
    QCOMPARE(shownWidths, widths);
    QCOMPARE(marked, breaks);
    QVERIFY(table->contentColumns().isEmpty());
    QCOMPARE(table->rownum(), 2);
    QCOMPARE(table->colnum(), 1 + records);
    QCOMPARE(table->recordCount(), 0);
    QCOMPARE(table->transposedRecordCount(), records);
    QCOMPARE(columnTexts(headers.at(0)), (QStringList{"Name", "Value"}));
    for (int i = 0; i < records; ++i) {
        QCOMPARE(columnTexts(headers.at(1 + i)), (QStringList{QStringLiteral("n%1").arg(i), QStringLiteral("v%1").arg(i)}));
        const auto cells = directChildren<VELCell>(headers.at(1 + i));
        QCOMPARE(cells.at(1)->rowindex(), 1);
        QCOMPARE(cells.at(1)->colindex(), 1 + i);
    }
    const auto titleCells = directChildren<VELCell>(headers.at(0));
    QCOMPARE(titleCells.at(1)->rowindex(), 1);
    QCOMPARE(titleCells.at(1)->colindex(), 0);
}

// The transposition leaves recordCount 0 even when it moved records into the
// title rows; the table tells how many it moved, so that a table that shows
// no empty table still shows them.
void tst_Binding::transposedTableCountsItsRecords()
{
    Registry registry;
    registry.add(QStringLiteral("t"), {record({{"name", "Ann"}}), record({{"name", "Bob"}})});
    VELReport report;
    auto *band = new VELBandContent(&report);
    auto *table = new VELTableDynamic(band);
    table->setTablenames({QStringLiteral("t")});
    table->setTranspose(true);
    table->setShownorecord(false);
    table->setRownum(1);
    addCell(addColumn<VELColumnHeader>(table, 30), QStringLiteral("Name"));
    addCell(addColumn<VELColumnContent>(table, 30), QStringLiteral("$F{t.name}"));

    // Binding goes through the report here, because it is the report that removes a table from its
    // band. Calling fillData alone would not show whether the table survives.
    report.bindItems(asObjects(band->childItems()), {});

    QCOMPARE(band->childItems().size(), 1);
    QCOMPARE(table->recordCount(), 0);
    QCOMPARE(table->transposedRecordCount(), 2);
    QCOMPARE(table->colnum(), 3);
}

// Without a title column to turn them into, the records stay rows.
void tst_Binding::transposeWithoutTitleColumn()
{
    Registry registry;
    registry.add(QStringLiteral("t"), {record({{"name", "Ann"}}), record({{"name", "Bob"}})});
    QScopedPointer<VELTableDynamic> table(new VELTableDynamic);
    table->setTablenames({QStringLiteral("t")});
    table->setTranspose(true);
    table->setRownum(1);
    addCell(addColumn<VELColumnContent>(table.data(), 50), QStringLiteral("$F{t.name}"));

    // The expectation has to be set before the call that logs the warning. QtTest also fails the
    // test if the message does not arrive, so this checks that the warning is given as well as
    // silencing it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^transposeTable: no title column")));
    QCOMPARE(table->fillData({}), 0);

    QCOMPARE(columnTexts(table->contentColumns().first()), (QStringList{"Ann", "Bob"}));
    QCOMPARE(table->recordCount(), 2);
    QCOMPARE(table->colnum(), 0);
}

// A title cell whose row lies beyond the transposed columns is reported, and
// the cells that fit are placed.
void tst_Binding::transposeTitleCellBeyondColumns()
{
    Registry registry;
    registry.add(QStringLiteral("t"), {record({{"name", "Ann"}})});
    QScopedPointer<VELTableDynamic> table(new VELTableDynamic);
    table->setTablenames({QStringLiteral("t")});
    table->setTranspose(true);
    table->setRownum(1);
    auto *header = addColumn<VELColumnHeader>(table.data(), 40);
    addCell(header, QStringLiteral("Name"), 0, 0);
    // A title cell's row becomes its column. One title column and one record make two columns, 0
    // and 1, so Name at row 0 fits while Far at row 5 would need column 5.
    addCell(header, QStringLiteral("Far"), 5, 0);
    addCell(addColumn<VELColumnContent>(table.data(), 40), QStringLiteral("$F{t.name}"));

    QTest::ignoreMessage(QtWarningMsg, "transposeTable: 1 cells lie outside the 2 transposed columns and are left out");
    table->fillData({});

    const auto headers = table->columnHeaders();
    QCOMPARE(headers.size(), 2);
    QCOMPARE(columnTexts(headers.at(0)), QStringList{"Name"});
    QCOMPARE(columnTexts(headers.at(1)), QStringList{"Ann"});
    QCOMPARE(table->rownum(), 1);
}

// A column gets a break when it no longer fits beside those before it, and the running width then
// starts again with that column. For 60, 50, 40 the sum 110 breaks at the second column, and 50 +
// 40 = 90 leaves the third unmarked; for 60, 50, 60 the sum 50 + 60 = 110 breaks again. The first
// column has nothing before it and is not marked even when it is too wide by itself.
void tst_Binding::markColumnBreaks_data()
{
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<QList<bool>>("breaks");
    QTest::newRow("60 50") << QList<int>{60, 50} << QList<bool>{false, true};
    QTest::newRow("60 50 40") << QList<int>{60, 50, 40} << QList<bool>{false, true, false};
    QTest::newRow("60 50 60") << QList<int>{60, 50, 60} << QList<bool>{false, true, true};
    QTest::newRow("first column wider than the table") << QList<int>{150, 20} << QList<bool>{false, true};
}

// The marks depend on the header widths alone, so the table needs neither a table name nor records
// and is not bound first.
void tst_Binding::markColumnBreaks()
{
    QFETCH(QList<int>, widths);
    QFETCH(QList<bool>, breaks);
    VELTableDynamic table;
    for (int width : qAsConst(widths))
        addColumn<VELColumnHeader>(&table, width);
    table.markColumnBreaks();
    QList<bool> marked;
    const auto headers = table.columnHeaders();
    for (const VELColumnHeader *header : headers)
        marked << header->breakrow();
    QCOMPARE(marked, breaks);
}

// One band holding a group, a plain table with a sub-table, a cross-tab and
// a transposed table, bound in one pass.
void tst_Binding::reportWithEveryKind()
{
    Registry registry;
    registry.add(QStringLiteral("t"), {record({{"id", "1"}, {"name", "Ann"}, {"k", "B"}, {"v", "10"}}),
                                       record({{"id", "2"}, {"name", "Bob"}, {"k", "A"}, {"v", "20"}})});
    registry.add(QStringLiteral("c"), {record({{"id", "2"}, {"name", "child of Bob"}})});
    VELReport report;
    auto *band = new VELBandContent(&report);
    addGroup(band, {QStringLiteral("id")}, QStringLiteral("name"));

    VELTableDynamic *plain = plainTable(band, {QStringLiteral("name")});
    auto *sub = new VELSubTable(plain);
    sub->setFieldkeys({QStringLiteral("id")});
    plainTable(sub, {QStringLiteral("name")}, QStringLiteral("c"));

    auto *cross = new VELTableDynamic(band);
    cross->setTablenames({QStringLiteral("t")});
    // The title cell is dynamic and shows the key field k, so this header column is repeated for
    // each value of k, and the content column goes with it.
    auto *keys = addColumn<VELColumnHeader>(cross, 80, true);
    addCell(keys, QStringLiteral("$F{t.k}"))->setDynamic(true);
    addCell(addColumn<VELColumnContent>(cross, 80), QStringLiteral("$F{t.v}"));

    auto *transposed = plainTable(band, {QStringLiteral("name")});
    transposed->setTranspose(true);
    // plainTable gives the title column a width of 100, which would leave no room for the records.
    // With 20 the two records share 80 and get 40 each.
    transposed->columnHeaders().first()->setWidth(20);

    report.bindItems(asObjects(band->childItems()), {});

    const auto groups = directChildren<VELTableGroup>(band);
    QCOMPARE(groups.size(), 2);
    QCOMPARE(groupText(groups.at(1)), QStringLiteral("Bob"));
    QCOMPARE(columnTexts(plain->contentColumns().first()), (QStringList{"Ann", "Bob"}));
    const auto subTables = directChildren<VELTableDynamic>(sub);
    QCOMPARE(subTables.size(), 2);
    // Ann has id 1 and c holds no child for it. Her sub-table stays with no records, so the
    // sub-tables still line up with the parent rows and Bob's is at index 1.
    QCOMPARE(subTables.at(0)->recordCount(), 0);
    QCOMPARE(columnTexts(subTables.at(1)->contentColumns().first()), (QStringList{"child of Bob"}));
    QStringList crossTitles;
    QStringList crossValues;
    for (const VELColumnHeader *header : cross->columnHeaders())
        crossTitles << columnTexts(header);
    // The slash separates rows, so a value without one also shows that its column has a single
    // row.
    for (const VELColumnContent *column : cross->contentColumns())
        crossValues << columnTexts(column).join(QLatin1Char('/'));
    // The key columns come in the order in which the values first appear in the records, B before
    // A, and are not sorted.
    QCOMPARE(crossTitles, (QStringList{"B", "A"}));
    // Without row keys every record falls into one row.
    QCOMPARE(crossValues, (QStringList{"10", "20"}));
    QList<int> widths;
    QStringList names;
    for (const VELColumnHeader *header : transposed->columnHeaders()) {
        widths << header->width();
        names << columnTexts(header);
    }
    QCOMPARE(widths, (QList<int>{20, 40, 40}));
    // The first Ann is the title cell, whose placeholder shows the first record of the table. The
    // second Ann and Bob are the records turned into columns.
    QCOMPARE(names, (QStringList{"Ann", "Ann", "Bob"}));
}

QTEST_MAIN(tst_Binding)
#include "tst_binding.moc"
