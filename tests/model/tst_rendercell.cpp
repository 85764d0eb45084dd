#include "inkreadback.h"

#include "model/paintcache.h"
#include "model/textfragment.h"
#include "model/textlayout.h"
#include "model/velrendertablecell.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

#include <cmath>
#include <memory>
#include <numeric>

using namespace VEL_Report;
using namespace TestSupport;

namespace {

using Values = QList<QPair<QString, QString>>;

QFont latinFont()
{
    return QFont(QStringLiteral("DejaVu Sans"));
}

// The fragment is allocated on the heap. The caller either hands it to a cell, which then frees
// it, or deletes it, as layOut() does with its runs.
TextFragment *textRun(const QString &text, int pixelSize = 20, const QColor &color = Qt::black)
{
    return makeTextFragment(text, latinFont(), QPen(color), 128, 0, pixelSize, 0, 0);
}

// Lays the text out into the cell as the paragraph layout does.
void layOut(VELRenderTableCell *cell, const QString &text, int width)
{
    // The layout fills heights with one entry per line and builds the lines from fragments of its
    // own, so the input runs are still the caller's to delete. setLineHeights() adds to the
    // heights already there, so this is meant for a cell without text.
    QList<TextFragment *> runs{textRun(text)};
    QList<int> heights;
    cell->setLines(layoutRichText(width, heights, runs));
    cell->setLineHeights(heights);
    deleteFragments(runs);
}

// The texts of each line, its fragments joined.
QStringList lineTexts(const VELRenderTableCell *cell)
{
    QStringList texts;
    for (const auto &line : cell->lines()) {
        QString text;
        for (const TextFragment *fragment : line)
            text += fragment->text;
        texts.append(text);
    }
    return texts;
}

QImage whiteImage(int width = 400, int height = 300)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

// One channel below 160 is enough, so black, pure red and pure blue all count, while white and the
// faint fringe of antialiased glyphs do not.
bool isInk(QRgb pixel)
{
    return qRed(pixel) < 160 || qGreen(pixel) < 160 || qBlue(pixel) < 160;
}

// On white, antialiased red text keeps more red than blue at every strength. Black has equal
// channels and blue has less red, so neither passes.
bool isReddish(QRgb pixel)
{
    return isInk(pixel) && qRed(pixel) > qBlue(pixel);
}

int inkIn(const QImage &image, const QRect &region, bool (*counts)(QRgb) = isInk)
{
    int count = 0;
    // Clipping keeps image.pixel() within range. The bounds of a QRect are inclusive, hence the <=
    // below, and a region outside the image gives an empty rectangle whose loops do not run.
    const QRect clipped = region & image.rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            count += counts(image.pixel(x, y)) ? 1 : 0;
    return count;
}

// A single line of text with a given line height, placed without layout.
VELRenderTableCell *textCell(const QRectF &rect, const QString &text, int lineHeight,
                             const QColor &color = Qt::black)
{
    // The cell has no parent, so the caller owns it; the tests wrap it in a unique_ptr. The given
    // line height is used as it stands and need not match the font, which lets the paint tests
    // work out line positions exactly.
    auto *cell = new VELRenderTableCell;
    cell->setX(rect.x());
    cell->setY(rect.y());
    cell->setWidth(rect.width());
    cell->setHeight(rect.height());
    cell->addLine(0, {textRun(text, 20, color)});
    cell->setLineHeights({lineHeight});
    return cell;
}

} // namespace

class tst_RenderCell : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void contentHeight_data();
    void contentHeight();
    void growToContent_data();
    void growToContent();
    void copies();
    void lineOperations();
    void removeLinesFrom_data();
    void removeLinesFrom();
    void placeholderText_data();
    void placeholderText();
    void markDataPlaceholder();
    void replaceDataPlaceholders_data();
    void replaceDataPlaceholders();
    void replaceWrapsLongerText();
    void replaceBesideAPicture();
    void placeholdersOnlyInTemplateTexts_data();
    void placeholdersOnlyInTemplateTexts();
    void paintCentresText_data();
    void paintCentresText();
    void paintFrame_data();
    void paintFrame();
    void paintRotatedText_data();
    void paintRotatedText();
    void paintLeavesPainterState();
    void paintLineWithoutHeight();
    void paintImages_data();
    void paintImages();
    void paintKeepsLineWhole_data();
    void paintKeepsLineWhole();
    void paintCacheSetsFontsThatChanged();
};

