#include "engine/recordfunctions.h"
#include "model/velcell.h"
#include "model/velcolumncontent.h"
#include "model/velcolumnheader.h"
#include "model/velglobals.h"
#include "model/velsubtable.h"
#include "model/veltabledynamic.h"

#include "bindingfixtures.h"

#include <QtTest/QtTest>

using namespace VEL_Report;
using namespace BindingFixtures;

namespace {

// A cross-tab over table: a title column "Name" of width 40 and a key column
// of the given width, whose title "Sales" stands above the key cell; the
// content shows the row key id and the value v under each key k.
VELTableDynamic *crossTab(QObject *parent, int keyWidth, const QString &table = QStringLiteral("t"))
{
    // The parent owns the table. With a null parent the caller must, which is why the tests here
    // hold such a table in a QScopedPointer.
    auto *dynamic = new VELTableDynamic(parent);
    dynamic->setTablenames({table});
    dynamic->setRownum(2);
    dynamic->setColnum(2);
    auto *names = addColumn<VELColumnHeader>(dynamic, 40);
    // Covers both header rows, so column 0 needs no cell in row 1.
    addCell(names, QStringLiteral("Name"), 0, 0)->setRowspan(2);
    auto *keys = addColumn<VELColumnHeader>(dynamic, keyWidth, true);
    addCell(keys, QStringLiteral("Sales"), 0, 1);
    // For table "t" the text becomes "$F{t.k}". This marked cell is the one repeated for each key
    // value; "Sales" above it is not repeated but widened.
    addCell(keys, QStringLiteral("$F{%1.k}").arg(table), 1, 1)->setDynamic(true);
    addCell(addColumn<VELColumnContent>(dynamic, 40), QStringLiteral("$F{%1.id}").arg(table), 0, 0);
    addCell(addColumn<VELColumnContent>(dynamic, keyWidth), QStringLiteral("$F{%1.v}").arg(table), 0, 1);
    return dynamic;
}

// The id serves as row key, and in the sub-table test also as the link to the parent record.
QObject *sale(const QString &id, const QString &key, const QString &value)
{
    return record({{"id", id}, {"k", key}, {"v", value}});
}

// The outer list runs over columns and the inner one over rows, so a table row is read across the
// inner lists at the same index.
QList<QStringList> contentTexts(const VELTableDynamic *table)
{
    QList<QStringList> texts;
    const auto contents = table->contentColumns();
    for (const VELColumnContent *column : contents)
        texts << columnTexts(column);
    return texts;
}

// The bar keeps several key values of one row apart: the keys "a&" and "b" read "a&|b".
QStringList keyValuesOf(const CrossTabRows &rows)
{
    QStringList keys;
    for (const CrossTabRow &row : rows)
        keys << row.keyValues.join(QLatin1Char('|'));
    return keys;
}

} // namespace

class tst_BindingCrossTab : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void keyValuesBecomeColumns();
    void keyColumnWidth_data();
    void keyColumnWidth();
    void crossTabRows();
    void rowsFollowFirstAppearance();
    void rowKeysHoldingSeparators();
    void keyValueNamedAsRowKey();
    void emptyKeyIsAKey_data();
    void emptyKeyIsAKey();
    void crossTabSubTables();

    void recordFunctions();
    void groupChildRecordsPerParent();
    void zeroPaddedNumber_data();
    void zeroPaddedNumber();
};

void tst_BindingCrossTab::cleanup()
{
    // The registry is global, so tables left here would still be found by the next test under the
    // same names "t" and "c".
    dataRegistry.clear();
}

