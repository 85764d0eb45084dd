// Tables cut into column pieces, with sub-tables, bottom rows, landscape
// pages and rows split across pages, exported to PDF (and Word): the render
// cells stay inside their page's band and frame, and a reader finds every
// word as often as it was given, in order.

#include "bindingfixtures.h"
#include "officereadback.h"
#include "packagecheck.h"
#include "pdfreadback.h"
#include "valuereport.h"

#include "model/velbandcontent.h"
#include "model/velcell.h"
#include "model/velcolumnbottom.h"
#include "model/velcolumncontent.h"
#include "model/velcolumnheader.h"
#include "model/velglobals.h"
#include "model/velpageinterface.h"
#include "model/velparagraph.h"
#include "model/velrendertablecell.h"
#include "model/velreport.h"
#include "model/velsubtable.h"
#include "model/veltabledynamic.h"
#include "model/veltablefix.h"
#include "model/veltabletype.h"
#include "model/veltext.h"
#include "model/veltextwraptype.h"
#include "velexporttype.h"

#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtGui/QFontMetrics>
#include <QtTest/QtTest>

#include <algorithm>

using namespace VEL_Report;
using namespace TestSupport;

namespace {

const QStringList fields = {QStringLiteral("name"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("k"),
                            QStringLiteral("v")};

// A cell of title or bottom rows: its place, spans and number of words.
struct BottomCell
{
    int row;
    int col;
    int colspan;
    int words;
    int rowspan = 1;
};

// A cell of title rows: its place, spans and number of words.
struct TitleCell
{
    int row;
    int col;
    int colspan;
    int rowspan;
    int words;
};

// A dynamic table over the records of "p", one column per width, each record
// followed by its sub-table over "c" when subWidths is not empty.
struct TableShape
{
    int breaktype = VELTableType::NoBreak;
    int orientation = 0;
    bool autoBreaks = false;   // pieces cut by the running width
    QList<int> widths;
    QList<int> words;          // words of each record's cell, by column
    int repeat = -1;           // the column repeated in every later piece
    QList<int> marked;         // columns that start a piece (without autoBreaks)
    int records = 2;
    int marginLeft = 0;        // in percent of the page width
    int marginRight = 0;
    QList<int> subWidths;
    int subMarginLeft = 0;
    int subMarginRight = 0;
    int subBreaktype = VELTableType::NoBreak;
    bool subAutoBreaks = false;
    int subWords = 4;
    int subRecords = 2;
    QList<BottomCell> bottoms;
    QList<TitleCell> titles;   // in place of one title "H<column>" a column
    int spanned = -1;          // the header column whose spans are cut at the breaks
    int titleRows = 0;         // 0: as many as the titles reach
};

} // namespace

Q_DECLARE_METATYPE(TableShape)

namespace {

QFont pixelFont(int size)
{
    QFont font;
    font.setPixelSize(size);
    return font;
}

// A cell of one text per entry, each a run that the layout keeps whole on a
// line, so that a reader finds the words as they were given.
VELCell *addTextCell(VELBaseItemInterface *column, int row, int col, const QStringList &texts, int colspan = 1)
{
    auto *cell = new VELCell(row, col, column);
    cell->setColspan(colspan);
    auto *paragraph = new VELParagraph(cell);
    for (const QString &text : texts) {
        auto *item = new VELText(paragraph);
        item->setText(text);
        item->setFont(pixelFont(40));
        item->setWrapflag(VELTextWrapType::Word);
    }
    return cell;
}

// A field value that the binding turns into one run per word.
QString runsOf(const QStringList &words)
{
    QString value;
    for (const QString &word : words)
        value += QStringLiteral("<xml>%1 </xml>").arg(word);
    return value;
}

// The words given, each with the number of times a reader must find it, and
// the cells they were given in: each cell's words in order.
struct Expected
{
    QHash<QString, int> count;
    QList<QStringList> cells;