void tst_RenderCell::defaults()
{
    VELRenderTableCell cell;
    QCOMPARE(cell.state(), -1);
    QCOMPARE(cell.kind(), -1);
    QCOMPARE(cell.rowSpan(), 1);
    QCOMPARE(cell.colSpan(), 1);
    QCOMPARE(cell.alignment(), 1);
    QVERIFY(!cell.color().isValid());
    QVERIFY(cell.lines().isEmpty());
    QVERIFY(cell.lineHeights().isEmpty());
    QCOMPARE(cell.contentHeight(), 0.0);
    QVERIFY(cell.objectName().isEmpty());
    QVERIFY(!cell.parent());
}

void tst_RenderCell::contentHeight_data()
{
    QTest::addColumn<QList<int>>("heights");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<int>("padding");
    QTest::addColumn<int>("distance");
    QTest::addColumn<double>("expected");

    QTest::newRow("two lines") << QList<int>{30, 30} << 4 << 2 << 5 << 82.0;
    QTest::newRow("no lines") << QList<int>{} << 4 << 3 << 1 << 8.0;
    QTest::newRow("plain line") << QList<int>{23} << 0 << 0 << 0 << 23.0;
}

void tst_RenderCell::contentHeight()
{
    QFETCH(QList<int>, heights);
    QFETCH(int, spacing);
    QFETCH(int, padding);
    QFETCH(int, distance);
    QFETCH(double, expected);

    VELRenderTableCell cell;
    cell.setLineHeights(heights);
    cell.setLineSpacing(spacing);
    cell.setPaddingTop(padding);
    cell.setPaddingBottom(padding);
    cell.setDistanceBefore(distance);
    cell.setDistanceAfter(distance);
    QCOMPARE(cell.contentHeight(), expected);
    QCOMPARE(cell.linesHeight(), double(std::accumulate(heights.cbegin(), heights.cend(), 0)));
}

void tst_RenderCell::growToContent_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("rowSpan");
    QTest::addColumn<double>("expected");

    QTest::newRow("master of one row") << 0 << 1 << 40.0;
    QTest::newRow("spanning master") << 0 << 2 << 10.0;
    QTest::newRow("covered slot") << -1 << 1 << 10.0;
}

void tst_RenderCell::growToContent()
{
    QFETCH(int, state);
    QFETCH(int, rowSpan);
    QFETCH(double, expected);

    VELRenderTableCell cell;
    cell.setState(state);
    cell.setRowSpan(rowSpan);
    cell.setLineHeights({40});
    double maximum = 10.0;
    cell.growToContent(maximum);
    QCOMPARE(maximum, expected);
}

void tst_RenderCell::copies()
{
    QObject owner;
    VELRenderTableCell original;
    original.setup(2, 3, 120.0, 15.0, Qt::yellow, 132, 5, 1, 2, 3);
    original.setState(0);
    original.setKind(1);
    original.setRow(4);
    original.setCol(5);
    original.setY(7.0);
    original.setHeight(44.0);
    original.setPaddingTop(6);
    original.setPaddingBottom(8);
    original.setAngle(90.0);
    original.setNumberText(QStringLiteral("1.2 "));
    original.setObjectName(QStringLiteral("CONST"));
    layOut(&original, QStringLiteral("one\r\ntwo"), 400);

    std::unique_ptr<VELRenderTableCell> copy(new VELRenderTableCell(&original, &owner));
    QCOMPARE(copy->parent(), &owner);
    QVERIFY(copy->objectName().isEmpty());
    QVERIFY(copy->numberText().isEmpty());
    QCOMPARE(copy->angle(), 90.0);
    QCOMPARE(copy->rowSpan(), 2);
    QCOMPARE(copy->colSpan(), 3);
    QCOMPARE(copy->row(), 4);
    QCOMPARE(copy->paddingTop(), 6);
    QCOMPARE(copy->color(), QColor(Qt::yellow));
    QCOMPARE(lineTexts(copy.get()), lineTexts(&original));
    QCOMPARE(copy->lineHeights(), original.lineHeights());
    QVERIFY(copy->lines().value(0).first() != original.lines().value(0).first());

    std::unique_ptr<VELRenderTableCell> clone(original.clone(true));
    QCOMPARE(clone->numberText(), QStringLiteral("1.2 "));
    QCOMPARE(clone->angle(), 0.0);
    QVERIFY(clone->objectName().isEmpty());
    QCOMPARE(clone->state(), 0);
    QCOMPARE(clone->kind(), 1);
    QCOMPARE(clone->col(), 5);
    QCOMPARE(clone->distanceAfter(), 2);
    QCOMPARE(lineTexts(clone.get()), lineTexts(&original));

    std::unique_ptr<VELRenderTableCell> bare(original.clone(false));
    QVERIFY(bare->lines().isEmpty());
    QVERIFY(bare->lineHeights().isEmpty());
    QCOMPARE(bare->width(), 120.0);

    std::unique_ptr<VELRenderTableCell> look(original.cloneAppearance(true));
    QCOMPARE(look->state(), -1);
    QCOMPARE(look->rowSpan(), 1);
    QCOMPARE(look->colSpan(), 1);
    QCOMPARE(look->row(), 0);
    QCOMPARE(look->angle(), 90.0);
    QCOMPARE(look->numberText(), QStringLiteral("1.2 "));
    QCOMPARE(look->paddingTop(), 6);
    QCOMPARE(look->kind(), 1);
    QCOMPARE(lineTexts(look.get()), lineTexts(&original));

    std::unique_ptr<VELRenderTableCell> lookBare(original.cloneAppearance(false));
    QCOMPARE(lookBare->paddingTop(), 0);
    QCOMPARE(lookBare->distanceBefore(), 0);
    QCOMPARE(lookBare->distanceAfter(), 2);
    QVERIFY(lookBare->lines().isEmpty());

    const VELRenderTableCell *none = nullptr;
    VELRenderTableCell fromNull(none);
    QCOMPARE(fromNull.state(), -1);
    QVERIFY(fromNull.lines().isEmpty());
}

