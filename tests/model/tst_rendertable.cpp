#include "model/textfragment.h"
#include "model/velpageinterface.h"
#include "model/velrendergrid.h"
#include "model/velrendertable.h"
#include "model/velrendertablecell.h"
#include "model/veltabletype.h"

#include <QtCore/QSet>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

#include <algorithm>
#include <climits>
#include <memory>

using namespace VEL_Report;

namespace {

// Leaves everything but the text at fixed values, since the tests read back nothing else from a
// fragment. The pointer is raw: each caller hands it straight to a cell or puts it into a line
// map, and keeps no copy to delete.
TextFragment *textRun(const QString &text)
{
    return makeTextFragment(text, QFont(), QPen(), 128, 0, 20, 0, 0);
}

// Makes the slot's cell a master needing `need` pixels of height.
VELRenderTableCell *master(VELRenderGrid *grid, int row, int col, double need = 0.0, int rowSpan = 1,
                           int colSpan = 1, double width = 10.0)
{
    // The slot must already hold a cell, because the result is used without a null check. Grids
    // built with a row and column count have one in each slot; a slot set to nullptr does not.
    VELRenderTableCell *cell = grid->cell(row, col);
    // The x position is taken as 10 per column whatever the width, so column 2 starts at 20 even
    // with cells 30 wide. Calling this on a filled cell resets its spans and width but leaves its
    // lines, which lets a test change a labelled cell's geometry and still find its text.
    cell->setup(rowSpan, colSpan, width, 10.0 * col, QColor(), 1, 0, 0, 0, 0);
    cell->setRow(row);
    cell->setCol(col);
    // A need of 0 leaves the line heights as they are, so a cell can be set up again without
    // losing heights given to it before.
    if (need > 0.0)
        cell->setLineHeights({int(need)});
    return cell;
}

// Watches cells and counts those still alive: whatever a test frees, leaves
// or hands to a page, the count says whether anything is left over.
class CellWatch
{
public:
    void watch(VELRenderTableCell *cell)
    {
        // Grids can share a cell, and without the set of seen addresses such a cell would be
        // counted once per grid. Empty slots are skipped, so the count stands for real cells.
        if (cell && !m_seen.contains(cell)) {
            m_seen.insert(cell);
            m_cells.append(cell);
        }
    }
    void watch(const VELRenderGrid *grid)
    {
        // Walks the stored rows and slots as they are at this moment; a cell put into a slot later
        // has to be watched by another call.
        for (const VELRenderGridRow &row : grid->cells)
            for (const VELRenderCellSlot &slot : row)
                watch(slot.data());
    }
    int alive() const
    {
        // A QPointer turns null when its object is destroyed, so this may be called after the
        // grids, tables and pages are gone. Nothing is ever removed from the list; dead entries
        // just stop counting.
        return int(std::count_if(m_cells.cbegin(), m_cells.cend(),
                                 [](const QPointer<VELRenderTableCell> &cell) { return !cell.isNull(); }));
    }

private:
    // Used for address comparison and never dereferenced, so entries may outlive their cells.
    QSet<const VELRenderTableCell *> m_seen;
    QList<QPointer<VELRenderTableCell>> m_cells;
};

// A grid of one row sharing a row of another grid, as pagination makes one
// for a record row that sub-tables follow.
VELRenderGrid *sharedRow(VELRenderGrid *grid, int row)
{
    // The caller owns the new grid and must delete it; the table does not know of it.
    auto *single = new VELRenderGrid;
    single->rows = 1;
    single->cols = grid->cols;
    single->owner = grid->owner;
    // Copying the row copies its slots, not its cells, so both grids now hold the same cells. The
    // row lands under key 0 wherever it came from: row 1 of the body is read as cell(0, c) of the
    // new grid. Later changes to one grid's slots do not show in the other.
    single->cells.insert(0, grid->cells.value(row));
    // Falls back to 0 when heights have not been calculated yet, as rowHeights is empty until
    // then.
    single->rowHeights.append(grid->rowHeights.value(row, 0.0));
    return single;
}

// Turns each slot into a one-by-one master. New cells are covered (state -1), and covered cells
// get no border, so a fixture that skips this step tests the unfilled case instead.
void fillMasters(VELRenderGrid *grid, double width = 10.0)
{
    for (int r = 0; r < grid->rows; ++r)
        for (int c = 0; c < grid->cols; ++c)
            master(grid, r, c, 0.0, 1, 1, width);
}

// Clears first so that the label becomes the whole text; addLine under another key would put a
// second line beside the old one, as the title merge test does on purpose.
void setText(VELRenderTableCell *cell, const QString &text)
{
    cell->clearLines();
    cell->addLine(0, {textRun(text)});
}

QString textOf(const VELRenderTableCell *cell)
{
    // An empty slot reads "null" while a cell without text reads as an empty string, so a
    // comparison can tell a freed cell from a blank one.
    if (!cell)
        return QStringLiteral("null");
    QString text;
    for (const auto &line : cell->lines())
        for (const TextFragment *fragment : line)
            text += fragment->text;
    return text;
}

// A grid as text: cells by " ", rows by "/".
template<typename Function>
QString dump(const VELRenderGrid *grid, Function describe)
{
    // "-" marks a missing grid and differs from the empty string that a grid of 0 rows gives.
    if (!grid)
        return QStringLiteral("-");
    QStringList rows;
    // Walks the declared rows and columns instead of the stored slots, so a slot inside the grid
    // that holds nothing still takes its place in the text. A 1x3 grid with "a" in the first cell
    // and two blank ones gives "a" followed by two spaces.
    for (int r = 0; r < grid->rows; ++r) {
        QStringList cells;
        for (int c = 0; c < grid->cols; ++c)
            cells.append(describe(grid->cell(r, c)));
        rows.append(cells.join(QLatin1Char(' ')));
    }
    return rows.join(QLatin1Char('/'));
}

// Renders the border bits of each cell as one number; borderTypes_data gives the key to them.
QString frames(const VELRenderGrid *grid)
{
    return dump(grid, [](const VELRenderTableCell *cell) {
        return cell ? QString::number(cell->frame()) : QStringLiteral("null");
    });
}

QString texts(const VELRenderGrid *grid)
{
    return dump(grid, textOf);
}

// Writes state and column span as "state:span": "0:2" is a master across two columns and "-1:1" a
// covered slot.
QString spans(const VELRenderGrid *grid)
{
    return dump(grid, [](const VELRenderTableCell *cell) {
        return cell ? QStringLiteral("%1:%2").arg(cell->state()).arg(cell->colSpan()) : QStringLiteral("null");
    });
}

QString shape(const QMap<int, VELRenderGrid *> &grids)
{
    // Map keys come in ascending order, so the text is stable: piece 1 with 2 rows and 3 columns
    // reads "1:2x3".
    QStringList shapes;
    for (auto it = grids.cbegin(); it != grids.cend(); ++it)
        shapes.append(QStringLiteral("%1:%2x%3").arg(it.key()).arg(it.value()->rows).arg(it.value()->cols));
    return shapes.join(QLatin1Char(' '));
}

// A table with a labelled head grid and a labelled body grid.
VELRenderTable *labelledTable(const QString &prefix, int headRows, int bodyRows, int cols, QObject *parent = nullptr)
{
    // With no parent given, the caller must delete the table or insert it as a sub-table, which
    // makes the receiving table its parent.
    auto *table = new VELRenderTable(parent, QString());
    table->setIsDynamic(1);
    // With 0 head rows no head grid is made at all, which is different from a head grid with 0
    // rows.
    if (headRows > 0) {
        VELRenderGrid *head = table->insertFirstGrid(headRows, cols, table->headGrids());
        fillMasters(head);
        // Labels are prefix, "t" for titles or "b" for body, row, column: "St01" is the title of
        // table S at row 0, column 1. A cell can then be recognised after it has been copied,
        // shared or moved to another grid.
        for (int r = 0; r < headRows; ++r)
            for (int c = 0; c < cols; ++c)
                setText(head->cell(r, c), QStringLiteral("%1t%2%3").arg(prefix).arg(r).arg(c));
    }
    VELRenderGrid *body = table->insertFirstGrid(bodyRows, cols, table->bodyGrids());
    fillMasters(body);
    for (int r = 0; r < bodyRows; ++r)
        for (int c = 0; c < cols; ++c)
            setText(body->cell(r, c), QStringLiteral("%1b%2%3").arg(prefix).arg(r).arg(c));
    return table;
}

} // namespace

