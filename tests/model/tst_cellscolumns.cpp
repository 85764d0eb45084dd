#include "model/itemcommand.h"
#include "model/velcell.h"
#include "model/velcolumnbottom.h"
#include "model/velcolumncontent.h"
#include "model/velcolumnheader.h"
#include "model/veltext.h"

#include "itemproperties.h"
#include "reportfixtures.h"

#include <QtTest/QtTest>

using namespace VEL_Report;
using TestSupport::makeItem;
using TestSupport::makeText;
using TestSupport::ProbeItem;
using TestSupport::sentinelCore;
using TestSupport::itemProperties;

namespace {

// The downcast is unchecked, so className must name a column class. Without a parent the caller
// has to own the result, which is why the tests below wrap it in a QScopedPointer.
VELColumn *makeColumn(const QString &className, QObject *parent = nullptr)
{
    return static_cast<VELColumn *>(makeItem(className, parent));
}

} // namespace

class tst_CellsColumns : public QObject
{
    Q_OBJECT

private slots:
    void cellIndexesAndFirstChild();
    void columnKeyOnCopyAndClone();
    // QtTest ties a slot ending in _data to the slot of the same name without the suffix and runs
    // that test once per row, so rename both together.
    void cellCommands_data();
    void cellCommands();
    void columnForwardsEveryCommand_data();
    void columnForwardsEveryCommand();
    void resultsAccumulateInTreeOrder();
    void cellValueReachesChildrenWithIndexZero();
    void columnsIgnoreValues_data();
    void columnsIgnoreValues();
    void createSibling_data();
    void createSibling();

private:
    // Declared outside the private slots so that QtTest does not run it as a test of its own.
    void addColumnRows();
};