    QStringList add(const QString &prefix, int words, int times = 1)
    {
        QStringList cell;
        for (int j = 0; j < words; ++j) {
            const QString word = prefix + QString::number(j);
            count.insert(word, times);
            cell << word;
        }
        cells << cell;
        return cell;
    }
};

// The piece each column stands in (the first, for a repeated column).
QList<int> columnPieces(const TableShape &shape)
{
    QList<int> pieces;
    int piece = 0;
    double sum = 0.0;
    const double repeat = shape.repeat >= 0 ? shape.widths.at(shape.repeat) : 0.0;
    for (int i = 0; i < shape.widths.size(); ++i) {
        const bool cut = shape.autoBreaks ? i > 0 && sum + shape.widths.at(i) > 100.0 : shape.marked.contains(i);
        if (cut) {
            ++piece;
            sum = repeat;
        }
        sum += shape.widths.at(i);
        pieces << piece;
    }
    return pieces;
}

// The number of pieces the table is cut into.
int pieceCount(const TableShape &shape)
{
    return columnPieces(shape).value(shape.widths.size() - 1) + 1;
}

// Record break, set or taken with the switch to landscape: one grid a piece.
bool standsSideBySide(const TableShape &shape)
{
    return shape.breaktype == VELTableType::RecordBreak
        || (shape.autoBreaks && shape.breaktype == VELTableType::NoBreakAndTile);
}

VELTableDynamic *buildTable(QObject *band, const TableShape &shape, BindingFixtures::Registry &registry,
                            Expected &expected)
{
    using BindingFixtures::record;
    const int repeatTimes = standsSideBySide(shape) ? pieceCount(shape) : 1;

    auto *table = new VELTableDynamic(band);
    table->setTablenames({QStringLiteral("p")});
    int titleRows = 1;
    for (const TitleCell &cell : shape.titles)
        titleRows = qMax(titleRows, cell.row + cell.rowspan);
    table->setRownum(shape.titleRows > 0 ? shape.titleRows : titleRows);
    table->setColnum(shape.widths.size());
    table->setTablewidth(100);
    table->setMarginleft(shape.marginLeft);
    table->setMarginright(shape.marginRight);
    table->setBreaktype(shape.breaktype);
    table->setOrientation(shape.orientation);
    table->setDynamic(shape.autoBreaks);
    QList<VELColumnBottom *> bottoms;
    QList<VELColumnHeader *> headers;
    for (int i = 0; i < shape.widths.size(); ++i) {
        auto *header = BindingFixtures::addColumn<VELColumnHeader>(table, shape.widths.at(i));
        header->setColrepeatbreak(i == shape.repeat);
        header->setBreakrow(shape.marked.contains(i));
        header->setDynamic(i == shape.spanned);
        headers << header;
        if (shape.titles.isEmpty())
            addTextCell(header, 0, i, {QStringLiteral("H%1").arg(i)});
        auto *content = BindingFixtures::addColumn<VELColumnContent>(table, shape.widths.at(i));
        addTextCell(content, 0, i, {QStringLiteral("$F{p.%1}").arg(fields.at(i))});
        if (!shape.bottoms.isEmpty())
            bottoms << BindingFixtures::addColumn<VELColumnBottom>(table, shape.widths.at(i));
    }

    const QList<int> piecesOf = columnPieces(shape);
    // A title stands once in each piece it reaches where its spans are cut,
    // a repeated one as often as the records' repeated cells, and in every
    // piece when it spans past the repeated column.
    for (const TitleCell &cell : shape.titles) {
        const int last = qMin(cell.col + cell.colspan, int(piecesOf.size())) - 1;
        int times = cell.col == shape.spanned ? piecesOf.at(last) - piecesOf.at(cell.col) + 1 : 1;
        if (cell.col == shape.repeat)
            times = cell.colspan > 1 ? pieceCount(shape) : repeatTimes;
        QStringList words = expected.add(QStringLiteral("h%1%2w").arg(cell.row).arg(cell.col), cell.words, times);
        for (QString &word : words)
            word += QLatin1Char(' ');
        addTextCell(headers.at(cell.col), cell.row, cell.col, words, cell.colspan)->setRowspan(cell.rowspan);
    }
    for (const BottomCell &cell : shape.bottoms) {
        const int last = qMin(cell.col + cell.colspan, int(piecesOf.size())) - 1;
        int times = piecesOf.at(last) - piecesOf.at(cell.col) + 1;
        if (cell.col == shape.repeat)
            times = repeatTimes;
        QStringList words = expected.add(QStringLiteral("t%1%2w").arg(cell.row).arg(cell.col), cell.words, times);
        for (QString &word : words)
            word += QLatin1Char(' ');
        addTextCell(bottoms.at(cell.col), cell.row, cell.col, words, cell.colspan)->setRowspan(cell.rowspan);
    }

    QList<QObject *> parents;
    QList<QObject *> children;
    for (int r = 1; r <= shape.records; ++r) {
        QVariantMap values{{QStringLiteral("id"), QString::number(r)}};
        for (int i = 0; i < shape.widths.size(); ++i) {
            values.insert(fields.at(i), runsOf(expected.add(QStringLiteral("p%1%2").arg(r).arg(fields.at(i).at(0)),
                                                            shape.words.value(i, 3),
                                                            i == shape.repeat ? repeatTimes : 1)));
        }
        parents << record(values);
        for (int m = 0; m < shape.subRecords && !shape.subWidths.isEmpty(); ++m) {
            QVariantMap child{{QStringLiteral("id"), QString::number(r)}};
            for (int i = 0; i < shape.subWidths.size(); ++i)
                child.insert(fields.at(i), runsOf(expected.add(
                                               QStringLiteral("c%1x%2%3").arg(r).arg(m).arg(fields.at(i).at(0)),
                                               shape.subWords)));
            children << record(child);
        }
    }
    registry.add(QStringLiteral("p"), parents);

    if (!shape.subWidths.isEmpty()) {
        registry.add(QStringLiteral("c"), children);
        auto *sub = new VELSubTable(table);
        sub->setFieldkeys({QStringLiteral("id")});
        auto *child = new VELTableDynamic(sub);
        child->setTablenames({QStringLiteral("c")});
        child->setRownum(1);
        child->setColnum(shape.subWidths.size());
        child->setTablewidth(100);
        child->setMarginleft(shape.subMarginLeft);
        child->setMarginright(shape.subMarginRight);
        child->setBreaktype(shape.subBreaktype);
        child->setDynamic(shape.subAutoBreaks);
        for (int i = 0; i < shape.subWidths.size(); ++i) {
            addTextCell(BindingFixtures::addColumn<VELColumnHeader>(child, shape.subWidths.at(i)), 0, i,
                        {QStringLiteral("S%1").arg(i)});
            addTextCell(BindingFixtures::addColumn<VELColumnContent>(child, shape.subWidths.at(i)), 0, i,
                        {QStringLiteral("$F{c.%1}").arg(fields.at(i))});
        }
    }
    return table;
}

// A report of one table of the shape, exported to a file of its own.
struct ShapeReport
{
    explicit ShapeReport(const TableShape &shape)
    {
        report.setPageMargins(QMargins(10, 5, 10, 5));
        buildTable(new VELBandContent(&report), shape, registry, expected);
    }

