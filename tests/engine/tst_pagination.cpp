#include "model/textfragment.h"
#include "model/velpageinterface.h"
#include "model/velrendergrid.h"
#include "model/velrendertable.h"
#include "model/velrendertablecell.h"
#include "model/veltabletype.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtCore/QRandomGenerator>
#include <QtTest/QtTest>

#include <memory>

using namespace VEL_Report;

namespace {

// Page templates of both orientations with a content band from top to
// bottom, and the first working page made from the portrait one. Working
// pages are children of the fixture; from page `supply` on, new pages get no
// templates, so a layout can never make more than that many pages.
class PageFixture : public QObject
{
public:
    explicit PageFixture(double top = 0.0, double bottom = 1000.0, int supply = 200)
        : m_supply(supply)
    {
        // The footer ends 100 below the content band, so with the default band of 0 to 1000 it
        // ends at 1100; headerAndFooterPlacement counts upwards from there.
        for (VELPageInterface *page : {&portrait, &landscape}) {
            page->setContentTop(top);
            page->setContentBottom(bottom);
            page->setFooterBottom(bottom + 100);
        }
        landscape.setOrientation(1);
        landscape.setKind(1);
        // Keyed by orientation: 0 is portrait and 1 is landscape. A layout that needs a page looks
        // for its template here, and without one there is no next page.
        templates = {{0, &portrait}, {1, &landscape}};
        // The fixture filters its own events, which lets it see each page at the moment the page
        // becomes its child. This has to be in place before the first page is added.
        installEventFilter(this);
        first = portrait.clonePage(0);
        // The templates are set before the parent because the filter may clear them when the page
        // is added; in the other order a first page at the supply limit would get them back.
        first->setTemplates(templates);
        first->setParent(this);
    }

    QList<VELPageInterface *> pages() const
    {
        // Children come back in the order they were added, so index p holds page number p + 1. The
        // two template pages are plain members without a parent and are not in the list.
        return findChildren<VELPageInterface *>(QString(), Qt::FindDirectChildrenOnly);
    }

    bool supplyRanOut() const { return m_ranOut; }

    // Both templates are members, so they are destroyed before the QObject base deletes the
    // working pages. A page must therefore not reach for its templates while it is being deleted.
    VELPageInterface portrait;
    VELPageInterface landscape;
    QMap<int, VELPageInterface *> templates;
    VELPageInterface *first = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == this && event->type() == QEvent::ChildAdded) {
            // The cast finds a page only if it was fully constructed before it got its parent; a
            // child added from within its QObject constructor would not yet count as a page.
            auto *page = qobject_cast<VELPageInterface *>(static_cast<QChildEvent *>(event)->child());
            // Page numbers start at 1, so with a supply of 50 it is page 50 that loses its
            // templates and no page 51 can be made. A layout that would never end stops there and
            // leaves m_ranOut set for the test to find.
            if (page && page->pageNumber() >= m_supply) {
                page->templates().clear();
                m_ranOut = true;
            }
        }
        // The event is only observed and goes on to the fixture as usual.
        return false;
    }

private:
    const int m_supply;
    bool m_ranOut = false;
};

TextFragment *word(const QString &text)
{
    // The numbers are the same for every word. The line heights the tests work with come from the
    // separate list that setText gives to the cell.
    return makeTextFragment(text, QFont(), QPen(), 132, 0, 20, 0, 0);
}

// A text cell in the slot: one line per text, each lineHeight high.
VELRenderTableCell *setText(VELRenderGrid *grid, int row, int col, const QStringList &texts, int lineHeight,
                            int lineSpacing = 0)
{
    // Lines are keyed 0, 1, 2 and so on, and heights holds one entry per line in the same order.
    TextLineMap lines;
    QList<int> heights;
    for (int k = 0; k < texts.size(); ++k) {
        lines[k] << word(texts.at(k));
        heights << lineHeight;
    }
    // Columns are 100 apart, so column 0 sits at x 0. firstColumnTexts depends on this to tell the
    // first column from the others.
    grid->setCell(row, col, 100.0, 100.0 * col, 1, 0, 0, 0, lineSpacing, lines, heights);
    return grid->cell(row, col);
}

VELRenderTableCell *setImage(VELRenderGrid *grid, int row, int col, int height)
{
    TextLineMap lines;
    // The picture is a single fragment on a single line, so it counts as one text wherever
    // fragments are counted.
    lines[0] << makeImageFragment(QStringLiteral("picture.png"), QSize(100, height), QSize(100, height), height);
    grid->setCell(row, col, 100.0, 100.0 * col, 1, 0, 0, 0, 0, lines, {height});
    VELRenderTableCell *cell = grid->cell(row, col);
    // Kind 1 is what makes the row an image row: it is not split between lines but moves whole,
    // and is cut down when it is taller than the band.
    cell->setKind(1);
    return cell;
}

// Rows of one-line cells "<prefix><row>" (and "<prefix><row>.<col>" past column 0).
VELRenderGrid *textGrid(VELRenderTable *table, QMap<int, VELRenderGrid *> &grids, int key, int rows, int cols,
                        const QString &prefix, int lineHeight)
{
    VELRenderGrid *grid = table->insertGrid(key, rows, cols, grids);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            setText(grid, r, c, {c == 0 ? prefix + QString::number(r) : QStringLiteral("%1%2.%3").arg(prefix).arg(r).arg(c)},
                    lineHeight);
    // The layout works from the row heights, so they are calculated once all cells are in. A test
    // that later gives a cell another height has to calculate them again.
    grid->calculateHeights(0);
    return grid;
}

VELRenderTable *dynamicTable(int breakType = VELTableType::NoBreak)
{
    // In a dynamic table the head grids are titles, repeated on the pages that take records, and
    // the body grids are the records. The tables built with a name such as CONTENT keep their rows
    // in a head grid, and those flow once without repeating.
    return new VELRenderTable(1, breakType, true, false, 0);
}

QString cellText(const VELRenderTableCell *cell)
{
    QStringList texts;
    for (const auto &line : cell->lines())
        for (const TextFragment *fragment : line)
            texts << fragment->text;
    return texts.join(QLatin1Char('|'));
}

// What a reader sees of a page: "text@y" of each placed cell, in y order.
QStringList pageContent(const VELPageInterface *page)
{
    QList<VELRenderTableCell *> cells = findDirectCellChildren(page);
    // The sort is stable, so cells of one row, which share a y, stay in the order they were placed
    // in. The expected lists rely on this, for example "L0@980" before "side@980".
    std::stable_sort(cells.begin(), cells.end(),
                     [](const VELRenderTableCell *a, const VELRenderTableCell *b) { return a->y() < b->y(); });
    QStringList content;
    // Whole coordinates print without decimals, so a y of 40.0 reads "@40".
    for (const VELRenderTableCell *cell : qAsConst(cells))
        content << QStringLiteral("%1@%2").arg(cellText(cell)).arg(cell->y());
    return content;
}

