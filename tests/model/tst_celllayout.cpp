#include "logcapture.h"

#include "model/directorynode.h"
#include "model/directorytree.h"
#include "model/textfragment.h"
#include "model/textlayout.h"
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
#include "model/veltextwraptype.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

#include <memory>

using namespace VEL_Report;

namespace {

// Sizes are given in pixels, so they do not vary with the screen resolution.
QFont pixelFont(int pixelSize, bool bold = false)
{
    QFont font;
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// Text widths and line heights as the layout measures them.
int advance(const QFont &font, const QString &text)
{
    // Cut to whole pixels, because run positions are whole numbers and are compared exactly.
    return static_cast<int>(QFontMetricsF(font).horizontalAdvance(text));
}

int lineHeight(const QFont &font)
{
    // Height and leading are added before the fraction is cut. With 35.4 and 0.7 the sum 36.1
    // gives 36, while cutting each part first would give 35.
    const QFontMetricsF metrics(font);
    return static_cast<int>(metrics.height() + metrics.leading());
}

// The paragraph owns the new run. Runs are laid out in the order in which they are added.
VELText *addText(VELParagraph *paragraph, const QString &text, int wrap = VELTextWrapType::Letter,
                 const QFont &font = pixelFont(30))
{
    auto *item = new VELText(paragraph);
    item->setText(text);
    item->setWrapflag(wrap);
    item->setFont(font);
    return item;
}

VELImage *addImage(VELParagraph *paragraph, const QString &path)
{
    auto *item = new VELImage(paragraph);
    item->setText(path);
    // An invalid size leaves it to the image to find its natural size from the file. Tests that
    // need a fixed size set one afterwards.
    item->setImageSize(QSize());
    return item;
}

// A cell's text: pieces of a line joined by "|", lines by "/".
QString cellText(const VELRenderTableCell &cell)
{
    // Two lines of which the first has two runs read as "1 |Abc/def", so one string checks both
    // the line breaks and the run boundaries.
    QStringList lines;
    for (const auto &line : cell.lines()) {
        QStringList pieces;
        for (const TextFragment *piece : line)
            pieces << piece->text;
        lines << pieces.join(QLatin1Char('|'));
    }
    return lines.join(QLatin1Char('/'));
}

// A flat list without line breaks, for the runs a directory node keeps.
QString runTexts(const QList<TextFragment *> &runs)
{
    QStringList texts;
    for (const TextFragment *run : runs)
        texts << run->text;
    return texts.join(QLatin1Char('|'));
}

// The leftmost and rightmost inked columns of the image within rows
// [top, bottom); (-1, -1) when there is no ink.
QPair<int, int> inkSpan(const QImage &image, int top, int bottom)
{
    int left = -1;
    int right = -1;
    // Rows outside the image are left out, so a line that reaches past its edge is still measured
    // on the part that exists.
    for (int y = qMax(0, top); y < qMin(bottom, image.height()); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Only the darker half of the grey range counts as ink, so the pale edges of smoothed
            // glyphs do not widen the span.
            if (qGray(image.pixel(x, y)) < 128) {
                left = left < 0 ? x : qMin(left, x);
                right = qMax(right, x);
            }
        }
    }
    return {left, right};
}

// One template cell with its paragraph, ready to be laid out.
struct CellFixture
{
    // The paragraph is a child of the cell and is deleted with it. The cell is declared before the
    // paragraph, as members are initialised in that order and the paragraph needs its parent.
    CellFixture()
        : cell(new VELCell)
        , paragraph(new VELParagraph(cell.get()))
    {
        // High enough that no image is cut to the page unless a test lowers it.
        table.setAvailableHeight(3000.0);
    }

    // The defaults suit tests in which neither position nor width matters: 1000 pixels hold a
    // short heading on one line.
    void fill(double x = 0.0, double width = 1000.0) { table.fillRenderCell(cell.get(), &render, x, width); }

    VELTableFix table;
    std::unique_ptr<VELCell> cell;
    VELParagraph *paragraph;
    VELRenderTableCell render;
};

} // namespace

// The drawing tests use black text, no frame and a white image, so the dark pixels they find can
// only be glyphs.
class tst_CellLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void cellAppearance();
    void cellWithoutParagraph_data();
    void cellWithoutParagraph();
    void headingNumber_data();
    void headingNumber();
    void paragraphWithoutGrade();
    void headingOutsideExport();
    void textFragment_data();
    void textFragment();
    void textRunsKeepTheirFormat();
    void wrapModes_data();
    void wrapModes();
    void centredLines_data();
    void centredLines();
    void pointSizedFontIsMeasuredAsPainted();
    void cellWithoutWidth_data();
    void cellWithoutWidth();
    void columnWithoutWidthKeepsRowHeight();
    void imageScaling_data();
    void imageScaling();
    void imageOfUnknownSize_data();
    void imageOfUnknownSize();
    void imageEndsTheParagraph();