class tst_RenderTable : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void buildGrids_data();
    void buildGrids();
    void rowHeights_data();
    void rowHeights();
    void setCell();
    void gridCopy();
    void borderTypes_data();
    void borderTypes();
    void widths();
    void stretchLastColumn_data();
    void stretchLastColumn();
    void stretchWidensTheLastMasterOfEachRow();
    void copyCellBlock();
    void fillTrailingCells();
    void fillTrailingCellsChecksItsInput();
    void mergeSubTableTitles();
    void mergeSubTableTitlesChecksItsInput();
    void flattenWithSubTables();
    void flattenWithoutSubTables();
    void subTableLinks();
    void cellsOutliveTheirTable();
    void pageFreesCellsFirst();
    void flatGridAndTable_data();
    void flatGridAndTable();
    void deleteInEveryOrder_data();
    void deleteInEveryOrder();
    void oneRowGridLeavesBodyCells();
    void distributedCellsReplaceDefaults_data();
    void distributedCellsReplaceDefaults();
    void replacedGridsAndSlotsFreeTheirCells();
    void gridWithoutOwnerFreesItsCells();
    void deepCopy();
};

void tst_RenderTable::construction()
{
    QObject report;
    VELRenderTable fixed(&report, QStringLiteral("CONTENT"));
    QCOMPARE(fixed.parent(), &report);
    QCOMPARE(fixed.objectName(), QStringLiteral("CONTENT"));
    QCOMPARE(fixed.isDynamic(), 0);
    QCOMPARE(fixed.breakType(), 0);
    QVERIFY(fixed.titleRepeat());
    QVERIFY(!fixed.newPage());
    QCOMPARE(fixed.orientation(), 0);
    QVERIFY(!fixed.tailGrid());
    QVERIFY(!fixed.parentTable());

    VELRenderTable dynamic(1, 3, false, true, 1);
    QVERIFY(!dynamic.parent());
    QVERIFY(dynamic.objectName().isEmpty());
    QCOMPARE(dynamic.isDynamic(), 1);
    QCOMPARE(dynamic.breakType(), 3);
    QVERIFY(!dynamic.titleRepeat());
    QVERIFY(dynamic.newPage());
    QCOMPARE(dynamic.orientation(), 1);
}

void tst_RenderTable::buildGrids_data()
{
    QTest::addColumn<int>("breakType");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<QList<int>>("breaks");
    QTest::addColumn<int>("repeatCount");
    QTest::addColumn<QString>("expected");

    QTest::newRow("fixed table") << 0 << 3 << 4 << QList<int>{} << 0 << QStringLiteral("0:3x4");
    QTest::newRow("table break") << 2 << 2 << 5 << QList<int>{2, 4} << 1 << QStringLiteral("0:6x2");
    QTest::newRow("record break") << 3 << 2 << 5 << QList<int>{2, 4} << 1
                                  << QStringLiteral("0:2x2 1:2x3 2:2x2");
    QTest::newRow("other break with breaks") << 1 << 2 << 5 << QList<int>{2} << 0 << QString();
}

void tst_RenderTable::buildGrids()
{
    QFETCH(int, breakType);
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(QList<int>, breaks);
    QFETCH(int, repeatCount);
    QFETCH(QString, expected);

    VELRenderTable table(0, breakType, true, false, 0);
    table.buildHeadGrids(rows, cols, breaks, repeatCount);
    // Building again replaces the grids under the same keys.
    table.buildHeadGrids(rows, cols, breaks, repeatCount);
    QCOMPARE(shape(table.headGrids()), expected);
    QVERIFY(table.bodyGrids().isEmpty());
    QVERIFY(!table.tailGrid());

    for (const VELRenderGrid *grid : table.headGrids()) {
        QCOMPARE(grid->owner.data(), &table);
        QVERIFY(grid->rowHeights.isEmpty());
        for (int r = 0; r < grid->rows; ++r) {
            for (int c = 0; c < grid->cols; ++c) {
                const VELRenderTableCell *cell = grid->cell(r, c);
                QVERIFY(cell);
                QVERIFY(!cell->parent());
                QCOMPARE(cell->state(), -1);
            }
        }
        QVERIFY(!grid->cell(grid->rows, 0));
        QVERIFY(!grid->cell(0, grid->cols));
    }

    table.buildBodyGrids(rows, cols, breaks, repeatCount);
    QCOMPARE(shape(table.bodyGrids()), expected);
    table.createTailGrid(1, 2);
    table.createTailGrid(2, cols);
    QCOMPARE(table.tailGrid()->rows, 2);
    table.clearHeadGrids();
    QVERIFY(table.headGrids().isEmpty());
}