// Key values B, A, B, C: three key columns B, A, C of 20 out of 60; the title
// above spans them and the table grows by two columns.
void tst_BindingCrossTab::keyValuesBecomeColumns()
{
    Registry registry;
    // The pair (x, B) comes twice, with 1 and then 5, and x returns after z, so both replacing a
    // value and rejoining an earlier row are exercised.
    registry.add(QStringLiteral("t"), {sale("x", "B", "1"), sale("y", "A", "2"), sale("x", "B", "5"),
                                       sale("z", "C", "4"), sale("x", "A", "3")});
    QScopedPointer<VELTableDynamic> table(crossTab(nullptr, 60));

    QCOMPARE(table->fillData({}), 0);

    QVERIFY(table->dynamic());
    // Two template columns, with the one key column replaced by three: 2 - 1 + 3 = 4.
    QCOMPARE(table->colnum(), 4);
    const auto headers = table->columnHeaders();
    QCOMPARE(headers.size(), 4);
    QList<int> widths;
    QList<QStringList> titles;
    for (const VELColumnHeader *header : headers) {
        widths << header->width();
        titles << columnTexts(header);
    }
    QCOMPARE(widths, (QList<int>{40, 20, 20, 20}));
    QCOMPARE(titles, (QList<QStringList>{{"Name"}, {"Sales", "B"}, {"A"}, {"C"}}));
    // The first key column keeps the title cell and its key cell; the added columns have a key
    // cell alone, so first() on them is the key cell.
    const auto spanned = directChildren<VELCell>(headers.at(1));
    QCOMPARE(spanned.at(0)->colspan(), 3);
    QCOMPARE(spanned.at(1)->colspan(), 1);
    QCOMPARE(directChildren<VELCell>(headers.at(2)).first()->colindex(), 2);
    QCOMPARE(directChildren<VELCell>(headers.at(3)).first()->colindex(), 3);
    QList<bool> breaks;
    for (const VELColumnHeader *header : headers)
        breaks << header->breakrow();
    QCOMPARE(breaks, (QList<bool>{false, false, false, false}));

    // One row per row key, first appearance first; a later value for a key
    // replaces an earlier one.
    QCOMPARE(table->recordCount(), 3);
    // Row x reads "x", "5", "3", "" across the columns. A row without a value for some key shows
    // an empty text there, which keeps the columns equally long.
    QCOMPARE(contentTexts(table.data()),
             (QList<QStringList>{{"x", "y", "z"}, {"5", "", ""}, {"3", "2", ""}, {"", "", "4"}}));
    QStringList keys;
    const auto contents = table->contentColumns();
    for (const VELColumnContent *column : contents)
        keys << column->columnKey;
    // The fixed column carries an empty key; the others carry the key value whose values they
    // show.
    QCOMPARE(keys, (QStringList{"", "B", "A", "C"}));
}

void tst_BindingCrossTab::keyColumnWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<QList<bool>>("breaks");
    QTest::newRow("60 over 3 keys") << 60 << QList<int>{40, 20, 20, 20} << QList<bool>{false, false, false, false};
    QTest::newRow("50 over 3 keys") << 50 << QList<int>{40, 16, 16, 16} << QList<bool>{false, false, false, false};
    QTest::newRow("90 over 3 keys: the last key column breaks")
        << 90 << QList<int>{40, 30, 30, 30} << QList<bool>{false, false, false, true};
    // More keys than percents: each key keeps one percent, and the columns
    // past 100 % start a piece of their own.
    QTest::newRow("2 over 3 keys") << 2 << QList<int>{40, 1, 1, 1} << QList<bool>{false, false, false, false};
    QList<bool> breakAt61 = QVector<bool>(62, false).toList();
    breakAt61[61] = true;
    QTest::newRow("60 over 61 keys") << 60 << QList<int>{40} + QVector<int>(61, 1).toList() << breakAt61;
}

void tst_BindingCrossTab::keyColumnWidth()
{
    QFETCH(int, width);
    QFETCH(QList<int>, widths);
    QFETCH(QList<bool>, breaks);
    Registry registry;
    QList<QObject *> sales;
    for (int key = 0; key < widths.size() - 1; ++key)
        sales << sale(QStringLiteral("x"), QStringLiteral("K%1").arg(key), QString::number(key));
    registry.add(QStringLiteral("t"), sales);
    QScopedPointer<VELTableDynamic> table(crossTab(nullptr, width));
    table->fillData({});
    QList<int> shownWidths;
    QList<bool> marked;
    const auto headers = table->columnHeaders();
    for (const VELColumnHeader *header : headers) {
        shownWidths << header->width();
        marked << header->breakrow();
    }
    QCOMPARE(shownWidths, widths);
    QCOMPARE(marked, breaks);
}