void tst_RenderCell::lineOperations()
{
    VELRenderTableCell cell;
    cell.appendToFirstLine(textRun(QStringLiteral("a")));
    QCOMPARE(lineTexts(&cell), QStringList{QStringLiteral("a")});

    cell.addLine(2, {textRun(QStringLiteral("c"))});
    cell.addLine(2, {textRun(QStringLiteral("d"))});
    cell.appendToFirstLine(textRun(QStringLiteral("b")));
    QCOMPARE(lineTexts(&cell), (QStringList{QStringLiteral("ab"), QStringLiteral("cd")}));

    cell.setLineHeights({10});
    cell.setLineHeights({12});
    QCOMPARE(cell.lineHeights(), (QList<int>{10, 12}));

    // The cell's own lines copied onto themselves.
    cell.appendLineCopies(cell.linesCopy());
    QCOMPARE(lineTexts(&cell), (QStringList{QStringLiteral("ab"), QStringLiteral("cd")}));

    TextLineMap other;
    other.insert(2, {textRun(QStringLiteral("x"))});
    cell.appendLineCopies(other);
    QCOMPARE(lineTexts(&cell), (QStringList{QStringLiteral("ab"), QStringLiteral("x")}));
    deleteLineMap(other);

    // setLines keeps the fragments the new map holds and frees the rest.
    TextLineMap kept = cell.linesCopy();
    kept.remove(2);
    kept[0].append(textRun(QStringLiteral("e")));
    cell.setLines(kept);
    QCOMPARE(lineTexts(&cell), QStringList{QStringLiteral("abe")});

    cell.removeLine(0);
    QCOMPARE(cell.lines().keys(), QList<int>{0});
    QVERIFY(cell.lines().value(0).isEmpty());

    cell.addLine(1, {textRun(QStringLiteral("f"))});
    cell.clearLines();
    QVERIFY(cell.lines().isEmpty());
    QCOMPARE(cell.lineHeights(), (QList<int>{10, 12}));

    cell.addLine(0, {textRun(QStringLiteral("g"))});
    cell.resetText();
    QVERIFY(cell.lines().isEmpty());
    QVERIFY(cell.lineHeights().isEmpty());

    QCOMPARE(cell.addFrame(1), 1);
    QCOMPARE(cell.addFrame(4), 5);
    cell.setHeight(10.0);
    cell.addHeight(2.5);
    QCOMPARE(cell.height(), 12.5);
}