QStringList firstColumnTexts(const VELPageInterface *page)
{
    QList<VELRenderTableCell *> cells = findDirectCellChildren(page);
    std::stable_sort(cells.begin(), cells.end(),
                     [](const VELRenderTableCell *a, const VELRenderTableCell *b) { return a->y() < b->y(); });
    QStringList texts;
    // The comparison is exact, which is fine because setText gives column 0 an x of exactly 0.
    for (const VELRenderTableCell *cell : qAsConst(cells))
        if (cell->x() == 0.0)
            texts << cellText(cell);
    return texts;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot whose name ends in
// _data fills the table for the slot of the same name.
class tst_Pagination : public QObject
{
    Q_OBJECT

private slots:
    void titlesRepeatOnEveryPage();
    void fittingLines_data();
    void fittingLines();
    void splitKeepsFittingLines();
    void fillRowsStopsAtTheSplitRow();
    void newPageRules_data();
    void newPageRules();
    void rowWithoutFittingLineMovesWhole();
    void imageRows_data();
    void imageRows();
    void breakTypes_data();
    void breakTypes();
    void subTablesFollowTheirRecord();
    void subTablesLaidOutOnceWithRecordBreak();
    void rowGridSharesCells();
    void continuationRowsShiftOnlyTheRowsBelow();
    void headerAndFooterPlacement();
    void missingNextPageStopsPlacing();
    void hostileTables_data();
    void hostileTables();
    void thousandPages();
    void randomTables();
};

void tst_Pagination::titlesRepeatOnEveryPage()
{
    PageFixture fixture;
    // Declared after the fixture, so destroyed before it: the table goes while the pages and the
    // cells placed on them still exist. Most tests here use this order.
    std::unique_ptr<VELRenderTable> table(dynamicTable());
    textGrid(table.get(), table->headGrids(), 0, 2, 2, QStringLiteral("T"), 20);
    textGrid(table.get(), table->bodyGrids(), 0, 100, 2, QStringLiteral("R"), 30);

    double y = fixture.first->contentTop();
    // y is both input and output: it gives the start on the first page and comes back as the end
    // of the last row on the last page.
    VELPageInterface *last = table->layoutOnPages(fixture.first, y);
    const QList<VELPageInterface *> pages = fixture.pages();
    QCOMPARE(pages.size(), 4);
    QCOMPARE(last, pages.last());
    // The titles take 40 of the 1000, which leaves 960 or exactly 32 records of 30. A hundred
    // records make three full pages and 4 on the fourth, ending at 160.
    QCOMPARE(y, 40.0 + 4 * 30.0);
    int record = 0;
    for (int p = 0; p < pages.size(); ++p) {
        QCOMPARE(pages.at(p)->pageNumber(), p + 1);
        const QStringList content = pageContent(pages.at(p));
        const int records = p < 3 ? 32 : 4;
        // Two columns, with two title rows on each page in addition to the records.
        QCOMPARE(content.size(), 2 * (2 + records));
        QVERIFY(content.contains(QStringLiteral("T0@0")));
        QVERIFY(content.contains(QStringLiteral("T1.1@20")));
        // record runs on across the pages, so this also shows that no record is skipped or placed
        // twice where a page ends.
        for (int k = 0; k < records; ++k, ++record)
            QVERIFY2(content.contains(QStringLiteral("R%1@%2").arg(record).arg(40 + 30 * k)),
                     qPrintable(content.join(QLatin1Char(' '))));
    }
    QCOMPARE(record, 100);
}

void tst_Pagination::fittingLines_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("paddingTop");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<double>("available");
    QTest::addColumn<int>("fitting");
    // Lines of 10 with spacing 6 cost 13 each after the top padding.
    QTest::newRow("one of three in 20") << 3 << 2 << 6 << 20.0 << 1;
    QTest::newRow("two of three in 31") << 3 << 2 << 6 << 31.0 << 2;
    QTest::newRow("all three") << 3 << 2 << 6 << 100.0 << 3;
    QTest::newRow("first does not fit") << 3 << 2 << 6 << 14.0 << -1;
    QTest::newRow("padding does not fit") << 3 << 2 << 6 << 1.0 << -1;
    QTest::newRow("no lines") << 0 << 2 << 6 << 100.0 << 0;
    // Spacing 7 paints the second line from 2 + 3 + 10 + 7 = 22 to 32.
    QTest::newRow("odd spacing: the second line ends at 32") << 3 << 2 << 7 << 32.0 << 2;
    QTest::newRow("odd spacing: not in 31") << 3 << 2 << 7 << 31.0 << 1;
}

void tst_Pagination::fittingLines()
{
    QFETCH(int, lines);
    QFETCH(int, paddingTop);
    QFETCH(int, spacing);
    QFETCH(double, available);
    QFETCH(int, fitting);
    VELRenderGrid grid(1, 1, nullptr);
    QStringList texts;
    for (int k = 0; k < lines; ++k)
        texts << QString::number(k);
    VELRenderTableCell *cell = setText(&grid, 0, 0, texts, 10, spacing);
    cell->setPaddingTop(paddingTop);
    QCOMPARE(cell->fittingLines(available), fitting);
}

// A row of 50 with 20 left: one of its three lines stays, two continue on
// the next page in a continuation row.
void tst_Pagination::splitKeepsFittingLines()
{
    PageFixture fixture;
    std::unique_ptr<VELRenderTable> table(new VELRenderTable(nullptr, QStringLiteral("CONTENT")));
    VELRenderGrid *grid = table->insertGrid(0, 3, 2, table->headGrids());
    setText(grid, 0, 0, {QStringLiteral("filler")}, 980);
    VELRenderTableCell *split = setText(grid, 1, 0, {QStringLiteral("L0"), QStringLiteral("L1"), QStringLiteral("L2")}, 10, 6);
    split->setPaddingTop(2);
    split->setPaddingBottom(0);
    setText(grid, 1, 1, {QStringLiteral("side")}, 10);
    setText(grid, 2, 0, {QStringLiteral("after")}, 30);
    grid->calculateHeights(0);
    // Padding 2, three lines of 10 and three times the full spacing of 6 make 50. The row height
    // counts all the spacing, whereas fittingLines counts half of it per line.
    QCOMPARE(grid->rowHeights.value(1), 50.0);

    double y = 0.0;
    table->layoutOnPages(fixture.first, y);
    const QList<VELPageInterface *> pages = fixture.pages();
    QCOMPARE(pages.size(), 2);
    QCOMPARE(pageContent(pages.at(0)), QStringList({QStringLiteral("filler@0"), QStringLiteral("L0@980"),
                                                   QStringLiteral("side@980")}));
    // The part that stays is stretched to the bottom of the band, 1000 - 980, although its one
    // line needs only 15.
    QCOMPARE(split->height(), 20.0);
    // The cell from the grid is itself the upper part; the lines that did not fit were taken out
    // of it and put into a new cell.
    QCOMPARE(split->lines().size(), 1);
    // The continuation starts without the top padding: 2 x 10 + spacing 12.
    const QStringList second = pageContent(pages.at(1));
    QCOMPARE(second.size(), 3);
    QCOMPARE(second.at(0), QStringLiteral("L1|L2@0"));
    QCOMPARE(second.at(2), QStringLiteral("after@32"));
    // The continuation was inserted as a row of its own, so "after" moved from row 2 to row 3. Row
    // numbers taken before a layout may no longer be right after it.
    QCOMPARE(grid->rows, 4);
    // The continuation ends at 32 and "after" adds 30.
    QCOMPARE(y, 62.0);
}