private:
    // Returns the full path, or an empty string when the file could not be written, which callers
    // check before use.
    QString savedImage(const QString &name, int width, int height);

    QTemporaryDir m_dir;
};

void tst_CellLayout::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

// Qt Test calls this before every test function and again before every data row, so each row
// begins with a new directory tree.
void tst_CellLayout::init()
{
    startDirectoryTree();
}

// The counters are cleared too. Otherwise the next heading would go on counting and not start
// again at "1 ".
void tst_CellLayout::cleanup()
{
    releaseDirectoryTree();
    headingCounters.clear();
}

QString tst_CellLayout::savedImage(const QString &name, int width, int height)
{
    const QString path = m_dir.filePath(name);
    // An SVG is written out as text because QImage has no writer for it. The size stands in the
    // root element, where a reader can find it.
    if (name.endsWith(QLatin1String(".svg"))) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        file.write(QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\"><rect/></svg>")
                       .arg(width)
                       .arg(height)
                       .toUtf8());
        return path;
    }
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image.save(path) ? path : QString();
}

// Sets the properties by name, as a template would, and checks how they arrive in the render cell.
// Fractions are cut towards zero: padding 4.7 gives 4, line space 3.9 gives 3 and a distance of
// -1.5 gives -1.
void tst_CellLayout::cellAppearance()
{
    CellFixture f;
    f.cell->setProperty("rowspan", 2);
    f.cell->setProperty("colspan", 3);
    f.cell->setProperty("padding", 4.7);
    f.cell->setProperty("backcolor", QColor(Qt::yellow));
    f.cell->setProperty("cellframe", 5);
    f.cell->setAlign(Qt::AlignRight | Qt::AlignVCenter);
    f.paragraph->setProperty("linespace", 3.9);
    f.paragraph->setProperty("distancebefore", 2.5);
    f.paragraph->setProperty("distanceafter", -1.5);
    addText(f.paragraph, QStringLiteral("cell"));

    f.fill(120.0, 480.0);

    QCOMPARE(f.render.state(), 0);
    QCOMPARE(f.render.x(), 120.0);
    QCOMPARE(f.render.width(), 480.0);
    QCOMPARE(f.render.rowSpan(), 2);
    QCOMPARE(f.render.colSpan(), 3);
    // The one padding value of the template cell serves for both top and bottom.
    QCOMPARE(f.render.paddingTop(), 4);
    QCOMPARE(f.render.paddingBottom(), 4);
    QCOMPARE(f.render.color(), QColor(Qt::yellow));
    QCOMPARE(f.render.frame(), 5);
    QCOMPARE(f.render.alignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    QCOMPARE(f.render.lineSpacing(), 3);
    QCOMPARE(f.render.distanceBefore(), 2);
    QCOMPARE(f.render.distanceAfter(), -1);
    QCOMPARE(cellText(f.render), QStringLiteral("cell"));
    QCOMPARE(f.render.lineHeights(), QList<int>{lineHeight(pixelFont(30))});
    // A plain text cell keeps an empty name and kind -1. Headings are named "CONST" and image
    // cells have kind 1.
    QCOMPARE(f.render.objectName(), QString());
    QCOMPARE(f.render.kind(), -1);
}

void tst_CellLayout::cellWithoutParagraph_data()
{
    QTest::addColumn<QString>("child");
    QTest::newRow("no child") << QString();
    QTest::newRow("text instead of a paragraph") << QStringLiteral("text");
}

// A cell without a paragraph child leaves the render cell as it was constructed, even its position
// and width.
void tst_CellLayout::cellWithoutParagraph()
{
    QFETCH(QString, child);
    VELTableFix table;
    VELCell cell;
    // Values unlike the defaults, so that copying them by mistake would be seen in the frame and
    // column span below.
    cell.setCellframe(15);
    cell.setColspan(2);
    if (!child.isEmpty())
        new VELText(&cell);

    VELRenderTableCell render;
    table.fillRenderCell(&cell, &render, 50.0, 200.0);
    // A null render cell is accepted and nothing happens.
    table.fillRenderCell(&cell, nullptr, 50.0, 200.0);

    QCOMPARE(render.state(), -1);
    QCOMPARE(render.x(), 0.0);
    QCOMPARE(render.width(), 0.0);
    QCOMPARE(render.frame(), 0);
    QCOMPARE(render.colSpan(), 1);
    QVERIFY(render.lines().isEmpty());
}

// The indent is a run of its own made of spaces, so a first indent of 3 gives "   |". Its vertical
// placement is expected to match the run that follows: 1 before a number, 128 before normal text.
void tst_CellLayout::headingNumber_data()
{
    QTest::addColumn<bool>("showgrade");
    QTest::addColumn<int>("firstident");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("indentValign");

    QTest::newRow("number shown") << true << 0 << QStringLiteral("1 |Title") << 0;
    QTest::newRow("number hidden") << false << 0 << QStringLiteral("Title") << 0;
    QTest::newRow("indent before the number") << true << 3 << QStringLiteral("   |1 |Title") << 1;
    QTest::newRow("indent before the text") << false << 2 << QStringLiteral("  |Title") << 128;
}

// The number is worked out whether or not it is shown. The flag only decides if it becomes a run
// in the line.
void tst_CellLayout::headingNumber()
{
    QFETCH(bool, showgrade);
    QFETCH(int, firstident);
    QFETCH(QString, expected);
    QFETCH(int, indentValign);

    CellFixture f;
    f.paragraph->setProperty("grade", 1);
    f.paragraph->setProperty("showgrade", showgrade);
    f.paragraph->setProperty("firstident", firstident);
    f.paragraph->setFont(pixelFont(40, true));
    f.paragraph->setTextcolor(Qt::darkRed);
    // Green, to show that the number takes just the width 3.0 from this pen and its colour from
    // the text colour.
    f.paragraph->setBorderPen(QPen(Qt::green, 3.0));
    addText(f.paragraph, QStringLiteral("Title"));

    f.fill();

    QCOMPARE(f.paragraph->property("identification").toString(), QStringLiteral("1 "));
    QCOMPARE(f.render.numberText(), QStringLiteral("1 "));
    QCOMPARE(f.render.objectName(), QStringLiteral("CONST"));
    QCOMPARE(cellText(f.render), expected);

    const QList<TextFragment *> line = f.render.lines().value(0);
    if (showgrade) {
        // With an indent the number is the second run, otherwise the first.
        const TextFragment *number = line.at(firstident > 0 ? 1 : 0);
        QCOMPARE(number->text, QStringLiteral("1 "));
        QCOMPARE(number->valign, 1);
        QCOMPARE(number->pixelSize, 40);
        QVERIFY(number->font.bold());
        QCOMPARE(number->pen.color(), QColor(Qt::darkRed));
        QCOMPARE(number->pen.widthF(), 3.0);
        QCOMPARE(number->wrap, int(VELTextWrapType::Letter));
        QCOMPARE(number->kind, 0);
    }
    if (firstident > 0)
        QCOMPARE(line.first()->valign, indentValign);

    // The directory node made during the export holds copies of every run.
    const QList<DirectoryNode *> nodes = directoryTree->preorderNodes();
    // One heading makes one node. Its grade text lacks the trailing space that the number text
    // has.
    QCOMPARE(nodes.size(), 1);
    QCOMPARE(nodes.first()->numberText, QStringLiteral("1 "));
    QCOMPARE(nodes.first()->gradeText, QStringLiteral("1"));
    QCOMPARE(runTexts(nodes.first()->runs), expected);
}

// Without a grade the paragraph is no heading: an identification already set is kept, but it is
// not drawn, although showing it is switched on, and no directory node is made.
void tst_CellLayout::paragraphWithoutGrade()
{
    CellFixture f;
    f.paragraph->setShowgrade(true);
    f.paragraph->setIdentification(QStringLiteral("7 "));
    addText(f.paragraph, QStringLiteral("plain"));

    f.fill();

    QCOMPARE(f.paragraph->identification(), QStringLiteral("7 "));
    QCOMPARE(f.render.numberText(), QString());
    QCOMPARE(f.render.objectName(), QString());
    QCOMPARE(cellText(f.render), QStringLiteral("plain"));
    QVERIFY(directoryTree->preorderNodes().isEmpty());
}

// Ends the tree that init() started, so the cell is laid out with none. Numbering must still work,
// and cleanup() then releases once more.
void tst_CellLayout::headingOutsideExport()
{
    releaseDirectoryTree();
    headingCounters.clear();
    CellFixture f;
    f.paragraph->setGrade(2);
    f.paragraph->setShowgrade(true);
    addText(f.paragraph, QStringLiteral("Sub"));

    f.fill();

    // A heading of grade 2 with no grade 1 before it: the first counter is still 0 and the second
    // becomes 1.
    QCOMPARE(f.render.numberText(), QStringLiteral("0.1 "));
    QCOMPARE(f.render.objectName(), QStringLiteral("CONST"));
    QCOMPARE(cellText(f.render), QStringLiteral("0.1 |Sub"));
}

// 128, 32 and 64 carry over as they are, and a value that is none of these falls back to 128.
void tst_CellLayout::textFragment_data()
{
    QTest::addColumn<int>("charformat");
    QTest::addColumn<int>("valign");
    QTest::addColumn<int>("wrap");

    QTest::newRow("normal") << 128 << 128 << int(VELTextWrapType::Cut);
    QTest::newRow("superscript") << 32 << 32 << int(VELTextWrapType::Letter);
    QTest::newRow("subscript") << 64 << 64 << int(VELTextWrapType::Word);
    QTest::newRow("unknown placement") << 1 << 128 << int(VELTextWrapType::Cut);
}

// Converts a single text item without a cell or layout, so each copied property can be checked by
// itself.
void tst_CellLayout::textFragment()
{
    QFETCH(int, charformat);
    QFETCH(int, valign);
    QFETCH(int, wrap);

    VELText text;
    text.setText(QStringLiteral("run"));
    text.setFont(pixelFont(36, true));
    text.setTextcolor(Qt::blue);
    text.setBorderPen(QPen(Qt::red, 2.0));
    text.setProperty("charformat", charformat);
    text.setProperty("spaceflag", 1);
    text.setProperty("wrapflag", wrap);

    // The caller owns the returned run.
    const std::unique_ptr<TextFragment> run(VELTable::textFragment(&text));
    QVERIFY(run);
    QCOMPARE(run->text, QStringLiteral("run"));
    QCOMPARE(run->font, pixelFont(36, true));
    QCOMPARE(run->pixelSize, 36);
    QCOMPARE(run->pen.color(), QColor(Qt::blue));
    QCOMPARE(run->pen.widthF(), 2.0);
    QCOMPARE(run->valign, valign);
    QCOMPARE(run->spaceFlag, 1);
    QCOMPARE(run->wrap, wrap);
    QCOMPARE(run->kind, 0);
}

// Two runs of different size, weight and colour share a line, and neither may take on the other's
// format.
void tst_CellLayout::textRunsKeepTheirFormat()
{
    CellFixture f;
    const QFont small = pixelFont(30);
    const QFont large = pixelFont(40, true);
    VELText *first = addText(f.paragraph, QStringLiteral("A"), VELTextWrapType::Letter, small);
    first->setTextcolor(Qt::red);
    first->setAngle(10.0);
    VELText *second = addText(f.paragraph, QStringLiteral("B"), VELTextWrapType::Word, large);
    second->setTextcolor(Qt::blue);
    second->setAngle(30.0);

    f.fill();

    QCOMPARE(cellText(f.render), QStringLiteral("A|B"));
    const QList<TextFragment *> line = f.render.lines().value(0);
    QCOMPARE(line.at(0)->pen.color(), QColor(Qt::red));
    QCOMPARE(line.at(0)->pixelSize, 30);
    QCOMPARE(line.at(0)->x, 0);
    QCOMPARE(line.at(1)->pen.color(), QColor(Qt::blue));
    QCOMPARE(line.at(1)->pixelSize, 40);
    QVERIFY(line.at(1)->font.bold());
    QCOMPARE(line.at(1)->wrap, int(VELTextWrapType::Word));
    // The second run starts where the first ends, measured in the first run's font.
    QCOMPARE(line.at(1)->x, advance(small, QStringLiteral("A")));
    // The taller of the two fonts sets the height of the whole line.
    QCOMPARE(f.render.lineHeights(), QList<int>{qMax(lineHeight(small), lineHeight(large))});
    // The last item laid out decides the rotation.
    QCOMPARE(f.render.angle(), 30.0);
}

// The cell width is the measured width of the widthOf text plus extra pixels, so the break falls
// at the same letter with any font.
void tst_CellLayout::wrapModes_data()
{
    QTest::addColumn<int>("wrap");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("widthOf");
    QTest::addColumn<int>("extra");
    QTest::addColumn<QString>("expected");

    const QStringList word = {QStringLiteral("abcdef")};
    QTest::newRow("letter carries on") << int(VELTextWrapType::Letter) << word << QStringLiteral("abcd") << 0
                                       << QStringLiteral("abcd/ef");
    QTest::newRow("cut drops the rest") << int(VELTextWrapType::Cut) << word << QStringLiteral("abcd") << 0
                                        << QStringLiteral("abcd");
    // The width is that of "cdef" plus one pixel. "cdef" no longer fits behind "ab", but it fits
    // on a line of its own and moves there unbroken.
    QTest::newRow("word moves whole")
        << int(VELTextWrapType::Word) << QStringList{QStringLiteral("ab"), QStringLiteral("cdef")}
        << QStringLiteral("cdef") << 1 << QStringLiteral("ab/cdef");
}

void tst_CellLayout::wrapModes()
{
    QFETCH(int, wrap);
    QFETCH(QStringList, texts);
    QFETCH(QString, widthOf);
    QFETCH(int, extra);
    QFETCH(QString, expected);

    CellFixture f;
    const QFont font = pixelFont(30);
    for (const QString &text : texts)
        addText(f.paragraph, text, wrap, font);
    const int width = advance(font, widthOf) + extra;

    // The render cell width may be fractional; the layout uses its whole pixels.
    f.fill(0.0, width + 0.9);

    QCOMPARE(cellText(f.render), expected);
    // There is one height per line, so "abcd/ef" with one slash needs two.
    QCOMPARE(f.render.lineHeights().size(), expected.count(QLatin1Char('/')) + 1);
}

// Every text layout is repeated for three alignments, which makes twelve rows. piecesPerLine fixes
// the run count of each line first, so a row cannot pass with lines that break differently from
// what it is meant to cover.
void tst_CellLayout::centredLines_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("heading");
    QTest::addColumn<QList<int>>("piecesPerLine");
    QTest::addColumn<int>("alignment");

    const QString letters = QStringLiteral("Abcdefghijklmnopqrstuvwxyz");
    const QList<QPair<const char *, int>> alignments{{"centred", int(Qt::AlignCenter)},
                                                     {"right", int(Qt::AlignRight | Qt::AlignVCenter)},
                                                     {"left", int(Qt::AlignLeft | Qt::AlignVCenter)}};
    for (const auto &alignment : alignments) {
        // Puts the alignment in front of the row name, as in "centred, number and title", to keep
        // the names distinct.
        const auto row = [&alignment](const char *name) -> QTestData & {
            return QTest::addRow("%s, %s", alignment.first, name);
        };
        row("number and title") << QStringList{QStringLiteral("Title")} << true << QList<int>{2}
                                << alignment.second;
        // 52 letters at 40 pixels do not fit into 500, so the first line holds the number and the
        // start of the title and the second the rest.
        row("number and title over two lines") << QStringList{letters + letters} << true << QList<int>{2, 1}
                                               << alignment.second;
        // A line break inside a run ends the line there: "Short", then "Left" with "Right", then
        // "Last", which gives 1, 2 and 1 runs.
        row("several runs after one run")
            << QStringList{QStringLiteral("Short\r\n"), QStringLiteral("Left"), QStringLiteral("Right\r\nLast")}
            << false << QList<int>{1, 2, 1} << alignment.second;
        row("several runs on every line")
            << QStringList{QStringLiteral("One"), QStringLiteral("Two\r\n"), QStringLiteral("Three"),
                           QStringLiteral("Four")}
            << false << QList<int>{2, 2} << alignment.second;
    }
}

