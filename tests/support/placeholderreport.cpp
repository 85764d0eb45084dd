#include "placeholderreport.h"

#include "model/velbandcontent.h"
#include "model/velcell.h"
#include "model/velcolumnbottom.h"
#include "model/velcolumncontent.h"
#include "model/velcolumnheader.h"
#include "model/velparagraph.h"
#include "model/velsubtable.h"
#include "model/veltabledynamic.h"
#include "model/veltablefix.h"
#include "model/veltext.h"

#include <QtTest/QtTest>

namespace TestSupport {

using namespace VEL_Report;

namespace {

void addText(VELBaseItemInterface *column, int row, int col, const QString &text)
{
    auto *paragraph = new VELParagraph(new VELCell(row, col, column));
    auto *item = new VELText(paragraph);
    item->setText(text);
    QFont font;
    font.setPixelSize(30);
    item->setFont(font);
}

// A dynamic table over table with a title and a record cell per field.
VELTableDynamic *addDynamicTable(QObject *parent, const QString &table, const QStringList &titles,
                                 const QStringList &cells, const QList<int> &widths)
{
    auto *dynamic = new VELTableDynamic(parent);
    dynamic->setTablenames({table});
    dynamic->setRownum(1);
    dynamic->setColnum(titles.size());
    dynamic->setTablewidth(100);
    for (int i = 0; i < titles.size(); ++i) {
        auto *header = new VELColumnHeader(dynamic);
        header->setWidth(widths.at(i));
        addText(header, 0, i, titles.at(i));
        auto *content = new VELColumnContent(dynamic);
        content->setWidth(widths.at(i));
        addText(content, 0, i, cells.at(i));
    }
    return dynamic;
}

} // namespace

QString pagePlaceholderText()
{
    return QStringLiteral("Page $D{PAGENO} of $D{PAGETOTAL}");
}

void addPlaceholderTables(VELBandContent *content, BindingFixtures::Registry &registry, const QString &where,
                          int records)
{
    QList<QObject *> rows;
    QList<QObject *> children;
    for (int i = 1; i <= records; ++i) {
        rows.append(BindingFixtures::record({{QStringLiteral("id"), QString::number(i)},
                                             {QStringLiteral("name"), QStringLiteral("rec%1").arg(i)},
                                             {QStringLiteral("v"), QStringLiteral("val%1").arg(i)}}));
        children.append(BindingFixtures::record(
            {{QStringLiteral("id"), QString::number(i)}, {QStringLiteral("name"), QStringLiteral("sub%1").arg(i)}}));
    }
    registry.add(QStringLiteral("t"), rows);
    registry.add(QStringLiteral("c"), children);

    const QString placeholder = pagePlaceholderText();
    const auto at = [&](const QString &kind, const QString &otherwise) {
        return where == kind ? placeholder : otherwise;
    };
    VELTableDynamic *table = addDynamicTable(
        content, QStringLiteral("t"), {QStringLiteral("Name"), QStringLiteral("Value"), at(QStringLiteral("title"), QStringLiteral("Where"))},
        {QStringLiteral("$F{t.name}"), QStringLiteral("$F{t.v}"), at(QStringLiteral("body"), QStringLiteral("-"))},
        {30, 30, 40});
    if (where == QLatin1String("sub-table")) {
        auto *sub = new VELSubTable(table);
        sub->setFieldkeys({QStringLiteral("id")});
        addDynamicTable(sub, QStringLiteral("c"), {QStringLiteral("Item"), QStringLiteral("Where")},
                        {QStringLiteral("$F{c.name}"), placeholder}, {60, 40});
    }
    if (where == QLatin1String("bottom")) {
        auto *bottom = new VELColumnBottom(table);
        bottom->setWidth(100);
        addText(bottom, 0, 0, placeholder);
    }
    if (where == QLatin1String("fixed")) {
        auto *fixed = new VELTableFix(content);
        fixed->setRownum(1);
        fixed->setColnum(1);
        fixed->setTablewidth(100);
        auto *column = new VELColumnHeader(fixed);
        column->setWidth(100);
        addText(column, 0, 0, placeholder);
    }
}

void addPlaceholderRows()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("everyPage");

    QTest::newRow("record cell") << QStringLiteral("body") << true;
    QTest::newRow("title cell") << QStringLiteral("title") << true;
    QTest::newRow("sub-table cell") << QStringLiteral("sub-table") << true;
    QTest::newRow("bottom cell") << QStringLiteral("bottom") << false;
    QTest::newRow("fixed table cell") << QStringLiteral("fixed") << false;
}

} // namespace TestSupport