// One step of the layout stops at the row that does not fit and hands over
// what continues of it.
void tst_Pagination::fillRowsStopsAtTheSplitRow()
{
    VELRenderGrid grid(3, 1, nullptr);
    setText(&grid, 0, 0, {QStringLiteral("filler")}, 980);
    setText(&grid, 1, 0, {QStringLiteral("L0"), QStringLiteral("L1"), QStringLiteral("L2")}, 10, 6)->setPaddingTop(2);
    setText(&grid, 2, 0, {QStringLiteral("after")}, 30);
    grid.calculateHeights(0);

    int row = 0;
    double y = 0.0;
    double splitHeight = 0.0;
    // Starts at a value the tests do not expect, so a call that failed to set the status would be
    // noticed.
    int status = -1;
    const QMap<int, VELRenderTableCell *> continuation = grid.fillRows(row, 0.0, 1000.0, y, splitHeight, status,
                                                                       false, 0.0);
    // Status 1 reports a split. row stays on the row that was split, so the caller can insert the
    // continuation right below it.
    QCOMPARE(status, 1);
    QCOMPARE(row, 1);
    // y is already back at 0, where the continuation begins on the next page, and not at the 980
    // where the split row started.
    QCOMPARE(y, 0.0);
    QCOMPARE(splitHeight, 20.0);
    // The continuation cells are keyed by column. They belong to no grid row until
    // insertContinuationRow puts them into one.
    QCOMPARE(continuation.keys(), QList<int>({0}));
    QCOMPARE(cellText(continuation.value(0)), QStringLiteral("L1|L2"));
    QCOMPARE(cellText(grid.cell(1, 0)), QStringLiteral("L0"));
    // The last argument tells whether the split row still holds text. If so the continuation gets
    // a new row and row moves on to it; if not, it takes the place of the row.
    grid.insertContinuationRow(row, 1000.0, splitHeight, continuation, grid.rowKeepsText(1));
    QCOMPARE(row, 2);
    QCOMPARE(grid.rows, 4);
    QCOMPARE(cellText(grid.cell(3, 0)), QStringLiteral("after"));

    // A title grid that does not fit below y moves as a block.
    VELRenderGrid titles(2, 1, nullptr);
    setText(&titles, 0, 0, {QStringLiteral("T0")}, 20);
    setText(&titles, 1, 0, {QStringLiteral("T1")}, 20);
    titles.calculateHeights(0);
    row = 0;
    // 30 are left, enough for the first title of 20 but not for both. Neither is placed: status 3
    // and an unchanged row 0 tell that the whole block has to start on the next page.
    y = 970.0;
    QVERIFY(titles.fillRows(row, 0.0, 1000.0, y, splitHeight, status, true, 0.0).isEmpty());
    QCOMPARE(status, 3);
    QCOMPARE(row, 0);
}

void tst_Pagination::newPageRules_data()
{
    QTest::addColumn<double>("gap");
    QTest::addColumn<bool>("newPage");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("lastOrientation");
    // The row is one pixel high, so it no longer fits when 0.5 is left but still does with 1.5.
    QTest::newRow("0.5 above the bottom") << 0.5 << false << 0 << 2 << 0;
    QTest::newRow("1.5 above the bottom") << 1.5 << false << 0 << 1 << 0;
    // y is 0 here, so the page is untouched and has room. The table's new page setting still leads
    // to a second page.
    QTest::newRow("new page on an empty page") << 1000.0 << true << 0 << 2 << 0;
    // Half the band is free, so the change of orientation alone causes the new page.
    QTest::newRow("landscape after portrait") << 500.0 << false << 1 << 2 << 1;
    QTest::newRow("orientation 2 is landscape") << 500.0 << false << 2 << 2 << 1;
}

void tst_Pagination::newPageRules()
{
    QFETCH(double, gap);
    QFETCH(bool, newPage);
    QFETCH(int, orientation);
    QFETCH(int, pages);
    QFETCH(int, lastOrientation);
    PageFixture fixture;
    std::unique_ptr<VELRenderTable> table(new VELRenderTable(nullptr, QStringLiteral("CONTENT")));
    table->setNewPage(newPage);
    table->setOrientation(orientation);
    textGrid(table.get(), table->headGrids(), 0, 1, 1, QStringLiteral("one"), 1);

    double y = 1000.0 - gap;
    VELPageInterface *last = table->layoutOnPages(fixture.first, y);
    QCOMPARE(fixture.pages().size(), pages);
    QCOMPARE(last, fixture.pages().last());
    QCOMPARE(last->orientation(), lastOrientation);
    QCOMPARE(firstColumnTexts(last), QStringList({QStringLiteral("one0")}));
}

void tst_Pagination::rowWithoutFittingLineMovesWhole()
{
    PageFixture fixture;
    std::unique_ptr<VELRenderTable> table(new VELRenderTable(nullptr, QStringLiteral("CONTENT")));
    VELRenderGrid *grid = table->insertGrid(0, 2, 1, table->headGrids());
    setText(grid, 0, 0, {QStringLiteral("filler")}, 980);
    setText(grid, 1, 0, {QStringLiteral("whole")}, 30);
    grid->calculateHeights(0);

    // The line of 30 does not fit the 20 left, and nothing of the row stays behind: the first page
    // has no empty cell at 980. On the next page the row starts at the top like any other.
    double y = 0.0;
    table->layoutOnPages(fixture.first, y);
    const QList<VELPageInterface *> pages = fixture.pages();
    QCOMPARE(pages.size(), 2);
    QCOMPARE(pageContent(pages.at(0)), QStringList({QStringLiteral("filler@0")}));
    QCOMPARE(pageContent(pages.at(1)), QStringList({QStringLiteral("whole@0")}));
    QCOMPARE(y, 30.0);
}

void tst_Pagination::imageRows_data()
{
    QTest::addColumn<int>("filler");
    QTest::addColumn<int>("image");
    QTest::addColumn<int>("imagePage");
    QTest::addColumn<double>("imageY");
    QTest::addColumn<double>("imageHeight");
    QTest::newRow("80 with 50 left moves whole") << 950 << 80 << 1 << 0.0 << 80.0;
    // An image that already starts at the top cannot gain room by moving, so it stays on its page
    // and its height is cut from 1500 to the 1000 of the band.
    QTest::newRow("taller than the band, at the top") << 0 << 1500 << 0 << 0.0 << 1000.0;
    // Below another row the image first moves to a fresh page and is cut to 1000 there.
    QTest::newRow("taller than the band, below a row") << 300 << 1500 << 1 << 0.0 << 1000.0;
}

