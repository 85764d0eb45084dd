#include "model/itemcommand.h"
#include "model/velcell.h"
#include "model/velcolumnbottom.h"
#include "model/velcolumncontent.h"
#include "model/velcolumnheader.h"
#include "model/velglobals.h"
#include "model/velsubtable.h"
#include "model/veltabledynamic.h"
#include "model/veltablefix.h"
#include "model/veltablegroup.h"
#include "model/veltext.h"

#include "itemproperties.h"
#include "reportfixtures.h"
#include "testsupport.h"

#include <QtCore/QMetaProperty>
#include <QtTest/QtTest>

#include <climits>

using namespace VEL_Report;
using TestSupport::makeItem;
using TestSupport::ProbeItem;
using TestSupport::itemProperties;
using TestSupport::TestRecord;

using RepeatColumns = QList<QPair<int, double>>;
using ColumnSpans = QMap<int, QMap<int, int>>;

namespace {

// The group flag decides whether a text applies the conditions of a parsevalue command. Without it
// the conditions are ignored and the first record supplies the value.
VELText *makeText(const QString &text, QObject *parent, bool group = false)
{
    VELText *item = TestSupport::makeText(text, parent);
    item->setGroup(group);
    return item;
}

// A column -> cell -> text chain under parent; returns the text.
template <typename Column>
VELText *addColumnWithText(QObject *parent, const QString &text, bool group = false)
{
    // The new column belongs to parent, the cell to the column and the text to the cell, so
    // deleting parent frees the whole chain.
    auto *cell = new VELCell(new Column(parent));
    return makeText(text, cell, group);
}

// Each pair gives one TestRecord: its first string is what the tests address as field k, its
// second as field v. The order of the list matters, because a lookup without conditions takes the
// first record.
void registerRecords(const QString &table, const QList<QPair<QString, QString>> &records)
{
    QList<QObject *> list;
    for (const auto &record : records)
        list.append(new TestRecord(record.first, record.second));
    // The records have no parent and the registry holds bare pointers, so cleanup is what deletes
    // them. Registering the same table name twice within one test would replace the list and leak
    // the earlier records.
    dataRegistry.insert(table, list);
}

} // namespace

// QtTest runs the private slots as tests, in declaration order. A slot ending in _data supplies
// the rows for the slot of the same name, and the two must agree on column names and types,
// because QFETCH looks the values up by name.
class tst_Tables : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void layoutStateStartsEmpty_data();
    void layoutStateStartsEmpty();
    void fixedTableFrame();
    void columnWidths();
    void spanWidth_data();
    void spanWidth();
    void parseValueReachesTexts_data();
    void parseValueReachesTexts();
    void parseColumnHeadersOnly();
    void setValueCommand();
    void queryFieldName_data();
    void queryFieldName();
    void commandForwarding_data();
    void commandForwarding();
    void fixedTableBinding_data();
    void fixedTableBinding();
    void dynamicLookups();
    void groupLookupsAndFillTables();
};

// QtTest calls this slot by its name after each test function and each data row, also when the
// test has failed. It deletes the registered objects, so records in this class must be created on
// the heap; one on the stack would be deleted twice.
void tst_Tables::cleanup()
{
    // qAsConst keeps the loop from detaching the implicitly shared container.
    for (const QList<QObject *> &records : qAsConst(dataRegistry))
        qDeleteAll(records);
    dataRegistry.clear();
}

void tst_Tables::layoutStateStartsEmpty_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("mode");
    // Two classes times four modes gives eight rows. The mode string is both part of the row name
    // and the switch that the test reads.
    for (const char *name : {"VELTableFix", "VELTableDynamic"}) {
        for (const char *mode : {"new", "clone", "copy", "deep copy"})
            QTest::addRow("%s %s", name, mode) << QString::fromLatin1(name) << QString::fromLatin1(mode);
    }
}

