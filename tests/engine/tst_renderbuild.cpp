#include "model/textfragment.h"
#include "model/velbandcontent.h"
#include "model/velcell.h"
#include "model/velcolumnbottom.h"
#include "model/velcolumncontent.h"
#include "model/velcolumnheader.h"
#include "model/velimage.h"
#include "model/velparagraph.h"
#include "model/velrendergrid.h"
#include "model/velrendertable.h"
#include "model/velrendertablecell.h"
#include "model/velreport.h"
#include "model/veltabledynamic.h"
#include "model/veltext.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QtTest>

#include <memory>

using namespace VEL_Report;

namespace {

// One percent of column width equals 10 units here, so a column of width 30 has to come out 300
// wide.
const double tableWidth = 1000.0;
// Cell positions are doubles while this is an int. QCOMPARE needs both sides to have the same
// type, which is why the tests write double(tableLeft) or add a double to it.
const int tableLeft = 100;

// Tables as the binding leaves them: header columns with their title cells,
// content columns with one cell per record (rowindex = record), bottom
// columns, and the record count. Geometry as the export pipeline sets it.
struct Fixture
{
    // Holds the table only when no parent was given. With a parent it stays null, because the Qt
    // parent deletes the table and a second owner would delete it twice.
    std::unique_ptr<VELTableDynamic> owned;
    // Has to stay declared after owned: members are initialised in declaration order, and this
    // pointer is read from owned.get().
    VELTableDynamic *table;

    // Without a parent the fixture is self-contained; with one, the table hangs in a report tree,
    // as the landscape test needs for layoutTableGeometry.
    explicit Fixture(QObject *parent = nullptr)
        : owned(parent ? nullptr : new VELTableDynamic), table(parent ? new VELTableDynamic(parent) : owned.get())
    {
        // Sets the geometry directly, so most tests need no report or page. Changing these values
        // shifts the expected x and width numbers throughout the tests.
        table->setRealWidth(tableWidth);
        table->setAvailableHeight(3000.0);
        table->setMarginleft(tableLeft);
    }

    // Builds the chain cell, paragraph, text below the column, each object being the Qt child of
    // the one before, so deleting the table frees them all. The cell is returned so that a caller
    // can still set a row span or the dynamic flag.
    static VELCell *addCell(VELColumn *column, int row, int col, const QString &text, int colspan = 1)
    {
        auto *cell = new VELCell(row, col, column);
        cell->setColspan(colspan);
        auto *item = new VELText(new VELParagraph(cell));
        item->setText(text);
        QFont font;
        // A pixel size keeps the text metrics independent of the screen resolution, which a point
        // size would not.
        font.setPixelSize(30);
        item->setFont(font);
        return cell;
    }

    // Columns have to be created from left to right, since the tests address columnHeaders().at(i)
    // as column i.
    VELColumnHeader *header(int width, bool repeat = false)
    {
        auto *column = new VELColumnHeader(table);
        column->setWidth(width);
        column->setColrepeatbreak(repeat);
        return column;
    }

    // Content columns carry their own width, which decides the layout only when the table has no
    // header columns.
    VELColumnContent *content(int width)
    {
        auto *column = new VELColumnContent(table);
        column->setWidth(width);
        return column;
    }

    // One title row "A", "B", ... over the widths, and `records` rows whose
    // cells read "a1", "b1", ...
    void grid(const QList<int> &widths, int records, int repeated = -1)
    {
        table->setRownum(1);
        table->setColnum(widths.size());
        for (int i = 0; i < widths.size(); ++i) {
            // Gives single letters for up to 26 columns; beyond 'z' the characters are no longer
            // letters and the expected strings become hard to read.
            const QChar letter(QLatin1Char(char('a' + i)));
            addCell(header(widths.at(i), i == repeated), 0, i, letter.toUpper());
            VELColumnContent *column = content(widths.at(i));
            for (int r = 0; r < records; ++r)
                addCell(column, r, i, letter + QString::number(r + 1));
        }
        // The count is stored separately from the cells, so it has to match the number of cells
        // put into each content column.
        table->setRecordCount(records);
    }
};

// Joins the pieces of all lines without a separator, so a text that wraps still compares equal to
// the text that was set, as long as the pieces keep its characters.
QString textOf(const VELRenderTableCell *cell)
{
    QString text;
    for (const auto &line : cell->lines())
        for (const TextFragment *piece : line)
            text += piece->text;
    return text;
}

// Each grid row as its slots' texts joined by "|"; "-" marks an empty or
// covered slot, "?" a slot without a cell.
QStringList rowsOf(const VELRenderGrid *grid)
{
    // A null grid yields an empty list. Tests can therefore pass value(0) of an empty map and
    // compare the result with an empty QStringList.
    QStringList rows;
    if (!grid)
        return rows;
    for (int r = 0; r < grid->rows; ++r) {
        QStringList texts;
        for (int c = 0; c < grid->cols; ++c) {
            const VELRenderTableCell *cell = grid->cell(r, c);
            // The state decides before the text does. A filler cell has state 0 and no text, so it
            // shows as an empty string, as in "c1|", while a slot with state -1 shows as "-".
            texts << (!cell ? QStringLiteral("?") : cell->state() == -1 ? QStringLiteral("-") : textOf(cell));
        }
        rows << texts.join(QLatin1Char('|'));
    }
    return rows;
}

// QMap iterates in ascending key order, so the position in the result is the order of the pieces;
// the keys themselves are dropped.
QList<QStringList> gridsOf(const QMap<int, VELRenderGrid *> &grids)
{
    QList<QStringList> all;
    for (const VELRenderGrid *grid : grids)
        all << rowsOf(grid);
    return all;
}

QList<const VELRenderTableCell *> mastersOf(const VELRenderTable *table)
{
    QList<const VELRenderTableCell *> masters;
    QList<const VELRenderGrid *> grids;
    for (const VELRenderGrid *grid : table->headGrids())
        grids << grid;
    for (const VELRenderGrid *grid : table->bodyGrids())
        grids << grid;
    for (const VELRenderGrid *grid : table->tailGrids())
        grids << grid;
    for (const VELRenderGrid *grid : grids)
        for (int r = 0; r < grid->rows; ++r)
            for (int c = 0; c < grid->cols; ++c)
                if (const VELRenderTableCell *cell = grid->cell(r, c))
                    if (cell->state() == 0)
                        masters << cell;
    return masters;
}

using Render = std::unique_ptr<VELRenderTable>;

} // namespace