// A cell aligned to the centre (every numbered heading cell is) draws each
// line in the middle of the cell, a right-aligned one against its right edge
// and a left-aligned one against its left edge, whether the line holds one
// run or several, and whatever the lines before it held.
void tst_CellLayout::centredLines()
{
    QFETCH(QStringList, texts);
    QFETCH(bool, heading);
    QFETCH(QList<int>, piecesPerLine);
    QFETCH(int, alignment);

    CellFixture f;
    // A frame would be drawn in the same rows and be counted as ink.
    f.cell->setCellframe(0);
    f.cell->setAlign(Qt::Alignment(alignment));
    f.paragraph->setFont(pixelFont(40, true));
    // The heading number takes the paragraph's colour, so this has to be dark as well for the
    // number to be found.
    f.paragraph->setTextcolor(Qt::black);
    if (heading) {
        f.paragraph->setGrade(1);
        f.paragraph->setShowgrade(true);
    }
    for (const QString &text : texts)
        addText(f.paragraph, text)->setTextcolor(Qt::black);

    const double left = 30.0;
    const double width = 500.0;
    f.fill(left, width);
    QCOMPARE(f.render.alignment(), alignment);
    QList<int> pieces;
    for (const auto &line : f.render.lines())
        pieces << line.size();
    // Checked before painting, because the positions below only mean something when the lines are
    // built as planned.
    QCOMPARE(pieces, piecesPerLine);

    // As high as its lines, so that they stand one under the other from the top.
    f.render.setY(10.0);
    f.render.setHeight(f.render.linesHeight());
    // Larger than the cell on each side, so ink that strays outside it is still caught.
    QImage image(600, 400, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    f.render.paint(&painter, 0);
    painter.end();

    // Starts at the y given to the cell and moves down by each line's height, which works because
    // the cell is exactly as high as its lines.
    int top = 10;
    for (int k = 0; k < f.render.lineHeights().size(); ++k) {
        const int bottom = top + f.render.lineHeights().at(k);
        const QPair<int, int> ink = inkSpan(image, top, bottom);
        // This also fails for a line without ink, whose span is -1.
        QVERIFY2(ink.first >= left && ink.second < left + width,
                 qPrintable(QStringLiteral("line %1: ink from %2 to %3").arg(k).arg(ink.first).arg(ink.second)));
        const double before = ink.first - left;
        // The last pixel column of the cell is 529. Ink from 230 to 329 leaves 200 before and 30 +
        // 500 - 1 - 329 = 200 after, which is centred.
        const double after = left + width - 1 - ink.second;
        // Glyphs keep a few pixels of side bearing from the edge they stand against.
        const bool placed = (alignment & Qt::AlignHCenter) ? qAbs(before - after) <= 4.0
                            : (alignment & Qt::AlignRight) ? after <= 6.0
                                                           : before <= 6.0;
        QVERIFY2(placed, qPrintable(QStringLiteral("line %1: %2 before, %3 after").arg(k).arg(before).arg(after)));
        top = bottom;
    }
}

// Templates carry fonts in points ("SimSun,9,-1,..."): such a run has no pixel
// size and is painted at 20 pixels, so it is laid out at 20 pixels too and
// its lines stay inside the cell.
void tst_CellLayout::pointSizedFontIsMeasuredAsPainted()
{
    CellFixture f;
    f.cell->setCellframe(0);
    f.cell->setAlign(Qt::AlignLeft | Qt::AlignVCenter);
    QFont points(QStringLiteral("DejaVu Sans"));
    points.setPointSize(9);
    // Qt reports -1 as the pixel size of a font set in points, which is the case this test needs.
    QCOMPARE(points.pixelSize(), -1);
    const QString text = QStringLiteral("a point sized font wraps where it is painted ").repeated(4);
    addText(f.paragraph, text, VELTextWrapType::Letter, points)->setTextcolor(Qt::black);

    const double left = 20.0;
    const double width = 300.0;
    f.fill(left, width);
    // A single line would prove nothing about where the text wraps.
    QVERIFY(f.render.lines().size() > 1);
    QFont painted(points);
    // The same family at the painted size, as the measure for the line heights.
    painted.setPixelSize(20);
    for (int height : f.render.lineHeights())
        QCOMPARE(height, lineHeight(painted));

    f.render.setY(0.0);
    f.render.setHeight(f.render.linesHeight());
    QImage image(400, int(f.render.height()) + 10, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    f.render.paint(&painter, 0);
    painter.end();
    const QPair<int, int> ink = inkSpan(image, 0, image.height());
    // If the text were measured smaller than it is painted, lines would take in too many letters
    // and run past the right edge.
    QVERIFY2(ink.first >= left && ink.second < left + width,
             qPrintable(QStringLiteral("ink from %1 to %2").arg(ink.first).arg(ink.second)));
}

// 0.9 counts as no width because whole pixels are used. Each wrap mode has a row, as each decides
// in its own way what to do with a letter that does not fit.
void tst_CellLayout::cellWithoutWidth_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("wrap");
    QTest::newRow("no width") << 0.0 << int(VELTextWrapType::Letter);
    QTest::newRow("under one pixel") << 0.9 << int(VELTextWrapType::Letter);
    QTest::newRow("negative width") << -12.0 << int(VELTextWrapType::Letter);
    QTest::newRow("no width, cut") << 0.0 << int(VELTextWrapType::Cut);
    QTest::newRow("no width, word") << 0.0 << int(VELTextWrapType::Word);
}

// A cell of no width (a column of 0 percent) is still a master cell with its
// appearance, but holds no lines: its height is its paddings and distances.
void tst_CellLayout::cellWithoutWidth()
{
    QFETCH(double, width);
    QFETCH(int, wrap);

    CellFixture f;
    f.cell->setProperty("padding", 3.0);
    f.paragraph->setProperty("distancebefore", 2.0);
    f.paragraph->setProperty("distanceafter", 1.0);
    // Line spacing must not count when there are no lines, so the 4 is absent from the expected
    // height.
    f.paragraph->setProperty("linespace", 4.0);
    f.paragraph->setGrade(1);
    f.paragraph->setShowgrade(true);
    addText(f.paragraph, QStringLiteral("eighteen letters.."), wrap);

    f.fill(40.0, width);

    QCOMPARE(f.render.state(), 0);
    // The width is kept as given, even when it is negative or a fraction.
    QCOMPARE(f.render.width(), width);
    QCOMPARE(f.render.x(), 40.0);
    QVERIFY2(f.render.lines().isEmpty(), qPrintable(cellText(f.render)));
    QVERIFY(f.render.lineHeights().isEmpty());
    // Padding twice, then the distances before and after: 3 + 3 + 2 + 1 = 9.
    QCOMPARE(f.render.contentHeight(), 3.0 + 3.0 + 2.0 + 1.0);
    // The heading is numbered all the same.
    QCOMPARE(f.render.numberText(), QStringLiteral("1 "));
    QCOMPARE(directoryTree->preorderNodes().size(), 1);
}

// A row's height comes from the cells that have room for text; a column of
// 0 percent adds nothing to it.
void tst_CellLayout::columnWithoutWidthKeepsRowHeight()
{
    VELTableFix table;
    table.setProperty("rownum", 1);
    table.setProperty("colnum", 3);
    table.setRealWidth(1000.0);
    table.setAvailableHeight(3000.0);
    // Of a width of 1000 the middle column takes everything, so the first cell has width 0 and the
    // third starts at 1000.
    const QList<int> percents{0, 100, 0};
    for (int col = 0; col < percents.size(); ++col) {
        auto *column = new VELColumnHeader(&table);
        // The text is the same in all three columns, so a taller row could only come from a column
        // without room.
        column->setProperty("width", percents.at(col));
        auto *cell = new VELCell(0, col, column);
        addText(new VELParagraph(cell), QStringLiteral("eighteen letters.."));
    }

    // The caller owns the render table. The grid is a part of it and is not deleted separately.
    const std::unique_ptr<VELRenderTable> render(table.createRenderTable());
    const VELRenderGrid *grid = render->headGrids().value(0);
    QVERIFY(grid);
    // One line of text. Breaking the 18 characters one by one in a column without width would make
    // the row many times as high.
    QCOMPARE(grid->rowHeights, QList<double>{double(lineHeight(pixelFont(30)))});
    QCOMPARE(grid->cell(0, 0)->width(), 0.0);
    QVERIFY(grid->cell(0, 0)->lines().isEmpty());
    QCOMPARE(grid->cell(0, 1)->lines().size(), 1);
    QCOMPARE(grid->cell(0, 2)->x(), 1000.0);
    QVERIFY(grid->cell(0, 2)->lines().isEmpty());
}

// The picture is 400 by 300. If it is wider than the cell it shrinks in proportion whatever the
// width mode, and otherwise the modes decide. The page height is applied last and cuts only the
// height.
void tst_CellLayout::imageScaling_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<double>("cellWidth");
    QTest::addColumn<int>("widthmode");
    QTest::addColumn<int>("heightmode");
    QTest::addColumn<double>("pageHeight");
    QTest::addColumn<QSize>("drawSize");
    QTest::addColumn<int>("kind");

    const QString png = QStringLiteral("pic.png");
    // Half the width gives half the height: 300 * 200 / 400 = 150.
    QTest::newRow("wider than the cell") << png << 200.0 << 0 << 0 << 3000.0 << QSize(200, 150) << 1;
    QTest::newRow("wider, defined width") << png << 200.0 << 1 << 0 << 3000.0 << QSize(200, 150) << 1;
    QTest::newRow("as wide as the cell") << png << 400.0 << 0 << 0 << 3000.0 << QSize(400, 300) << 1;
    QTest::newRow("own width") << png << 500.0 << 0 << 0 << 3000.0 << QSize(400, 300) << 1;
    QTest::newRow("own width, calculated height") << png << 500.0 << 0 << 1 << 3000.0 << QSize(400, 300) << 1;
    // Only the width is stretched here, since the height mode keeps the picture's own 300.
    QTest::newRow("defined width, own height") << png << 500.0 << 1 << 0 << 3000.0 << QSize(500, 300) << 1;
    // The calculated height follows the new width: 300 * 500 / 400 = 375.
    QTest::newRow("defined width, calculated height") << png << 500.0 << 1 << 1 << 3000.0 << QSize(500, 375) << 1;
    QTest::newRow("defined width, defined height") << png << 500.0 << 1 << 2 << 3000.0 << QSize(500, 300) << 1;
    // 100.5 is cut to 100, and the width stays 400, so the proportions are given up.
    QTest::newRow("cut to the page") << png << 500.0 << 0 << 0 << 100.5 << QSize(400, 100) << 1;
    // Shrinking gives 200 by 150 first, and the page then cuts the height to 120.
    QTest::newRow("scaled, then cut") << png << 200.0 << 0 << 0 << 120.0 << QSize(200, 120) << 1;
    QTest::newRow("fractional cell width") << png << 200.9 << 0 << 0 << 3000.0 << QSize(200, 150) << 1;
    // A negative width counts as 0, and the height shrinks to 0 with it.
    QTest::newRow("negative cell width") << png << -50.0 << 0 << 0 << 3000.0 << QSize(0, 0) << 1;
    QTest::newRow("vector image") << QStringLiteral("pic.svg") << 200.0 << 0 << 0 << 3000.0 << QSize(200, 150)
                                  << 2;
}