void tst_Tables::layoutStateStartsEmpty()
{
    QFETCH(QString, className);
    QFETCH(QString, mode);

    // What layout and binding leave on a table is no part of its record.
    QObject parent;
    // The static_cast checks nothing by itself. The qobject_cast on the next line confirms that
    // the class name really produced a table before a table member is called.
    auto *item = static_cast<VELTable *>(makeItem(className, &parent));
    QVERIFY(qobject_cast<VELTable *>(item));
    auto *dynamic = qobject_cast<VELTableDynamic *>(item);
    // In mode "new" nothing is set, so the checks further down read the defaults of a fresh item.
    // The other modes first give the original a non-empty state that a copy could wrongly carry
    // over.
    if (mode != QLatin1String("new")) {
        // The table width has to be set before the column widths, which are percentages of it: 50
        // percent of 800 is stored as 400. In the other order the widths would be taken from the
        // earlier table width.
        item->setRealWidth(800.0);
        item->setAvailableHeight(3000.0);
        item->setColumnWidths({50.0, 50.0});
        if (dynamic) {
            dynamic->setRecordCount(3);
            dynamic->breakColumns = {1};
            dynamic->repeatColumns = {{0, 20.0}};
            dynamic->columnSpans = {{0, {{0, 2}}}};
        }
    }

    // For "new" the result is the item itself. Otherwise it is a second object, and the first
    // argument of copy is true only in the "deep copy" mode.
    VELBaseItemInterface *result = mode == QLatin1String("new")     ? item
                                 : mode == QLatin1String("clone") ? item->clone()
                                                                  : item->copy(mode == QLatin1String("deep copy"), true);
    auto *table = qobject_cast<VELTable *>(result);
    QVERIFY(table);
    QCOMPARE(table->realWidth(), 0.0);
    QCOMPARE(table->availableHeight(), 0.0);
    QVERIFY(table->columnWidths().isEmpty());
    if (auto *copied = qobject_cast<VELTableDynamic *>(result)) {
        QCOMPARE(copied->recordCount(), 0);
        QVERIFY(copied->breakColumns.isEmpty() && copied->repeatColumns.isEmpty() && copied->columnSpans.isEmpty());
    }

    // The original keeps its own.
    if (mode != QLatin1String("new")) {
        // Copying must not reset the source. The widths read back as 400 each, the converted
        // values, not as the percentages 50 and 50 that were passed in.
        QCOMPARE(item->realWidth(), 800.0);
        QCOMPARE(item->availableHeight(), 3000.0);
        QCOMPARE(item->columnWidths(), (QList<double>{400.0, 400.0}));
        if (dynamic) {
            QCOMPARE(dynamic->recordCount(), 3);
            QCOMPARE(dynamic->breakColumns.size(), 1);
        }
    }
}