void tst_Pagination::imageRows()
{
    QFETCH(int, filler);
    QFETCH(int, image);
    QFETCH(int, imagePage);
    QFETCH(double, imageY);
    QFETCH(double, imageHeight);
    PageFixture fixture;
    std::unique_ptr<VELRenderTable> table(new VELRenderTable(nullptr, QStringLiteral("CONTENT")));
    const int rows = filler > 0 ? 3 : 2;
    VELRenderGrid *grid = table->insertGrid(0, rows, 1, table->headGrids());
    int r = 0;
    if (filler > 0)
        setText(grid, r++, 0, {QStringLiteral("filler")}, filler);
    VELRenderTableCell *picture = setImage(grid, r++, 0, image);
    setText(grid, r, 0, {QStringLiteral("after")}, 30);
    grid->calculateHeights(0);

    double y = 0.0;
    table->layoutOnPages(fixture.first, y);
    const QList<VELPageInterface *> pages = fixture.pages();
    // An uncut image leaves room for "after" on its own page; a cut one fills the band and pushes
    // it one page further. The rows of the data table give 2, 2 and 3 pages.
    QCOMPARE(pages.size(), imagePage + 2 - (imageHeight < 1000.0 ? 1 : 0));
    // The cell from the grid is placed itself, not a copy, and its parent is now the page.
    QCOMPARE(picture->parent(), pages.at(imagePage));
    QCOMPARE(picture->y(), imageY);
    QCOMPARE(picture->height(), imageHeight);
    QCOMPARE(findDirectCellChildren(pages.at(imagePage)).size(), imageHeight < 1000.0 ? 2 : 1);
    QCOMPARE(firstColumnTexts(pages.last()).last(), QStringLiteral("after"));
}

void tst_Pagination::breakTypes_data()
{
    QTest::addColumn<int>("breakType");
    QTest::addColumn<QStringList>("firstPage");
    QTest::addColumn<QStringList>("secondPage");
    // Two pieces of 20-pixel titles and 30-pixel records on a band of 200.
    QTest::newRow("no break") << int(VELTableType::NoBreak)
                              << QStringList({"A0@0", "a0@20", "a1@50", "a2@80", "a3@110", "a4@140", "a5@170"})
                              << QStringList({"A0@0", "a6@20", "a7@50"});
    QTest::newRow("break type 1 like no break")
        << int(VELTableType::NoBreakAndTile)
        << QStringList({"A0@0", "a0@20", "a1@50", "a2@80", "a3@110", "a4@140", "a5@170"})
        << QStringList({"A0@0", "a6@20", "a7@50"});
    // The pieces follow one another: the second piece's title comes straight after the last record
    // of the first, at 80, on the same page. Page two still opens with the title of the first
    // piece, whose records go on there.
    QTest::newRow("record break") << int(VELTableType::RecordBreak)
                                  << QStringList({"A0@0", "a0@20", "a1@50", "a2@80", "a3@110", "a4@140", "a5@170"})
                                  << QStringList({"A0@0", "a6@20", "a7@50", "B0@80", "b0@100", "b1@130", "b2@160"});
    // The titles of both pieces are stacked at the top of each page. They take 40, so five records
    // fit in the remaining 160 instead of six.
    QTest::newRow("table break") << int(VELTableType::TableBreak)
                                 << QStringList({"A0@0", "B0@20", "a0@40", "a1@70", "a2@100", "a3@130", "a4@160"})
                                 << QStringList({"A0@0", "B0@20", "a5@40", "a6@70", "a7@100"});
}

void tst_Pagination::breakTypes()
{
    QFETCH(int, breakType);
    QFETCH(QStringList, firstPage);
    QFETCH(QStringList, secondPage);
    PageFixture fixture(0.0, 200.0);
    std::unique_ptr<VELRenderTable> table(dynamicTable(breakType));
    textGrid(table.get(), table->headGrids(), 0, 1, 1, QStringLiteral("A"), 20);
    textGrid(table.get(), table->bodyGrids(), 0, 8, 1, QStringLiteral("a"), 30);
    if (breakType == VELTableType::RecordBreak || breakType == VELTableType::TableBreak) {
        textGrid(table.get(), table->headGrids(), 1, 1, 1, QStringLiteral("B"), 20);
        // With a table break only the first piece has records here; the second adds just its
        // titles.
        if (breakType == VELTableType::RecordBreak)
            textGrid(table.get(), table->bodyGrids(), 1, 3, 1, QStringLiteral("b"), 30);
    }

    double y = 0.0;
    table->layoutOnPages(fixture.first, y);
    const QList<VELPageInterface *> pages = fixture.pages();
    QCOMPARE(pages.size(), 2);
    QCOMPARE(pageContent(pages.at(0)), firstPage);
    QCOMPARE(pageContent(pages.at(1)), secondPage);
}

void tst_Pagination::subTablesFollowTheirRecord()
{
    PageFixture fixture;
    auto *table = dynamicTable();
    textGrid(table, table->headGrids(), 0, 1, 1, QStringLiteral("P"), 20);
    textGrid(table, table->bodyGrids(), 0, 3, 1, QStringLiteral("r"), 30);
    // The number is the index of the record that the sub-table follows. Record 1 has none, so r2
    // comes directly after r1.
    for (int record : {0, 2}) {
        auto *sub = dynamicTable();
        const QString name = QStringLiteral("s%1-").arg(record);
        textGrid(sub, sub->headGrids(), 0, 1, 1, name + QStringLiteral("T"), 10);
        textGrid(sub, sub->bodyGrids(), 0, 2, 1, name, 10);
        table->insertSubTable(record, sub);
        sub->setParentTable(table);
    }

    double y = 0.0;
    table->layoutOnPages(fixture.first, y);
    QCOMPARE(fixture.pages().size(), 1);
    QCOMPARE(pageContent(fixture.first),
             QStringList({"P0@0", "r0@20", "s0-T0@50", "s0-0@60", "s0-1@70", "r1@80", "r2@110", "s2-T0@140",
                          "s2-0@150", "s2-1@160"}));
    // The heights add up without gaps: 20 for the title, three records of 30, and two sub-tables
    // of 10 + 2 x 10 each.
    QCOMPARE(y, 170.0);
    // Pages go first here: the grids keep no dangling cells.
    delete fixture.first;
    delete table;
}