void tst_RenderTable::rowHeights_data()
{
    // Masters as "row,col,rowspan,lines[,padding,spacing]", lines as line
    // heights joined by "+", padding above and below; every other slot stays
    // covered.
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<QStringList>("masters");
    QTest::addColumn<QList<double>>("expectedRows");
    QTest::addColumn<QString>("expectedCells");

    QTest::newRow("tallest master of the row")
        << 1 << 2 << QStringList{QStringLiteral("0,0,1,40"), QStringLiteral("0,1,1,55")}
        << QList<double>{55} << QStringLiteral("55 55");
    QTest::newRow("spanning master needs more")
        << 2 << 2
        << QStringList{QStringLiteral("0,0,2,80"), QStringLiteral("0,1,1,30"), QStringLiteral("1,1,1,30")}
        << QList<double>{50, 30} << QStringLiteral("80 50/30 30");
    // Its paddings and line spacing count too: 80 + 2 x 5 + 2 x 5 = 100.
    QTest::newRow("spanning master with padding and spacing")
        << 2 << 2
        << QStringList{QStringLiteral("0,0,2,40+40,5,5"), QStringLiteral("0,1,1,30"), QStringLiteral("1,1,1,30")}
        << QList<double>{70, 30} << QStringLiteral("100 70/30 30");
    QTest::newRow("spanning master fits")
        << 2 << 2
        << QStringList{QStringLiteral("0,0,2,40"), QStringLiteral("0,1,1,30"), QStringLiteral("1,1,1,30")}
        << QList<double>{30, 30} << QStringLiteral("60 30/30 30");
    QTest::newRow("rows without a master of one row")
        << 3 << 2
        << QStringList{QStringLiteral("0,0,2,20"), QStringLiteral("0,1,2,60"), QStringLiteral("2,0,1,25"),
                       QStringLiteral("2,1,1,35")}
        << QList<double>{60, 0, 35} << QStringLiteral("60 60/0 0/35 35");
    QTest::newRow("empty row between")
        << 3 << 1 << QStringList{QStringLiteral("0,0,1,20"), QStringLiteral("2,0,1,30")}
        << QList<double>{20, 0, 30} << QStringLiteral("20/0/30");
    // Spans as large as a template can give reach only the rows there are.
    QTest::newRow("span past the last row from the first")
        << 2 << 2
        << QStringList{QStringLiteral("0,0,2147483647,90"), QStringLiteral("0,1,1,20"), QStringLiteral("1,1,1,30")}
        << QList<double>{60, 30} << QStringLiteral("90 60/30 30");
    QTest::newRow("span past the last row from the second")
        << 2 << 2
        << QStringList{QStringLiteral("0,0,1,20"), QStringLiteral("0,1,1,20"), QStringLiteral("1,0,2147483647,50"),
                       QStringLiteral("1,1,1,30")}
        << QList<double>{20, 50} << QStringLiteral("20 20/50 50");
}

void tst_RenderTable::rowHeights()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(QStringList, masters);
    QFETCH(QList<double>, expectedRows);
    QFETCH(QString, expectedCells);

    VELRenderTable table;
    VELRenderGrid *grid = table.insertFirstGrid(rows, cols, table.headGrids());
    for (const QString &spec : masters) {
        const QStringList parts = spec.split(QLatin1Char(','));
        VELRenderTableCell *cell = master(grid, parts.at(0).toInt(), parts.at(1).toInt(), 0.0, parts.at(2).toInt());
        QList<int> lineHeights;
        for (const QString &height : parts.at(3).split(QLatin1Char('+')))
            lineHeights.append(height.toInt());
        cell->setLineHeights(lineHeights);
        cell->setPaddingTop(parts.value(4).toInt());
        cell->setPaddingBottom(parts.value(4).toInt());
        cell->setLineSpacing(parts.value(5).toInt());
    }
    const auto heights = [](const VELRenderTableCell *cell) { return QString::number(cell->height()); };

    table.calculateHeights();
    QCOMPARE(grid->rowHeights, expectedRows);
    QCOMPARE(dump(grid, heights), expectedCells);

    // A second run replaces what the first recorded.
    grid->calculateHeights(0);
    QCOMPARE(grid->rowHeights, expectedRows);
    QCOMPARE(dump(grid, heights), expectedCells);
}

void tst_RenderTable::setCell()
{
    VELRenderTable table;
    VELRenderGrid *grid = table.insertFirstGrid(1, 1, table.headGrids());
    TextLineMap lines;
    lines.insert(0, {textRun(QStringLiteral("Title"))});
    grid->setCell(0, 0, 300.0, 40.0, 132, 0, 1, 2, 20, lines, {50});
    grid->calculateHeights(0);

    const VELRenderTableCell *cell = grid->cell(0, 0);
    QCOMPARE(cell->state(), 0);
    QCOMPARE(cell->width(), 300.0);
    QCOMPARE(cell->x(), 40.0);
    QCOMPARE(cell->alignment(), 132);
    QCOMPARE(cell->lineSpacing(), 20);
    QVERIFY(!cell->color().isValid());
    QCOMPARE(textOf(cell), QStringLiteral("Title"));
    QCOMPARE(grid->rowHeights, QList<double>{73});

    // A slot without a cell takes nothing and frees the fragments.
    TextLineMap orphan;
    orphan.insert(0, {textRun(QStringLiteral("lost"))});
    grid->setCell(3, 3, 10.0, 0.0, 1, 0, 0, 0, 0, orphan, {10});
    QVERIFY(!grid->cell(3, 3));
}

void tst_RenderTable::gridCopy()
{
    VELRenderTable table;
    VELRenderGrid *grid = table.insertFirstGrid(1, 2, table.headGrids());
    fillMasters(grid);
    setText(grid->cell(0, 0), QStringLiteral("a"));
    grid->cell(0, 0)->setNumberText(QStringLiteral("1 "));
    grid->rowHeights = {12.0};

    std::unique_ptr<VELRenderGrid> copy(new VELRenderGrid(*grid));
    QCOMPARE(copy->rows, 1);
    QCOMPARE(copy->cols, 2);
    QCOMPARE(copy->owner.data(), &table);
    QCOMPARE(copy->rowHeights, QList<double>{12.0});
    QVERIFY(copy->cell(0, 0) != grid->cell(0, 0));
    QVERIFY(!copy->cell(0, 0)->parent());
    QCOMPARE(textOf(copy->cell(0, 0)), QStringLiteral("a"));
    QVERIFY(copy->cell(0, 0)->numberText().isEmpty());

    // With a cell parent the copies belong to that parent.
    QObject page;
    VELRenderGrid loose;
    loose.rows = 1;
    loose.cols = 1;
    loose.cells[0][0] = grid->cell(0, 0);
    VELRenderGrid looseCopy(loose, &page);
    QCOMPARE(looseCopy.cell(0, 0)->parent(), &page);
}

void tst_RenderTable::borderTypes_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("body");

    // The standard head grid: (0,0) spans two rows over the covered (1,0).
    const QString zeros = QStringLiteral("0 0 0/0 0 0");
    QTest::newRow("nothing") << "standard" << 0 << zeros << zeros;
    QTest::newRow("header bottom") << "standard" << 1 << "0 0 0/0 8 8" << zeros;
    QTest::newRow("header") << "standard" << 2 << "4 4 4/0 8 8" << zeros;
    QTest::newRow("header on one row") << "one-row head" << 2 << "12 12 12" << zeros;
    QTest::newRow("header bottom and bottom") << "standard" << 3 << "8 0 0/0 8 8" << "0 0 0/8 8 8";
    QTest::newRow("header and bottom") << "standard" << 4 << "4 4 4/0 8 8" << "0 0 0/8 8 8";
    QTest::newRow("header and bottom without titles") << "empty head" << 4 << "" << "4 4 4/8 8 8";
    QTest::newRow("all") << "standard" << 5 << "13 4 6/0 8 10" << "5 4 6/9 8 10";
    QTest::newRow("all, spans past the grid") << "long spans" << 5 << "13 4 6/0 0 10" << "5 4 6/9 8 10";
    QTest::newRow("all, never filled") << "unfilled" << 5 << zeros << zeros;
    QTest::newRow("unknown type") << "standard" << 9 << zeros << zeros;
}