class tst_RenderBuild : public QObject
{
    Q_OBJECT

private slots:
    void columnWidths_data();
    void columnWidths();
    void landscapeSwitch_data();
    void landscapeSwitch();
    void stackedPieces();
    void repeatedColumn_data();
    void repeatedColumn();
    void markedBreaksOfAPlainTable();
    void spansCutAtBreaks_data();
    void spansCutAtBreaks();
    void titleAndRecordGrids_data();
    void titleAndRecordGrids();
    void bottomRows();
    void bottomRowsCutIntoPieces_data();
    void bottomRowsCutIntoPieces();
    void borderTypeReachesEveryPiece();

    // Decided faults.
    void firstColumnNeverBreaks_data();
    void firstColumnNeverBreaks();
    void spanCutOnlyIntoReachedPieces_data();
    void spanCutOnlyIntoReachedPieces();
    void stackedGridFitsTheWidestPiece();
    void fillersEndAtTheTableEdge();
    void subTablesFollowTheRecordBand_data();
    void subTablesFollowTheRecordBand();
    void landscapeTableOnTheLandscapePage();
    void transposedRecordsShowWithoutShownorecord_data();
    void transposedRecordsShowWithoutShownorecord();
};

void tst_RenderBuild::columnWidths_data()
{
    QTest::addColumn<bool>("withHeaders");
    QTest::addColumn<QList<double>>("widths");
    QTest::addColumn<QList<double>>("bodyX");
    // The first column starts at the table's left edge of 100 and the second follows its width:
    // 100 + 300 = 400. The second row gives 100 + 200 = 300 in the same way.
    QTest::newRow("header widths") << true << QList<double>{300.0, 700.0} << QList<double>{100.0, 400.0};
    QTest::newRow("content widths without headers") << false << QList<double>{200.0, 800.0}
                                                    << QList<double>{100.0, 300.0};
}

void tst_RenderBuild::columnWidths()
{
    QFETCH(bool, withHeaders);
    QFETCH(QList<double>, widths);
    QFETCH(QList<double>, bodyX);

    Fixture f;
    f.table->setRownum(1);
    f.table->setColnum(2);
    if (withHeaders) {
        Fixture::addCell(f.header(30), 0, 0, QStringLiteral("A"));
        Fixture::addCell(f.header(70), 0, 1, QStringLiteral("B"));
    }
    // Content widths that differ from the header widths: headers decide.
    Fixture::addCell(f.content(20), 0, 0, QStringLiteral("a1"));
    Fixture::addCell(f.content(80), 0, 1, QStringLiteral("b1"));
    f.table->setRecordCount(1);

    const Render render(f.table->createRenderTable());
    QCOMPARE(f.table->columnWidths(), widths);
    const VELRenderGrid *body = render->bodyGrids().value(0);
    QVERIFY(body);
    QCOMPARE(rowsOf(body), QStringList{QStringLiteral("a1|b1")});
    for (int c = 0; c < 2; ++c) {
        QCOMPARE(body->cell(0, c)->x(), bodyX.at(c));
        QCOMPARE(body->cell(0, c)->width(), widths.at(c));
    }
    // The test does not call setDynamic, so the value 1 has to hold for a table left at its
    // defaults.
    QCOMPARE(render->isDynamic(), 1);
}