    bool exportAs(const QString &name, int type)
    {
        path = dir.filePath(name);
        return report.exportReport(path, type);
    }

    BindingFixtures::Registry registry;
    Expected expected;
    VELReport report;
    QTemporaryDir dir;
    QString path;
};

// The words given that were not found as often as given, with how often they
// were; found holds each word's places.
template <typename Place>
QStringList miscounted(const Expected &expected, const QHash<QString, QList<Place>> &found)
{
    QStringList wrong;
    for (auto it = expected.count.cbegin(); it != expected.count.cend(); ++it)
        if (found.value(it.key()).size() != it.value())
            wrong << QStringLiteral("%1 x%2").arg(it.key()).arg(found.value(it.key()).size());
    std::sort(wrong.begin(), wrong.end());
    return wrong;
}

// The words python-docx reads from a document, each with its places in
// reading order (docxTexts: table by table, row by row, each merged cell
// where it starts, then the paragraphs).
QHash<QString, QList<int>> wordPlaces(const QJsonDocument &docx)
{
    QHash<QString, QList<int>> places;
    int place = 0;
    for (const QString &text : TestSupport::docxTexts(docx))
        for (const QString &word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            places[word] << place++;
    return places;
}

QString describe(const VELRenderTableCell *cell)
{
    QString text;
    for (const auto &line : cell->lines())
        for (const TextFragment *piece : line)
            text += piece->text;
    return QStringLiteral("cell (%1, %2, %3 x %4) \"%5\"")
        .arg(cell->x())
        .arg(cell->y())
        .arg(cell->width())
        .arg(cell->height())
        .arg(text.left(40));
}

// The content pages the export left as the report's children.
QList<VELPageInterface *> contentPages(const VELReport &report)
{
    return report.findChildren<VELPageInterface *>(QStringLiteral("CONTENT"), Qt::FindDirectChildrenOnly);
}

// No master cell outside its page's band or right of its content edge, none
// holding more lines than its frame, no two overlapping.
void checkCells(const VELReport &report)
{
    const QList<VELPageInterface *> pages = contentPages(report);
    QVERIFY(!pages.isEmpty());
    for (int p = 0; p < pages.size(); ++p) {
        const VELPageInterface *page = pages.at(p);
        const double right = page->pageSize().width() - page->contentMargins().right();
        QVERIFY(right > 0.0);
        QList<VELRenderTableCell *> cells = findDirectCellChildren(page);
        for (const VELRenderTableCell *cell : qAsConst(cells)) {
            const QString where = QStringLiteral("page %1: %2").arg(p + 1).arg(describe(cell));
            QVERIFY2(cell->x() >= -0.5 && cell->x() + cell->width() <= right + 0.5, qPrintable(where));
            QVERIFY2(cell->y() >= page->contentTop() - 0.5, qPrintable(where));
            QVERIFY2(cell->y() + cell->height() <= page->contentBottom() + 0.5, qPrintable(where));
            // Where the last line ends as it is painted: the room above the
            // lines, half a spacing, the lines and the spacing between them.
            // The room below the last line may be cut by a page break.
            const int spacing = cell->lineSpacing();
            const double lines = cell->paddingTop() + cell->distanceBefore() + spacing / 2 + cell->linesHeight()
                + (cell->lineHeights().size() - 1) * spacing;
            if (cell->kind() != 1 && !cell->lines().isEmpty())
                QVERIFY2(lines <= cell->height() + 0.5, qPrintable(QStringLiteral("%1 needs %2").arg(where).arg(lines)));
        }
        for (int i = 0; i < cells.size(); ++i) {
            const QRectF a(cells.at(i)->x(), cells.at(i)->y(), cells.at(i)->width(), cells.at(i)->height());
            for (int j = i + 1; j < cells.size(); ++j) {
                const QRectF b(cells.at(j)->x(), cells.at(j)->y(), cells.at(j)->width(), cells.at(j)->height());
                const QRectF overlap = a.intersected(b);
                QVERIFY2(overlap.width() < 0.5 || overlap.height() < 0.5,
                         qPrintable(QStringLiteral("page %1: %2 overlaps %3")
                                        .arg(p + 1)
                                        .arg(describe(cells.at(i)), describe(cells.at(j)))));
            }
        }
    }
}

struct Found
{
    int page;
    QRectF box;
};

// Every word given, as often as given, within its page; each cell's words in
// reading order (page, line, left to right), once for every copy of the cell.
void checkWords(const PdfDocument &pdf, const Expected &expected)
{
    QVERIFY(pdf.valid);
    QHash<QString, QList<Found>> found;
    for (int p = 0; p < pdf.pageCount(); ++p) {
        const PdfPage &page = pdf.pages.at(p);
        for (const PdfWord &word : page.words) {
            if (!expected.count.contains(word.text))
                continue;
            found[word.text] << Found{p, word.box};
            QVERIFY2(word.box.left() >= 0.0 && word.box.right() <= page.size.width() + 0.5
                         && word.box.bottom() <= page.size.height() + 0.5,
                     qPrintable(QStringLiteral("%1 on page %2 at %3, %4").arg(word.text).arg(p + 1)
                                    .arg(word.box.right()).arg(word.box.bottom())));
        }
    }
    const QStringList wrong = miscounted(expected, found);
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 words not found as often as given: %2")
                                             .arg(wrong.size()).arg(wrong.mid(0, 20).join(QLatin1Char(' ')))));