void tst_CellsColumns::addColumnRows()
{
    QTest::addColumn<QString>("className");
    for (const char *name : {"VELColumnHeader", "VELColumnContent", "VELColumnBottom"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void tst_CellsColumns::cellIndexesAndFirstChild()
{
    VELCell cell(3, 4);
    QCOMPARE(cell.property("rowindex").toInt(), 3);
    QCOMPARE(cell.property("colindex").toInt(), 4);
    cell.setIndexes(5, 6);
    QCOMPARE(cell.property("rowindex").toInt(), 5);
    QCOMPARE(cell.property("colindex").toInt(), 6);

    // Plain objects are no items; grandchildren are never found.
    QVERIFY(!cell.firstChildItem());
    auto *holder = new QObject(&cell);
    makeText(QStringLiteral("deep"), holder);
    QVERIFY(!cell.firstChildItem());
    // Added after the plain holder, so the lookup has to skip a non-item child and then keep to
    // creation order.
    VELText *text = makeText(QStringLiteral("a"), &cell);
    makeText(QStringLiteral("b"), &cell);
    QCOMPARE(cell.firstChildItem(), text);
    // The cell has three direct children, but the plain holder is left out of the count.
    QCOMPARE(cell.childItems().size(), 2);

    VELColumnHeader column;
    QVERIFY(!column.firstChildItem());
    auto *cellInColumn = new VELCell(&column);
    QCOMPARE(column.firstChildItem(), cellInColumn);
}

void tst_CellsColumns::columnKeyOnCopyAndClone()
{
    QObject table;
    auto *column = new VELColumnContent(&table);
    QVERIFY(column->columnKey.isEmpty());
    column->columnKey = QStringLiteral("A");

    // Both flag combinations must carry the key over, whereas clone() and create() must start with
    // an empty one.
    QCOMPARE(static_cast<VELColumnContent *>(column->copy(false, false))->columnKey, QStringLiteral("A"));
    QCOMPARE(static_cast<VELColumnContent *>(column->copy(true, true))->columnKey, QStringLiteral("A"));
    QVERIFY(static_cast<VELColumnContent *>(column->clone())->columnKey.isEmpty());
    QVERIFY(static_cast<VELColumnContent *>(column->create(&table))->columnKey.isEmpty());
}

void tst_CellsColumns::cellCommands_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("reaches");
    QTest::newRow("empty name") << QString() << false;
    // Null and empty strings are distinct states in Qt, so both get a row; neither may reach the
    // children.
    QTest::newRow("empty, not null") << QStringLiteral("") << false;
    QTest::newRow("known name") << QStringLiteral("fieldname") << true;
    QTest::newRow("unknown name") << QStringLiteral("other") << true;
}

void tst_CellsColumns::cellCommands()
{
    QFETCH(QString, name);
    QFETCH(bool, reaches);
    VELCell cell;
    auto *first = new ProbeItem(&cell);
    auto *second = new ProbeItem(&cell);
    ItemCommand command;
    command.name = name;
    cell.handleCommand(command);
    // When the command gets through, each child sees it exactly once, whether or not the name is a
    // known one.
    const QStringList expected = reaches ? QStringList{name} : QStringList();
    QCOMPARE(first->commands, expected);
    QCOMPARE(second->commands, expected);
}

void tst_CellsColumns::columnForwardsEveryCommand_data()
{
    addColumnRows();
}

void tst_CellsColumns::columnForwardsEveryCommand()
{
    QFETCH(QString, className);
    QScopedPointer<VELColumn> column(makeColumn(className));
    auto *first = new ProbeItem(column.data());
    auto *second = new ProbeItem(column.data());
    // Unlike a cell, a column must not filter out the empty name.
    for (const QString &name : {QString(), QStringLiteral("x")}) {
        ItemCommand command;
        command.name = name;
        column->handleCommand(command);
    }
    QCOMPARE(first->commands, (QStringList{QString(), QStringLiteral("x")}));
    QCOMPARE(second->commands, first->commands);
}

void tst_CellsColumns::resultsAccumulateInTreeOrder()
{
    VELColumnHeader column;
    auto *first = new VELCell(&column);
    makeText(QStringLiteral("$F{t.a}"), first);
    makeText(QStringLiteral("$F{t.b}"), first);
    auto *second = new VELCell(&column);
    makeText(QStringLiteral("$F{t.c}"), second);
    makeText(QStringLiteral("plain"), second);

    ItemCommand command;
    command.name = QStringLiteral("fieldname");
    // A result already present shows that handlers append to the list instead of replacing it.
    command.results << QStringLiteral("before");
    column.handleCommand(command);
    // Order is depth first: "a" and "b" from the first cell, then "c" from the second. The plain
    // text still adds an empty entry, so each text yields one result.
    QCOMPARE(command.results, (QStringList{"before", "a", "b", "c", ""}));
}

void tst_CellsColumns::cellValueReachesChildrenWithIndexZero()
{
    VELCell cell;
    auto *probe = new ProbeItem(&cell);
    VELText *text = makeText(QStringLiteral("$F{t.f}"), &cell);
    auto *holder = new QObject(&cell);
    VELText *deep = makeText(QStringLiteral("deep"), holder);

    // Index 7 is deliberately not 0: the probe must receive 0, which shows that the cell does not
    // pass its own index on. The text under the plain holder stays unchanged because only direct
    // child items are reached.
    cell.setValue(QStringLiteral("v"), 7);
    QCOMPARE(probe->values, (QList<QPair<QString, int>>{{"v", 0}}));
    QCOMPARE(text->text(), QStringLiteral("v"));
    QCOMPARE(deep->text(), QStringLiteral("deep"));
}

void tst_CellsColumns::columnsIgnoreValues_data()
{
    addColumnRows();
}

void tst_CellsColumns::columnsIgnoreValues()
{
    QFETCH(QString, className);
    QScopedPointer<VELColumn> column(makeColumn(className));
    auto *probe = new ProbeItem(column.data());
    auto *cell = new VELCell(column.data());
    VELText *text = makeText(QStringLiteral("$F{t.f}"), cell);
    // Taken after the children are added and before the calls, so any property the calls change
    // shows up as a difference.
    const QVariantMap before = itemProperties(column.data());

    column->setValue(QStringLiteral("v"), 0);
    column->fillValue(QStringLiteral("v"), 0);
    QVERIFY(probe->values.isEmpty());
    QCOMPARE(text->text(), QStringLiteral("$F{t.f}"));
    QCOMPARE(itemProperties(column.data()), before);
    QCOMPARE(column->children().size(), 2);
}

void tst_CellsColumns::createSibling_data()
{
    addColumnRows();
}

void tst_CellsColumns::createSibling()
{
    QFETCH(QString, className);
    QObject table;
    VELColumn *column = makeColumn(className, &table);
    column->setReportCore(sentinelCore());
    // Differs from the width of 100 expected on the sibling below, so a copied width would be
    // noticed.
    column->setWidth(30);
    if (auto *content = qobject_cast<VELColumnContent *>(column))
        content->columnKey = QStringLiteral("A");
    for (int i = 0; i < 2; ++i) {
        auto *cell = new VELCell(column);
        cell->setObjectName(QStringLiteral("c%1").arg(i));
        cell->setRowindex(i);
        makeText(QStringLiteral("t%1").arg(i), cell, QStringLiteral("t%1").arg(i));
    }
    // An untouched column of the same class serves as the baseline for the sibling's properties.
    QScopedPointer<VELColumn> fresh(makeColumn(className));

    VELColumn *empty = column->createSibling();
    QCOMPARE(empty->metaObject(), column->metaObject());
    // The sibling joins the same parent as its last child, so table owns it and deletes it.
    QCOMPARE(table.children().last(), empty);
    QCOMPARE(empty->reportCore(), sentinelCore());
    QCOMPARE(itemProperties(empty), itemProperties(fresh.data()));
    QVERIFY(empty->children().isEmpty());

    VELColumn *full = column->createSiblingWithChildren();
    QCOMPARE(table.children().last(), full);
    QCOMPARE(full->width(), 100);
    if (auto *content = qobject_cast<VELColumnContent *>(full))
        QVERIFY(content->columnKey.isEmpty());
    const auto cells = full->childItems();
    QCOMPARE(cells.size(), 2);
    for (int i = 0; i < cells.size(); ++i) {
        // Cells lose their object names (c0, c1) but keep their row index, while the texts inside
        // keep theirs (t0, t1).
        QVERIFY(cells.at(i)->objectName().isEmpty());
        QCOMPARE(cells.at(i)->property("rowindex").toInt(), i);
        QCOMPARE(cells.at(i)->childItems().size(), 1);
        QCOMPARE(cells.at(i)->childItems().first()->objectName(), QStringLiteral("t%1").arg(i));
    }
    // The source still has both cells, so they were duplicated and not moved.
    QCOMPARE(column->childItems().size(), 2);
}

// The moc include after this is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_CellsColumns)
#include "tst_cellscolumns.moc"