void tst_RenderBuild::landscapeSwitch_data()
{
    QTest::addColumn<bool>("dynamic");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("breaktype");
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<int>("expectedOrientation");
    QTest::addColumn<int>("expectedBreaktype");
    QTest::addColumn<QList<int>>("breaks");
    QTest::addColumn<QList<QStringList>>("heads");
    QTest::addColumn<QList<QStringList>>("bodies");

    // The sum runs 30, 70, 110, so the third column passes 100 and the break falls at index 2,
    // giving the pieces {A, B} and {C}.
    const QList<int> wide{30, 40, 40};
    const QList<QStringList> twoPieceHeads{{QStringLiteral("A|B")}, {QStringLiteral("C")}};
    const QList<QStringList> twoPieceBodies{{QStringLiteral("a1|b1"), QStringLiteral("a2|b2")},
                                            {QStringLiteral("c1"), QStringLiteral("c2")}};
    // Break type 1 on a portrait cross-tab changes two values at once: orientation goes from 0 to
    // 1 and break type from 1 to 3, which yields one grid per piece.
    QTest::newRow("cross-tab tiling past 100 turns landscape with record break")
        << true << 0 << 1 << wide << 1 << 3 << QList<int>{2} << twoPieceHeads << twoPieceBodies;
    // 30 + 40 + 30 is exactly 100. Only a sum above 100 breaks, so the limit itself still fits on
    // one piece.
    QTest::newRow("exactly 100 stays portrait")
        << true << 0 << 1 << QList<int>{30, 40, 30} << 0 << 1 << QList<int>{}
        << QList<QStringList>{{QStringLiteral("A|B|C")}}
        << QList<QStringList>{{QStringLiteral("a1|b1|c1"), QStringLiteral("a2|b2|c2")}};
    // The sum is 110 here too, but without the dynamic flag the running width is not used for
    // breaks, and the columns stay together.
    QTest::newRow("a plain table does not turn")
        << false << 0 << 1 << wide << 0 << 1 << QList<int>{}
        << QList<QStringList>{{QStringLiteral("A|B|C")}}
        << QList<QStringList>{{QStringLiteral("a1|b1|c1"), QStringLiteral("a2|b2|c2")}};
    // With orientation already 1 there is nothing to turn, so break type 1 remains. The pieces
    // then share one grid, with the rows of both pieces alternating for each record.
    QTest::newRow("a landscape table keeps its break type")
        << true << 1 << 1 << wide << 1 << 1 << QList<int>{2}
        << QList<QStringList>{{QStringLiteral("A|B"), QStringLiteral("C|")}}
        << QList<QStringList>{{QStringLiteral("a1|b1"), QStringLiteral("c1|"), QStringLiteral("a2|b2"),
                               QStringLiteral("c2|")}};
    QTest::newRow("record break without tiling stays portrait")
        << true << 0 << 3 << wide << 0 << 3 << QList<int>{2} << twoPieceHeads << twoPieceBodies;
}

void tst_RenderBuild::landscapeSwitch()
{
    QFETCH(bool, dynamic);
    QFETCH(int, orientation);
    QFETCH(int, breaktype);
    QFETCH(QList<int>, widths);

    Fixture f;
    f.grid(widths, 2);
    f.table->setDynamic(dynamic);
    f.table->setOrientation(orientation);
    f.table->setBreaktype(breaktype);

    const Render render(f.table->createRenderTable());
    // Checked on the table and on the render table, because createRenderTable can change the value
    // and the result has to carry the changed one.
    QTEST(f.table->orientation(), "expectedOrientation");
    QTEST(render->orientation(), "expectedOrientation");
    QTEST(f.table->breaktype(), "expectedBreaktype");
    QTEST(render->breakType(), "expectedBreaktype");
    QTEST(f.table->breakColumns, "breaks");
    QTEST(gridsOf(render->headGrids()), "heads");
    QTEST(gridsOf(render->bodyGrids()), "bodies");
}

void tst_RenderBuild::stackedPieces()
{
    Fixture f;
    f.grid({30, 40, 40}, 2);
    f.table->setDynamic(true);
    // Break type 0 stacks the pieces in one grid: each record takes two rows, first A and B, then
    // C with a filler.
    f.table->setBreaktype(0);

    const Render render(f.table->createRenderTable());
    QCOMPARE(f.table->orientation(), 0);
    QCOMPARE(render->headGrids().size(), 1);
    QCOMPARE(render->bodyGrids().size(), 1);
    const VELRenderGrid *body = render->bodyGrids().value(0);
    QCOMPARE(rowsOf(body), (QStringList{QStringLiteral("a1|b1"), QStringLiteral("c1|"), QStringLiteral("a2|b2"),
                                        QStringLiteral("c2|")}));
    // With two pieces per record, the odd rows 1 and 3 hold the second piece.
    for (int r : {1, 3}) {
        // The second piece starts again at the left edge; its filler stands
        // right of it with the frame and width of the cell above.
        const VELRenderTableCell *third = body->cell(r, 0);
        const VELRenderTableCell *filler = body->cell(r, 1);
        QCOMPARE(third->x(), double(tableLeft));
        QCOMPARE(third->width(), 400.0);
        QCOMPARE(filler->state(), 0);
        // Column C is 400 wide, so the filler starts at 100 + 400 = 500, although the cell above
        // it starts at 400. Its width is still that of the cell above.
        QCOMPARE(filler->x(), tableLeft + 400.0);
        QCOMPARE(filler->width(), body->cell(r - 1, 1)->width());
        QCOMPARE(filler->frame(), body->cell(r - 1, 1)->frame());
    }
    // Two records times two pieces make four rows, and each needs its own height entry.
    QCOMPARE(body->rowHeights.size(), 4);
}

void tst_RenderBuild::repeatedColumn_data()
{
    QTest::addColumn<int>("breaktype");
    QTest::addColumn<QList<QStringList>>("heads");
    QTest::addColumn<QList<QStringList>>("bodies");
    QTest::newRow("record break: one grid per piece")
        << 3 << QList<QStringList>{{QStringLiteral("A|B")}, {QStringLiteral("A|C")}, {QStringLiteral("A|D")}}
        << QList<QStringList>{{QStringLiteral("a1|b1")}, {QStringLiteral("a1|c1")}, {QStringLiteral("a1|d1")}};
    QTest::newRow("stacked: the repeated column spans the band")
        << 0 << QList<QStringList>{{QStringLiteral("A|B"), QStringLiteral("-|C"), QStringLiteral("-|D")}}
        << QList<QStringList>{{QStringLiteral("a1|b1"), QStringLiteral("-|c1"), QStringLiteral("-|d1")}};
}