// (x, B), (y, A), (x, A): two rows, x first, holding B and A; a row key that
// returns after another joins its first row.
void tst_BindingCrossTab::crossTabRows()
{
    Registry registry;
    // The filter used below asks for an empty name. The three sales have none set and pass; the
    // last record is named "other" and is dropped, otherwise its missing id would open a third
    // row.
    registry.add(QStringLiteral("t"), {sale("x", "B", "1"), sale("y", "A", "2"), sale("x", "A", "3"),
                                       record({{"k", "A"}, {"v", "4"}, {"name", "other"}})});
    const CrossTabRows rows =
        groupCrossTabRows(QStringLiteral("k"), QStringLiteral("v"), {QStringLiteral("id")}, dataRegistry.value("t"),
                          {{"name", ""}});
    QCOMPARE(rows.size(), 2);
    QCOMPARE(keyValuesOf(rows), (QStringList{"x", "y"}));
    QCOMPARE(rows.at(0).values, (QHash<QString, QString>{{"B", "1"}, {"A", "3"}}));
    // Row-key fields are kept by field name, apart from the values, which are kept by key value.
    QCOMPARE(rows.at(0).fields, (QHash<QString, QString>{{"id", "x"}}));
    QCOMPARE(rows.at(1).values, (QHash<QString, QString>{{"A", "2"}}));
}

// Rows keep their first-appearance order however many there are (a five-digit
// order text would misplace rows past 99,999).
void tst_BindingCrossTab::rowsFollowFirstAppearance()
{
    // The records go straight to the grouping function and not into a registry, so this test has
    // to delete them itself.
    QList<QObject *> records;
    QStringList expected;
    for (int i = 0; i < 100002; ++i) {
        const QString id = QString::number(i);
        records << sale(id, QStringLiteral("K"), id);
        expected << id;
    }
    // Id 10000 already has a row at index 10000. This late record must add key L to that row and
    // not append a new one.
    records << sale(QStringLiteral("10000"), QStringLiteral("L"), QStringLiteral("again"));
    const CrossTabRows rows = groupCrossTabRows(QStringLiteral("k"), QStringLiteral("v"), {QStringLiteral("id")},
                                                records, {});
    // Results are copied out before the records are deleted, and the checks come last, because a
    // failing QVERIFY returns at once and would skip the deletion.
    const bool sameOrder = keyValuesOf(rows) == expected;
    const QString joined = rows.value(10000).values.value(QStringLiteral("L"));
    qDeleteAll(records);
    QVERIFY(sameOrder);
    QCOMPARE(joined, QStringLiteral("again"));
}

// Row keys are compared as lists: ("a&", "b") and ("a", "&b") are two rows.
void tst_BindingCrossTab::rowKeysHoldingSeparators()
{
    Registry registry;
    // Joined with "&", both keys would read "a&&b" and the two records would fall into one row,
    // where the value 2 would replace 1.
    registry.add(QStringLiteral("t"), {record({{"id", "a&"}, {"a", "b"}, {"k", "K"}, {"v", "1"}}),
                                       record({{"id", "a"}, {"a", "&b"}, {"k", "K"}, {"v", "2"}})});
    const CrossTabRows rows = groupCrossTabRows(QStringLiteral("k"), QStringLiteral("v"),
                                                {QStringLiteral("id"), QStringLiteral("a")}, dataRegistry.value("t"), {});
    QCOMPARE(keyValuesOf(rows), (QStringList{"a&|b", "a|&b"}));
    QCOMPARE(rows.at(0).values.value("K"), QStringLiteral("1"));
    QCOMPARE(rows.at(1).values.value("K"), QStringLiteral("2"));
}

