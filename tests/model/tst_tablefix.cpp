#include "model/directorynode.h"
#include "model/directorytree.h"
#include "model/textfragment.h"
#include "model/velcell.h"
#include "model/velcolumnheader.h"
#include "model/velglobals.h"
#include "model/velimage.h"
#include "model/velparagraph.h"
#include "model/velrendergrid.h"
#include "model/velrendertable.h"
#include "model/velrendertablecell.h"
#include "model/veltablefix.h"
#include "model/veltext.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <QtTest/QtTest>

#include <memory>

using namespace VEL_Report;

namespace {

// Shared by the cells and by lineHeight(), so the expected row heights are measured with the same
// font as the text.
QFont textFont()
{
    QFont font;
    font.setPixelSize(30);
    return font;
}

// The height of one text line as the layout measures it.
int lineHeight()
{
    // The cast drops the fraction: a height of 35.4 with a leading of 0.5 gives 35.
    const QFontMetricsF metrics(textFont());
    return static_cast<int>(metrics.height() + metrics.leading());
}

// A fixed table laid out as the export pipeline would: realWidth pixels wide,
// its left edge at marginLeft.
std::unique_ptr<VELTableFix> makeTable(int rows, int cols, double realWidth, int marginLeft)
{
    auto table = std::make_unique<VELTableFix>();
    table->setProperty("rownum", rows);
    table->setProperty("colnum", cols);
    table->setRealWidth(realWidth);
    table->setAvailableHeight(3000.0);
    table->setMarginleft(marginLeft);
    return table;
}

// The width is a share of the table's real width: 50 in a table 1000 wide gives 500. The column is
// created under the table, and callers keep the pointer only to add cells.
VELColumnHeader *addColumn(VELTableFix *table, int percent)
{
    auto *column = new VELColumnHeader(table);
    column->setProperty("width", percent);
    return column;
}

VELParagraph *addParagraph(VELCell *cell)
{
    return new VELParagraph(cell);
}

// Builds cell, paragraph and text one inside the other. The row and column numbers are passed
// separately from the column object, which lets a test give a cell a position outside the grid.
VELCell *addCell(VELColumnHeader *column, int row, int col, const QString &text, int colspan = 1)
{
    auto *cell = new VELCell(row, col, column);
    cell->setColspan(colspan);
    auto *item = new VELText(addParagraph(cell));
    item->setText(text);
    item->setFont(textFont());
    return cell;
}

// Makes a cell whose text is a heading of grade 1, so its layout uses up a number and adds a
// directory node. The cast relies on addCell having made the paragraph the cell's first child.
VELCell *addHeading(VELColumnHeader *column, int row, int col, const QString &text)
{
    VELCell *cell = addCell(column, row, col, text);
    qobject_cast<VELParagraph *>(cell->firstChildItem())->setGrade(1);
    return cell;
}

// Joins the pieces of all lines without a separator, so a line break in the layout does not show
// in the result.
QString cellText(const VELRenderTableCell *cell)
{
    QString text;
    for (const auto &line : cell->lines())
        for (const TextFragment *piece : line)
            text += piece->text;
    return text;
}

// A fixed table is laid out into the head grid with key 0. If that key is missing, value() gives a
// null pointer.
VELRenderGrid *headGrid(VELRenderTable *table)
{
    return table->headGrids().value(0);
}

} // namespace

class tst_TableFix : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void renderTable();
    void columnPositions_data();
    void columnPositions();
    void cellsOutsideTheGrid_data();
    void cellsOutsideTheGrid();
    void headingsInLayoutOrder();
    void imageCellSetsRowHeight();
};

// QtTest calls init and cleanup around each test function and each data row, so heading numbers
// start at 1 every time.
void tst_TableFix::init()
{
    startDirectoryTree();
}

void tst_TableFix::cleanup()
{
    releaseDirectoryTree();
}