void tst_RenderBuild::repeatedColumn()
{
    QFETCH(int, breaktype);
    Fixture f;
    f.grid({20, 50, 50, 50}, 1, 0);
    f.table->setDynamic(true);
    f.table->setBreaktype(breaktype);

    const Render render(f.table->createRenderTable());
    // The sum runs 20, 70, 120, so the first break is at 2. The next piece starts with the
    // repeated 20: 20 + 50 + 50 = 120 breaks again at 3. If the repeated width were not counted,
    // 50 + 50 = 100 would still fit.
    QCOMPARE(f.table->breakColumns, (QList<int>{2, 3}));
    // Each entry pairs the column index with its width in percent, not in layout units.
    QCOMPARE(f.table->repeatColumns, (QList<QPair<int, double>>{qMakePair(0, 20.0)}));
    QTEST(gridsOf(render->headGrids()), "heads");
    QTEST(gridsOf(render->bodyGrids()), "bodies");

    const QList<VELRenderGrid *> bodies = render->bodyGrids().values();
    if (breaktype == 3) {
        // Starts at 1 because piece 0 holds the original column; only the later pieces carry a
        // copy.
        for (int j = 1; j < 3; ++j) {
            // The copy stands at the left edge, the piece's own column after it.
            QCOMPARE(bodies.at(j)->cell(0, 0)->x(), double(tableLeft));
            QCOMPARE(bodies.at(j)->cell(0, 1)->x(), tableLeft + 200.0);
            QCOMPARE(bodies.at(j)->cell(0, 1)->width(), 500.0);
        }
    } else {
        const VELRenderGrid *body = bodies.first();
        // One record over three pieces gives three rows, and the repeated cell spans them instead
        // of being drawn three times.
        QCOMPARE(body->cell(0, 0)->rowSpan(), 3);
        QCOMPARE(body->cell(1, 1)->x(), tableLeft + 200.0);
        QCOMPARE(body->cell(2, 1)->x(), tableLeft + 200.0);
        // The covered slot has to stay without lines, or the repeated text would appear again
        // below the spanning cell.
        QVERIFY(body->cell(1, 0)->lines().isEmpty());
    }
}

void tst_RenderBuild::markedBreaksOfAPlainTable()
{
    Fixture f;
    f.grid({10, 10, 10, 10, 10}, 1);
    f.table->setBreaktype(3);
    // The widths add up to only 50, so the mark alone causes the break. The marked column becomes
    // the first of the new piece: index 3 is D.
    f.table->columnHeaders().at(3)->setBreakrow(true);

    const Render render(f.table->createRenderTable());
    QCOMPARE(f.table->breakColumns, QList<int>{3});
    QCOMPARE(gridsOf(render->bodyGrids()),
             (QList<QStringList>{{QStringLiteral("a1|b1|c1")}, {QStringLiteral("d1|e1")}}));
}

void tst_RenderBuild::spansCutAtBreaks_data()
{
    QTest::addColumn<bool>("repeat");
    QTest::addColumn<QList<QStringList>>("heads");
    QTest::addColumn<QList<int>>("titleSpans");
    QTest::addColumn<QList<double>>("titleWidths");
    QTest::addColumn<QList<double>>("titleX");
    // The columns 40 + 30 + 30 fill 100 and C starts the second piece. The title over B, A, C is
    // cut into 2 columns of 600 and 1 column of 300; the second part starts at the left edge, 100.
    QTest::newRow("no repeated column")
        << false << QList<QStringList>{{QStringLiteral("Name|Sales|-"), QStringLiteral("-|B|A")},
                                        {QStringLiteral("Sales"), QStringLiteral("C")}}
        << QList<int>{2, 1} << QList<double>{600.0, 300.0} << QList<double>{500.0, 100.0};
    // With the name column repeated, the second part of the title starts after the copy, at 100 +
    // 400 = 500.
    QTest::newRow("repeated name column")
        << true << QList<QStringList>{{QStringLiteral("Name|Sales|-"), QStringLiteral("-|B|A")},
                                       {QStringLiteral("Name|Sales"), QStringLiteral("-|C")}}
        << QList<int>{2, 1} << QList<double>{600.0, 300.0} << QList<double>{500.0, 500.0};
}