    const auto before = [](const Found &a, const Found &b) {
        if (a.page != b.page)
            return a.page < b.page;
        if (qAbs(a.box.top() - b.box.top()) > 1.0)
            return a.box.top() < b.box.top();
        return a.box.left() < b.box.left();
    };
    for (const QStringList &cell : expected.cells) {
        const int copies = expected.count.value(cell.value(0));
        for (int copy = 0; copy < copies; ++copy) {
            for (int k = 1; k < cell.size(); ++k) {
                QList<Found> previous = found.value(cell.at(k - 1));
                QList<Found> next = found.value(cell.at(k));
                std::sort(previous.begin(), previous.end(), before);
                std::sort(next.begin(), next.end(), before);
                QVERIFY2(before(previous.at(copy), next.at(copy)),
                         qPrintable(QStringLiteral("%1 before %2").arg(cell.at(k), cell.at(k - 1))));
            }
        }
    }
}

} // namespace

class tst_TablePieces : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void piecesStayOnThePage_data();
    void piecesStayOnThePage();
    void titleSpansKeepTheirRows_data();
    void titleSpansKeepTheirRows();
    void bottomRowsInWordFollowTheirPiece_data();
    void bottomRowsInWordFollowTheirPiece();
    void titleRowsInWordStandWhole_data();
    void titleRowsInWordStandWhole();
    void splitLinesStayInTheirFrame_data();
    void splitLinesStayInTheirFrame();
    void movedRowTakesTheLinesBelowTheSplit_data();
    void movedRowTakesTheLinesBelowTheSplit();
};

void tst_TablePieces::initTestCase()
{
#ifndef VELREPORT_HAVE_POPPLER
    QSKIP("the PDF files are read back with poppler-qt5");
#endif
}

void tst_TablePieces::cleanup()
{
    dataRegistry.clear();
}