void tst_TableFix::renderTable()
{
    // With widths of 50, 30 and 20 percent of 1000 and a left edge at 300, the columns start at
    // 300, 800 and 1100.
    auto table = makeTable(2, 3, 1000.0, 300);
    table->setNewpage(true);
    table->setOrientation(1);
    VELColumnHeader *first = addColumn(table.get(), 50);
    VELColumnHeader *second = addColumn(table.get(), 30);
    VELColumnHeader *third = addColumn(table.get(), 20);
    addCell(first, 0, 0, QStringLiteral("a"));
    // The padding counts above and below the text, so this cell makes row 1 higher by 10.
    addCell(first, 1, 0, QStringLiteral("c"))->setPadding(5.0);
    // Spans the second and third columns: 300 + 200 = 500 wide.
    addCell(second, 0, 1, QStringLiteral("b"), 2);
    addCell(second, 1, 1, QStringLiteral("d"));
    // A span past the last column takes only the columns there are.
    addCell(third, 1, 2, QStringLiteral("e"), 2);

    // The render table comes without a parent, as checked below, so the caller must delete it.
    const std::unique_ptr<VELRenderTable> render(table->createRenderTable());
    QVERIFY(render);
    QCOMPARE(render->parent(), nullptr);
    QCOMPARE(render->objectName(), QString());
    QCOMPARE(render->isDynamic(), 0);
    QCOMPARE(render->breakType(), 0);
    QCOMPARE(render->newPage(), true);
    QCOMPARE(render->orientation(), 1);
    // The whole table is in the head grid; a fixed table fills neither the body grids nor the tail
    // grid.
    QCOMPARE(render->headGrids().keys(), QList<int>{0});
    QVERIFY(render->bodyGrids().isEmpty());
    QCOMPARE(render->tailGrid(), nullptr);

    const VELRenderGrid *grid = headGrid(render.get());
    QCOMPARE(grid->rows, 2);
    QCOMPARE(grid->cols, 3);

    // Position, text and horizontal extent of one cell that should be laid out.
    struct Expected
    {
        int row, col;
        QString text;
        double x, width;
    };
    const QList<Expected> laidOut = {
        {0, 0, QStringLiteral("a"), 300.0, 500.0}, {0, 1, QStringLiteral("b"), 800.0, 500.0},
        {1, 0, QStringLiteral("c"), 300.0, 500.0}, {1, 1, QStringLiteral("d"), 800.0, 300.0},
        {1, 2, QStringLiteral("e"), 1100.0, 200.0},
    };
    for (const Expected &expected : laidOut) {
        const VELRenderTableCell *cell = grid->cell(expected.row, expected.col);
        QVERIFY(cell);
        // State 0 marks a slot that was laid out, -1 one that was left empty.
        QCOMPARE(cell->state(), 0);
        QCOMPARE(cellText(cell), expected.text);
        QCOMPARE(cell->x(), expected.x);
        QCOMPARE(cell->width(), expected.width);
    }
    // The slot covered by "b" is left empty.
    QCOMPARE(grid->cell(0, 2)->state(), -1);
    QCOMPARE(cellText(grid->cell(0, 2)), QString());

    const int line = lineHeight();
    // The highest cell sets the height of its row: "c" with its padding decides row 1, and "d" and
    // "e" follow. The loop below shows that the covered slot (0, 2) gets the row height as well.
    QCOMPARE(grid->rowHeights, (QList<double>{double(line), double(line + 10)}));
    for (int col = 0; col < 3; ++col) {
        QCOMPARE(grid->cell(0, col)->height(), double(line));
        QCOMPARE(grid->cell(1, col)->height(), double(line + 10));
    }

    // A second render table is laid out from the same widths again.
    const std::unique_ptr<VELRenderTable> again(table->createRenderTable());
    // The first layout must not alter the stored widths or shift the start: the third column is
    // again at 300 + 500 + 300 = 1100.
    QCOMPARE(table->columnWidths(), (QList<double>{500.0, 300.0, 200.0}));
    QCOMPARE(headGrid(again.get())->cell(1, 2)->x(), 1100.0);
}