// A key value named like a row-key field neither loses its value nor
// overwrites the row key.
void tst_BindingCrossTab::keyValueNamedAsRowKey()
{
    Registry registry;
    // The key value "id" equals the name of the row-key field. Its column must show 8, the later
    // of its two values, while the row key stays x.
    registry.add(QStringLiteral("t"), {sale("x", "id", "7"), sale("x", "B", "1"), sale("x", "id", "8")});
    QScopedPointer<VELTableDynamic> table(crossTab(nullptr, 60));
    table->fillData({});
    QCOMPARE(contentTexts(table.data()), (QList<QStringList>{{"x"}, {"8"}, {"1"}}));
    QCOMPARE(columnTexts(table->columnHeaders().at(1)), (QStringList{"Sales", "id"}));
}

void tst_BindingCrossTab::emptyKeyIsAKey_data()
{
    QTest::addColumn<QList<QStringList>>("sales"); // id, key, value
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QList<QStringList>>("contents");
    QTest::newRow("empty key first") << QList<QStringList>{{"S1", "", "v1"}, {"S1", "K", "v2"}}
                                     << QStringList{"", "K"} << QList<QStringList>{{"S1"}, {"v1"}, {"v2"}};
    QTest::newRow("empty key last") << QList<QStringList>{{"S1", "K", "v2"}, {"S2", "", "v3"}}
                                    << QStringList{"K", ""}
                                    << QList<QStringList>{{"S1", "S2"}, {"v2", ""}, {"", "v3"}};
}

// A record whose key field is empty has its own key column, which holds its
// value.
void tst_BindingCrossTab::emptyKeyIsAKey()
{
    QFETCH(QList<QStringList>, sales);
    QFETCH(QStringList, keys);
    QFETCH(QList<QStringList>, contents);
    Registry registry;
    QList<QObject *> records;
    for (const QStringList &fields : qAsConst(sales))
        records << sale(fields.at(0), fields.at(1), fields.at(2));
    registry.add(QStringLiteral("t"), records);
    QScopedPointer<VELTableDynamic> table(crossTab(nullptr, 60));
    table->fillData({});
    QStringList shownKeys;
    const auto headers = table->columnHeaders();
    for (int i = 1; i < headers.size(); ++i)
        shownKeys << columnTexts(headers.at(i)).last();
    QCOMPARE(shownKeys, keys);
    QCOMPARE(contentTexts(table.data()), contents);
}

// A cross-tab sub-table: each parent record's table holds the rows of its
// own children under the key columns found over all children.
void tst_BindingCrossTab::crossTabSubTables()
{
    Registry registry;
    registry.add(QStringLiteral("t"), {record({{"id", "1"}, {"name", "P1"}}), record({{"id", "2"}, {"name", "P2"}})});
    registry.add(QStringLiteral("c"), {sale("1", "B", "10"), sale("2", "A", "20"), sale("1", "A", "30")});
    QScopedPointer<VELTableDynamic> table(new VELTableDynamic);
    table->setTablenames({QStringLiteral("t")});
    addCell(addColumn<VELColumnContent>(table.data(), 100), QStringLiteral("$F{t.name}"));
    auto *sub = new VELSubTable(table.data());
    // A child belongs to the parent record with the same id, so parent 1 gets the values 10 and 30
    // and parent 2 gets 20.
    sub->setFieldkeys({QStringLiteral("id")});
    crossTab(sub, 60, QStringLiteral("c"));

    table->fillData({});

    const auto tables = directChildren<VELTableDynamic>(sub);
    // One table for each parent record; the template does not remain as a third.
    QCOMPARE(tables.size(), 2);
    QList<QStringList> titles;
    for (const VELColumnHeader *header : tables.at(1)->columnHeaders())
        titles << columnTexts(header);
    // Parent 2 has no child with key B, yet gets that column, and in first place, because B is the
    // first key among all children. So both tables have the same columns.
    QCOMPARE(titles, (QList<QStringList>{{"Name"}, {"Sales", "B"}, {"A"}}));
    QVERIFY(tables.at(0)->dynamic() && tables.at(1)->dynamic());
    QCOMPARE(contentTexts(tables.at(0)), (QList<QStringList>{{"1"}, {"10"}, {"30"}}));
    QCOMPARE(contentTexts(tables.at(1)), (QList<QStringList>{{"2"}, {""}, {"20"}}));
    QCOMPARE(tables.at(1)->recordCount(), 1);
}