void tst_CellLayout::imageScaling()
{
    QFETCH(QString, file);
    QFETCH(double, cellWidth);
    QFETCH(int, widthmode);
    QFETCH(int, heightmode);
    QFETCH(double, pageHeight);
    QFETCH(QSize, drawSize);
    QFETCH(int, kind);

    const QString path = savedImage(file, 400, 300);
    QVERIFY(!path.isEmpty());
    CellFixture f;
    f.table.setAvailableHeight(pageHeight);
    VELImage *image = addImage(f.paragraph, path);
    image->setProperty("widthmode", widthmode);
    image->setProperty("heightmode", heightmode);
    // Confirms that the size was read from the file before any scaling is judged.
    QCOMPARE(image->imageSize(), QSize(400, 300));

    f.fill(0.0, cellWidth);

    // The cell's kind is 1 for every image. Only the run tells a bitmap, 1, from a vector image,
    // 2.
    QCOMPARE(f.render.kind(), 1);
    QCOMPARE(f.render.height(), double(drawSize.height()));
    QCOMPARE(f.render.lineHeights(), QList<int>{drawSize.height()});
    QCOMPARE(f.render.lines().size(), 1);
    const QList<TextFragment *> line = f.render.lines().value(0);
    QCOMPARE(line.size(), 1);
    QCOMPARE(line.first()->text, path);
    QCOMPARE(line.first()->kind, kind);
    QCOMPARE(line.first()->drawSize, drawSize);
    // Scaling changes the draw size and leaves the natural size alone.
    QCOMPARE(line.first()->naturalSize, QSize(400, 300));
    QCOMPARE(line.first()->drawHeight, double(drawSize.height()));

    // Called directly, the function gives the same size as the full layout, and the returned run
    // belongs to the caller.
    const std::unique_ptr<TextFragment> run(f.table.imageFragment(image, cellWidth));
    QCOMPARE(run->drawSize, drawSize);
}