namespace {

// Tables wider than the page with bottom rows, one spanning a piece break.
void addBottomRows()
{
    TableShape bottoms;
    bottoms.breaktype = VELTableType::RecordBreak;
    bottoms.autoBreaks = true;
    bottoms.widths = {50, 50, 50};
    bottoms.records = 3;
    bottoms.bottoms = {{0, 0, 1, 3}, {0, 1, 1, 3}, {0, 2, 1, 3}, {1, 0, 3, 8}};
    QTest::newRow("record break: bottom rows under their pieces") << bottoms << false;

    TableShape stackedBottoms = bottoms;
    stackedBottoms.breaktype = VELTableType::NoBreak;
    QTest::newRow("stacked: bottom rows stacked as the records") << stackedBottoms << false;
    stackedBottoms.breaktype = VELTableType::TableBreak;
    QTest::newRow("table break: bottom rows stacked after the records") << stackedBottoms << false;

    TableShape repeatedBottoms = bottoms;
    repeatedBottoms.widths = {20, 50, 50};
    repeatedBottoms.repeat = 0;
    repeatedBottoms.bottoms = {{0, 0, 1, 2}, {0, 1, 1, 3}, {0, 2, 1, 3}, {1, 1, 2, 8}};
    QTest::newRow("record break: bottom rows with a repeated column") << repeatedBottoms << false;

    TableShape sparse;
    sparse.breaktype = VELTableType::TableBreak;
    sparse.autoBreaks = true;
    sparse.widths = {25, 25, 40, 30, 30};
    sparse.bottoms = {{0, 2, 2, 6}};
    QTest::newRow("table break: one bottom cell over a break, fillers after it") << sparse << false;

    TableShape switched = bottoms;
    switched.breaktype = VELTableType::NoBreakAndTile;
    switched.widths = {40, 40, 40};
    QTest::newRow("switched to landscape: bottom rows under their pieces") << switched << true;

    TableShape spanningBottoms = bottoms;
    spanningBottoms.breaktype = VELTableType::NoBreak;
    spanningBottoms.bottoms = {{0, 0, 1, 6, 2}, {0, 1, 1, 3}, {1, 1, 1, 3}, {0, 2, 1, 3}, {1, 2, 1, 3}};
    QTest::newRow("stacked: a bottom cell spanning both bottom rows") << spanningBottoms << false;
}

// Stacked pieces of title rows joined by a cell spanning them: each piece's
// share of the rows stands together, so that the span covers its own piece.
void addSpanningTitles()
{
    TableShape titles;
    titles.breaktype = VELTableType::NoBreak;
    titles.widths = {50, 30, 40};
    titles.marked = {2};
    titles.records = 1;
    titles.titles = {{0, 0, 1, 2, 4}, {0, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {0, 2, 1, 1, 1}, {1, 2, 1, 1, 1}};
    QTest::newRow("stacked: a title cell spanning both title rows") << titles << false;

    TableShape tiled = titles;
    tiled.breaktype = VELTableType::NoBreakAndTile;
    tiled.records = 3;
    tiled.titles = {{0, 0, 1, 1, 2}, {1, 0, 1, 2, 3}, {0, 1, 1, 3, 2}, {0, 2, 1, 1, 1}, {1, 2, 1, 2, 1}};
    QTest::newRow("tiled: spans over the lower title rows of both pieces") << tiled << false;

    // The repeated column's title spans the title rows of every piece.
    TableShape repeated = titles;
    repeated.widths = {20, 40, 40};
    repeated.repeat = 0;
    repeated.records = 2;
    repeated.titles = {{0, 0, 1, 2, 2}, {0, 1, 1, 2, 4}, {0, 2, 1, 1, 1}, {1, 2, 1, 1, 1}};
    QTest::newRow("stacked: a repeated column's title spanning the title rows") << repeated << false;
    repeated.titles = {{0, 0, 1, 1, 2}, {1, 0, 1, 1, 2}, {0, 1, 1, 2, 4}, {0, 2, 1, 1, 1}, {1, 2, 1, 1, 1}};
    QTest::newRow("stacked: a repeated column beside a spanning title") << repeated << false;

    // A span past the last title row ends with the title rows.
    TableShape overlong = titles;
    overlong.titleRows = 2;
    overlong.titles = {{0, 0, 1, 1, 1}, {1, 0, 1, 3, 4}, {0, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {0, 2, 1, 1, 1},
                       {1, 2, 1, 1, 1}};
    QTest::newRow("stacked: a title span past the last title row") << overlong << false;
}

// Title rows with spans over two rows, over a piece break, and a repeated
// column's title spanning past the repeated column.
void addTitleRows()
{
    TableShape tall;
    tall.autoBreaks = true;
    tall.widths = {60, 60};
    tall.titles = {{0, 0, 1, 2, 6}, {0, 1, 1, 1, 3}, {1, 1, 1, 1, 3}};
    QTest::newRow("stacked: a title over two title rows") << tall << false;
    tall.breaktype = VELTableType::TableBreak;
    QTest::newRow("table break: a title over two title rows") << tall << false;
    tall.breaktype = VELTableType::RecordBreak;
    QTest::newRow("record break: a title over two title rows") << tall << false;

    TableShape cut;
    cut.autoBreaks = true;
    cut.widths = {30, 40, 40, 40};
    cut.spanned = 1;
    cut.titles = {{0, 0, 1, 1, 2}, {0, 1, 3, 1, 60}, {1, 0, 1, 1, 2}, {1, 1, 1, 1, 2}, {1, 2, 1, 1, 2},
                  {1, 3, 1, 1, 2}};
    QTest::newRow("stacked: a long title cut at the break") << cut << false;
    cut.breaktype = VELTableType::RecordBreak;
    QTest::newRow("record break: a long title cut at the break") << cut << false;

    TableShape repeated;
    repeated.breaktype = VELTableType::RecordBreak;
    repeated.autoBreaks = true;
    repeated.widths = {20, 40, 50, 50};
    repeated.repeat = 0;
    repeated.titles = {{0, 0, 2, 1, 12}, {0, 2, 1, 1, 2}, {0, 3, 1, 1, 2}, {1, 0, 1, 1, 2}, {1, 1, 1, 1, 2},
                       {1, 2, 1, 1, 2}, {1, 3, 1, 1, 2}};
    QTest::newRow("record break: a repeated title spanning past the repeated column") << repeated << false;
    repeated.breaktype = VELTableType::NoBreak;
    QTest::newRow("stacked: a repeated title spanning past the repeated column") << repeated << false;
}

} // namespace

void tst_TablePieces::piecesStayOnThePage_data()
{
    QTest::addColumn<TableShape>("shape");
    QTest::addColumn<bool>("landscape");

    TableShape stacked;
    stacked.breaktype = VELTableType::NoBreak;
    stacked.widths = {30, 40, 40};
    stacked.marked = {2};
    stacked.repeat = 0;
    stacked.words = {420, 5, 5};
    stacked.subWidths = {100};
    QTest::newRow("stacked pieces: a repeated column taller than the page") << stacked << false;
    stacked.words = {30, 5, 420};
    QTest::newRow("stacked pieces: a later piece taller than the page") << stacked << false;

    TableShape recordPieces;
    recordPieces.breaktype = VELTableType::RecordBreak;
    recordPieces.autoBreaks = true;
    recordPieces.widths = {50, 95};
    recordPieces.words = {6, 12};
    recordPieces.subWidths = {100};
    QTest::newRow("record break: each piece stretched to the sub-table") << recordPieces << false;

    TableShape stackedStretch = recordPieces;
    stackedStretch.breaktype = VELTableType::NoBreak;
    QTest::newRow("stacked: each piece stretched to the sub-table") << stackedStretch << false;

    TableShape narrowFirst;
    narrowFirst.autoBreaks = true;
    narrowFirst.widths = {30, 30, 30, 90};
    narrowFirst.words = {3, 3, 3, 20};
    QTest::newRow("stacked: fillers after a wide last piece stay on the page") << narrowFirst << false;

    // The last piece, its repeated column included, is wider than the first:
    // the first row of a band ends in the repeated column spanning the band.
    TableShape widerLast;
    widerLast.widths = {30, 20};
    widerLast.marked = {1};
    widerLast.repeat = 0;
    widerLast.words = {3, 6};
    widerLast.subWidths = {100};
    QTest::newRow("stacked: a repeated column beside a wider last piece, stretched") << widerLast << false;

    // The sub-table, without the parent's margins, is wider than it: the
    // parent's records stretch towards it, but no further than the content.
    TableShape indented;
    indented.widths = {100};
    indented.words = {12};
    indented.marginLeft = 3;
    indented.marginRight = 5;
    indented.subWidths = {16, 84};
    QTest::newRow("a parent with margins stretched to a sub-table without") << indented << false;
    indented.breaktype = VELTableType::RecordBreak;
    indented.widths = {60, 60};
    indented.words = {6, 6};
    indented.autoBreaks = true;
    QTest::newRow("record break: pieces with margins stretched to a sub-table without") << indented << false;

    TableShape repeatedStretch = recordPieces;
    repeatedStretch.widths = {20, 60, 70};
    repeatedStretch.words = {3, 8, 8};
    repeatedStretch.repeat = 0;
    QTest::newRow("record break with a repeated column, stretched") << repeatedStretch << false;

    TableShape landscape;
    landscape.orientation = 1;
    landscape.widths = {30, 30, 40};
    landscape.words = {20, 20, 40};
    landscape.subWidths = {50, 50};
    landscape.subWords = 12;
    QTest::newRow("landscape table: its sub-tables landscape too") << landscape << true;

    TableShape switched;
    switched.breaktype = VELTableType::NoBreakAndTile;
    switched.autoBreaks = true;
    switched.widths = {40, 40, 40};
    switched.words = {20, 20, 40};
    switched.subWidths = {100};
    switched.subWords = 12;
    QTest::newRow("switched to landscape: its sub-tables landscape too") << switched << true;

    TableShape wideSub;
    wideSub.widths = {50, 50};
    wideSub.words = {10, 10};
    wideSub.subWidths = {40, 40, 40};
    wideSub.subBreaktype = VELTableType::NoBreakAndTile;
    wideSub.subAutoBreaks = true;
    wideSub.subWords = 12;
    QTest::newRow("portrait table: a wide sub-table stays portrait, its pieces stacked") << wideSub << false;

    addBottomRows();
    addTitleRows();
    addSpanningTitles();
}

void tst_TablePieces::piecesStayOnThePage()
{
    QFETCH(TableShape, shape);
    QFETCH(bool, landscape);
    ShapeReport made(shape);
    QVERIFY(made.exportAs(QStringLiteral("pieces.pdf"), VELExportType::PDF));
    checkCells(made.report);
    if (QTest::currentTestFailed())
        return;
    checkWords(readPdf(made.path), made.expected);
    if (QTest::currentTestFailed())
        return;
    for (const VELPageInterface *page : contentPages(made.report))
        QCOMPARE(page->orientation(), landscape ? 1 : 0);
}

void tst_TablePieces::titleSpansKeepTheirRows_data()
{
    QTest::addColumn<TableShape>("shape");
    QTest::addColumn<bool>("landscape");
    addSpanningTitles();
}

// A title spanning rows of stacked pieces keeps them: its frame starts with
// the titles of its first row in its piece and ends with those of its last.
void tst_TablePieces::titleSpansKeepTheirRows()
{
    QFETCH(TableShape, shape);
    ShapeReport made(shape);
    QVERIFY(made.exportAs(QStringLiteral("titles.pdf"), VELExportType::PDF));
    QHash<QString, const VELRenderTableCell *> placed;
    for (const VELPageInterface *page : contentPages(made.report))
        for (const VELRenderTableCell *cell : findDirectCellChildren(page))
            if (!cell->lines().isEmpty() && !cell->lines().first().isEmpty())
                placed.insert(cell->lines().first().first()->text.trimmed(), cell);
    const auto cellOf = [&placed](const TitleCell &title) {
        return placed.value(QStringLiteral("h%1%2w0").arg(title.row).arg(title.col));
    };
    int rows = shape.titleRows;
    for (const TitleCell &title : shape.titles)
        rows = qMax(rows, shape.titleRows > 0 ? 0 : title.row + title.rowspan);
    const auto lastRow = [rows](const TitleCell &title) { return qMin(title.row + title.rowspan, rows) - 1; };

    const QList<int> pieces = columnPieces(shape);
    int compared = 0;
    for (const TitleCell &span : shape.titles) {
        if (span.rowspan < 2 || span.col == shape.repeat)
            continue;
        const VELRenderTableCell *cell = cellOf(span);
        QVERIFY(cell);
        for (const TitleCell &other : shape.titles) {
            const VELRenderTableCell *beside = cellOf(other);
            if (&other == &span || pieces.at(other.col) != pieces.at(span.col) || !beside)
                continue;
            const QString where = QStringLiteral("%1 beside %2").arg(describe(cell), describe(beside));
            if (other.row == span.row) {
                QVERIFY2(qAbs(cell->y() - beside->y()) < 0.5, qPrintable(where));
                ++compared;
            }
            // A repeated column's title spans on beside the later pieces.
            if (other.col != shape.repeat && lastRow(other) == lastRow(span)) {
                QVERIFY2(qAbs(cell->y() + cell->height() - beside->y() - beside->height()) < 0.5, qPrintable(where));
                ++compared;
            }
        }
    }
    QVERIFY(compared > 0);
}

void tst_TablePieces::bottomRowsInWordFollowTheirPiece_data()
{
    QTest::addColumn<TableShape>("shape");
    QTest::addColumn<bool>("landscape");
    addBottomRows();
}

// The Word tables of the pieces, as python-docx reads them: each piece's
// table ends with its share of the bottom rows, so every word stands as
// often as in the PDF.
void tst_TablePieces::bottomRowsInWordFollowTheirPiece()
{
    if (!OfficeReadback::havePythonDocx())
        QSKIP("python-docx is missing");
    QFETCH(TableShape, shape);
    ShapeReport made(shape);
    QVERIFY(made.exportAs(QStringLiteral("pieces.doc"), VELExportType::WORD));

    const QJsonDocument read = OfficeReadback::readDocx(made.path);
    QCOMPARE(read.object().value(QStringLiteral("tables")).toArray().size(),
             standsSideBySide(shape) ? pieceCount(shape) : 1);
    const QStringList wrong = miscounted(made.expected, wordPlaces(read));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char(' '))));
}