// A fixed table declares a second "frame" property that hides the inherited one. This test pins
// down which of the two each way of reading and writing reaches, and that clones and copies start
// again at 0.
void tst_Tables::fixedTableFrame()
{
    QObject parent;
    auto *table = new VELTableFix(&parent);
    VELBaseItemInterface *base = table;
    const QMetaObject *meta = table->metaObject();

    // Two properties named "frame": the inherited one first, the own one last.
    QList<int> frames;
    // Property indexes run from the base classes to the most derived class, so the list ends up
    // with the inherited property first and the table's own last.
    for (int i = 0; i < meta->propertyCount(); ++i) {
        if (qstrcmp(meta->property(i).name(), "frame") == 0)
            frames.append(i);
    }
    QCOMPARE(frames.size(), 2);
    // An index below the property offset of VELItemInterface belongs to a class further up the
    // hierarchy.
    QVERIFY(frames.first() < VELItemInterface::staticMetaObject.propertyOffset());
    QCOMPARE(frames.last(), meta->propertyCount() - 1);
    // Lookup by name searches from the most derived class upwards, so setProperty and property use
    // the table's own declaration.
    QCOMPARE(meta->indexOfProperty("frame"), frames.last());
    const QMetaProperty inherited = meta->property(frames.first());
    const QMetaProperty own = meta->property(frames.last());

    // Reads the value in five ways: by name, through each of the two meta-properties, and through
    // a base and a derived pointer. They must agree, even though the writers behind them do not
    // store to the same place.
    const auto readsEverywhere = [&](int value) {
        return table->property("frame").toInt() == value && inherited.read(table).toInt() == value
            && own.read(table).toInt() == value && base->frame() == value && table->frame() == value;
    };

    QVERIFY(table->setProperty("frame", 5));
    QVERIFY(readsEverywhere(5));

    // The inherited writers store a value the table never reports.
    QVERIFY(inherited.write(table, 9));
    QVERIFY(readsEverywhere(5));
    // The static type of the pointer decides which setter runs. Through the base pointer the 11
    // has no visible effect, while the same call through the table pointer, as with 7 below, does.
    // Code holding only a base pointer therefore cannot change the frame of a fixed table with
    // setFrame.
    base->setFrame(11);
    QVERIFY(readsEverywhere(5));

    QVERIFY(own.write(table, 6));
    QVERIFY(readsEverywhere(6));
    table->setFrame(7);
    QVERIFY(readsEverywhere(7));

    // The table's own frame is 7 at this point, so a 0 shows that neither clone nor either form of
    // copy takes it along.
    QCOMPARE(table->clone()->property("frame").toInt(), 0);
    QCOMPARE(table->copy(true, true)->property("frame").toInt(), 0);
    QCOMPARE(static_cast<VELBaseItemInterface *>(table->copy(false, false))->frame(), 0);

    // A dynamic table has the one inherited property, carried by its record.
    auto *dynamic = new VELTableDynamic(&parent);
    QVERIFY(dynamic->setProperty("frame", 5));
    QCOMPARE(dynamic->clone()->property("frame").toInt(), 5);
}