// Each record's sub-table is laid out once, after the record of the first
// piece; later pieces leave the pages already filled as they were.
void tst_Pagination::subTablesLaidOutOnceWithRecordBreak()
{
    PageFixture fixture(0.0, 200.0);
    std::unique_ptr<VELRenderTable> table(dynamicTable(VELTableType::RecordBreak));
    for (int piece : {0, 1}) {
        const QString prefix = piece == 0 ? QStringLiteral("A") : QStringLiteral("B");
        textGrid(table.get(), table->headGrids(), piece, 1, 1, prefix, 20);
        textGrid(table.get(), table->bodyGrids(), piece, 2, 1, prefix.toLower(), 30);
    }
    auto *sub = dynamicTable();
    textGrid(sub, sub->headGrids(), 0, 1, 1, QStringLiteral("S"), 20);
    textGrid(sub, sub->bodyGrids(), 0, 6, 1, QStringLiteral("s"), 20);
    // The key 0 would match the first record of either piece, but the sub-table belongs to a0
    // only; b0 on the second page is followed directly by b1.
    table->insertSubTable(0, sub);

    double y = 0.0;
    table->layoutOnPages(fixture.first, y);
    const QList<VELPageInterface *> pages = fixture.pages();
    QCOMPARE(pages.size(), 2);
    // The sub-table ends at 190, so the 30 of a1 do not fit in the last 10 and a1 goes to page two
    // under a repeated title.
    QCOMPARE(pageContent(pages.at(0)),
             QStringList({"A0@0", "a0@20", "S0@50", "s0@70", "s1@90", "s2@110", "s3@130", "s4@150", "s5@170"}));
    QCOMPARE(pageContent(pages.at(1)), QStringList({"A0@0", "a1@20", "B0@50", "b0@70", "b1@100"}));
}

void tst_Pagination::rowGridSharesCells()
{
    std::unique_ptr<VELRenderTable> table(dynamicTable());
    VELRenderGrid *body = textGrid(table.get(), table->bodyGrids(), 0, 3, 2, QStringLiteral("r"), 30);
    // A QPointer turns null when its object is deleted, so it can show further down whether the
    // cell outlived the one-row grid.
    QPointer<VELRenderTableCell> shared = body->cell(1, 1);
    {
        // rowGrid returns a grid that the caller has to delete. Its slots refer to the cells of
        // the body grid instead of copying them.
        std::unique_ptr<VELRenderGrid> single(table->rowGrid(body, 1));
        QCOMPARE(single->rows, 1);
        QCOMPARE(single->cols, 2);
        QCOMPARE(single->rowHeights, QList<double>({30.0}));
        QCOMPARE(single->cell(0, 1), shared.data());
        // Replacing the one-row grid's row leaves the body grid's cells alone.
        int row = 0;
        // With false as last argument the new row replaces row 0. Only column 0 gets a cell, so
        // the slot of column 1 is empty afterwards.
        single->insertContinuationRow(row, 100.0, 0.0, {{0, new VELRenderTableCell}}, false);
        QVERIFY(single->cell(0, 1) == nullptr);
    }
    // The one-row grid is gone by now. The cell must survive because the body grid still refers to
    // it.
    QVERIFY(!shared.isNull());
    QCOMPARE(body->cell(1, 1), shared.data());
    QCOMPARE(cellText(shared), QStringLiteral("r1.1"));
}

// Standalone, opening a continuation row moves every row below it.
void tst_Pagination::continuationRowsShiftOnlyTheRowsBelow()
{
    std::unique_ptr<VELRenderTable> table(dynamicTable());
    VELRenderGrid *grid = textGrid(table.get(), table->bodyGrids(), 0, 4, 1, QStringLiteral("r"), 30);
    auto *continuation = new VELRenderTableCell;
    int row = 1;
    // 500 is the bottom of the band and 20 the height kept by the split row, so that row is put at
    // 500 - 20 = 480.
    grid->insertContinuationRow(row, 500.0, 20.0, {{0, continuation}}, true);
    QCOMPARE(row, 2);
    QCOMPARE(grid->rows, 5);
    QCOMPARE(grid->cell(2, 0), continuation);
    QStringList texts;
    for (int r : {0, 1, 3, 4})
        texts << cellText(grid->cell(r, 0));
    QCOMPARE(texts, QStringList({"r0", "r1", "r2", "r3"}));
    // The split row shrinks from 30 to 20, the new row is listed with 0 as its cell has no text,
    // and the heights of the rows below move down together with their cells.
    QCOMPARE(grid->rowHeights, QList<double>({30.0, 20.0, 0.0, 30.0, 30.0}));
    QCOMPARE(grid->cell(1, 0)->y(), 480.0);
}

void tst_Pagination::headerAndFooterPlacement()
{
    PageFixture fixture;
    std::unique_ptr<VELRenderTable> header(new VELRenderTable(nullptr, QStringLiteral("HEADER-P")));
    VELRenderGrid *grid = textGrid(header.get(), header->headGrids(), 0, 2, 1, QStringLiteral("h"), 25);
    // Replaces a cell after the heights were calculated. That works only because the new line is
    // as high as the old one, 25.
    setText(grid, 1, 0, {QStringLiteral("page $D{PAGENO}")}, 25);
    std::unique_ptr<VELRenderTable> footer(new VELRenderTable(nullptr, QStringLiteral("FOOTER-P")));
    textGrid(footer.get(), footer->headGrids(), 0, 2, 1, QStringLiteral("f"), 40);

    double y = 10.0;
    header->placeTopDown(fixture.first, y);
    // Two rows of 25 placed from 10 downwards end at 60.
    QCOMPARE(y, 60.0);
    // The 0 has no influence on the footer: it is placed upwards from the footer bottom at 1100,
    // and y comes back as its upper edge, 1100 - 2 x 40 = 1020.
    y = 0.0;
    footer->placeBottomUp(fixture.first, y);
    QCOMPARE(y, 1020.0);
    QCOMPARE(pageContent(fixture.first),
             QStringList({"h0@10", "page $D{PAGENO}@35", "f0@1020", "f1@1060"}));
    // Only one of the four placed cells is found under this name.
    QCOMPARE(findDirectCellChildren(fixture.first, QStringLiteral("CONST")).size(), 1);
}

// A page without templates gives no next page: the layout places what fits
// and hands back no page.
void tst_Pagination::missingNextPageStopsPlacing()
{
    VELPageInterface page;
    page.setContentBottom(100.0);
    std::unique_ptr<VELRenderTable> table(dynamicTable());
    textGrid(table.get(), table->headGrids(), 0, 1, 1, QStringLiteral("T"), 20);
    textGrid(table.get(), table->bodyGrids(), 0, 10, 1, QStringLiteral("r"), 30);
    std::unique_ptr<VELRenderTable> later(new VELRenderTable(nullptr, QStringLiteral("WATER")));
    // The table asks for landscape while the page is portrait, so it needs a new page before its
    // first row can be placed.
    later->setOrientation(1);
    textGrid(later.get(), later->headGrids(), 0, 1, 1, QStringLiteral("x"), 30);

    double y = 0.0;
    QVERIFY(table->layoutOnPages(&page, y) == nullptr);
    // The title and two records end at 80, and a third would reach 110 on a band of 100. What was
    // placed stays on the page although the layout returns null.
    QCOMPARE(pageContent(&page), QStringList({"T0@0", "r0@20", "r1@50"}));
    y = 0.0;
    QVERIFY(later->layoutOnPages(&page, y) == nullptr);
    // Still the three cells of the first table: without a landscape page the second one places
    // nothing, not even on the page it was given.
    QCOMPARE(findDirectCellChildren(&page).size(), 3);
}