// A cross-tab as the binding leaves it: "Name" over two title rows, the key
// columns B, A, C under the title "Sales" that spans them.
void tst_RenderBuild::spansCutAtBreaks()
{
    QFETCH(bool, repeat);
    Fixture f;
    f.table->setRownum(2);
    f.table->setColnum(4);
    f.table->setDynamic(true);
    f.table->setBreaktype(3);
    VELColumnHeader *name = f.header(40, repeat);
    Fixture::addCell(name, 0, 0, QStringLiteral("Name"))->setRowspan(2);
    VELColumnHeader *key = f.header(30);
    key->setDynamic(true);
    Fixture::addCell(key, 0, 1, QStringLiteral("Sales"), 3);
    Fixture::addCell(key, 1, 1, QStringLiteral("B"))->setDynamic(true);
    // A and C get no cell in title row 0, because that slot lies under the span of "Sales".
    Fixture::addCell(f.header(30), 1, 2, QStringLiteral("A"));
    Fixture::addCell(f.header(30), 1, 3, QStringLiteral("C"));

    const Render render(f.table->createRenderTable());
    QCOMPARE(f.table->breakColumns, QList<int>{3});
    // Maps column 1 and title row 0 to the full span of 3. The table keeps the uncut span; only
    // the render cells hold the cut ones.
    QCOMPARE(f.table->columnSpans, (QMap<int, QMap<int, int>>{{1, {{0, 3}}}}));
    QTEST(gridsOf(render->headGrids()), "heads");
    QFETCH(QList<int>, titleSpans);
    QFETCH(QList<double>, titleWidths);
    QFETCH(QList<double>, titleX);
    // Slot of the title in the second piece: a repeated name column takes slot 0 and moves the
    // title to slot 1.
    const int own = repeat ? 1 : 0;
    const VELRenderTableCell *first = render->headGrids().value(0)->cell(0, 1);
    const VELRenderTableCell *second = render->headGrids().value(1)->cell(0, own);
    QCOMPARE((QList<int>{first->colSpan(), second->colSpan()}), titleSpans);
    QCOMPARE((QList<double>{first->width(), second->width()}), titleWidths);
    QCOMPARE((QList<double>{first->x(), second->x()}), titleX);
}

void tst_RenderBuild::titleAndRecordGrids_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<bool>("shownorecord");
    QTest::addColumn<bool>("colshow");
    QTest::addColumn<int>("heads");
    QTest::addColumn<int>("bodies");
    QTest::addColumn<bool>("tail");
    // The bottom grid depends on records alone: it is absent in each row with 0 records, even
    // where shownorecord keeps the titles.
    QTest::newRow("records") << 2 << false << true << 1 << 1 << true;
    QTest::newRow("titles hidden") << 2 << true << false << 0 << 1 << true;
    QTest::newRow("no records, no titles without shownorecord") << 0 << false << true << 0 << 0 << false;
    QTest::newRow("no records, titles with shownorecord") << 0 << true << true << 1 << 0 << false;
    QTest::newRow("no records, shownorecord, titles hidden") << 0 << true << false << 0 << 0 << false;
}

void tst_RenderBuild::titleAndRecordGrids()
{
    QFETCH(int, records);
    QFETCH(bool, shownorecord);
    QFETCH(bool, colshow);
    Fixture f;
    f.grid({50, 50}, records);
    // The table becomes the parent and owns the column, so no pointer is kept here.
    Fixture::addCell(new VELColumnBottom(f.table), 0, 0, QStringLiteral("sum"));
    f.table->setShownorecord(shownorecord);
    f.table->setColshow(colshow);

    const Render render(f.table->createRenderTable());
    QTEST(render->headGrids().size(), "heads");
    QTEST(render->bodyGrids().size(), "bodies");
    QTEST(render->tailGrid() != nullptr, "tail");
}

void tst_RenderBuild::bottomRows()
{
    Fixture f;
    f.grid({30, 70}, 1);
    auto *left = new VELColumnBottom(f.table);
    auto *right = new VELColumnBottom(f.table);
    Fixture::addCell(left, 0, 0, QStringLiteral("total"));
    // Row 1 is left out on purpose: the row count has to follow from the highest row index, 2 + 1
    // = 3, and the gap has to show as "-|-". The span of 2 makes the note 300 + 700 = 1000 wide.
    Fixture::addCell(left, 2, 0, QStringLiteral("note"), 2);
    Fixture::addCell(right, 0, 1, QStringLiteral("42"));

    const Render render(f.table->createRenderTable());
    QCOMPARE(f.table->bottomRowCount(), 3);
    const VELRenderGrid *tail = render->tailGrid();
    QVERIFY(tail);
    QCOMPARE(rowsOf(tail), (QStringList{QStringLiteral("total|42"), QStringLiteral("-|-"),
                                        QStringLiteral("note|-")}));
    QCOMPARE(tail->cell(0, 1)->x(), tableLeft + 300.0);
    QCOMPARE(tail->cell(2, 0)->width(), 1000.0);
    QCOMPARE(tail->cell(2, 0)->colSpan(), 2);
}

namespace {
const QString wide = QStringLiteral("A total spanning the last three columns");
}

void tst_RenderBuild::bottomRowsCutIntoPieces_data()
{
    QTest::addColumn<int>("breaktype");
    QTest::addColumn<QList<QStringList>>("tails");
    QTest::newRow("record break: a part under every piece")
        << 3
        << QList<QStringList>{{QStringLiteral("S|T"), QStringLiteral("-|") + wide},
                              {QStringLiteral("S|-"), QStringLiteral("-|") + wide},
                              {QStringLiteral("S|-"), QStringLiteral("-|") + wide}};
    QTest::newRow("stacked: the parts stacked as the records")
        << 0
        << QList<QStringList>{{QStringLiteral("S|T"), QStringLiteral("-|-"), QStringLiteral("-|-"),
                               QStringLiteral("-|") + wide, QStringLiteral("-|") + wide, QStringLiteral("-|") + wide}};
}