void tst_RenderTable::borderTypes()
{
    QFETCH(QString, fixture);
    QFETCH(int, type);
    QFETCH(QString, head);
    QFETCH(QString, body);

    VELRenderTable table;
    const int headRows = fixture == QLatin1String("one-row head") ? 1 : fixture == QLatin1String("empty head") ? 0 : 2;
    VELRenderGrid *headGrid = table.insertFirstGrid(headRows, 3, table.headGrids());
    VELRenderGrid *bodyGrid = table.insertFirstGrid(2, 3, table.bodyGrids());
    VELRenderGrid *tail = table.createTailGrid(1, 3);
    if (fixture != QLatin1String("unfilled")) {
        fillMasters(headGrid);
        fillMasters(bodyGrid);
        fillMasters(tail);
        if (headRows == 2) {
            master(headGrid, 0, 0, 0.0, 2);
            headGrid->cell(1, 0)->setState(-1);
        }
        if (fixture == QLatin1String("long spans"))
            master(headGrid, 1, 1, 0.0, INT_MAX, INT_MAX);
    }

    table.applyBorderType(type);
    QCOMPARE(frames(headGrid), head);
    QCOMPARE(frames(bodyGrid), body);
    QCOMPARE(frames(tail), QStringLiteral("0 0 0"));
}

void tst_RenderTable::widths()
{
    VELRenderTable table;
    QCOMPARE(table.headWidth(), 0.0);
    QCOMPARE(table.bodyWidth(), 0.0);
    QCOMPARE(table.firstGridColumns(), 0);

    VELRenderGrid *body = table.insertFirstGrid(1, 2, table.bodyGrids());
    master(body, 0, 0, 0.0, 1, 1, 40.0);
    master(body, 0, 1, 0.0, 1, 1, 50.0);
    QCOMPARE(table.bodyWidth(), 90.0);
    QCOMPARE(table.firstGridColumns(), 2);

    VELRenderGrid *head = table.insertFirstGrid(1, 3, table.headGrids());
    for (int c = 0; c < 3; ++c)
        master(head, 0, c, 0.0, 1, 1, 10.0 * (c + 1));
    QCOMPARE(table.headWidth(), 60.0);
    QCOMPARE(table.firstGridColumns(), 3);

    table.insertFirstGrid(0, 3, table.headGrids());
    QCOMPARE(table.headWidth(), 0.0);
}

void tst_RenderTable::stretchLastColumn_data()
{
    QTest::addColumn<double>("cellWidth");
    QTest::addColumn<double>("secondWidth");
    QTest::addColumn<double>("target");
    QTest::addColumn<QString>("expectedBody");

    QTest::newRow("wider") << 30.0 << 30.0 << 120.0 << "30 30 60/30 30 60|30 30 60";
    // Column pieces of their own widths each reach the target.
    QTest::newRow("each piece by its own difference") << 30.0 << 20.0 << 120.0 << "30 30 60/30 30 60|20 20 80";
    // Text was laid out for the widths a row has: it is never narrowed.
    QTest::newRow("narrower") << 30.0 << 30.0 << 60.0 << "30 30 30/30 30 30|30 30 30";
    QTest::newRow("a piece wider than the target") << 30.0 << 50.0 << 120.0 << "30 30 60/30 30 60|50 50 50";
    QTest::newRow("same width") << 30.0 << 30.0 << 90.0 << "30 30 30/30 30 30|30 30 30";
    QTest::newRow("no target") << 30.0 << 30.0 << 0.0 << "30 30 30/30 30 30|30 30 30";
    QTest::newRow("body without width") << 0.0 << 0.0 << 120.0 << "0 0 0/0 0 0|0 0 0";
}

void tst_RenderTable::stretchLastColumn()
{
    QFETCH(double, cellWidth);
    QFETCH(double, secondWidth);
    QFETCH(double, target);
    QFETCH(QString, expectedBody);

    VELRenderTable table;
    VELRenderGrid *head = table.insertFirstGrid(1, 3, table.headGrids());
    fillMasters(head, 30.0);
    VELRenderGrid *first = table.insertGrid(0, 2, 3, table.bodyGrids());
    VELRenderGrid *second = table.insertGrid(1, 1, 3, table.bodyGrids());
    fillMasters(first, cellWidth);
    fillMasters(second, secondWidth);

    table.stretchLastColumn(target);
    const auto widthsOf = [](const VELRenderTableCell *cell) { return QString::number(cell->width()); };
    QCOMPARE(dump(first, widthsOf) + QLatin1Char('|') + dump(second, widthsOf), expectedBody);
    QCOMPARE(dump(head, widthsOf), QStringLiteral("30 30 30"));
}

// Stacked pieces share one grid: each row reaches the target by widening
// the master cell that ends it, whatever empty or covered slots follow.
void tst_RenderTable::stretchWidensTheLastMasterOfEachRow()
{
    VELRenderTable table;
    VELRenderGrid *body = table.insertFirstGrid(3, 3, table.bodyGrids());
    fillMasters(body, 30.0);
    master(body, 1, 0, 0.0, 1, 1, 40.0);
    master(body, 1, 1, 0.0, 1, 1, 20.0);
    body->cell(1, 2)->setState(-1);
    body->cell(1, 2)->setWidth(0.0);
    master(body, 2, 0, 0.0, 1, 3, 90.0);
    for (int c = 1; c < 3; ++c) {
        body->cell(2, c)->setState(-1);
        body->cell(2, c)->setWidth(0.0);
    }

    table.stretchLastColumn(120.0);
    const auto widthsOf = [](const VELRenderTableCell *cell) { return QString::number(cell->width()); };
    QCOMPARE(dump(body, widthsOf), QStringLiteral("30 30 60/40 80 0/120 0 0"));
}

void tst_RenderTable::copyCellBlock()
{
    VELRenderTable table;
    VELRenderGrid *source = table.insertFirstGrid(2, 4, table.headGrids());
    VELRenderGrid *target = table.insertFirstGrid(3, 2, table.bodyGrids());
    fillMasters(source);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c)
            setText(source->cell(r, c), QStringLiteral("%1%2").arg(r).arg(c));

    // Rows 0..1, columns 2..3 (and a column 4 that the source lacks) from target row 1.
    VELRenderTable::copyCellBlock(source, target, QMargins(0, 2, 2, 5), QMargins(1, 0, 0, 0));
    QCOMPARE(texts(target), QStringLiteral(" /02 03/12 13"));
    QCOMPARE(target->cell(1, 0), source->cell(0, 2));
    QVERIFY(!target->cell(1, 2));
    VELRenderTable::copyCellBlock(nullptr, target, QMargins(0, 1, 0, 1), QMargins());
}