void tst_CellLayout::imageOfUnknownSize_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("givenSize");
    QTest::addColumn<QString>("before"); // the text before the picture, if any

    for (const QString &before : {QString(), QStringLiteral("Kept text")}) {
        const char *place = before.isEmpty() ? "alone" : "after a text";
        QTest::addRow("missing file, %s", place) << QStringLiteral("missing.png") << QSize() << before;
        QTest::addRow("unknown type, %s", place) << QStringLiteral("notes.png") << QSize() << before;
        QTest::addRow("zero width, %s", place) << QStringLiteral("pic.png") << QSize(0, 50) << before;
    }
}

void tst_CellLayout::imageOfUnknownSize()
{
    QFETCH(QString, file);
    QFETCH(QSize, givenSize);
    QFETCH(QString, before);

    const QString path = m_dir.filePath(file);
    if (file == QLatin1String("notes.png")) {
        QFile notes(path);
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("not a picture");
    }
    reportedMissingPictures.clear();
    const TestSupport::CategoryLog log({"velreport.model"});
    for (int widthmode = 0; widthmode <= 1; ++widthmode) {
        for (int heightmode = 0; heightmode <= 2; ++heightmode) {
            CellFixture f;
            if (!before.isEmpty())
                addText(f.paragraph, before);
            VELImage *image = addImage(f.paragraph, path);
            if (givenSize.isValid())
                image->setImageSize(givenSize);
            image->setWidthmode(widthmode);
            image->setHeightmode(heightmode);
            addText(f.paragraph, QStringLiteral("after"));

            f.fill(0.0, 300.0);

            // The picture takes no room: what stands before it is laid out
            // as text, and what follows stays out as it does after a picture.
            QCOMPARE(f.render.kind(), -1);
            QCOMPARE(cellText(f.render), before);
            QCOMPARE(f.render.lineHeights(),
                     before.isEmpty() ? QList<int>() : QList<int>{lineHeight(pixelFont(30))});
            for (const auto &line : f.render.lines())
                for (const TextFragment *piece : line)
                    QCOMPARE(piece->kind, 0);
        }
    }
    // One warning naming the file, however often it is laid out.
    const QStringList warnings = log.texts(QtWarningMsg);
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.first().contains(QLatin1Char('"') + path + QLatin1Char('"')), qPrintable(warnings.first()));
    reportedMissingPictures.clear();
}