void tst_RenderCell::removeLinesFrom_data()
{
    // Lines are counted by position, so a continuation whose lines keep their
    // former numbers (here from firstKey) is cut the same way.
    QTest::addColumn<int>("firstKey");
    QTest::addColumn<int>("n");
    QTest::addColumn<QStringList>("expectedLines");
    QTest::addColumn<QList<int>>("expectedHeights");

    const QStringList all{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    QTest::newRow("from the first line") << 0 << 0 << QStringList() << QList<int>();
    QTest::newRow("from the middle") << 0 << 1 << QStringList{QStringLiteral("a")} << QList<int>{10};
    QTest::newRow("from the last line") << 0 << 2 << QStringList{QStringLiteral("a"), QStringLiteral("b")}
                                        << (QList<int>{10, 11});
    QTest::newRow("just past the lines") << 0 << 3 << all << (QList<int>{10, 11, 12});
    QTest::newRow("far past the lines") << 0 << 40 << all << (QList<int>{10, 11, 12});
    QTest::newRow("no line fits") << 0 << -1 << QStringList() << QList<int>();
    QTest::newRow("continuation from the middle") << 5 << 2 << QStringList{QStringLiteral("a"), QStringLiteral("b")}
                                                  << (QList<int>{10, 11});
}

void tst_RenderCell::removeLinesFrom()
{
    QFETCH(int, firstKey);
    QFETCH(int, n);
    QFETCH(QStringList, expectedLines);
    QFETCH(QList<int>, expectedHeights);

    VELRenderTableCell cell;
    cell.addLine(firstKey, {textRun(QStringLiteral("a"))});
    // A line of two fragments: both go, or both stay.
    cell.addLine(firstKey + 1, {textRun(QStringLiteral("b")), textRun(QString())});
    cell.addLine(firstKey + 2, {textRun(QStringLiteral("c"))});
    cell.setLineHeights({10, 11, 12});
    cell.setPaddingBottom(3);

    // The dropped fragments are freed (the leak check of the sanitizer run
    // sees any that are not).
    cell.removeLinesFrom(n);
    QCOMPARE(lineTexts(&cell), expectedLines);
    QCOMPARE(cell.lineHeights(), expectedHeights);
    QCOMPARE(cell.lines().size(), expectedLines.size());
    if (!expectedLines.isEmpty())
        QCOMPARE(cell.lines().firstKey(), firstKey);
    QCOMPARE(cell.contentHeight(), std::accumulate(expectedHeights.cbegin(), expectedHeights.cend(), 3.0));
}

void tst_RenderCell::placeholderText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("has");
    QTest::addColumn<QString>("key");

    QTest::newRow("page number") << QStringLiteral("$D{PAGENO}") << true << QStringLiteral("PAGENO");
    QTest::newRow("text around") << QStringLiteral("Page $D{PAGENO} of") << true << QStringLiteral("PAGENO");
    QTest::newRow("empty braces") << QStringLiteral("$D{}") << true << QString();
    QTest::newRow("field reference") << QStringLiteral("$F{t.f}") << false << QStringLiteral("t.f");
    QTest::newRow("lower case") << QStringLiteral("$d{PAGENO}") << false << QStringLiteral("PAGENO");
    QTest::newRow("unclosed") << QStringLiteral("$D{PAGENO") << false << QStringLiteral("PAGENO");
    QTest::newRow("plain") << QStringLiteral("Page") << false << QString();
}

void tst_RenderCell::placeholderText()
{
    QFETCH(QString, text);
    QFETCH(bool, has);
    QFETCH(QString, key);

    QCOMPARE(hasDataPlaceholder(text), has);
    QCOMPARE(placeholderKey(text), key);
}

void tst_RenderCell::markDataPlaceholder()
{
    VELRenderTableCell plain;
    layOut(&plain, QStringLiteral("Page"), 400);
    plain.markDataPlaceholder();
    QVERIFY(plain.objectName().isEmpty());

    VELRenderTableCell marked;
    layOut(&marked, QStringLiteral("Page\r\n$D{PAGETOTAL}"), 400);
    marked.markDataPlaceholder();
    QCOMPARE(marked.objectName(), QStringLiteral("CONST"));
}

void tst_RenderCell::replaceDataPlaceholders_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("text before kept") << QStringLiteral("Page $D{PAGENO}") << QStringList{QStringLiteral("Page 7")};
    QTest::newRow("two in one run") << QStringLiteral("$D{PAGENO}/$D{PAGETOTAL}")
                                    << QStringList{QStringLiteral("7/12")};
    QTest::newRow("line breaks kept")
        << QStringLiteral("Page $D{PAGENO}\r\nof $D{PAGETOTAL}\r\nend")
        << QStringList{QStringLiteral("Page 7"), QStringLiteral("of 12"), QStringLiteral("end")};
    QTest::newRow("unknown key stays") << QStringLiteral("$D{DATE} $D{PAGENO}")
                                       << QStringList{QStringLiteral("$D{DATE} 7")};
}

