#include "itemcommand.h"
#include "velcell.h"
#include "velcolumnbottom.h"
#include "velcolumncontent.h"
#include "velcolumnheader.h"
#include "veltext.h"

#include "itemproperties.h"

#include <QtCore/QMetaProperty>
#include "reportfixtures.h"

#include <QtTest/QtTest>

using namespace VEL_Report;
using TestSupport::makeItem;
using TestSupport::makeText;
using TestSupport::ProbeItem;
using TestSupport::sentinelCore;
using TestSupport::changeItemProperties;
using TestSupport::itemProperties;

namespace {

VELColumn *makeColumn(const QString &className, QObject *parent = nullptr)
{
    return static_cast<VELColumn *>(makeItem(className, parent));
}

} // namespace

class tst_CellsColumns : public QObject
{
    Q_OBJECT

private slots:
    void schema_data();
    void schema();
    void cellIndexesAndFirstChild();
    void copyWithoutChildren_data();
    void copyWithoutChildren();
    void deepCopy();
    void columnKeyOnCopyAndClone();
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
    void addClassRows(bool withCell);
};

void tst_CellsColumns::addClassRows(bool withCell)
{
    QTest::addColumn<QString>("className");
    if (withCell)
        QTest::newRow("VELCell") << QStringLiteral("VELCell");
    for (const char *name : {"VELColumnHeader", "VELColumnContent", "VELColumnBottom"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void tst_CellsColumns::schema_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<QVariantList>("defaults");

    QTest::newRow("VELCell") << "VELCell"
        << QStringList{"rowspan", "colspan", "rowindex", "colindex", "dynamic", "tranrow", "group", "cellframe", "padding"}
        << QStringList{"int", "int", "int", "int", "bool", "bool", "bool", "int", "double"}
        << QVariantList{1, 1, 0, 0, false, false, false, 15, 0.0};
    const QStringList columnNames{"width", "dynamic", "breakrow", "breakflag", "colrepeatbreak"};
    const QStringList columnTypes{"int", "bool", "bool", "bool", "bool"};
    const QVariantList columnDefaults{100, false, false, false, false};
    for (const char *name : {"VELColumnHeader", "VELColumnContent", "VELColumnBottom"})
        QTest::newRow(name) << QString::fromLatin1(name) << columnNames << columnTypes << columnDefaults;
}

void tst_CellsColumns::schema()
{
    QFETCH(QString, className);
    QFETCH(QStringList, names);
    QFETCH(QStringList, types);
    QFETCH(QVariantList, defaults);

    QScopedPointer<VELBaseItemInterface> item(makeItem(className));
    const QMetaObject *meta = item->metaObject();
    QCOMPARE(meta->className(), qPrintable(QStringLiteral("VEL_Report::") + className));
    const int first = VELItemInterface::staticMetaObject.propertyCount();
    QCOMPARE(meta->propertyCount() - first, names.size());
    for (int i = 0; i < names.size(); ++i) {
        const QMetaProperty property = meta->property(first + i);
        QCOMPARE(QString::fromLatin1(property.name()), names.at(i));
        QCOMPARE(QString::fromLatin1(property.typeName()), types.at(i));
        QVERIFY(property.isReadable() && property.isWritable() && property.isStored());
        const QVariant value = item->property(property.name());
        QCOMPARE(value.userType(), defaults.at(i).userType());
        QCOMPARE(value, defaults.at(i));
    }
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
    VELText *text = makeText(QStringLiteral("a"), &cell);
    makeText(QStringLiteral("b"), &cell);
    QCOMPARE(cell.firstChildItem(), text);
    QCOMPARE(cell.childItems().size(), 2);

    VELColumnHeader column;
    QVERIFY(!column.firstChildItem());
    auto *cellInColumn = new VELCell(&column);
    QCOMPARE(column.firstChildItem(), cellInColumn);
}

void tst_CellsColumns::copyWithoutChildren_data()
{
    addClassRows(true);
}

void tst_CellsColumns::copyWithoutChildren()
{
    QFETCH(QString, className);
    QObject parent;
    VELBaseItemInterface *item = makeItem(className, &parent);
    new QObject(&parent);
    QVERIFY(changeItemProperties(item));
    item->setObjectName(QStringLiteral("named"));
    item->setReportCore(sentinelCore());
    new VELCell(item);

    VELBaseItemInterface *copy = item->copy(false, true);
    QCOMPARE(copy->metaObject(), item->metaObject());
    QCOMPARE(itemProperties(copy), itemProperties(item));
    QCOMPARE(copy->reportCore(), sentinelCore());
    QVERIFY(copy->objectName().isEmpty());
    QVERIFY(copy->children().isEmpty());
    QCOMPARE(parent.children().last(), copy);
    QCOMPARE(parent.children().size(), 3);
}

void tst_CellsColumns::deepCopy()
{
    QObject table;
    auto *column = new VELColumnContent(&table);
    column->setObjectName(QStringLiteral("col"));
    column->setReportCore(sentinelCore(0));
    column->columnKey = QStringLiteral("A");
    column->setWidth(40);
    auto *sibling = new VELColumnHeader(&table);

    QList<VELBaseItemInterface *> originals;
    for (int i = 0; i < 2; ++i) {
        auto *cell = new VELCell(column);
        cell->setObjectName(QStringLiteral("c%1").arg(i));
        cell->setReportCore(sentinelCore(1));
        QVERIFY(changeItemProperties(cell));
        VELText *text = makeText(QStringLiteral("$F{t.f%1}").arg(i), cell, QStringLiteral("t%1").arg(i));
        text->setReportCore(sentinelCore(0));
        text->setCharformat(32);
        originals << cell << text;
    }
    new QObject(column->childItems().first());

    auto *copy = qobject_cast<VELColumnContent *>(column->copy(true, false));
    QVERIFY(copy);
    QCOMPARE(table.children(), (QObjectList{column, sibling, copy}));
    QVERIFY(copy->objectName().isEmpty());
    QCOMPARE(copy->reportCore(), sentinelCore(0));
    QCOMPARE(copy->columnKey, QStringLiteral("A"));
    QCOMPARE(copy->width(), 40);

    // Below the top every object keeps its name, core and values; plain
    // objects are not copied, and the originals are left as they were.
    QList<VELBaseItemInterface *> copied;
    for (VELBaseItemInterface *cell : copy->childItems())
        copied << cell << cell->childItems();
    QCOMPARE(copied.size(), originals.size());
    for (int i = 0; i < copied.size(); ++i) {
        QCOMPARE(copied.at(i)->metaObject(), originals.at(i)->metaObject());
        QCOMPARE(copied.at(i)->objectName(), originals.at(i)->objectName());
        QCOMPARE(copied.at(i)->reportCore(), originals.at(i)->reportCore());
        QCOMPARE(itemProperties(copied.at(i)), itemProperties(originals.at(i)));
        QCOMPARE(copied.at(i)->children().size(), copied.at(i)->childItems().size());
    }
    QCOMPARE(column->childItems().size(), 2);
    QCOMPARE(column->childItems().first()->children().size(), 2);
}

void tst_CellsColumns::columnKeyOnCopyAndClone()
{
    QObject table;
    auto *column = new VELColumnContent(&table);
    QVERIFY(column->columnKey.isEmpty());
    column->columnKey = QStringLiteral("A");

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
    const QStringList expected = reaches ? QStringList{name} : QStringList();
    QCOMPARE(first->commands, expected);
    QCOMPARE(second->commands, expected);
}

void tst_CellsColumns::columnForwardsEveryCommand_data()
{
    addClassRows(false);
}

void tst_CellsColumns::columnForwardsEveryCommand()
{
    QFETCH(QString, className);
    QScopedPointer<VELColumn> column(makeColumn(className));
    auto *first = new ProbeItem(column.data());
    auto *second = new ProbeItem(column.data());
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
    command.results << QStringLiteral("before");
    column.handleCommand(command);
    QCOMPARE(command.results, (QStringList{"before", "a", "b", "c", ""}));
}

void tst_CellsColumns::cellValueReachesChildrenWithIndexZero()
{
    VELCell cell;
    auto *probe = new ProbeItem(&cell);
    VELText *text = makeText(QStringLiteral("$F{t.f}"), &cell);
    auto *holder = new QObject(&cell);
    VELText *deep = makeText(QStringLiteral("deep"), holder);

    cell.setValue(QStringLiteral("v"), 7);
    QCOMPARE(probe->values, (QList<QPair<QString, int>>{{"v", 0}}));
    QCOMPARE(text->text(), QStringLiteral("v"));
    QCOMPARE(deep->text(), QStringLiteral("deep"));
}

void tst_CellsColumns::columnsIgnoreValues_data()
{
    addClassRows(false);
}

void tst_CellsColumns::columnsIgnoreValues()
{
    QFETCH(QString, className);
    QScopedPointer<VELColumn> column(makeColumn(className));
    auto *probe = new ProbeItem(column.data());
    auto *cell = new VELCell(column.data());
    VELText *text = makeText(QStringLiteral("$F{t.f}"), cell);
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
    addClassRows(false);
}

void tst_CellsColumns::createSibling()
{
    QFETCH(QString, className);
    QObject table;
    VELColumn *column = makeColumn(className, &table);
    column->setReportCore(sentinelCore());
    column->setWidth(30);
    if (auto *content = qobject_cast<VELColumnContent *>(column))
        content->columnKey = QStringLiteral("A");
    for (int i = 0; i < 2; ++i) {
        auto *cell = new VELCell(column);
        cell->setObjectName(QStringLiteral("c%1").arg(i));
        cell->setRowindex(i);
        makeText(QStringLiteral("t%1").arg(i), cell, QStringLiteral("t%1").arg(i));
    }
    QScopedPointer<VELColumn> fresh(makeColumn(className));

    VELColumn *empty = column->createSibling();
    QCOMPARE(empty->metaObject(), column->metaObject());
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
        QVERIFY(cells.at(i)->objectName().isEmpty());
        QCOMPARE(cells.at(i)->property("rowindex").toInt(), i);
        QCOMPARE(cells.at(i)->childItems().size(), 1);
        QCOMPARE(cells.at(i)->childItems().first()->objectName(), QStringLiteral("t%1").arg(i));
    }
    QCOMPARE(column->childItems().size(), 2);
}

QTEST_MAIN(tst_CellsColumns)
#include "tst_cellscolumns.moc"