void tst_CellLayout::imageEndsTheParagraph()
{
    const QString path = savedImage(QStringLiteral("end.png"), 100, 40);
    QVERIFY(!path.isEmpty());
    CellFixture f;
    f.paragraph->setGrade(1);
    f.paragraph->setShowgrade(true);
    f.paragraph->setFirstident(3);
    addText(f.paragraph, QStringLiteral("before"))->setAngle(10.0);
    addImage(f.paragraph, path)->setAngle(20.0);
    addText(f.paragraph, QStringLiteral("after"))->setAngle(30.0);

    f.fill(0.0, 500.0);

    // The runs before the image share its line, without an indent, each
    // where the one before it ends, and the image after them: drawn over one
    // another they could not be read.
    const QString expected = QStringLiteral("1 |before|") + path;
    QCOMPARE(cellText(f.render), expected);
    const QList<TextFragment *> line = f.render.lines().value(0);
    QCOMPARE(line.at(0)->x, 0);
    QCOMPARE(line.at(1)->x, int(pieceMetrics(*line.at(0)).horizontalAdvance(QStringLiteral("1 "))));
    QCOMPARE(line.at(2)->x, int(line.at(1)->x + pieceMetrics(*line.at(1)).horizontalAdvance(QStringLiteral("before"))));
    QVERIFY(line.at(1)->x > 0);
    QCOMPARE(f.render.kind(), 1);
    QCOMPARE(f.render.height(), 40.0);
    QCOMPARE(f.render.lineHeights(), QList<int>{40});
    QCOMPARE(f.render.angle(), 20.0);
    QCOMPARE(f.render.objectName(), QStringLiteral("CONST"));

    const QList<DirectoryNode *> nodes = directoryTree->preorderNodes();
    QCOMPARE(nodes.size(), 1);
    QCOMPARE(runTexts(nodes.first()->runs), expected);
}

QTEST_MAIN(tst_CellLayout)
#include "tst_celllayout.moc"