void tst_RenderTable::fillTrailingCells()
{
    VELRenderTable table;
    VELRenderGrid *grid = table.insertFirstGrid(2, 3, table.headGrids());
    fillMasters(grid);
    grid->cell(0, 0)->setX(10.0);
    grid->cell(0, 1)->setWidth(60.0);
    grid->cell(0, 1)->setFrame(5);
    grid->cell(0, 2)->setWidth(70.0);
    grid->cell(0, 2)->setFrame(10);
    setText(grid->cell(0, 2), QStringLiteral("above"));
    grid->cells[1][1] = nullptr;
    VELRenderTableCell *kept = grid->cell(1, 2);
    kept->setRowSpan(3);

    table.fillTrailingCells(grid, 1, 1, 2, {50.0, 60.0, 70.0});

    VELRenderTableCell *filler = grid->cell(1, 1);
    QVERIFY(filler);
    QVERIFY(!filler->parent());
    QCOMPARE(filler->x(), 60.0);
    QCOMPARE(filler->y(), 0.0);
    QCOMPARE(filler->width(), 60.0);
    QCOMPARE(filler->frame(), 5);
    QCOMPARE(filler->state(), 0);
    QCOMPARE(filler->kind(), 0);
    QCOMPARE(filler->row(), 1);
    QCOMPARE(filler->col(), 1);
    QCOMPARE(filler->lineHeights(), QList<int>{1});
    QCOMPARE(filler->lines().keys(), QList<int>{0});
    QCOMPARE(textOf(filler), QString());

    // A slot that holds a cell keeps it and takes the filler's fields.
    QCOMPARE(grid->cell(1, 2), kept);
    QCOMPARE(kept->x(), 120.0);
    QCOMPARE(kept->width(), 70.0);
    QCOMPARE(kept->frame(), 10);
    QCOMPARE(kept->rowSpan(), 1);
    QCOMPARE(textOf(grid->cell(0, 2)), QStringLiteral("above"));
}

void tst_RenderTable::fillTrailingCellsChecksItsInput()
{
    VELRenderTable table;
    VELRenderGrid *grid = table.insertFirstGrid(2, 2, table.headGrids());
    grid->cells[0][0] = nullptr;
    grid->cells[0][1] = nullptr;

    table.fillTrailingCells(nullptr, 0, 1, 1, {});
    table.fillTrailingCells(grid, 5, 3, 1, {});
    table.fillTrailingCells(grid, -2, 1, 1, {});
    // More columns than the grid has, no widths, no row above, no origin cell.
    table.fillTrailingCells(grid, 0, 4, 9, {});

    VELRenderTableCell *filler = grid->cell(0, 0);
    QVERIFY(filler);
    QVERIFY(!filler->parent());
    QCOMPARE(filler->state(), 0);
    QCOMPARE(filler->x(), 0.0);
    QVERIFY(grid->cell(0, 1));
    QVERIFY(!grid->cell(2, 0));
}

void tst_RenderTable::mergeSubTableTitles()
{
    std::unique_ptr<VELRenderTable> root(labelledTable(QStringLiteral("R"), 1, 1, 2));
    VELRenderTable *sub = labelledTable(QStringLiteral("S"), 2, 1, 3);
    VELRenderTable *subSub = labelledTable(QStringLiteral("U"), 1, 1, 3);
    sub->setParentTable(root.get());
    root->insertSubTable(0, sub);
    subSub->setParentTable(sub);
    sub->insertSubTable(0, subSub);
    VELRenderGrid *subTitles = sub->headGrids().value(0);
    subTitles->cell(0, 1)->setWidth(25.0);
    subTitles->cell(0, 1)->addLine(1, {textRun(QStringLiteral("+"))});
    subTitles->cell(0, 1)->setLineHeights({30, 30});
    master(subTitles, 1, 0)->setLineHeights({44});
    root->headGrids().value(0)->cell(0, 0)->setLineHeights({20});
    root->headGrids().value(0)->cell(0, 1)->setLineHeights({20});

    sub->mergeSubTableTitles(root.get());
    VELRenderGrid *titles = root->headGrids().value(0);
    QCOMPARE(titles->rows, 2);
    QCOMPARE(titles->cols, 3);
    QCOMPARE(texts(titles), QStringLiteral("Rt00 St01+ St02/St10 St11 St12"));
    QCOMPARE(titles->cell(0, 1)->width(), 25.0);
    // The last root column takes the sub-table's two lines with their heights.
    QCOMPARE(titles->cell(0, 1)->lines().size(), 2);
    QCOMPARE(titles->cell(0, 1)->lineHeights(), (QList<int>{30, 30}));
    QCOMPARE(titles->rowHeights, (QList<double>{60, 44}));
    for (int c = 0; c < 3; ++c)
        QVERIFY(!titles->cell(1, c)->parent());
    // The sub-table keeps its own titles; the root holds copies.
    QCOMPARE(texts(subTitles), QStringLiteral("St00 St01+ St02/St10 St11 St12"));
    QVERIFY(titles->cell(0, 2) != subTitles->cell(0, 2));

    // A deeper sub-table merges into the root of its chain.
    subSub->mergeSubTableTitles(sub);
    QCOMPARE(texts(titles), QStringLiteral("Rt00 St01+ Ut02/St10 St11 St12"));
}

void tst_RenderTable::mergeSubTableTitlesChecksItsInput()
{
    std::unique_ptr<VELRenderTable> root(labelledTable(QStringLiteral("R"), 2, 1, 3));
    VELRenderTable *sub = labelledTable(QStringLiteral("S"), 1, 1, 4);
    root->insertSubTable(0, sub);
    VELRenderGrid *subTitles = sub->headGrids().value(0);
    subTitles->cells[0][3] = nullptr;
    subTitles->cells[0][2] = nullptr;

    sub->mergeSubTableTitles(root.get());
    QCOMPARE(texts(root->headGrids().value(0)), QStringLiteral("Rt00 Rt01 Rt02/Rt10 Rt11 Rt12"));

    sub->mergeSubTableTitles(nullptr);
    root->mergeSubTableTitles(root.get());
    std::unique_ptr<VELRenderTable> bare(new VELRenderTable);
    bare->mergeSubTableTitles(root.get());
    sub->mergeSubTableTitles(bare.get());
    QCOMPARE(texts(root->headGrids().value(0)), QStringLiteral("Rt00 Rt01 Rt02/Rt10 Rt11 Rt12"));
}