void tst_Pagination::hostileTables_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<bool>("pagesFirst");
    QTest::addColumn<int>("maxPages");
    QTest::addColumn<int>("texts");
    // Each entry holds the name that selects the branch in hostileTables, the highest number of
    // pages allowed and the number of text fragments to be placed. Three branches replace that
    // last number with their own.
    const QList<std::tuple<const char *, int, int>> shapes = {
        {"line taller than the band", 3, 3},
        {"row taller than the band, nothing to split", 3, 2},
        {"tall image row", 3, 3},
        {"titles that leave no room", 12, 12},
        {"many lines", 8, 200},
        {"rowspan beyond the rows", 4, 5},
        {"spanning split", 4, 8},
        {"sub-tables, record break", 40, 80},
        {"title row taller than the band below other rows", 4, 4},
        {"heights missing from their lists", 3, 6},
        {"span over an image row that moves", 2, 4},
    };
    for (const auto &shape : shapes) {
        // Each shape runs twice, once per order of deletion, because placed cells are reachable
        // from both their page and their grid.
        for (bool pagesFirst : {false, true})
            QTest::addRow("%s, %s first", std::get<0>(shape), pagesFirst ? "pages" : "tables")
                << QString::fromLatin1(std::get<0>(shape)) << pagesFirst << std::get<1>(shape) << std::get<2>(shape);
    }
}

// Each shape finishes within a few pages (the fixture would stop making pages
// far beyond the bound) and no text is lost.
void tst_Pagination::hostileTables()
{
    QFETCH(QString, shape);
    QFETCH(bool, pagesFirst);
    QFETCH(int, maxPages);
    QFETCH(int, texts);
    auto *fixture = new PageFixture(0.0, 1000.0, 50);
    auto *table = new VELRenderTable(nullptr, QStringLiteral("CONTENT"));
    double y = 0.0;
    if (shape == QLatin1String("line taller than the band")) {
        VELRenderGrid *grid = table->insertGrid(0, 3, 1, table->headGrids());
        setText(grid, 0, 0, {QStringLiteral("before")}, 500);
        setText(grid, 1, 0, {QStringLiteral("huge")}, 1500);
        setText(grid, 2, 0, {QStringLiteral("after")}, 10);
        grid->calculateHeights(0);
    } else if (shape == QLatin1String("row taller than the band, nothing to split")) {
        VELRenderGrid *grid = table->insertGrid(0, 3, 1, table->headGrids());
        setText(grid, 0, 0, {QStringLiteral("before")}, 500);
        // A row that is 1500 high through padding alone. It has no line at which it could be
        // split, yet the rows after it must still be reached.
        setText(grid, 1, 0, {}, 10)->setPaddingTop(1500);
        setText(grid, 2, 0, {QStringLiteral("after")}, 10);
        grid->calculateHeights(0);
    } else if (shape == QLatin1String("tall image row")) {
        VELRenderGrid *grid = table->insertGrid(0, 3, 1, table->headGrids());
        setText(grid, 0, 0, {QStringLiteral("before")}, 500);
        setImage(grid, 1, 0, 5000);
        setText(grid, 2, 0, {QStringLiteral("after")}, 10);
        grid->calculateHeights(0);
    } else if (shape == QLatin1String("titles that leave no room")) {
        table->setIsDynamic(1);
        // The titles need 1200 of a band of 1000, so repeating them would leave no page with room
        // for a record. The expected 12 fragments are two titles and ten records, which means each
        // title is placed just once.
        textGrid(table, table->headGrids(), 0, 2, 1, QStringLiteral("T"), 600);
        textGrid(table, table->bodyGrids(), 0, 10, 1, QStringLiteral("r"), 300);
    } else if (shape == QLatin1String("many lines")) {
        VELRenderGrid *grid = table->insertGrid(0, 1, 1, table->headGrids());
        QStringList lines;
        for (int k = 0; k < 200; ++k)
            lines << QStringLiteral("line%1").arg(k);
        // A line takes 30 plus half of 4 when it is fitted, so about 31 go on a page and 200 lines
        // need 7 pages. The same row is split again and again, each time from its latest
        // continuation.
        setText(grid, 0, 0, lines, 30, 4);
        grid->calculateHeights(0);
    } else if (shape == QLatin1String("rowspan beyond the rows")) {
        VELRenderGrid *grid = table->insertGrid(0, 3, 2, table->headGrids());
        QStringList lines;
        for (int k = 0; k < 40; ++k)
            lines << QStringLiteral("s%1").arg(k);
        // The span asks for 10 rows where the grid has 3, and its 40 lines of 60 are taller than
        // two whole bands.
        setText(grid, 0, 0, lines, 60)->setRowSpan(10);
        for (int r = 0; r < 3; ++r)
            setText(grid, r, 1, {QStringLiteral("c%1").arg(r)}, 30);
        grid->calculateHeights(0);
        // 40 lines in the spanning cell and one in each of the three cells beside it.
        texts = 43;
    } else if (shape == QLatin1String("spanning split")) {
        // A master over two rows split where its second row does not fit.
        VELRenderGrid *grid = table->insertGrid(0, 4, 2, table->headGrids());
        setText(grid, 0, 0, {QStringLiteral("top")}, 900);
        setText(grid, 0, 1, {QStringLiteral("side")}, 900);
        setText(grid, 1, 0, {"m0", "m1", "m2", "m3"}, 30)->setRowSpan(2);
        setText(grid, 1, 1, {QStringLiteral("x")}, 30);
        setText(grid, 2, 1, {QStringLiteral("y")}, 90);
        setText(grid, 3, 0, {QStringLiteral("end")}, 30);
        grid->calculateHeights(0);
        // Four lines m0 to m3 and the five single texts top, side, x, y and end.
        texts = 9;
    } else if (shape == QLatin1String("sub-tables, record break")) {
        table->setIsDynamic(1);
        table->setBreakType(VELTableType::RecordBreak);
        for (int piece : {0, 1}) {
            textGrid(table, table->headGrids(), piece, 1, 1, QStringLiteral("T%1-").arg(piece), 50);
            textGrid(table, table->bodyGrids(), piece, 10, 1, QStringLiteral("r%1-").arg(piece), 100);
        }
        for (int record = 0; record < 10; ++record) {
            auto *sub = new VELRenderTable(1, 0, true, false, 0);
            textGrid(sub, sub->headGrids(), 0, 1, 1, QStringLiteral("S%1-").arg(record), 50);
            textGrid(sub, sub->bodyGrids(), 0, 5, 1, QStringLiteral("s%1-").arg(record), 100);
            table->insertSubTable(record, sub);
        }
        // Zero switches the check below from counting fragments to looking for names, since titles
        // repeat and their number depends on the page breaks.
        texts = 0;
    } else if (shape == QLatin1String("title row taller than the band below other rows")) {
        table->setIsDynamic(1);
        textGrid(table, table->headGrids(), 0, 1, 1, QStringLiteral("T"), 1500);
        textGrid(table, table->bodyGrids(), 0, 3, 1, QStringLiteral("r"), 300);
        // The layout starts halfway down the page, as if other content came before. The title of
        // 1500 would not fit a fresh page either, so moving it cannot help.
        y = 500.0;
    } else if (shape == QLatin1String("span over an image row that moves")) {
        VELRenderGrid *grid = table->insertGrid(0, 2, 2, table->headGrids());
        setText(grid, 0, 0, {QStringLiteral("filler")}, 950);
        // The spanning cell begins beside the filler at the top and reaches into the image row.
        // That row needs 80 with only 50 left, so it moves to the next page while the span above
        // it has already begun.
        setText(grid, 0, 1, {"m0", "m1"}, 40)->setRowSpan(2);
        setImage(grid, 1, 0, 80);
        grid->calculateHeights(0);
    } else if (shape == QLatin1String("heights missing from their lists")) {
        VELRenderGrid *grid = table->insertGrid(0, 3, 1, table->headGrids());
        setText(grid, 0, 0, {QStringLiteral("a")}, 600);
        setText(grid, 1, 0, {"b0", "b1", "b2"}, 300);
        setText(grid, 2, 0, {"c0", "c1"}, 300);
        grid->calculateHeights(0);
        // Line heights and row heights cut short: what is missing counts 0.
        VELRenderTableCell *cell = grid->cell(1, 0);
        // Copied before resetText empties the cell. The cell then has three lines but only one
        // height, 300.
        const QList<int> first = cell->lineHeights().mid(0, 1);
        cell->resetText();
        TextLineMap lines;
        for (int k = 0; k < 3; ++k)
            lines[k] << word(QStringLiteral("b%1").arg(k));
        cell->setLines(lines);
        cell->setLineHeights(first);
        // Cut only after calculateHeights, which would fill the list up again. The third row then
        // has no height, yet its two lines must still be placed.
        grid->rowHeights = grid->rowHeights.mid(0, 2);
    }

    VELPageInterface *last = table->layoutOnPages(fixture->first, y);
    QVERIFY(last);
    QVERIFY(!fixture->supplyRanOut());
    const QList<VELPageInterface *> pages = fixture->pages();
    QVERIFY2(pages.size() <= maxPages, qPrintable(QString::number(pages.size())));
    int placedLines = 0;
    QSet<QString> seen;
    for (const VELPageInterface *page : pages) {
        for (const VELRenderTableCell *cell : findDirectCellChildren(page)) {
            QVERIFY(cell->y() >= page->contentTop());
            // Allows half a pixel for rounding; beyond that no placed cell may stick out of the
            // band of its page.
            QVERIFY(cell->y() + cell->height() <= page->contentBottom() + 0.5);
            for (const auto &line : cell->lines())
                for (const TextFragment *fragment : line) {
                    ++placedLines;
                    seen.insert(fragment->text);
                }
        }
    }
    // The exact count catches lost lines as well as lines placed twice.
    if (texts > 0) {
        QCOMPARE(placedLines, texts);
    } else {
        // Titles repeat; records and sub-table records appear exactly once.
        for (int record = 0; record < 10; ++record) {
            QVERIFY(seen.contains(QStringLiteral("r0-%1").arg(record)));
            QVERIFY(seen.contains(QStringLiteral("r1-%1").arg(record)));
            for (int k = 0; k < 5; ++k)
                QVERIFY(seen.contains(QStringLiteral("s%1-%2").arg(record).arg(k)));
        }
    }
    // Whichever side is deleted first, the other must neither delete the shared cells again nor
    // use them afterwards.
    if (pagesFirst) {
        delete fixture;
        delete table;
    } else {
        delete table;
        delete fixture;
    }
}