// Pieces {0, 1}, {repeat, 2}, {repeat, 3}: the bottom rows are cut like the
// records, and the cell spanning columns 1 to 3 stands in every piece with
// its share, laid out for the share's width.
void tst_RenderBuild::bottomRowsCutIntoPieces()
{
    QFETCH(int, breaktype);
    Fixture f;
    f.grid({20, 50, 50, 50}, 1, 0);
    f.table->setDynamic(true);
    f.table->setBreaktype(breaktype);
    QList<VELColumnBottom *> bottoms;
    for (int i = 0; i < 4; ++i)
        bottoms << new VELColumnBottom(f.table);
    Fixture::addCell(bottoms.at(0), 0, 0, QStringLiteral("S"));
    Fixture::addCell(bottoms.at(1), 0, 1, QStringLiteral("T"));
    VELCell *total = Fixture::addCell(bottoms.at(1), 1, 1, wide, 3);
    total->findChild<VELText *>()->setWrapflag(0);

    const Render render(f.table->createRenderTable());
    QTEST(gridsOf(render->tailGrids()), "tails");
    for (const VELRenderGrid *tail : render->tailGrids()) {
        for (int r = 0; r < tail->rows; ++r) {
            const VELRenderTableCell *repeated = tail->cell(r, 0);
            const VELRenderTableCell *own = tail->cell(r, 1);
            if (repeated->state() == 0)
                QCOMPARE(repeated->x(), double(tableLeft));
            if (own->state() != 0)
                continue;
            // Every share starts right of the repeated column and spans one
            // column; the total's text wraps within that column.
            QCOMPARE(own->x(), tableLeft + 200.0);
            QCOMPARE(own->width(), 500.0);
            QCOMPARE(own->colSpan(), 1);
            if (textOf(own) == wide)
                QCOMPARE(own->lines().size(), 2);
        }
    }
}

void tst_RenderBuild::borderTypeReachesEveryPiece()
{
    Fixture f;
    f.grid({30, 40, 40}, 1);
    f.table->setDynamic(true);
    f.table->setBreaktype(3);
    f.table->setTablebordertype(5);
    // Clears the frames of the cells first, so that any frame bit found later comes from the table
    // border type.
    for (VELCell *cell : f.table->findChildren<VELCell *>())
        cell->setCellframe(0);

    const Render render(f.table->createRenderTable());
    const VELRenderGrid *second = render->bodyGrids().value(1);
    QVERIFY(second);
    // One row, one column: every outer edge.
    QCOMPARE(second->cell(0, 0)->frame(), 15);
    // A has B to its right in this piece, so bit 2 is missing from the full set of 15.
    QCOMPARE(render->headGrids().value(0)->cell(0, 0)->frame(), 1 | 4 | 8);
}

void tst_RenderBuild::firstColumnNeverBreaks_data()
{
    QTest::addColumn<bool>("dynamic");
    QTest::addColumn<QList<int>>("breaks");
    QTest::addColumn<QList<QStringList>>("bodies");
    // The first column alone reaches 120 but gets no break at 0. The second brings the sum to 150
    // and breaks at 1; then 30 + 30 = 60 fits in one piece.
    QTest::newRow("running width")
        << true << QList<int>{1}
        << QList<QStringList>{{QStringLiteral("a1")}, {QStringLiteral("b1|c1")}};
    // Columns 0 and 1 are both marked, yet only 1 becomes a break, since a break at 0 would leave
    // an empty piece before it.
    QTest::newRow("marked first column")
        << false << QList<int>{1}
        << QList<QStringList>{{QStringLiteral("a1")}, {QStringLiteral("b1|c1")}};
}

// A first column wider than the page stays in the first piece; no piece is empty.
void tst_RenderBuild::firstColumnNeverBreaks()
{
    QFETCH(bool, dynamic);
    Fixture f;
    f.grid({120, 30, 30}, 1);
    f.table->setDynamic(dynamic);
    f.table->setBreaktype(3);
    if (!dynamic) {
        f.table->columnHeaders().at(0)->setBreakrow(true);
        f.table->columnHeaders().at(1)->setBreakrow(true);
    }

    const Render render(f.table->createRenderTable());
    QTEST(f.table->breakColumns, "breaks");
    // For the dynamic table the first column must not carry a break mark after the call. For the
    // plain table the mark set above may remain.
    QVERIFY(!f.table->columnHeaders().at(0)->breakrow() || !dynamic);
    QTEST(gridsOf(render->bodyGrids()), "bodies");
    for (const VELRenderGrid *grid : render->headGrids())
        QVERIFY(grid->cols > 0);
}

void tst_RenderBuild::spanCutOnlyIntoReachedPieces_data()
{
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<int>("spanColumn");
    QTest::addColumn<int>("span");
    QTest::addColumn<QList<int>>("breaks");
    QTest::addColumn<QList<QStringList>>("heads");
    QTest::addColumn<QList<int>>("spans");
    // Pieces {0, 1}, {2}, {3}; the title spans columns 1 and 2 only.
    QTest::newRow("span ends before the last piece")
        << QList<int>{60, 30, 60, 60} << 1 << 2 << QList<int>{2, 3}
        << QList<QStringList>{{QStringLiteral("A|T")}, {QStringLiteral("T")}, {QStringLiteral("D")}}
        << QList<int>{1, 1};
    // Pieces {0}, {1, 2}, {3}; the title starts in the second piece.
    QTest::newRow("span starts after the first break")
        << QList<int>{60, 50, 30, 30} << 1 << 3 << QList<int>{1, 3}
        << QList<QStringList>{{QStringLiteral("A")}, {QStringLiteral("T|-")}, {QStringLiteral("T")}}
        << QList<int>{2, 1};
}