void tst_TablePieces::titleRowsInWordStandWhole_data()
{
    QTest::addColumn<TableShape>("shape");
    QTest::addColumn<bool>("landscape");
    addTitleRows();
}

// Title cells spanning title rows, in pieces stacked or side by side: the
// Word document is whole (schema-valid, python-docx reads it), and every
// title and value stands in it as often as given, each cell's words in order.
void tst_TablePieces::titleRowsInWordStandWhole()
{
    if (!OfficeReadback::havePythonDocx())
        QSKIP("python-docx is missing");
    QFETCH(TableShape, shape);
    ShapeReport made(shape);
    QVERIFY(made.exportAs(QStringLiteral("titles.doc"), VELExportType::WORD));
    VERIFY_PACKAGE(made.path);

    const QJsonDocument read = OfficeReadback::readDocx(made.path);
    QCOMPARE(read.object().value(QStringLiteral("tables")).toArray().size(),
             standsSideBySide(shape) ? pieceCount(shape) : 1);
    const QHash<QString, QList<int>> places = wordPlaces(read);
    const QStringList wrong = miscounted(made.expected, places);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char(' '))));
    for (const QStringList &cell : made.expected.cells)
        for (int k = 1; k < cell.size(); ++k)
            for (int copy = 0; copy < places.value(cell.at(k)).size(); ++copy)
                QVERIFY2(places.value(cell.at(k - 1)).at(copy) < places.value(cell.at(k)).at(copy),
                         qPrintable(QStringLiteral("%1 before %2").arg(cell.at(k), cell.at(k - 1))));
}