void tst_BindingCrossTab::recordFunctions()
{
    Registry registry;
    QObject *first = sale("1", "B", "x");
    // This record has a field b but no k, so its "B" must not match a filter on k.
    QObject *second = record<Other>({{"b", "B"}, {"name", "n"}});
    QObject *third = sale("2", "A", "y");
    QObject *fourth = sale("1", "B", "z");
    const QList<QObject *> records{first, second, third, fourth, nullptr};
    registry.add(QStringLiteral("t"), {first, second, third, fourth});

    // An empty filter lets every record through except the null one.
    QCOMPARE(filterRecords(records, {}), (QList<QObject *>{first, second, third, fourth}));
    QCOMPARE(filterRecords(records, {{"k", "B"}}), (QList<QObject *>{first, fourth}));
    QCOMPARE(fieldValue(second, QStringLiteral("k")), QStringLiteral(""));
    // One text for each record, with an empty one for a missing field or a null record, so
    // positions still match the record list.
    QCOMPARE(fieldValues(records, QStringLiteral("v")), (QStringList{"x", "", "y", "z", ""}));
    // The empty texts of the second and the null record are left out, and the repeated B counts
    // once.
    QCOMPARE(distinctFieldValues(QStringLiteral("k"), records, {}), (QStringList{"B", "A"}));
    QCOMPARE(distinctFieldValues(QStringLiteral("v"), records, {{"id", "1"}}), (QStringList{"x", "z"}));
    // Both conditions must hold: id 1 fits the first and fourth record, v "z" only the fourth.
    QCOMPARE(matchingRecords({{"id", "1"}}, records, {{"v", "z"}}), (QList<QObject *>{fourth}));
}

void tst_BindingCrossTab::groupChildRecordsPerParent()
{
    Registry registry;
    QObject *a = sale("1", "K", "a");
    QObject *b = sale("2", "K", "b");
    QObject *c = sale("1", "L", "c");
    QObject *d = record<Other>({{"name", "no id"}});
    registry.add(QStringLiteral("c"), {a, b, c, d});
    const QList<QObject *> children{a, b, c, d};
    // The result has one list for each parent key, in the same order. Key 3 has no children and
    // gets an empty list, the repeated key 1 gets the same children again, and the record without
    // an id goes nowhere.
    QCOMPARE(groupChildRecords({"1", "2", "3", "1"}, QStringLiteral("id"), children, {}),
             (QList<QList<QObject *>>{{a, c}, {b}, {}, {a, c}}));
    // Filtering leaves c alone, but parent 2 keeps its empty list so that indexes still match the
    // parents.
    QCOMPARE(groupChildRecords({"1", "2"}, QStringLiteral("id"), children, {{"k", "L"}}),
             (QList<QList<QObject *>>{{c}, {}}));
}

void tst_BindingCrossTab::zeroPaddedNumber_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("text");
    QTest::newRow("7") << 7 << 5 << QStringLiteral("00007");
    QTest::newRow("42") << 42 << 5 << QStringLiteral("00042");
    // The width is a minimum: a longer number is neither cut nor padded.
    QTest::newRow("six digits") << 123456 << 5 << QStringLiteral("123456");
}

void tst_BindingCrossTab::zeroPaddedNumber()
{
    QFETCH(int, number);
    QFETCH(int, width);
    QFETCH(QString, text);
    // The namespace has to be written out, because inside the class the plain name finds the test
    // slot itself.
    QCOMPARE(VEL_Report::zeroPaddedNumber(number, width), text);
}

// The moc output is included below because the Q_OBJECT class is defined in this source file, and
// it must follow the class.
QTEST_MAIN(tst_BindingCrossTab)
#include "tst_bindingcrosstab.moc"