void tst_TableFix::columnPositions_data()
{
    QTest::addColumn<double>("realWidth");
    QTest::addColumn<int>("marginLeft");
    // Holds one entry per column, while the four lists after it run in parallel with one entry per
    // filled cell.
    QTest::addColumn<QList<int>>("percents");
    QTest::addColumn<QList<int>>("filledColumns");
    QTest::addColumn<QList<int>>("colspans");
    QTest::addColumn<QList<double>>("xs");
    QTest::addColumn<QList<double>>("widths");

    // Percentages that add up to less than 100 are not stretched: 20 percent is 200, so the second
    // column starts at 300 + 200 = 500 and is 100 wide.
    QTest::newRow("two columns") << 1000.0 << 300 << QList<int>{20, 10} << QList<int>{0, 1} << QList<int>{1, 1}
                                 << QList<double>{300.0, 500.0} << QList<double>{200.0, 100.0};
    // A column without a cell still takes its space: 100 + 200 + 200 = 500.
    QTest::newRow("empty column between") << 800.0 << 100 << QList<int>{25, 25, 50} << QList<int>{0, 2}
                                          << QList<int>{1, 1} << QList<double>{100.0, 500.0}
                                          << QList<double>{200.0, 400.0};
    // The first cell takes 200 + 200 = 400, and the cell in column 2 starts right after it.
    QTest::newRow("span over two columns") << 800.0 << 0 << QList<int>{25, 25, 50} << QList<int>{0, 2}
                                           << QList<int>{2, 1} << QList<double>{0.0, 400.0}
                                           << QList<double>{400.0, 400.0};
    // A cell whose own column has no width stays at width 0 in spite of its span of 2. The cell in
    // column 1 is then laid out as usual, at 0 and 500 wide.
    QTest::newRow("span from a column without width")
        << 1000.0 << 0 << QList<int>{0, 50} << QList<int>{0, 1} << QList<int>{2, 1} << QList<double>{0.0, 0.0}
        << QList<double>{0.0, 500.0};
}

void tst_TableFix::columnPositions()
{
    QFETCH(double, realWidth);
    QFETCH(int, marginLeft);
    QFETCH(QList<int>, percents);
    QFETCH(QList<int>, filledColumns);
    QFETCH(QList<int>, colspans);
    QFETCH(QList<double>, xs);
    QFETCH(QList<double>, widths);

    auto table = makeTable(1, percents.size(), realWidth, marginLeft);
    QList<VELColumnHeader *> columns;
    for (int percent : percents)
        columns << addColumn(table.get(), percent);
    // Puts a cell only in the listed columns, with the column number as its text; the others keep
    // their width but stay empty.
    for (int i = 0; i < filledColumns.size(); ++i) {
        const int col = filledColumns.at(i);
        addCell(columns.at(col), 0, col, QString::number(col), colspans.at(i));
    }

    const std::unique_ptr<VELRenderTable> render(table->createRenderTable());
    const VELRenderGrid *grid = headGrid(render.get());
    for (int i = 0; i < filledColumns.size(); ++i) {
        const VELRenderTableCell *cell = grid->cell(0, filledColumns.at(i));
        QCOMPARE(cell->state(), 0);
        QCOMPARE(cell->x(), xs.at(i));
        QCOMPARE(cell->width(), widths.at(i));
    }
}

// The grid has 2 rows and 3 columns, so valid rows are 0 and 1 and valid columns 0 to 2. The last
// row of data covers a cell that lies inside but has no paragraph to lay out.
void tst_TableFix::cellsOutsideTheGrid_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<bool>("withParagraph");

    QTest::newRow("row past the last") << 2 << 0 << true;
    QTest::newRow("column past the last") << 0 << 3 << true;
    QTest::newRow("negative row") << -1 << 1 << true;
    QTest::newRow("negative column") << 1 << -1 << true;
    QTest::newRow("far outside") << 5 << 7 << true;
    QTest::newRow("inside without paragraph") << 1 << 1 << false;
}