void tst_TablePieces::splitLinesStayInTheirFrame_data()
{
    QTest::addColumn<int>("lineSpacing");
    QTest::newRow("no spacing") << 0;
    QTest::newRow("even spacing") << 12;
    // Painted a whole spacing apart, lines counted with two halves of it
    // would gain a pixel each on the frame.
    QTest::newRow("odd spacing") << 13;
    QTest::newRow("wide odd spacing") << 39;
}

// One cell of three pages of lines: each page's part holds the lines that
// fit its frame, as they are painted.
void tst_TablePieces::splitLinesStayInTheirFrame()
{
    QFETCH(int, lineSpacing);
    Expected expected;
    VELReport report;
    report.setPageMargins(QMargins(10, 5, 10, 5));
    auto *table = new VELTableFix(new VELBandContent(&report));
    table->setRownum(1);
    table->setColnum(1);
    table->setTablewidth(100);
    QStringList words = expected.add(QStringLiteral("w"), 2000);
    for (QString &word : words)
        word += QLatin1Char(' ');
    VELCell *cell = addTextCell(BindingFixtures::addColumn<VELColumnHeader>(table, 100), 0, 0, words);
    qobject_cast<VELParagraph *>(cell->firstChildItem())->setLinespace(lineSpacing);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("split.pdf"));
    QVERIFY(report.exportReport(path, VELExportType::PDF));
    QVERIFY(contentPages(report).size() >= 3);
    checkCells(report);
    if (QTest::currentTestFailed())
        return;
    checkWords(readPdf(path), expected);
}

