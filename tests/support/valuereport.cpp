#include "valuereport.h"

#include "model/velbandcontent.h"
#include "model/velcell.h"
#include "model/velcolumnbottom.h"
#include "model/velcolumncontent.h"
#include "model/velcolumnheader.h"
#include "model/velparagraph.h"
#include "model/velsubtable.h"
#include "model/veltabledynamic.h"
#include "model/veltablefix.h"
#include "model/veltablegroup.h"
#include "model/veltext.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

namespace TestSupport {

using namespace VEL_Report;
using BindingFixtures::addColumn;
using BindingFixtures::record;

namespace {

VELTableFix *addFixedTable(QObject *parent, const QString &text)
{
    auto *table = new VELTableFix(parent);
    table->setRownum(1);
    table->setColnum(1);
    table->setTablewidth(100);
    addValueCell(addColumn<VELColumnHeader>(table, 100), 0, 0, text);
    return table;
}

VELTableDynamic *addDynamicTable(QObject *parent, const QString &name, int rows, int columns)
{
    auto *table = new VELTableDynamic(parent);
    table->setTablenames({name});
    table->setRownum(rows);
    table->setColnum(columns);
    table->setTablewidth(100);
    return table;
}

} // namespace

VELCell *addValueCell(VELBaseItemInterface *column, int row, int col, const QString &text, int pixelSize)
{
    auto *cell = new VELCell(row, col, column);
    auto *item = new VELText(new VELParagraph(cell));
    item->setText(text);
    item->setWrapflag(0);
    item->setGroup(true);
    QFont font;
    font.setPixelSize(pixelSize);
    item->setFont(font);
    return cell;
}

QStringList valueCellKinds()
{
    return {QStringLiteral("fixed"),    QStringLiteral("heading"), QStringLiteral("title"),
            QStringLiteral("record"),   QStringLiteral("bottom"),  QStringLiteral("subtable"),
            QStringLiteral("group"),    QStringLiteral("rowkey"),  QStringLiteral("key"),
            QStringLiteral("value"),    QStringLiteral("turned")};
}

void addValueTables(VELBandContent *content, BindingFixtures::Registry &registry,
                    const std::function<QString(const QString &kind)> &valueOf)
{
    registry.add(QStringLiteral("fixed"), {record({{"v", valueOf(QStringLiteral("fixed"))}})});
    addFixedTable(content, QStringLiteral("$F{fixed.v}"));

    registry.add(QStringLiteral("heading"), {record({{"v", valueOf(QStringLiteral("heading"))}})});
    auto *heading = addFixedTable(content, QStringLiteral("$F{heading.v}"))->findChild<VELParagraph *>();
    heading->setGrade(1);
    heading->setShowgrade(true);

    // A dynamic table with a title, one record, a bottom row and a sub-table.
    registry.add(QStringLiteral("plain"), {record({{"id", "1"},
                                                   {"a", valueOf(QStringLiteral("title"))},
                                                   {"v", valueOf(QStringLiteral("record"))},
                                                   {"b", valueOf(QStringLiteral("bottom"))}})});
    registry.add(QStringLiteral("child"), {record({{"id", "1"}, {"v", valueOf(QStringLiteral("subtable"))}})});
    VELTableDynamic *plain = addDynamicTable(content, QStringLiteral("plain"), 1, 1);
    addValueCell(addColumn<VELColumnHeader>(plain, 100), 0, 0, QStringLiteral("$F{plain.a}"));
    addValueCell(addColumn<VELColumnContent>(plain, 100), 0, 0, QStringLiteral("$F{plain.v}"));
    addValueCell(addColumn<VELColumnBottom>(plain, 100), 0, 0, QStringLiteral("$F{plain.b}"));
    auto *sub = new VELSubTable(plain);
    sub->setFieldkeys({QStringLiteral("id")});
    VELTableDynamic *child = addDynamicTable(sub, QStringLiteral("child"), 1, 1);
    addValueCell(addColumn<VELColumnHeader>(child, 100), 0, 0, QStringLiteral("Item"));
    addValueCell(addColumn<VELColumnContent>(child, 100), 0, 0, QStringLiteral("$F{child.v}"));

    registry.add(QStringLiteral("group"), {record({{"id", "1"}, {"v", valueOf(QStringLiteral("group"))}})});
    auto *group = new VELTableGroup(content);
    group->setTablenames({QStringLiteral("group")});
    group->setFieldkeys({QStringLiteral("id")});
    addFixedTable(group, QStringLiteral("$F{group.v}"));

    // A cross-tab: the row key, then one column per key with its value.
    registry.add(QStringLiteral("cross"), {record({{"id", valueOf(QStringLiteral("rowkey"))},
                                                   {"k", valueOf(QStringLiteral("key"))},
                                                   {"v", valueOf(QStringLiteral("value"))}})});
    VELTableDynamic *cross = addDynamicTable(content, QStringLiteral("cross"), 2, 2);
    addValueCell(addColumn<VELColumnHeader>(cross, 40), 0, 0, QStringLiteral("Name"))->setRowspan(2);
    auto *keys = addColumn<VELColumnHeader>(cross, 60, true);
    addValueCell(keys, 0, 1, QStringLiteral("Sales"));
    addValueCell(keys, 1, 1, QStringLiteral("$F{cross.k}"))->setDynamic(true);
    addValueCell(addColumn<VELColumnContent>(cross, 40), 0, 0, QStringLiteral("$F{cross.id}"));
    addValueCell(addColumn<VELColumnContent>(cross, 60), 0, 1, QStringLiteral("$F{cross.v}"));

    // A transposed table: its record becomes a column beside the title.
    registry.add(QStringLiteral("turned"), {record({{"v", valueOf(QStringLiteral("turned"))}})});
    VELTableDynamic *turned = addDynamicTable(content, QStringLiteral("turned"), 1, 1);
    turned->setTranspose(true);
    addValueCell(addColumn<VELColumnHeader>(turned, 30), 0, 0, QStringLiteral("Item"));
    addValueCell(addColumn<VELColumnContent>(turned, 30), 0, 0, QStringLiteral("$F{turned.v}"));
}

QStringList valueLineWords(const QString &kind)
{
    return {kind + QStringLiteral("Top"), kind + QStringLiteral("End")};
}

QStringList valueLineProblems(const PdfDocument &pdf)
{
    QStringList problems;
    QHash<QString, QList<QRectF>> boxes;
    for (const PdfPage &page : pdf.pages)
        for (const PdfWord &word : page.words)
            boxes[word.text].append(word.box);
    for (const QString &kind : valueCellKinds()) {
        const QStringList words = valueLineWords(kind);
        const QList<QRectF> top = boxes.value(words.first());
        const QList<QRectF> end = boxes.value(words.last());
        if (top.size() != 1 || end.size() != 1) {
            problems.append(QStringLiteral("%1: %2 times %3, %4 times %5")
                                .arg(kind).arg(top.size()).arg(words.first()).arg(end.size()).arg(words.last()));
            continue;
        }
        const QRectF first = top.first();
        const QRectF second = end.first();
        if (second.top() < first.bottom() - 1.0 || second.top() > first.bottom() + first.height())
            problems.append(QStringLiteral("%1: the second line is not below the first (%2 and %3)")
                                .arg(kind).arg(first.top()).arg(second.top()));
        if (second.right() < first.left() || second.left() > first.right())
            problems.append(QStringLiteral("%1: the lines stand apart (x %2 and %3)")
                                .arg(kind).arg(first.left()).arg(second.left()));
    }
    return problems;
}

QStringList docxTexts(const QJsonDocument &docx)
{
    QStringList texts;
    const QJsonObject read = docx.object();
    for (const QJsonValue &table : read.value(QStringLiteral("tables")).toArray()) {
        const QJsonArray rows = table.toArray();
        for (int r = 0; r < rows.size(); ++r) {
            const QJsonArray cells = rows.at(r).toArray();
            for (int c = 0; c < cells.size(); ++c) {
                // A merged cell stands at every place it covers: once is enough.
                const QJsonObject cell = cells.at(c).toObject();
                const QJsonArray origin = cell.value(QStringLiteral("origin")).toArray();
                if (origin.at(0).toInt() == r && origin.at(1).toInt() == c)
                    texts.append(cell.value(QStringLiteral("text")).toString());
            }
        }
    }
    for (const QJsonValue &paragraph : read.value(QStringLiteral("paragraphs")).toArray())
        texts.append(paragraph.toObject().value(QStringLiteral("text")).toString());
    return texts;
}

QStringList pdfWords(const PdfDocument &pdf)
{
    QStringList words;
    for (const PdfPage &page : pdf.pages)
        for (const PdfWord &word : page.words)
            words.append(word.text);
    return words;
}

} // namespace TestSupport