void tst_RenderCell::replaceDataPlaceholders()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);

    VELRenderTableCell cell;
    cell.setWidth(600.0);
    layOut(&cell, text, 600);
    const QList<int> heights = cell.lineHeights();

    cell.replaceDataPlaceholders({{QStringLiteral("PAGETOTAL"), QStringLiteral("12")},
                                  {QStringLiteral("PAGENO"), QStringLiteral("7")}});
    QCOMPARE(lineTexts(&cell), expected);
    QCOMPARE(cell.lines().keys().size(), expected.size());
    QCOMPARE(cell.lines().lastKey(), expected.size() - 1);
    QCOMPARE(cell.lineHeights(), heights);
}

void tst_RenderCell::placeholdersOnlyInTemplateTexts_data()
{
    QTest::addColumn<QStringList>("runs");
    QTest::addColumn<QList<bool>>("values"); // which runs are record values
    QTest::addColumn<bool>("marked");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("a value alone") << QStringList{"$D{PAGENO}"} << QList<bool>{true} << false
                                   << QStringList{"$D{PAGENO}"};
    QTest::newRow("a value beside a template text")
        << QStringList{"$D{PAGETOTAL} ", "of $D{PAGETOTAL}"} << QList<bool>{true, false} << true
        << QStringList{"$D{PAGETOTAL} of 12"};
}

// A record value holding a page placeholder is printed as given; only
// template texts are filled.
void tst_RenderCell::placeholdersOnlyInTemplateTexts()
{
    QFETCH(QStringList, runs);
    QFETCH(QList<bool>, values);
    QFETCH(bool, marked);
    QFETCH(QStringList, expected);

    QList<TextFragment *> fragments;
    for (int i = 0; i < runs.size(); ++i) {
        fragments.append(textRun(runs.at(i)));
        fragments.last()->recordValue = values.at(i);
    }
    VELRenderTableCell cell;
    cell.setWidth(600.0);
    QList<int> heights;
    cell.setLines(layoutRichText(600, heights, fragments));
    cell.setLineHeights(heights);
    deleteFragments(fragments);

    cell.markDataPlaceholder();
    QCOMPARE(cell.objectName() == QLatin1String("CONST"), marked);
    cell.replaceDataPlaceholders({{QStringLiteral("PAGETOTAL"), QStringLiteral("12")},
                                  {QStringLiteral("PAGENO"), QStringLiteral("7")}});
    QCOMPARE(lineTexts(&cell), expected);
}

void tst_RenderCell::replaceWrapsLongerText()
{
    // The placeholder fits the cell; the number that replaces it does not.
    VELRenderTableCell cell;
    cell.setWidth(160.0);
    layOut(&cell, QStringLiteral("$D{PAGENO}\r\nend"), 160);
    QCOMPARE(lineTexts(&cell).first(), QStringLiteral("$D{PAGENO}"));
    const TextFragment *untouched = cell.lines().last().first();

    // Without a matching key nothing is laid out again.
    cell.replaceDataPlaceholders({{QStringLiteral("OTHER"), QStringLiteral("1")}});
    QCOMPARE(cell.lines().last().first(), untouched);

    const QString number = QStringLiteral("12345678901234567890");
    cell.replaceDataPlaceholders({{QStringLiteral("PAGENO"), number}});
    const QStringList lines = lineTexts(&cell);
    QVERIFY2(lines.size() > 2, qPrintable(lines.join(QLatin1Char('|'))));
    QCOMPARE(lines.last(), QStringLiteral("end"));
    QCOMPARE(QStringList(lines.mid(0, lines.size() - 1)).join(QString()), number);
    QCOMPARE(cell.lineHeights().size(), lines.size());
    for (int height : cell.lineHeights())
        QVERIFY(height > 0);
}