void tst_TablePieces::movedRowTakesTheLinesBelowTheSplit_data()
{
    QTest::addColumn<int>("spanWords");
    QTest::addColumn<int>("lineSpacing");
    QTest::addColumn<int>("room");
    QTest::newRow("one line stays above the split") << 70 << 0 << 700;
    QTest::newRow("with line spacing") << 60 << 12 << 700;
    QTest::newRow("every line but the last stays") << 24 << 0 << 120;
}

// A two-row fixed table low on the page: its second row does not fit, but
// its one line would, so the row is split with nothing to continue and moves
// to the next page whole. The cell spanning both rows from above ends at the
// first row and hands the lines below it on with the second.
void tst_TablePieces::movedRowTakesTheLinesBelowTheSplit()
{
    QFETCH(int, spanWords);
    QFETCH(int, lineSpacing);
    QFETCH(int, room);
    Expected expected;
    VELReport report;
    report.setPageMargins(QMargins(10, 5, 10, 5));
    auto *band = new VELBandContent(&report);

    // The room left below the first row of the second table, from the page's
    // band of 3508 - 2 x 175 pixels and the 40 pixel font's lines.
    const int lineHeight = QFontMetrics(pixelFont(40)).height() + QFontMetrics(pixelFont(40)).leading();
    auto *filler = new VELTableFix(band);
    filler->setRownum(1);
    filler->setColnum(1);
    filler->setTablewidth(100);
    VELCell *push = addTextCell(BindingFixtures::addColumn<VELColumnHeader>(filler, 100), 0, 0, {QStringLiteral("start")});
    qobject_cast<VELParagraph *>(push->firstChildItem())->setDistanceafter(3332 - 175 - 2 * lineHeight - room);

    auto *table = new VELTableFix(band);
    table->setRownum(2);
    table->setColnum(2);
    table->setTablewidth(100);
    VELColumnHeader *left = BindingFixtures::addColumn<VELColumnHeader>(table, 50);
    VELColumnHeader *right = BindingFixtures::addColumn<VELColumnHeader>(table, 50);
    QStringList words = expected.add(QStringLiteral("s"), spanWords);
    for (QString &word : words)
        word += QLatin1Char(' ');
    VELCell *span = addTextCell(left, 0, 0, words);
    span->setRowspan(2);
    qobject_cast<VELParagraph *>(span->firstChildItem())->setLinespace(lineSpacing);
    addTextCell(right, 0, 1, expected.add(QStringLiteral("r"), 1));
    VELCell *moved = addTextCell(right, 1, 1, expected.add(QStringLiteral("m"), 1));
    // Room below its one line: the row needs more than is left on the page.
    qobject_cast<VELParagraph *>(moved->firstChildItem())->setDistanceafter(1200);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("moved.pdf"));
    QVERIFY(report.exportReport(path, VELExportType::PDF));
    checkCells(report);
    if (QTest::currentTestFailed())
        return;
    checkWords(readPdf(path), expected);
    // The moved row opens the second page, beside the rest of the spanning cell.
    const QList<VELPageInterface *> pages = contentPages(report);
    QCOMPARE(pages.size(), 2);
    QStringList second;
    for (const VELRenderTableCell *cell : findDirectCellChildren(pages.at(1)))
        second << describe(cell);
    QCOMPARE(second.size(), 2);
}

QTEST_MAIN(tst_TablePieces)
#include "tst_tablepieces.moc"