void tst_RenderTable::flattenWithSubTables()
{
    VELRenderTable table;
    VELRenderGrid *head = table.insertFirstGrid(1, 3, table.headGrids());
    fillMasters(head);
    VELRenderGrid *body = table.insertFirstGrid(2, 3, table.bodyGrids());
    fillMasters(body);
    setText(body->cell(0, 0), QStringLiteral("P0"));
    setText(body->cell(1, 0), QStringLiteral("P1"));
    body->rowHeights = {30.0, 31.0};

    VELRenderTable *sub = labelledTable(QStringLiteral("S"), 1, 2, 2);
    sub->headGrids().value(0)->rowHeights = {20.0};
    sub->bodyGrids().value(0)->rowHeights = {21.0, 22.0};
    sub->setParentTable(&table);
    table.insertSubTable(0, sub);
    VELRenderTableCell *shared = sub->bodyGrids().value(0)->cell(0, 1);
    // A span as wide as a template can give stays at the largest span.
    sub->bodyGrids().value(0)->cell(1, 1)->setColSpan(INT_MAX);

    std::unique_ptr<VELRenderGrid> flat(table.flattenWithSubTables(0));
    QVERIFY(flat);
    QCOMPARE(flat->rows, 5);
    QCOMPARE(flat->cols, 3);
    QVERIFY(!flat->owner);
    QCOMPARE(texts(flat.get()), QStringLiteral("P0  /St00 St01 /Sb00 Sb01 /Sb10 Sb11 /P1  "));
    QCOMPARE(flat->rowHeights, (QList<double>{30, 20, 21, 22, 31}));
    QCOMPARE(spans(flat.get()),
             QStringLiteral("0:1 0:1 0:1/0:1 0:2 -1:1/0:1 0:2 -1:1/0:1 0:2147483647 -1:1/0:1 0:1 0:1"));

    // Cells of full rows are shared; a short row's last cell is a widened copy.
    QCOMPARE(flat->cell(0, 0), body->cell(0, 0));
    QCOMPARE(flat->cell(2, 0), sub->bodyGrids().value(0)->cell(0, 0));
    QVERIFY(flat->cell(2, 1) != shared);
    QCOMPARE(shared->colSpan(), 1);
    QVERIFY(!flat->cell(2, 1)->parent());
    QVERIFY(!flat->cell(2, 2)->parent());
    QCOMPARE(spans(sub->bodyGrids().value(0)), QStringLiteral("0:1 0:1/0:1 0:2147483647"));
}

void tst_RenderTable::flattenWithoutSubTables()
{
    VELRenderTable table;
    QVERIFY(!table.flattenWithSubTables(0));
    table.insertFirstGrid(1, 2, table.bodyGrids());
    QVERIFY(!table.flattenWithSubTables(0));

    VELRenderTable *sub = labelledTable(QStringLiteral("S"), 1, 1, 2);
    table.insertSubTable(0, sub);
    std::unique_ptr<VELRenderGrid> missingPiece(table.flattenWithSubTables(4));
    QVERIFY(missingPiece);
    QCOMPARE(missingPiece->rows, 0);

    delete sub;
    QVERIFY(table.subTables().isEmpty());
    QVERIFY(!table.flattenWithSubTables(0));
}

void tst_RenderTable::subTableLinks()
{
    QObject report;
    auto *root = new VELRenderTable(&report, QStringLiteral("CONTENT"));
    auto *sub = new VELRenderTable(1, 0, true, false, 0);
    auto *subSub = new VELRenderTable(1, 0, true, false, 0);
    root->insertSubTable(2, sub);
    sub->insertSubTable(0, subSub);
    QCOMPARE(sub->parent(), root);
    QCOMPARE(root->subTables().value(2), sub);

    // A table cannot become a sub-table of itself or of its own sub-tables.
    sub->insertSubTable(1, sub);
    subSub->insertSubTable(0, root);
    root->insertSubTable(3, nullptr);
    QCOMPARE(sub->subTables().keys(), QList<int>{0});
    QVERIFY(subSub->subTables().isEmpty());
    QCOMPARE(root->subTables().keys(), QList<int>{2});
    QCOMPARE(root->parent(), &report);

    // A table taken elsewhere is no longer linked here.
    auto *other = new VELRenderTable(&report, QString());
    other->insertSubTable(0, subSub);
    QVERIFY(sub->subTables().isEmpty());

    QPointer<VELRenderTable> watchSub(sub);
    QPointer<VELRenderTable> watchSubSub(subSub);
    delete root;
    QVERIFY(!watchSub);
    QVERIFY(watchSubSub);
    QCOMPARE(other->subTables().value(0), subSub);
}