void tst_RenderCell::replaceBesideAPicture()
{
    // A picture's line is not broken as text when its placeholder is filled,
    // however long the picture's path: the picture stays whole, after the text.
    const QString path = QStringLiteral("/pictures/%1/logo.png").arg(QString(200, QLatin1Char('x')));
    VELRenderTableCell cell;
    cell.setWidth(300.0);
    cell.setKind(1);
    QList<TextFragment *> line{textRun(QStringLiteral("Page $D{PAGENO}")),
                               makeImageFragment(path, QSize(100, 50), QSize(100, 50), 50.0)};
    placeInOneLine(line);
    cell.addLine(0, line);
    cell.setLineHeights({50});

    cell.replaceDataPlaceholders({{QStringLiteral("PAGENO"), QStringLiteral("7")}});
    QCOMPARE(lineTexts(&cell), QStringList{QStringLiteral("Page 7") + path});
    const QList<TextFragment *> filled = cell.lines().value(0);
    QCOMPARE(filled.size(), 2);
    QCOMPARE(filled.at(1)->kind, 1);
    QCOMPARE(filled.at(1)->x, int(pieceMetrics(*filled.at(0)).horizontalAdvance(QStringLiteral("Page 7"))));
    QCOMPARE(cell.lineHeights(), QList<int>{50});
}

void tst_RenderCell::paintCentresText_data()
{
    QTest::addColumn<double>("height");
    QTest::addColumn<int>("paddingTop");
    QTest::addColumn<int>("distanceBefore");
    QTest::addColumn<int>("expectedTop");

    // Cell top 20, one line 20 high.
    QTest::newRow("centred") << 100.0 << 0 << 0 << 60;
    QTest::newRow("centred with padding") << 100.0 << 10 << 4 << 67;
    QTest::newRow("taller than the cell") << 10.0 << 10 << 4 << 20;
}

void tst_RenderCell::paintCentresText()
{
    QFETCH(double, height);
    QFETCH(int, paddingTop);
    QFETCH(int, distanceBefore);
    QFETCH(int, expectedTop);

    std::unique_ptr<VELRenderTableCell> cell(
        textCell(QRectF(20, 20, 200, height), QStringLiteral("HHHH"), 20));
    cell->setPaddingTop(paddingTop);
    cell->setDistanceBefore(distanceBefore);

    QImage image = whiteImage();
    QPainter painter(&image);
    cell->paint(&painter, 0);
    painter.end();

    const int inside = inkIn(image, QRect(20, expectedTop, 200, 20));
    QVERIFY2(inside > 50, qPrintable(QString::number(inside)));
    QCOMPARE(inkIn(image, image.rect()), inside);
}

void tst_RenderCell::paintFrame_data()
{
    QTest::addColumn<int>("frame");

    QTest::newRow("all") << 15;
    QTest::newRow("left and top") << 5;
    QTest::newRow("right and bottom") << 10;
    QTest::newRow("top only") << 4;
    QTest::newRow("none") << 0;
}

void tst_RenderCell::paintFrame()
{
    QFETCH(int, frame);

    VELRenderTableCell cell;
    cell.setX(20.0);
    cell.setY(30.0);
    cell.setWidth(200.0);
    cell.setHeight(100.0);
    cell.setFrame(frame);

    QImage image = whiteImage();
    QPainter painter(&image);
    painter.setPen(QPen(Qt::blue, 1));
    painter.setBrush(Qt::red);
    cell.paint(&painter, 0);
    painter.end();

    // Midpoints of the left, right, top and bottom edges.
    const QList<QPoint> edges{QPoint(20, 80), QPoint(220, 80), QPoint(120, 30), QPoint(120, 130)};
    const QList<int> bits{1, 2, 4, 8};
    for (int i = 0; i < edges.size(); ++i) {
        const QRgb pixel = image.pixel(edges.at(i));
        const bool drawn = (frame & bits.at(i)) != 0;
        QVERIFY2((pixel == QColor(Qt::blue).rgb()) == drawn, qPrintable(QStringLiteral("edge %1").arg(i)));
    }
    // No background, whatever the painter's brush.
    QCOMPARE(image.pixel(120, 80), QColor(Qt::white).rgb());
}

void tst_RenderCell::paintRotatedText_data()
{
    QTest::addColumn<int>("useFragmentPen");

    QTest::newRow("page") << 0;
    QTest::newRow("watermark") << 1;
}