// Header widths are percentages of the table width. setColumnWidths converts them once, when it is
// called, and the result is looked up by column index, with 0 for an index outside the list.
void tst_Tables::columnWidths()
{
    VELTableFix table;
    QVERIFY(!table.firstColumnHeader());
    QVERIFY(table.headerWidths().isEmpty());
    table.setRealWidth(1000.0);

    QList<VELColumnHeader *> headers;
    // Each round adds a header column, a content column and a header nested in a cell of the
    // first. Only the first of these may count, so the widths 7 and 9 must not turn up in the
    // results.
    for (int width : {50, 30, 20}) {
        headers << new VELColumnHeader(&table);
        headers.last()->setWidth(width);
        // Other columns and header columns below the table's own are no headers.
        (new VELColumnContent(&table))->setWidth(7);
        (new VELColumnHeader(new VELCell(headers.last())))->setWidth(9);
    }
    // A plain QObject among the children has to be skipped, so a lookup may not assume that each
    // child is a report item.
    new QObject(&table);

    QCOMPARE(table.columnHeaders().size(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(table.columnHeaders().at(i), headers.at(i));
    QCOMPARE(table.firstColumnHeader(), headers.first());
    QCOMPARE(table.headerWidths(), (QList<double>{50.0, 30.0, 20.0}));

    // With a table width of 1000, the percentages 50, 30 and 20 become 500, 300 and 200.
    table.setColumnWidths(table.headerWidths());
    QCOMPARE(table.columnWidths(), (QList<double>{500.0, 300.0, 200.0}));
    QCOMPARE(table.columnWidth(1), 300.0);
    // Columns beyond the header columns have no width.
    QCOMPARE(table.columnWidth(3), 0.0);
    // A negative index must give 0 as well, without reaching into the list.
    QCOMPARE(table.columnWidth(-1), 0.0);

    // The widths follow the table width in force when they are set, and a
    // new list replaces the old one.
    table.setRealWidth(500.0);
    // Halving the table width leaves the stored widths alone. Only the next setColumnWidths uses
    // 500, which turns 10 and 12.5 percent into 50 and 62.5.
    QCOMPARE(table.columnWidths(), (QList<double>{500.0, 300.0, 200.0}));
    table.setColumnWidths({10.0, 12.5});
    QCOMPARE(table.columnWidths(), (QList<double>{50.0, 62.5}));
    // An empty list is a valid argument and clears the widths.
    table.setColumnWidths({});
    QVERIFY(table.columnWidths().isEmpty());
}

// A span adds up the widths from its start column and is cut off at the last column. The rows
// cover the ordinary sums and the limits of both arguments.
void tst_Tables::spanWidth_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("span");
    QTest::addColumn<double>("width");
    // Column widths 500, 0, 300, 200.
    QTest::newRow("own width") << 0 << 1 << 500.0;
    QTest::newRow("zero-width neighbour") << 0 << 2 << 500.0;
    // 500 + 0 + 300 gives 800.
    QTest::newRow("three columns") << 0 << 3 << 800.0;
    QTest::newRow("two columns") << 2 << 2 << 500.0;
    // Only columns 2 and 3 exist from here on, so a span of 5 yields 300 + 200.
    QTest::newRow("past the last column") << 2 << 5 << 500.0;
    QTest::newRow("last column, span 2") << 3 << 2 << 200.0;
    // A start column of width 0 yields 0 for the whole span, although columns 2 and 3 would add
    // another 500. Such a column stays invisible instead of borrowing room from its neighbours.
    QTest::newRow("zero-width column") << 1 << 3 << 0.0;
    QTest::newRow("negative column") << -1 << 2 << 0.0;
    QTest::newRow("column past the end") << 4 << 1 << 0.0;
    // A span of 0 counts as the column's own width, just like a span of 1.
    QTest::newRow("span 0") << 0 << 0 << 500.0;
    QTest::newRow("largest span") << 0 << INT_MAX << 1000.0;
    // With start column 2, computing col + span in int would overflow. The span has to be limited
    // to the columns that are left before the two are added.
    QTest::newRow("largest span, later column") << 2 << INT_MAX << 500.0;
}

void tst_Tables::spanWidth()
{
    QFETCH(int, col);
    QFETCH(int, span);
    QFETCH(double, width);
    VELTableFix table;
    table.setRealWidth(1000.0);
    table.setColumnWidths({50.0, 0.0, 30.0, 20.0});
    QCOMPARE(table.spanWidth(col, span), width);
}

// The same condition is sent to a column, a cell and a text, so it must make no difference at
// which level the command enters the tree. An unmatched condition leaves the reference text in
// place instead of emptying it.
void tst_Tables::parseValueReachesTexts_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("viaParseColumn");
    QTest::addColumn<FieldConditions>("conditions");
    QTest::addColumn<QString>("expected");
    const FieldConditions second{{"k", "2"}};
    QTest::newRow("column") << "column" << false << second << "y";
    QTest::newRow("column, parseColumn") << "column" << true << second << "y";
    QTest::newRow("cell") << "cell" << false << second << "y";
    QTest::newRow("text") << "text" << true << second << "y";
    QTest::newRow("no conditions") << "column" << false << FieldConditions() << "x";
    QTest::newRow("no match") << "column" << false << FieldConditions{{"k", "3"}} << "$F{t.v}";
}

void tst_Tables::parseValueReachesTexts()
{
    QFETCH(QString, target);
    QFETCH(bool, viaParseColumn);
    QFETCH(FieldConditions, conditions);
    QFETCH(QString, expected);
    registerRecords(QStringLiteral("t"), {{"1", "x"}, {"2", "y"}});

    // The column on the stack owns the cell and both texts, so nothing here needs deleting.
    VELColumnHeader column;
    auto *cell = new VELCell(&column);
    VELText *text = makeText(QStringLiteral("$F{t.v}"), cell, true);
    VELText *plain = makeText(QStringLiteral("plain"), cell, true);
    // The casts give both branches of the conditional one common pointer type, which the compiler
    // cannot derive from two unrelated item classes.
    VELBaseItemInterface *item = target == QLatin1String("column") ? static_cast<VELBaseItemInterface *>(&column)
        : target == QLatin1String("cell")                          ? static_cast<VELBaseItemInterface *>(cell)
                                                                   : text;
    if (viaParseColumn)
        VELTable::parseColumn(item, conditions);
    else
        VELTable::sendParseValue(item, conditions);
    QCOMPARE(text->text(), expected);
    QCOMPARE(plain->text(), QStringLiteral("plain"));

    // A null target has to be accepted. The test passes this line simply by not crashing.
    VELTable::sendParseValue(nullptr, conditions);
}