void tst_RenderTable::cellsOutliveTheirTable()
{
    QObject page;
    auto *table = labelledTable(QStringLiteral("T"), 1, 1, 2);
    table->insertSubTable(0, labelledTable(QStringLiteral("S"), 1, 1, 2));
    VELRenderTableCell *placed = table->bodyGrids().value(0)->cell(0, 1);
    placed->setHeight(30.0);
    placed->setWidth(100.0);
    placed->setParent(&page);

    delete table;
    QCOMPARE(page.findChildren<VELRenderTableCell *>().size(), 1);
    QCOMPARE(textOf(placed), QStringLiteral("Tb01"));
    QImage image(200, 50, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    placed->paint(&painter, 0);
}

void tst_RenderTable::pageFreesCellsFirst()
{
    std::unique_ptr<VELRenderTable> table(labelledTable(QStringLiteral("T"), 2, 2, 3));
    VELRenderTable *sub = labelledTable(QStringLiteral("S"), 2, 1, 3);
    sub->setParentTable(table.get());
    table->insertSubTable(0, sub);
    VELRenderGrid *head = table->headGrids().value(0);
    VELRenderGrid *body = table->bodyGrids().value(0);
    VELRenderGrid *tail = table->createTailGrid(1, 3);
    fillMasters(tail);

    // A page takes cells of every grid over and goes first.
    auto *page = new QObject;
    head->cell(0, 0)->setParent(page);
    head->cell(1, 2)->setParent(page);
    body->cell(0, 0)->setParent(page);
    body->cell(1, 2)->setParent(page);
    tail->cell(0, 2)->setParent(page);
    sub->headGrids().value(0)->cell(0, 2)->setParent(page);
    sub->headGrids().value(0)->cell(1, 2)->setParent(page);
    sub->bodyGrids().value(0)->cell(0, 1)->setParent(page);
    delete page;

    QVERIFY(!head->cell(0, 0));
    QVERIFY(!body->cell(1, 2));
    table->calculateHeights();
    for (int type = 0; type <= 5; ++type)
        table->applyBorderType(type);
    QCOMPARE(table->headWidth(), 20.0);
    QCOMPARE(table->bodyWidth(), 20.0);
    table->stretchLastColumn(50.0);
    table->fillTrailingCells(body, 1, 1, 1, {10.0, 10.0, 10.0});
    QVERIFY(body->cell(1, 2));
    VELRenderGrid copy(*head);
    QVERIFY(!copy.cell(0, 0));
    QCOMPARE(textOf(copy.cell(0, 1)), QStringLiteral("Tt01"));
    VELRenderTable::copyCellBlock(head, body, QMargins(0, 2, 0, 3), QMargins());
    sub->mergeSubTableTitles(table.get());
    std::unique_ptr<VELRenderGrid> flat(table->flattenWithSubTables(0));
    QVERIFY(flat);
    QCOMPARE(flat->rows, 5);
}

void tst_RenderTable::flatGridAndTable_data()
{
    QTest::addColumn<bool>("gridFirst");

    QTest::newRow("flat grid first") << true;
    QTest::newRow("table first") << false;
}

void tst_RenderTable::flatGridAndTable()
{
    QFETCH(bool, gridFirst);

    QObject report;
    auto *table = labelledTable(QStringLiteral("T"), 1, 1, 3, &report);
    table->insertSubTable(0, labelledTable(QStringLiteral("S"), 1, 1, 2));
    VELRenderGrid *flat = table->flattenWithSubTables(0);
    QVERIFY(flat);
    QPointer<VELRenderTableCell> filler = flat->cell(1, 2);
    QPointer<VELRenderTableCell> shared = flat->cell(0, 0);
    QVERIFY(filler);
    QCOMPARE(shared.data(), table->bodyGrids().value(0)->cell(0, 0));
    CellWatch watch;
    watch.watch(flat);

    // Whichever goes first, the other keeps the cells it still holds.
    if (gridFirst) {
        delete flat;
        QVERIFY(!filler);
        QCOMPARE(textOf(shared), QStringLiteral("Tb00"));
        delete table;
    } else {
        delete table;
        QCOMPARE(textOf(flat->cell(0, 0)), QStringLiteral("Tb00"));
        QCOMPARE(textOf(flat->cell(1, 0)), QStringLiteral("St00"));
        QVERIFY(filler);
        delete flat;
    }
    QCOMPARE(watch.alive(), 0);
}

void tst_RenderTable::deleteInEveryOrder_data()
{
    // g the one-row grid, t the table, p the page.
    QTest::addColumn<QString>("order");

    for (const char *order : {"gtp", "gpt", "tgp", "tpg", "pgt", "ptg"})
        QTest::newRow(order) << QString::fromLatin1(order);
}

void tst_RenderTable::deleteInEveryOrder()
{
    QFETCH(QString, order);

    QObject report;
    VELRenderTable *table = labelledTable(QStringLiteral("T"), 1, 3, 2, &report);
    VELRenderGrid *body = table->bodyGrids().value(0);
    CellWatch watch;
    watch.watch(table->headGrids().value(0));
    watch.watch(body);

    // Row 0 is placed on a page; a one-row grid shares row 1 and holds a
    // continuation row of its own.
    VELPageInterface templatePage;
    templatePage.setTemplates({{0, &templatePage}});
    VELPageInterface *page = VELPageInterface::nextPage(&templatePage, 0, 0);
    QVERIFY(page);
    for (int c = 0; c < 2; ++c)
        body->cell(0, c)->setParent(page);
    VELRenderGrid *single = sharedRow(body, 1);
    single->rows = 2;
    single->cells[1][0] = body->cell(1, 0)->clone(true);
    single->cells[1][1] = new VELRenderTableCell;
    watch.watch(single);
    QPointer<VELRenderTableCell> placed = body->cell(0, 0);
    QPointer<VELRenderTableCell> shared = body->cell(1, 0);
    QPointer<VELRenderTableCell> own = single->cell(1, 0);
    QCOMPARE(findDirectCellChildren(page).size(), 2);

    bool tableGone = false;
    bool singleGone = false;
    bool pageGone = false;
    for (const QChar step : order) {
        if (step == QLatin1Char('g')) {
            delete single;
            singleGone = true;
        } else if (step == QLatin1Char('t')) {
            delete table;
            tableGone = true;
        } else {
            delete page;
            pageGone = true;
        }
        // A placed cell lives as long as its page; its slot then reads empty.
        QCOMPARE(placed.isNull(), pageGone);
        if (!tableGone) {
            QCOMPARE(body->cell(0, 0), placed.data());
            QCOMPARE(textOf(body->cell(0, 1)), pageGone ? QStringLiteral("null") : QStringLiteral("Tb01"));
        }
        // A shared cell lives while one of the grids holds it.
        QCOMPARE(shared.isNull(), tableGone && singleGone);
        if (!tableGone)
            QCOMPARE(textOf(body->cell(1, 0)), QStringLiteral("Tb10"));
        if (!singleGone)
            QCOMPARE(textOf(single->cell(0, 0)), QStringLiteral("Tb10"));
        QCOMPARE(own.isNull(), singleGone);
    }
    QCOMPARE(watch.alive(), 0);
}

void tst_RenderTable::oneRowGridLeavesBodyCells()
{
    std::unique_ptr<VELRenderTable> table(labelledTable(QStringLiteral("T"), 0, 2, 2));
    VELRenderGrid *body = table->bodyGrids().value(0);
    CellWatch bodyCells;
    bodyCells.watch(body);
    std::unique_ptr<VELRenderGrid> single(sharedRow(body, 0));

    // The row moves to the next page whole: continuations take its slots.
    QPointer<VELRenderTableCell> continuation = body->cell(0, 0)->clone(true);
    single->cells[0][0] = continuation.data();
    single->cells[0][1] = nullptr;
    QCOMPARE(bodyCells.alive(), 4);
    QCOMPARE(texts(body), QStringLiteral("Tb00 Tb01/Tb10 Tb11"));
    QCOMPARE(textOf(single->cell(0, 0)), QStringLiteral("Tb00"));

    single.reset();
    QVERIFY(!continuation);
    QCOMPARE(bodyCells.alive(), 4);
    table.reset();
    QCOMPARE(bodyCells.alive(), 0);
}

void tst_RenderTable::distributedCellsReplaceDefaults_data()
{
    // A working grid of 2 rows is split into piece grids by column ranges
    // "first-end", as the dynamic render building does.
    QTest::addColumn<int>("workingCols");
    QTest::addColumn<QStringList>("pieces");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("kept");

    QTest::newRow("one piece") << 3 << QStringList{QStringLiteral("0-3")}
                               << QStringLiteral("0 1 2/0 1 2") << 6;
    QTest::newRow("two pieces") << 4 << QStringList{QStringLiteral("0-2"), QStringLiteral("2-4")}
                                << QStringLiteral("0 1/0 1|2 3/2 3") << 8;
    QTest::newRow("a column no piece takes") << 4 << QStringList{QStringLiteral("0-1"), QStringLiteral("2-4")}
                                             << QStringLiteral("0/0|2 3/2 3") << 6;
    QTest::newRow("a column in two pieces") << 3 << QStringList{QStringLiteral("0-2"), QStringLiteral("1-3")}
                                            << QStringLiteral("0 1/0 1|1 2/1 2") << 6;
}

void tst_RenderTable::distributedCellsReplaceDefaults()
{
    QFETCH(int, workingCols);
    QFETCH(QStringList, pieces);
    QFETCH(QString, expected);
    QFETCH(int, kept);

    VELRenderTable table(1, VELTableType::RecordBreak, true, false, 0);
    auto *working = new VELRenderGrid(2, workingCols, &table);
    fillMasters(working);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < workingCols; ++c)
            setText(working->cell(r, c), QString::number(c));
    CellWatch workingCells;
    workingCells.watch(working);

    CellWatch defaults;
    QStringList result;
    for (int key = 0; key < pieces.size(); ++key) {
        const QStringList range = pieces.at(key).split(QLatin1Char('-'));
        const int first = range.at(0).toInt();
        const int end = range.at(1).toInt();
        VELRenderGrid *piece = table.insertGrid(key, 2, end - first, table.bodyGrids());
        defaults.watch(piece);
        for (int r = 0; r < 2; ++r)
            VELRenderTable::copyCellBlock(working, piece, QMargins(r, r + 1, first, end), QMargins(r, 0, 0, 0));
        result.append(texts(piece));
    }
    QCOMPARE(result.join(QLatin1Char('|')), expected);
    // The default cells the pieces were made with are gone at once.
    QCOMPARE(defaults.alive(), 0);

    // Dropping the working grid frees what no piece took.
    delete working;
    QCOMPARE(workingCells.alive(), kept);
    QCOMPARE(result.join(QLatin1Char('|')), expected);
    qDeleteAll(table.bodyGrids());
    table.bodyGrids().clear();
    QCOMPARE(workingCells.alive(), 0);
}