void tst_RenderCell::paintRotatedText()
{
    QFETCH(int, useFragmentPen);

    // Line box 110..130; the text turns upward from (150, 130).
    std::unique_ptr<VELRenderTableCell> cell(
        textCell(QRectF(150, 20, 200, 200), QStringLiteral("HHHHHH"), 20, Qt::red));
    cell->setAngle(90.0);
    cell->setFrame(15);

    QImage image = whiteImage();
    QPainter painter(&image);
    painter.setPen(QPen(Qt::blue, 1));
    cell->paint(&painter, useFragmentPen);
    painter.end();

    const int rotated = inkIn(image, QRect(125, 30, 25, 100));
    QVERIFY2(rotated > 50, qPrintable(QString::number(rotated)));
    QCOMPARE(inkIn(image, QRect(155, 100, 190, 35)), 0);
    // The text is drawn in its own colour.
    QCOMPARE(inkIn(image, QRect(125, 30, 25, 100), isReddish), rotated);
    // The frame is drawn with the painter's pen, not the text's.
    QCOMPARE(image.pixel(250, 220), QColor(Qt::blue).rgb());
    QCOMPARE(image.pixel(350, 150), QColor(Qt::blue).rgb());
}

void tst_RenderCell::paintLeavesPainterState()
{
    std::unique_ptr<VELRenderTableCell> straight(
        textCell(QRectF(10, 10, 200, 40), QStringLiteral("text"), 20, Qt::red));
    std::unique_ptr<VELRenderTableCell> rotated(
        textCell(QRectF(10, 60, 200, 100), QStringLiteral("text"), 20, Qt::red));
    rotated->setAngle(45.0);
    std::unique_ptr<VELRenderTableCell> raised(
        textCell(QRectF(10, 170, 200, 40), QStringLiteral("text"), 20, Qt::red));
    raised->lines().value(0).first()->valign = 64;

    QImage image = whiteImage();
    QPainter painter(&image);
    painter.translate(5, 7);
    const QPen pen(Qt::blue, 3);
    painter.setPen(pen);
    const QTransform transform = painter.transform();
    for (int useFragmentPen : {0, 1}) {
        for (VELRenderTableCell *cell : {straight.get(), rotated.get(), raised.get()}) {
            cell->paint(&painter, useFragmentPen);
            QCOMPARE(painter.transform(), transform);
            QCOMPARE(painter.pen(), pen);
        }
    }
    painter.end();
}

void tst_RenderCell::paintLineWithoutHeight()
{
    VELRenderTableCell cell;
    cell.setWidth(200.0);
    cell.setHeight(80.0);
    cell.addLine(0, {textRun(QStringLiteral("first"))});
    cell.addLine(1, {textRun(QStringLiteral("second"))});
    cell.addLine(2, {textRun(QStringLiteral("third"))});
    cell.setLineHeights({20});

    QImage image = whiteImage();
    QPainter painter(&image);
    cell.paint(&painter, 0);
    painter.end();
    QVERIFY(inkIn(image, QRect(0, 0, 200, 80)) > 0);
}

void tst_RenderCell::paintImages_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("before"); // a text in front of the image on its line

    for (const QString &before : {QString(), QStringLiteral("Label")}) {
        const char *place = before.isEmpty() ? "alone" : "after a text";
        QTest::addRow("raster, %s", place) << QStringLiteral("red.png") << before;
        QTest::addRow("vector, %s", place) << QStringLiteral("red.svg") << before;
    }
}

void tst_RenderCell::paintImages()
{
    QFETCH(QString, fileName);
    QFETCH(QString, before);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(fileName);
    if (fileName.endsWith(QLatin1String(".png"))) {
        QImage red(10, 10, QImage::Format_ARGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(path));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
                   "<rect width='10' height='10' fill='#ff0000'/></svg>");
    }

    // A 10 x 10 image centred in a 100 x 60 cell at (20, 20): 65..75, 45..55;
    // after a text, it stands right behind the text, centred in height.
    VELRenderTableCell cell;
    cell.setX(20.0);
    cell.setY(20.0);
    cell.setWidth(100.0);
    cell.setHeight(60.0);
    cell.setKind(1);
    TextFragment *image = makeImageFragment(path, QSize(10, 10), QSize(10, 10), 10.0);
    QList<TextFragment *> line{image};
    if (!before.isEmpty())
        line.prepend(textRun(before, 20, Qt::blue));
    placeInOneLine(line);
    cell.addLine(0, line);
    cell.setLineHeights({10});

    QImage page = whiteImage();
    QPainter painter(&page);
    cell.paint(&painter, 0);
    painter.end();

    const QRect drawn(before.isEmpty() ? 65 : 20 + image->x, 45, 10, 10);
    QCOMPARE(page.pixel(drawn.center()), QColor(Qt::red).rgb());
    QCOMPARE(inkIn(page, drawn), 100);
    QCOMPARE(inkIn(page, page.rect(), isReddish), 100);
    if (!before.isEmpty()) {
        // The text's ink lies in front of the image, none of it beneath.
        QVERIFY(image->x > 0);
        QVERIFY(inkIn(page, QRect(20, 20, image->x, 60)) > 20);
        QCOMPARE(inkIn(page, page.rect()), inkIn(page, QRect(20, 20, image->x, 60)) + 100);
    }
}