// parseColumnHeaders starts from the table's own header columns and sends the command down from
// each. A probe in each kind of place records whether, and how often, the command arrives.
void tst_Tables::parseColumnHeadersOnly()
{
    VELTableDynamic table;
    auto *header = new ProbeItem(new VELColumnHeader(&table));
    auto *content = new ProbeItem(new VELColumnContent(&table));
    auto *bottom = new ProbeItem(new VELColumnBottom(&table));
    auto *second = new ProbeItem(new VELColumnHeader(&table));
    // A header column below a header column is reached through it only, once.
    auto *deep = new ProbeItem(new VELColumnHeader(new VELCell(new VELColumnHeader(&table))));
    auto *underContent = new ProbeItem(new VELColumnHeader(new VELCell(new VELColumnContent(&table))));

    table.parseColumnHeaders({{"k", "1"}});
    QCOMPARE(header->commands, QStringList{"parsevalue"});
    QCOMPARE(second->commands, QStringList{"parsevalue"});
    QVERIFY(content->commands.isEmpty());
    QVERIFY(bottom->commands.isEmpty());
    // Comparing with a one-element list also catches a second delivery, which would happen if
    // nested header columns were collected as starting points too.
    QCOMPARE(deep->commands, QStringList{"parsevalue"});
    QVERIFY(underContent->commands.isEmpty());
}

void tst_Tables::setValueCommand()
{
    VELColumnContent column;
    auto *cell = new VELCell(&column);
    VELText *value = makeText(QStringLiteral("$F{t.v}"), cell);
    VELText *key = makeText(QStringLiteral("$F{t.k}"), new VELCell(&column));

    // The pair for w fits no text. Of the two pairs for v the first one wins, so the text becomes
    // "new" and "later" is not used.
    VELTable::sendSetValue(&column, {{"w", "no"}, {"v", "new"}, {"v", "later"}});
    QCOMPARE(value->text(), QStringLiteral("new"));
    QCOMPARE(key->text(), QStringLiteral("$F{t.k}"));

    // A text can be addressed directly, without going through its column.
    VELTable::sendSetValue(key, {{"k", "7"}});
    QCOMPARE(key->text(), QStringLiteral("7"));
    VELTable::sendSetValue(nullptr, {{"k", "8"}});
}

void tst_Tables::queryFieldName_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first answer") << QStringList{"$F{t.a}", "$F{t.b}"} << "x" << "a";
    QTest::newRow("no input") << QStringList{"$F{t.a}"} << "" << "a";
    // A plain text does answer, but with an empty name. That counts as the first answer, so the b
    // of the second text is not used as a fallback.
    QTest::newRow("first answer empty") << QStringList{"plain", "$F{t.b}"} << "x" << "";
    QTest::newRow("nobody answers") << QStringList() << "x" << "";
}

void tst_Tables::queryFieldName()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, input);
    QFETCH(QString, expected);

    VELColumnHeader column;
    // The probe sits in front of the texts and sees the command, but adds no result, so the first
    // answer still comes from a text.
    auto *probe = new ProbeItem(new VELCell(&column));
    for (const QString &text : texts)
        makeText(text, new VELCell(&column));

    const QString name = VELTable::queryFieldName(&column, input);
    QCOMPARE(name, expected);
    QCOMPARE(probe->commands, QStringList{"fieldname"});
    // An empty input is sent as no input at all, not as a list holding one empty string.
    QCOMPARE(probe->inputs.first(), input.isEmpty() ? QStringList() : QStringList{input});

    QVERIFY(VELTable::queryFieldName(nullptr, input).isEmpty());
}

void tst_Tables::commandForwarding_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<bool>("forwards");
    QTest::newRow("VELTableFix") << "VELTableFix" << true;
    QTest::newRow("VELTableDynamic") << "VELTableDynamic" << true;
    QTest::newRow("VELSubTable") << "VELSubTable" << false;
    QTest::newRow("VELTableGroup") << "VELTableGroup" << false;
}