void tst_RenderTable::replacedGridsAndSlotsFreeTheirCells()
{
    VELRenderTable table;
    CellWatch watch;
    VELRenderGrid *first = table.insertFirstGrid(2, 2, table.headGrids());
    watch.watch(first);
    VELRenderGrid *second = table.insertFirstGrid(1, 1, table.headGrids());
    QCOMPARE(watch.alive(), 0);

    CellWatch tailCells;
    tailCells.watch(table.createTailGrid(1, 2));
    table.createTailGrid(1, 1);
    QCOMPARE(tailCells.alive(), 0);

    // A slot set to another cell, or to nothing, frees the cell it held; set
    // to its own cell it keeps it.
    QPointer<VELRenderTableCell> old = second->cell(0, 0);
    second->cells[0][0] = second->cell(0, 0);
    QVERIFY(old);
    second->cells[0][0] = new VELRenderTableCell;
    QVERIFY(!old);
    old = second->cell(0, 0);
    second->cells[0][0] = nullptr;
    QVERIFY(!old);

    // A placed cell belongs to its page: the slot lets it go without freeing it.
    {
        VELPageInterface page;
        VELRenderTableCell *placed = new VELRenderTableCell;
        second->cells[0][0] = placed;
        placed->setParent(&page);
        second->cells[0][0] = nullptr;
        QCOMPARE(findDirectCellChildren(&page), QList<VELRenderTableCell *>{placed});
    }

    // A cell made under the table, as the table once parented its cells,
    // belongs to its slot as soon as the slot takes it.
    old = new VELRenderTableCell(&table);
    second->cells[0][0] = old.data();
    QVERIFY(!old->parent());
    QVERIFY(table.findChildren<VELRenderTableCell *>().isEmpty());
    second->cells[0][0] = nullptr;
    QVERIFY(!old);
}

void tst_RenderTable::gridWithoutOwnerFreesItsCells()
{
    CellWatch watch;
    auto *grid = new VELRenderGrid(2, 3, nullptr);
    watch.watch(grid);
    QCOMPARE(watch.alive(), 6);
    auto *copy = new VELRenderGrid(*grid);
    watch.watch(copy);
    QCOMPARE(watch.alive(), 12);
    delete grid;
    QCOMPARE(watch.alive(), 6);
    delete copy;
    QCOMPARE(watch.alive(), 0);
}

void tst_RenderTable::deepCopy()
{
    QObject report;
    VELRenderTable *table = labelledTable(QStringLiteral("T"), 1, 2, 2, &report);
    table->setObjectName(QStringLiteral("WATER"));
    table->setBreakType(VELTableType::RecordBreak);
    table->setNewPage(true);
    table->setOrientation(1);
    table->setTitleRepeat(false);
    VELRenderGrid *body = table->bodyGrids().value(0);
    body->rowHeights = {30.0, 31.0};
    // The tail shares a cell with the body, as a copied block does.
    VELRenderGrid *tail = table->createTailGrid(1, 2);
    tail->cells[0][0] = body->cell(1, 1);
    VELRenderTable *sub = labelledTable(QStringLiteral("S"), 1, 1, 2);
    sub->setParentTable(table);
    table->insertSubTable(1, sub);

    std::unique_ptr<VELRenderTable> copy(table->deepCopy());
    QVERIFY(!copy->parent());
    QCOMPARE(copy->objectName(), QStringLiteral("WATER"));
    QCOMPARE(copy->isDynamic(), 1);
    QCOMPARE(copy->breakType(), int(VELTableType::RecordBreak));
    QVERIFY(copy->newPage());
    QCOMPARE(copy->orientation(), 1);
    QVERIFY(!copy->titleRepeat());
    QVERIFY(!copy->parentTable());

    VELRenderGrid *copiedBody = copy->bodyGrids().value(0);
    QCOMPARE(texts(copy->headGrids().value(0)), QStringLiteral("Tt00 Tt01"));
    QCOMPARE(texts(copiedBody), QStringLiteral("Tb00 Tb01/Tb10 Tb11"));
    QCOMPARE(copiedBody->rowHeights, (QList<double>{30.0, 31.0}));
    QCOMPARE(copiedBody->owner.data(), copy.get());
    QVERIFY(copiedBody->cell(0, 0) != body->cell(0, 0));
    QCOMPARE(copy->tailGrid()->cell(0, 0), copiedBody->cell(1, 1));
    VELRenderTable *copiedSub = copy->subTables().value(1);
    QVERIFY(copiedSub && copiedSub != sub);
    QCOMPARE(copiedSub->parentTable(), copy.get());
    QCOMPARE(texts(copiedSub->bodyGrids().value(0)), QStringLiteral("Sb00 Sb01"));

    // A pass that places the copy's cells leaves the original's alone, and
    // each table lives on without the other.
    CellWatch copiedCells;
    copiedCells.watch(copiedBody);
    copiedCells.watch(copy->tailGrid());
    {
        VELPageInterface page;
        for (int c = 0; c < 2; ++c)
            copiedBody->cell(0, c)->setParent(&page);
        QVERIFY(!body->cell(0, 0)->parent());
        QCOMPARE(textOf(body->cell(0, 0)), QStringLiteral("Tb00"));
    }
    QCOMPARE(copiedCells.alive(), 3);
    delete table;
    QCOMPARE(copiedCells.alive(), 3);
    QCOMPARE(texts(copiedBody), QStringLiteral("null null/Tb10 Tb11"));
    copy.reset();
    QCOMPARE(copiedCells.alive(), 0);
}

QTEST_MAIN(tst_RenderTable)
#include "tst_rendertable.moc"