void tst_RenderBuild::spanCutOnlyIntoReachedPieces()
{
    QFETCH(QList<int>, widths);
    QFETCH(int, spanColumn);
    QFETCH(int, span);
    QFETCH(QList<QStringList>, heads);
    QFETCH(QList<int>, spans);

    Fixture f;
    f.table->setRownum(1);
    f.table->setColnum(widths.size());
    f.table->setDynamic(true);
    f.table->setBreaktype(3);
    for (int i = 0; i < widths.size(); ++i) {
        VELColumnHeader *column = f.header(widths.at(i));
        if (i == spanColumn) {
            column->setDynamic(true);
            Fixture::addCell(column, 0, i, QStringLiteral("T"), span);
        } else if (i < spanColumn || i >= spanColumn + span) {
            // Columns inside the span, other than the one that starts it, get a header column but
            // no cell, since the title covers them.
            Fixture::addCell(column, 0, i, QString(QLatin1Char(char('A' + i))));
        }
    }

    const Render render(f.table->createRenderTable());
    QTEST(f.table->breakColumns, "breaks");
    QCOMPARE(gridsOf(render->headGrids()), heads);
    QList<int> cut;
    for (const VELRenderGrid *grid : render->headGrids()) {
        for (int c = 0; c < grid->cols; ++c) {
            const VELRenderTableCell *cell = grid->cell(0, c);
            // A cut span may neither vanish nor run past its piece: in the piece {1, 2} the title
            // at slot 0 with span 2 ends exactly at the grid's 2 columns.
            QVERIFY(cell->colSpan() >= 1);
            QVERIFY(c + cell->colSpan() <= grid->cols);
            if (textOf(cell) == QLatin1String("T"))
                cut << cell->colSpan();
        }
    }
    QCOMPARE(cut, spans);
}

// A later piece wider than the first keeps all its cells in the stacked grid.
void tst_RenderBuild::stackedGridFitsTheWidestPiece()
{
    Fixture f;
    f.grid({95, 50, 50}, 2);
    f.table->setDynamic(true);
    f.table->setBreaktype(2);

    const Render render(f.table->createRenderTable());
    // 95 + 50 = 145 breaks at 1, while 50 + 50 = 100 still fits, so the second piece has two
    // columns and the first only one.
    QCOMPARE(f.table->breakColumns, QList<int>{1});
    QCOMPARE(gridsOf(render->headGrids()), (QList<QStringList>{{QStringLiteral("A|-"), QStringLiteral("B|C")}}));
    const VELRenderGrid *body = render->bodyGrids().value(0);
    // The grid takes the two columns of the wider piece. The slot right of A is marked "-" here,
    // unlike the empty filler cell that stands after a shorter later piece.
    QCOMPARE(rowsOf(body), (QStringList{QStringLiteral("a1|-"), QStringLiteral("b1|c1"), QStringLiteral("a2|-"),
                                        QStringLiteral("b2|c2")}));
    QCOMPARE(body->cell(1, 1)->x(), tableLeft + 500.0);
}

// A last piece of one wide column under three narrow ones: its fillers, as
// wide as the cells above them, would end half a table past its right edge.
void tst_RenderBuild::fillersEndAtTheTableEdge()
{
    Fixture f;
    f.grid({30, 30, 30, 90}, 1);
    f.table->setDynamic(true);
    f.table->setBreaktype(0);

    const Render render(f.table->createRenderTable());
    const VELRenderGrid *body = render->bodyGrids().value(0);
    QCOMPARE(rowsOf(body), (QStringList{QStringLiteral("a1|b1|c1"), QStringLiteral("d1||")}));
    QCOMPARE(body->cell(1, 0)->width(), 900.0);
    QCOMPARE(body->cell(1, 1)->x(), tableLeft + 900.0);
    QCOMPARE(body->cell(1, 1)->width(), 100.0);
    QCOMPARE(body->cell(1, 2)->x(), tableLeft + tableWidth);
    QCOMPARE(body->cell(1, 2)->width(), 0.0);
    QCOMPARE(body->cell(1, 2)->state(), 0);
}

void tst_RenderBuild::subTablesFollowTheRecordBand_data()
{
    QTest::addColumn<int>("breaktype");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QStringList>("lastTexts");
    // A record takes two rows in the stacked grid, so record r ends at row 2 * r + 1: 1, 3, 5.
    // With a record break each piece has its own grid, and record r is simply row r.
    QTest::newRow("stacked") << 0 << QList<int>{1, 3, 5}
                             << QStringList{QStringLiteral("c1|"), QStringLiteral("c2|"), QStringLiteral("c3|")};
    QTest::newRow("record break") << 3 << QList<int>{0, 1, 2}
                                  << QStringList{QStringLiteral("a1|b1"), QStringLiteral("a2|b2"),
                                                 QStringLiteral("a3|b3")};
}