void tst_RenderCell::paintKeepsLineWhole_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("useFragmentPen");

    QTest::newRow("left") << int(Qt::AlignLeft) << 0;
    QTest::newRow("centred") << int(Qt::AlignCenter) << 0;
    QTest::newRow("right, bottom") << int(Qt::AlignRight | Qt::AlignBottom) << 0;
    QTest::newRow("centred, watermark pen") << int(Qt::AlignCenter) << 1;
}

void tst_RenderCell::paintKeepsLineWhole()
{
    QFETCH(int, alignment);
    QFETCH(int, useFragmentPen);

    // A size at which the text is a fraction of a pixel wider than the whole
    // pixels of the cell's width: the layout keeps it on one line.
    const QString text = QStringLiteral("ab cd");
    int pixelSize = 40;
    qreal advance = 0.0;
    for (; pixelSize < 200; ++pixelSize) {
        QFont font = latinFont();
        font.setPixelSize(pixelSize);
        advance = QFontMetricsF(font).horizontalAdvance(text);
        if (advance - std::floor(advance) > 0.2)
            break;
    }
    QVERIFY(pixelSize < 200);
    const double width = std::floor(advance) + (advance - std::floor(advance)) / 2;

    VELRenderTableCell cell;
    cell.setX(20.0);
    cell.setY(20.0);
    cell.setWidth(width);
    cell.setHeight(2.0 * pixelSize);
    cell.setAlignment(alignment);
    QList<TextFragment *> runs{textRun(text, pixelSize)};
    QList<int> heights;
    cell.setLines(layoutRichText(int(width), heights, runs));
    cell.setLineHeights(heights);
    deleteFragments(runs);
    QCOMPARE(lineTexts(&cell), QStringList{text});

    QImage image = whiteImage(int(width) + 40, 3 * pixelSize + 40);
    QPainter painter(&image);
    cell.paint(&painter, useFragmentPen);
    painter.end();

    // The one line shows whole: both words, as a plain painter draws them.
    QFont font = latinFont();
    font.setPixelSize(pixelSize);
    const Ink painted = inkOf(image);
    const Ink expected = plainTextInk(text, font);
    QVERIFY2(sameTextInk(painted, expected), qPrintable(describeInks(painted, expected)));
    QVERIFY(QRect(20, 20, int(width) + 1, 2 * pixelSize).contains(painted.bounds));
}

// A cache that sets only changed fonts still sets the cell's font where the
// painter holds another: set since by someone else, or another painter.
void tst_RenderCell::paintCacheSetsFontsThatChanged()
{
    std::unique_ptr<VELRenderTableCell> cell(textCell(QRectF(10, 10, 200, 40), QStringLiteral("text"), 30));
    TextFragment *run = cell->lines().value(0).first();
    run->font.setBold(true);
    run->pixelSize = 30;
    const auto holdsCellFont = [](const QPainter &painter) {
        return painter.font().bold() && painter.font().pixelSize() == 30;
    };

    PaintCache cache;
    QImage image = whiteImage();
    QPainter painter(&image);
    cell->paint(&painter, 0, &cache);
    QVERIFY(holdsCellFont(painter));
    painter.setFont(QFont(QStringLiteral("DejaVu Serif")));
    cell->paint(&painter, 0, &cache);
    QVERIFY(holdsCellFont(painter));
    painter.end();

    QImage other = whiteImage();
    QPainter second(&other);
    cell->paint(&second, 0, &cache);
    QVERIFY(holdsCellFont(second));
    second.end();
    QImage uncached = whiteImage();
    QPainter third(&uncached);
    cell->paint(&third, 0);
    third.end();
    QCOMPARE(other, uncached);
}

QTEST_MAIN(tst_RenderCell)
#include "tst_rendercell.moc"