void tst_TableFix::cellsOutsideTheGrid()
{
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(bool, withParagraph);

    auto table = makeTable(2, 3, 900.0, 0);
    // All cells go under this one column, and the numbers given to the cell decide its slot. The
    // two columns of width 0 only bring the count up to the three the table declares.
    VELColumnHeader *column = addColumn(table.get(), 100);
    addColumn(table.get(), 0);
    addColumn(table.get(), 0);
    // The skipped cell comes first: were it laid out, it would take number 1.
    if (withParagraph)
        addHeading(column, row, col, QStringLiteral("out"));
    else
        new VELCell(row, col, column);
    addHeading(column, 0, 0, QStringLiteral("in"));

    const std::unique_ptr<VELRenderTable> render(table->createRenderTable());
    const VELRenderGrid *grid = headGrid(render.get());
    QCOMPARE(grid->rows, 2);
    QCOMPARE(grid->cols, 3);
    for (int r = 0; r < grid->rows; ++r) {
        for (int c = 0; c < grid->cols; ++c) {
            const VELRenderTableCell *cell = grid->cell(r, c);
            if (r == 0 && c == 0) {
                QCOMPARE(cellText(cell), QStringLiteral("in"));
                // The number 1 shows that the skipped heading before it did not use one up.
                QCOMPARE(cell->numberText(), QStringLiteral("1 "));
            } else {
                QCOMPARE(cell->state(), -1);
                QVERIFY(cell->lines().isEmpty());
            }
        }
    }
    // The directory must hold only the heading "in", so a skipped cell leaves no entry either.
    QCOMPARE(directoryTree->preorderNodes().size(), 1);
}

void tst_TableFix::headingsInLayoutOrder()
{
    auto table = makeTable(2, 2, 1000.0, 0);
    VELColumnHeader *first = addColumn(table.get(), 50);
    VELColumnHeader *second = addColumn(table.get(), 50);
    // Columns left to right, within a column its cells in child order.
    addHeading(second, 0, 1, QStringLiteral("C"));
    // Added before "B" although it sits in the lower row, so "A" gets number 1. "C" was added
    // first of all but comes last, because its column is the second.
    addHeading(first, 1, 0, QStringLiteral("A"));
    addHeading(first, 0, 0, QStringLiteral("B"));

    const std::unique_ptr<VELRenderTable> render(table->createRenderTable());
    const VELRenderGrid *grid = headGrid(render.get());
    QCOMPARE(grid->cell(1, 0)->numberText(), QStringLiteral("1 "));
    QCOMPARE(grid->cell(0, 0)->numberText(), QStringLiteral("2 "));
    QCOMPARE(grid->cell(0, 1)->numberText(), QStringLiteral("3 "));

    QStringList directory;
    for (const DirectoryNode *node : directoryTree->preorderNodes()) {
        QString runs;
        for (const TextFragment *run : node->runs)
            runs += run->text;
        // The number text ends with a space, so "1 " and "A" join to "1 A".
        directory << node->numberText + runs;
    }
    QCOMPARE(directory, (QStringList{QStringLiteral("1 A"), QStringLiteral("2 B"), QStringLiteral("3 C")}));
}

void tst_TableFix::imageCellSetsRowHeight()
{
    // Deletes the picture when it goes out of scope, so it has to live until the layout has read
    // the file.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("pic.png"));
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QVERIFY(picture.save(path));

    auto table = makeTable(1, 2, 1000.0, 0);
    VELColumnHeader *first = addColumn(table.get(), 20);
    VELColumnHeader *second = addColumn(table.get(), 80);
    auto *cell = new VELCell(0, 0, first);
    auto *image = new VELImage(addParagraph(cell));
    image->setText(path);
    // An invalid size sets no fixed dimensions, which leaves the drawn size to the column width.
    image->setImageSize(QSize());
    addCell(second, 0, 1, QStringLiteral("beside"));

    const std::unique_ptr<VELRenderTable> render(table->createRenderTable());
    const VELRenderGrid *grid = headGrid(render.get());
    const VELRenderTableCell *imageCell = grid->cell(0, 0);
    QCOMPARE(imageCell->kind(), 1);
    // The column is 20 percent of 1000, so 200 wide. The picture of 400 by 300 is halved to fit
    // and keeps its proportions: 200 by 150.
    QCOMPARE(imageCell->lines().value(0).first()->drawSize, QSize(200, 150));
    // The row is as high as its highest cell, which is the picture unless a text line measures
    // more than 150.
    QCOMPARE(grid->rowHeights, QList<double>{qMax(150.0, double(lineHeight()))});
    // The text cell beside the picture is stretched to the full row height.
    QCOMPARE(grid->cell(0, 1)->height(), grid->rowHeights.first());
}

QTEST_MAIN(tst_TableFix)
#include "tst_tablefix.moc"