// Under the leak checker: the title copies of a thousand pages, and the
// one-row grids of records with sub-tables, are all freed.
void tst_Pagination::thousandPages()
{
    PageFixture fixture(0.0, 1000.0, 2000);
    std::unique_ptr<VELRenderTable> table(dynamicTable());
    textGrid(table.get(), table->headGrids(), 0, 2, 2, QStringLiteral("T"), 20);
    textGrid(table.get(), table->bodyGrids(), 0, 32000, 2, QStringLiteral("R"), 30);
    auto *sub = dynamicTable();
    textGrid(sub, sub->headGrids(), 0, 1, 1, QStringLiteral("S"), 30);
    textGrid(sub, sub->bodyGrids(), 0, 1, 1, QStringLiteral("s"), 30);
    // 31999 is the last record, so the sub-table is laid out after everything else.
    table->insertSubTable(31999, sub);

    double y = 0.0;
    VELPageInterface *last = table->layoutOnPages(fixture.first, y);
    // The titles take 40 and 32 records take 960, so 32000 records fill exactly 1000 pages and
    // nothing is left for the sub-table on the last of them.
    QCOMPARE(last->pageNumber(), 1001);
    // Index 999 is page 1000. It has two titles and the records 31968 to 31999, 34 rows in the
    // first column.
    const QStringList lastRecords = firstColumnTexts(fixture.pages().at(999));
    QCOMPARE(lastRecords.size(), 34);
    QCOMPARE(lastRecords.mid(0, 3), QStringList({"T0", "T1", "R31968"}));
    QCOMPARE(lastRecords.last(), QStringLiteral("R31999"));
    // The sub-table of the last record opens the page after the full one.
    QCOMPARE(pageContent(last), QStringList({"S0@0", "s0@30"}));
}