// A record's sub-tables stand after the last grid row of its band.
void tst_RenderBuild::subTablesFollowTheRecordBand()
{
    QFETCH(int, breaktype);
    QFETCH(QList<int>, rows);
    QFETCH(QStringList, lastTexts);
    Fixture f;
    f.grid({30, 40, 40}, 3);
    f.table->setDynamic(true);
    f.table->setBreaktype(breaktype);

    const Render render(f.table->createRenderTable());
    const QStringList body = rowsOf(render->bodyGrids().value(0));
    for (int record = 0; record < 3; ++record) {
        QCOMPARE(f.table->subTableRow(record), rows.at(record));
        // value() returns an empty string for a row outside the grid, so a wrong row makes the
        // comparison fail instead of stopping the program.
        QCOMPARE(body.value(f.table->subTableRow(record)), lastTexts.at(record));
    }
}

// Turned to landscape, the table is laid out on the landscape page.
void tst_RenderBuild::landscapeTableOnTheLandscapePage()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("tall.png"));
    // At 4000 pixels the picture is taller than the portrait page's 3508, so the height check
    // below can only pass if the cell is laid out smaller than the picture.
    QImage picture(100, 4000, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QVERIFY(picture.save(path));

    // Has to be declared before the fixtures: it owns the band, and the band owns both tables, so
    // the whole tree lives until the fixtures and the render table are gone.
    VELReport report;
    const QSize portrait(2479, 3508);
    report.setPortraitPageSize(portrait);
    report.setContentMargins(VELReport::percentMarginsToPixels(QMargins(10, 5, 10, 5), portrait));
    auto *band = new VELBandContent(&report);

    Fixture f(band);
    f.grid({30, 40, 40}, 1);
    f.table->setDynamic(true);
    f.table->setBreaktype(1);
    // The comparison table gets the same three values, so the geometry of the two tables can
    // differ only through the orientation passed to layoutTableGeometry.
    f.table->setMarginleft(10);
    f.table->setMarginright(0);
    f.table->setTablewidth(80);
    // Goes from column C to its first cell and on to that cell's paragraph, which relies on the
    // parent chain built by addCell. The picture joins the text "c1" there.
    auto *image = new VELImage(f.table->contentColumns().at(2)->childItems().first()->childItems().first());
    image->setText(path);
    image->setImageSize(QSize());
    // Lays the table out for portrait first, so the landscape values checked below have to come
    // from createRenderTable itself.
    report.layoutTableGeometry(f.table, 0);

    // The same table laid out on the landscape page from the start.
    Fixture expected(band);
    expected.table->setMarginleft(10);
    expected.table->setMarginright(0);
    expected.table->setTablewidth(80);
    report.layoutTableGeometry(expected.table, 1);

    const Render render(f.table->createRenderTable());
    QCOMPARE(f.table->orientation(), 1);
    QCOMPARE(f.table->realWidth(), expected.table->realWidth());
    QCOMPARE(f.table->availableHeight(), expected.table->availableHeight());
    QCOMPARE(f.table->marginleft(), expected.table->marginleft());
    QCOMPARE(f.table->marginright(), expected.table->marginright());
    // The first column has to take its 30 percent from the new landscape width, not from the
    // portrait width set before.
    QCOMPARE(f.table->columnWidths().first(), expected.table->realWidth() * 0.3);

    const QSize landscape = report.pageSize(1);
    const QMarginsF margins = report.contentMargins();
    const QList<const VELRenderTableCell *> masters = mastersOf(render.get());
    // Without this check an empty list would skip the loop and the test would pass without
    // measuring anything.
    QVERIFY(!masters.isEmpty());
    for (const VELRenderTableCell *cell : masters) {
        // The tolerance of 0.5 allows for rounding when fractional column widths add up to the
        // right margin.
        QVERIFY2(cell->x() + cell->width() <= landscape.width() - margins.right() + 0.5,
                 qPrintable(textOf(cell)));
        QVERIFY2(cell->height() <= landscape.height() - margins.top() - margins.bottom(),
                 qPrintable(QString::number(cell->height())));
    }
}

void tst_RenderBuild::transposedRecordsShowWithoutShownorecord_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("records in title columns") << 3 << QStringList{QStringLiteral("Name|x|y|z")};
    QTest::newRow("truly no records") << 0 << QStringList{};
}

// A transposed table holds its records in title columns and no record rows.
void tst_RenderBuild::transposedRecordsShowWithoutShownorecord()
{
    QFETCH(int, records);
    QFETCH(QStringList, titles);
    Fixture f;
    f.table->setTranspose(true);
    f.table->setShownorecord(false);
    f.table->setRownum(1);
    // One name column plus one column per record: 3 records give 4 columns of 25, exactly 100, so
    // no break interferes.
    f.table->setColnum(1 + records);
    Fixture::addCell(f.header(25), 0, 0, QStringLiteral("Name"));
    for (int t = 0; t < records; ++t)
        Fixture::addCell(f.header(25), 0, 1 + t, QString(QLatin1Char(char('x' + t))));
    // The two counts are separate: no record rows exist, and the records are counted only as
    // transposed. With both at 0 the titles have to disappear as well.
    f.table->setRecordCount(0);
    f.table->setTransposedRecordCount(records);

    const Render render(f.table->createRenderTable());
    // With no records the map has no entry, value(0) is null and rowsOf returns an empty list,
    // which matches the expected empty titles.
    QCOMPARE(rowsOf(render->headGrids().value(0)), titles);
    QVERIFY(render->bodyGrids().isEmpty());
}

// Supplies main() with the Qt application object that fonts need. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_RenderBuild)
#include "tst_renderbuild.moc"