// Fixed and dynamic tables pass commands to their children, while sub-tables and groups keep them.
// The same tree of probes is hung under each class so that the rows can be compared directly.
void tst_Tables::commandForwarding()
{
    QFETCH(QString, className);
    QFETCH(bool, forwards);

    // The item has no parent, so the scoped pointer owns it and, through it, all the probes below.
    QScopedPointer<VELBaseItemInterface> item(makeItem(className));
    auto *direct = new ProbeItem(item.data());
    auto *inHeader = new ProbeItem(new VELCell(new VELColumnHeader(item.data())));
    auto *inContent = new ProbeItem(new VELCell(new VELColumnContent(item.data())));
    // Commands stop at sub-tables: their tables hear nothing.
    auto *sub = new VELSubTable(item.data());
    auto *inSub = new ProbeItem(new VELColumnHeader(new VELTableDynamic(sub)));

    for (const QString &name : {QString(), QStringLiteral("other"), QStringLiteral("parsevalue")}) {
        ItemCommand command;
        command.name = name;
        item->handleCommand(command);
    }
    // Columns pass every name; cells drop the unnamed command.
    const QStringList all{QString(), "other", "parsevalue"};
    // A direct child gets all three names. Probes inside a cell miss the unnamed command, hence
    // mid(1), which leaves "other" and "parsevalue".
    QCOMPARE(direct->commands, forwards ? all : QStringList());
    QCOMPARE(inHeader->commands, forwards ? all.mid(1) : QStringList());
    QCOMPARE(inContent->commands, forwards ? all.mid(1) : QStringList());
    QVERIFY(inSub->commands.isEmpty());

    // Values reach nobody.
    const QVariantMap before = itemProperties(item.data());
    item->setValue(QStringLiteral("v"), 0);
    QVERIFY(direct->values.isEmpty() && inHeader->values.isEmpty() && inContent->values.isEmpty()
            && inSub->values.isEmpty());
    QCOMPARE(itemProperties(item.data()), before);
}

void tst_Tables::fixedTableBinding_data()
{
    QTest::addColumn<FieldConditions>("conditions");
    QTest::addColumn<QStringList>("expected");
    // A grouped reference, an ungrouped one, a plain text, a cell outside the
    // grid, and a content column that is no column header.
    QTest::newRow("no conditions") << FieldConditions() << QStringList{"x", "1", "plain", "x", "$F{t.v}"};
    // The grouped texts follow the condition to the second record and show y. The ungrouped k text
    // ignores it and stays at 1, the key of the first record.
    QTest::newRow("second record") << FieldConditions{{"k", "2"}} << QStringList{"y", "1", "plain", "y", "$F{t.v}"};
    QTest::newRow("no match") << FieldConditions{{"k", "3"}}
                              << QStringList{"$F{t.v}", "1", "plain", "$F{t.v}", "$F{t.v}"};
    // A condition on a property the records do not have matches no record, and the grouped texts
    // keep their reference.
    QTest::newRow("missing property") << FieldConditions{{"nothing", "1"}}
                                      << QStringList{"$F{t.v}", "1", "plain", "$F{t.v}", "$F{t.v}"};
}

void tst_Tables::fixedTableBinding()
{
    QFETCH(FieldConditions, conditions);
    QFETCH(QStringList, expected);
    registerRecords(QStringLiteral("t"), {{"1", "x"}, {"2", "y"}});

    VELTableFix table;
    // The grid is 2 by 2, yet the cell at 5, 9 created below is filled like the others: binding
    // follows the child objects, not the grid size.
    table.setGridSize(2, 2);
    QCOMPARE(table.rownum(), 2);
    QCOMPARE(table.colnum(), 2);
    auto *first = new VELColumnHeader(&table);
    auto *second = new VELColumnHeader(&table);
    auto *cell = new VELCell(first);
    QList<VELText *> texts;
    // The order in which the texts are appended is the order of the expected column, so a new text
    // needs a new entry at the same position in each row.
    texts << makeText(QStringLiteral("$F{t.v}"), cell, true) << makeText(QStringLiteral("$F{t.k}"), cell);
    texts << makeText(QStringLiteral("plain"), new VELCell(1, 1, second), true);
    texts << makeText(QStringLiteral("$F{t.v}"), new VELCell(5, 9, second), true);
    texts << addColumnWithText<VELColumnContent>(&table, QStringLiteral("$F{t.v}"), true);

    QCOMPARE(table.fillData(conditions), 0);
    QStringList result;
    for (VELText *text : qAsConst(texts))
        result << text->text();
    QCOMPARE(result, expected);
    // Filling only reads the registry; the lookup must not leave new table names behind.
    QCOMPARE(dataRegistry.keys(), QStringList{"t"});
}