namespace {

// A grid of random masters: up to four lines of up to 700 pixels (some
// heights missing), paddings, spacing, image cells, spans over covered slots.
// Every fragment text is a new "t<n>".
void fillRandomGrid(QRandomGenerator &random, VELRenderTable *table, QMap<int, VELRenderGrid *> &grids, int key,
                    int rows, int cols, int &texts)
{
    VELRenderGrid *grid = table->insertGrid(key, rows, cols, grids);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            // One slot in six is left as insertGrid made it, so grids with gaps are covered too.
            if (random.bounded(6) == 0)
                continue;
            TextLineMap lines;
            QList<int> heights;
            const int count = random.bounded(5);
            for (int k = 0; k < count; ++k) {
                // The counter is passed by reference through all grids of a seed, so each text is
                // unique and a lost one can be told apart from the rest.
                lines[k] << word(QStringLiteral("t%1").arg(texts++));
                heights << random.bounded(1, 700);
            }
            // Keeps only the first half of the heights: of three lines only the first has one. The
            // cell must still hand over all its lines.
            if (random.bounded(4) == 0)
                heights = heights.mid(0, count / 2);
            grid->setCell(r, c, 10, 10 * c, 1, 0, random.bounded(20), random.bounded(20), random.bounded(10), lines,
                          heights);
            VELRenderTableCell *cell = grid->cell(r, c);
            cell->setPaddingTop(random.bounded(30));
            if (random.bounded(8) == 0)
                cell->setKind(1);
            if (random.bounded(5) == 0)
                cell->setRowSpan(random.bounded(1, 6));
            if (random.bounded(8) == 0)
                cell->setColSpan(random.bounded(1, 3));
        }
    }
    // Spans stop short of slots covered before; the slots under a span are
    // covered: no master, no text.
    QSet<QPair<int, int>> covered;
    // Takes a slot out of the layout: state -1 means it is not a master, and without text it adds
    // nothing to the expected set or to the row height.
    const auto cover = [&](int r, int c) {
        covered.insert({r, c});
        grid->cell(r, c)->setState(-1);
        grid->cell(r, c)->resetText();
    };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            VELRenderTableCell *master = grid->cell(r, c);
            if (covered.contains({r, c})) {
                cover(r, c);
                continue;
            }
            // Only slots with state 0 are masters and may span others.
            if (master->state() != 0)
                continue;
            int colSpan = 1;
            // The span grows one column at a time and stops at the edge of the grid or at a slot
            // another span already took, so no two spans overlap.
            while (colSpan < master->colSpan() && c + colSpan < cols && !covered.contains({r, c + colSpan}))
                ++colSpan;
            int rowSpan = 1;
            // A further row is taken only if every column of the span is free in it. rowSpan +=
            // free adds 1 or 0, so the count stays put when a covered slot ends the loop.
            for (bool free = true; free && rowSpan < master->rowSpan() && r + rowSpan < rows; rowSpan += free) {
                for (int k = c; k < c + colSpan; ++k)
                    free = free && !covered.contains({r + rowSpan, k});
            }
            master->setColSpan(colSpan);
            // A span that reaches the last row keeps its original size, which may go beyond the
            // grid: in a grid of 3 rows a span of 5 starting at row 1 stays 5. Elsewhere it is cut
            // to the rows it really covers.
            master->setRowSpan(r + rowSpan == rows ? master->rowSpan() : rowSpan);
            for (int k = r; k < qMin(rows, r + rowSpan); ++k)
                for (int j = c; j < c + colSpan; ++j)
                    if (k != r || j != c)
                        cover(k, j);
        }
    }
    // Has to come last, since covering slots removes texts and the spans decide which rows a cell
    // reaches into.
    grid->calculateHeights(0);
}

// The texts of the masters a layout must place, by how often: those of body
// grids and fixed tables once (an image cell cut over pages keeps its text on
// both), title rows once or more (they repeat on every page), and those of
// the sub-tables that follow a record there is.
void masterTexts(const VELRenderTable *table, QSet<QString> &once, QSet<QString> &repeated)
{
    const auto collect = [&](const QMap<int, VELRenderGrid *> &grids, bool titles) {
        for (const VELRenderGrid *grid : grids)
            for (const VELRenderGridRow &row : grid->cells)
                for (const VELRenderCellSlot &slot : row)
                    if (slot && slot->state() == 0)
                        for (const auto &line : slot->lines())
                            for (const TextFragment *fragment : line)
                                (titles || slot->kind() == 1 ? repeated : once).insert(fragment->text);
    };
    collect(table->headGrids(), table->isDynamic() == 1);
    collect(table->bodyGrids(), false);
    const int records = table->bodyGrids().isEmpty() ? 0 : table->bodyGrids().first()->rows;
    const QMap<int, VELRenderTable *> subTables = table->subTables();
    for (auto sub = subTables.cbegin(); sub != subTables.cend(); ++sub)
        if (sub.key() < records)
            masterTexts(sub.value(), once, repeated);
}

} // namespace

// Random tables on random bands, some pages without templates: every layout
// finishes within the fixture's page supply, and with both templates and
// bands that take content, no text is lost.
void tst_Pagination::randomTables()
{
    for (quint32 seed = 1; seed <= 1000; ++seed) {
        QRandomGenerator random(seed);
        const double top = random.bounded(100);
        auto *fixture = new PageFixture(top, random.bounded(2000), 400);
        fixture->landscape.setContentTop(random.bounded(100));
        fixture->landscape.setContentBottom(random.bounded(2000));
        const bool complete = random.bounded(10) != 0;
        if (!complete)
            fixture->first->templates().remove(random.bounded(2));
        int texts = 0;
        const bool dynamic = random.bounded(2);
        auto *table = new VELRenderTable(dynamic ? 1 : 0, random.bounded(4), true, random.bounded(5) == 0,
                                         random.bounded(4) == 0 ? 1 : 0);
        if (!dynamic) {
            fillRandomGrid(random, table, table->headGrids(), 0, random.bounded(12), random.bounded(1, 4), texts);
        } else {
            const int pieces = table->breakType() == VELTableType::RecordBreak ? random.bounded(1, 3) : 1;
            const bool titles = random.bounded(3);
            for (int k = 0; k < pieces; ++k) {
                if (titles)
                    fillRandomGrid(random, table, table->headGrids(), k, random.bounded(4), random.bounded(1, 4),
                                   texts);
                fillRandomGrid(random, table, table->bodyGrids(), k, random.bounded(12), random.bounded(1, 4), texts);
            }
            for (int j = 0; random.bounded(3) == 0 && j < 4; ++j) {
                auto *sub = dynamicTable();
                fillRandomGrid(random, sub, sub->headGrids(), 0, random.bounded(3), 2, texts);
                fillRandomGrid(random, sub, sub->bodyGrids(), 0, random.bounded(5), 2, texts);
                table->insertSubTable(j, sub);
            }
        }
        QSet<QString> once;
        QSet<QString> repeated;
        masterTexts(table, once, repeated);

        double y = qMax(top, double(random.bounded(1500)));
        table->layoutOnPages(fixture->first, y);
        const QByteArray where = QByteArray("seed ") + QByteArray::number(seed);
        QVERIFY2(!fixture->supplyRanOut(), where.constData());
        const bool bandsTakeContent = fixture->portrait.contentTop() < fixture->portrait.contentBottom()
            && fixture->landscape.contentTop() < fixture->landscape.contentBottom();
        if (complete && bandsTakeContent) {
            QHash<QString, int> placed;
            for (const VELPageInterface *page : fixture->pages())
                for (const VELRenderTableCell *cell : findDirectCellChildren(page)) {
                    // Records laid out one by one before their sub-tables
                    // keep spans that reach into the next record.
                    QVERIFY2(!table->subTables().isEmpty()
                                 || (cell->y() >= page->contentTop()
                                     && cell->y() + cell->height() <= page->contentBottom() + 0.5),
                             where.constData());
                    for (const auto &line : cell->lines())
                        for (const TextFragment *fragment : line)
                            ++placed[fragment->text];
                }
            for (const QString &text : once)
                QVERIFY2(placed.value(text) == 1, qPrintable(QStringLiteral("%1: %2 placed %3 times")
                                                                 .arg(seed)
                                                                 .arg(text)
                                                                 .arg(placed.value(text))));
            for (const QString &text : repeated)
                QVERIFY2(placed.value(text) >= 1, qPrintable(QStringLiteral("%1: %2 lost").arg(seed).arg(text)));
        }
        if (random.bounded(2)) {
            delete fixture;
            delete table;
        } else {
            delete table;
            delete fixture;
        }
    }
}

// word() uses QFont, which needs a GUI application, so the guiless main will not do here.
QTEST_MAIN(tst_Pagination)
#include "tst_pagination.moc"