void tst_Tables::dynamicLookups()
{
    VELTableDynamic table;
    QVERIFY(!table.firstContentColumn());
    QVERIFY(!table.firstBottomColumn());
    QVERIFY(table.contentColumns().isEmpty() && table.bottomColumns().isEmpty() && table.subTables().isEmpty());

    // The kinds are created interleaved, so each lookup must both filter by type and keep the
    // order of creation.
    auto *h0 = new VELColumnHeader(&table);
    auto *c0 = new VELColumnContent(&table);
    auto *s0 = new VELSubTable(&table);
    auto *b0 = new VELColumnBottom(&table);
    new QObject(&table);
    auto *h1 = new VELColumnHeader(&table);
    auto *c1 = new VELColumnContent(&table);
    auto *b1 = new VELColumnBottom(&table);
    auto *s1 = new VELSubTable(&table);
    // The columns of a sub-table's table are not the enclosing table's.
    auto *inner = new VELTableDynamic(s0);
    new VELColumnHeader(inner);
    new VELColumnContent(inner);
    new VELColumnBottom(inner);
    new VELSubTable(inner);

    QCOMPARE(table.columnHeaders(), (QList<VELColumnHeader *>{h0, h1}));
    QCOMPARE(table.contentColumns(), (QList<VELColumnContent *>{c0, c1}));
    QCOMPARE(table.bottomColumns(), (QList<VELColumnBottom *>{b0, b1}));
    QCOMPARE(table.subTables(), (QList<VELSubTable *>{s0, s1}));
    QCOMPARE(table.firstContentColumn(), c0);
    QCOMPARE(table.firstBottomColumn(), b0);
    QCOMPARE(table.firstColumnHeader(), h0);
    QCOMPARE(s0->childItems(), (QList<VELBaseItemInterface *>{inner}));
    QVERIFY(s1->childItems().isEmpty());
}

// A group finds its child items in creation order and fills only the tables directly below it.
// Both fixed tables hold the same grouped reference, so the text that changes shows which table
// was reached.
void tst_Tables::groupLookupsAndFillTables()
{
    registerRecords(QStringLiteral("t"), {{"1", "x"}, {"2", "y"}});

    VELTableGroup group;
    QVERIFY(!group.firstChildItem());
    auto *fix = new VELTableFix(&group);
    VELText *fixText = addColumnWithText<VELColumnHeader>(fix, QStringLiteral("$F{t.v}"), true);
    new QObject(&group);
    auto *dynamic = new VELTableDynamic(&group);
    auto *nested = new VELTableGroup(&group);
    VELText *nestedText
        = addColumnWithText<VELColumnHeader>(new VELTableFix(nested), QStringLiteral("$F{t.v}"), true);

    QCOMPARE(group.childItems(), (QList<VELBaseItemInterface *>{fix, dynamic, nested}));
    QCOMPARE(group.firstChildItem(), fix);

    QCOMPARE(group.fillTables({{"k", "2"}}), 0);
    QCOMPARE(fixText->text(), QStringLiteral("y"));
    // Tables of a nested group are not the group's own.
    QCOMPARE(nestedText->text(), QStringLiteral("$F{t.v}"));
    // Filling adds no children to the group.
    QCOMPARE(group.childItems().size(), 3);
}

// The test class is defined in this source file, so its meta-object code has to be included here,
// after the class, for the slots to be found.
QTEST_MAIN(tst_Tables)
#include "tst_tables.moc"
