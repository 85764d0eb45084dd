#include "model/textfragment.h"
#include "model/textlayout.h"
#include "model/veltextwraptype.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <QtTest/QtTest>

using namespace VEL_Report;

namespace {

// Plain ints, because data rows stream these values into int columns and Qt Test requires the
// streamed type to match the column's type.
const int Letter = VELTextWrapType::Letter;
const int Cut = VELTextWrapType::Cut;
const int Word = VELTextWrapType::Word;

QFont latinFont()
{
    return QFont(QStringLiteral("DejaVu Sans"));
}

QFont cjkFont()
{
    return QFont(QStringLiteral("WenQuanYi Micro Hei"));
}

QFontMetricsF metricsAt(const QFont &font, int pixelSize)
{
    // The size is set on a copy, so the caller's font keeps its own size and the same font can be
    // measured at several sizes.
    QFont sized(font);
    sized.setPixelSize(pixelSize);
    return QFontMetricsF(sized);
}

qreal advanceOf(const QString &text, const QFont &font = latinFont(), int pixelSize = 40)
{
    return metricsAt(font, pixelSize).horizontalAdvance(text);
}

// The cut rule stated plainly: drop the last character until the end fits.
int fittingLength(const QString &text, int x, int width, const QFont &font = latinFont(), int pixelSize = 40)
{
    const QFontMetricsF metrics = metricsAt(font, pixelSize);
    QString t = text;
    // The end is truncated before it is compared, so an end of 100.9 still fits a width of 100
    // while 101.0 does not. The whole remaining string is measured again after each drop, since
    // shaping and kerning can change the advance of what is left. The result can be 0 when not
    // even the first character fits.
    while (!t.isEmpty() && static_cast<int>(x + metrics.horizontalAdvance(t)) > width) {
        t.chop(1);
        // A character outside the BMP goes as a whole.
        if (!t.isEmpty() && t.at(t.size() - 1).isHighSurrogate())
            t.chop(1);
    }
    return t.size();
}

// The same rule over advances measured beforehand: advances[n] is the
// advance of the first n characters.
int fittingLength(const QString &text, const QList<qreal> &advances, int width)
{
    // Needs text.size() + 1 entries in advances, because the search starts at the full length and
    // reads that index. The start x is taken as 0, which suits only runs at the beginning of a
    // line.
    int length = text.size();
    while (length > 0 && static_cast<int>(advances.at(length)) > width) {
        --length;
        if (length > 0 && text.at(length - 1).isHighSurrogate())
            --length;
    }
    return length;
}

QList<qreal> prefixAdvances(const QString &text, const QFont &font, int pixelSize)
{
    // Measures each prefix as a string of its own instead of summing character widths, because
    // joined letters change form with their neighbours. The loop includes length 0 and the full
    // length, so an index equals a character count.
    const QFontMetricsF metrics = metricsAt(font, pixelSize);
    QList<qreal> advances;
    for (int length = 0; length <= text.size(); ++length)
        advances << metrics.horizontalAdvance(text.left(length));
    return advances;
}

QString describe(const TextFragment *piece)
{
    return QStringLiteral("%1/%2/%3").arg(piece->line).arg(piece->x).arg(piece->text);
}

QString describe(int line, int x, const QString &text)
{
    return QStringLiteral("%1/%2/%3").arg(line).arg(x).arg(text);
}

// Runs and the layout's results, freed whatever the test's outcome.
struct Block
{
    QList<TextFragment *> runs;
    QList<TextFragment *> pieces;
    QList<int> heights;
    // Starts at -1, a value distinct from the 0 of an end at the left edge. Tests that expect it
    // to stay untouched set a marker of their own first.
    int endX = -1;

    Block() = default;
    // The destructor deletes through raw pointers, so a copied Block would free the same fragments
    // twice.
    Block(const Block &) = delete;
    Block &operator=(const Block &) = delete;
    // QCOMPARE and QVERIFY return from the test function at the first failure, so clean-up written
    // after them would be skipped. Both lists are deleted here, which requires that the layout
    // never puts a run itself among the pieces.
    ~Block()
    {
        deleteFragments(runs);
        deleteFragments(pieces);
    }

    // Returns the block so that runs can be chained in reading order. The red pen and the space
    // flag of 1 are fixed on purpose for later checks: the pen must reach the pieces, the flag
    // must not.
    Block &add(const QString &text, int wrap = Letter, const QFont &font = latinFont(), int pixelSize = 40,
               int valign = 128)
    {
        runs.append(makeTextFragment(text, font, QPen(Qt::red), valign, 1, pixelSize, wrap, 0));
        return *this;
    }

    void layout(int width) { layoutBlock(width, endX, runs, heights, pieces); }

    QStringList described() const
    {
        QStringList result;
        for (const TextFragment *piece : pieces)
            result << describe(piece);
        return result;
    }

    // Equal to the input text only if the layout neither drops nor repeats characters, which holds
    // for Letter runs but not for runs that are cut.
    QString joinedText() const
    {
        QString result;
        for (const TextFragment *piece : pieces)
            result += piece->text;
        return result;
    }
};

// The Letter-mode pieces of text laid out from the start of line firstLine.
QStringList letterLines(const QString &text, int width, int firstLine)
{
    // Each round takes at least one character, so the loop ends even where nothing fits the width.
    // That minimum counts UTF-16 units, so the text passed in has to stay within the BMP.
    QStringList result;
    QString rest = text;
    for (int line = firstLine; !rest.isEmpty(); ++line) {
        const int length = qMax(1, fittingLength(rest, 0, width));
        result << describe(line, 0, rest.left(length));
        rest = rest.mid(length);
    }
    return result;
}

int lineHeightOf(const QFont &font, int pixelSize)
{
    // Truncates once, after adding the leading: 46.5 + 0.7 gives 47, where truncating both parts
    // first would give 46.
    const QFontMetricsF metrics = metricsAt(font, pixelSize);
    return static_cast<int>(metrics.height() + metrics.leading());
}

} // namespace

class tst_TextLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fragmentCopies();
    void textFactory();
    void imageFactory();
    void leader_data();
    void leader();
    void normalizeVAlign_data();
    void normalizeVAlign();
    void textRectangle();

    void noRuns();
    void letterRunFillsLines_data();
    void letterRunFillsLines();
    void cutMatchesOneCharacterRule_data();
    void cutMatchesOneCharacterRule();
    void runsOnLines_data();
    void runsOnLines();
    void placeholdersStayWhole_data();
    void placeholdersStayWhole();
    void lineFeeds_data();
    void lineFeeds();
    void nonPositiveWidth_data();
    void nonPositiveWidth();
    void fontsAndPlacementsOnOneLine();
    void lineMapHoldsEveryPiece();
    void surrogatePairsStayWhole();
    void advancesOfManyTexts_data();
    void advancesOfManyTexts();
};

// QFontInfo reports the font really matched, so a substitute shows up as a different family name.
// A failure here keeps Qt Test from running the remaining tests, which would otherwise measure
// with the wrong font.
void tst_TextLayout::initTestCase()
{
    // The cases rely on a Latin and a CJK font being present, not on their metrics.
    QCOMPARE(QFontInfo(latinFont()).family(), latinFont().family());
    QCOMPARE(QFontInfo(cjkFont()).family(), cjkFont().family());
}

void tst_TextLayout::fragmentCopies()
{
    TextFragment fresh;
    QCOMPARE(fresh.text, QString(""));
    QCOMPARE(fresh.valign, 132);
    QCOMPARE(fresh.pixelSize, 20);
    QCOMPARE(fresh.wrap, 0);
    QCOMPARE(fresh.kind, 0);
    QVERIFY(!fresh.recordValue);
    QVERIFY(!fresh.drawSize.isValid());
    QVERIFY(!fresh.naturalSize.isValid());
    QCOMPARE(fresh.line, 0);
    QCOMPARE(fresh.x, 0);

    TextFragment source;
    source.text = QStringLiteral("abc");
    source.valign = 32;
    source.font = cjkFont();
    source.pen = QPen(Qt::blue, 3);
    source.spaceFlag = 1;
    source.pixelSize = 33;
    source.wrap = Word;
    source.kind = 1;
    source.recordValue = true;
    source.drawSize = QSize(10, 20);
    source.naturalSize = QSize(30, 40);
    source.drawHeight = 20.5;
    source.line = 4;
    source.x = 17;

    TextFragment copy;
    copy.drawHeight = 9.0;
    copy.copyFrom(&source);
    QCOMPARE(copy.text, source.text);
    QCOMPARE(copy.valign, 32);
    QCOMPARE(copy.font, source.font);
    QCOMPARE(copy.pen, source.pen);
    QCOMPARE(copy.pixelSize, 33);
    QCOMPARE(copy.wrap, Word);
    QCOMPARE(copy.kind, 1);
    QVERIFY(copy.recordValue);
    QCOMPARE(copy.drawSize, QSize(10, 20));
    QCOMPARE(copy.naturalSize, QSize(30, 40));
    QCOMPARE(copy.line, 4);
    QCOMPARE(copy.x, 17);
    QCOMPARE(copy.spaceFlag, 0);
    QCOMPARE(copy.drawHeight, 0.0);

    copy.copyFrom(nullptr);
    QCOMPARE(copy.text, source.text);

    TextFragment assigned;
    assigned.assignFragment(source);
    QCOMPARE(assigned.x, 17);
    QCOMPARE(assigned.spaceFlag, 0);
    QCOMPARE(assigned.drawHeight, 0.0);
}

void tst_TextLayout::textFactory()
{
    // The factory hands over a heap object; the scoped pointer deletes it even when a comparison
    // fails halfway.
    QScopedPointer<TextFragment> fragment(
        makeTextFragment(QStringLiteral("t"), cjkFont(), QPen(Qt::green), 64, 1, 45, Cut, 0));
    QCOMPARE(fragment->text, QStringLiteral("t"));
    QCOMPARE(fragment->font, cjkFont());
    QCOMPARE(fragment->pen.color(), QColor(Qt::green));
    QCOMPARE(fragment->valign, 64);
    QCOMPARE(fragment->spaceFlag, 1);
    QCOMPARE(fragment->pixelSize, 45);
    QCOMPARE(fragment->wrap, Cut);
    QCOMPARE(fragment->kind, 0);
    // A default QSize is -1 by -1 and counts as invalid, which tells a text fragment without a
    // picture size from one with an empty size.
    QVERIFY(!fragment->drawSize.isValid());
    QCOMPARE(fragment->drawHeight, 0.0);
}

void tst_TextLayout::imageFactory()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QString png = dir.filePath(QStringLiteral("picture.png"));
    // PNG data under an upper-case SVG name: the expected kind 2 shows both that the content is
    // not consulted and that the case of the extension does not matter.
    const QString pngNamedSvg = dir.filePath(QStringLiteral("picture.SVG"));
    QVERIFY(image.save(png, "PNG"));
    QVERIFY(image.save(pngNamedSvg, "PNG"));

    // The path travels in the text field, and the fields for text format keep the defaults of a
    // fresh fragment: valign 132, size 20, wrap 0.
    QScopedPointer<TextFragment> raster(makeImageFragment(png, QSize(40, 30), QSize(4, 3), 30.0));
    QCOMPARE(raster->text, png);
    QCOMPARE(raster->kind, 1);
    QCOMPARE(raster->drawSize, QSize(40, 30));
    QCOMPARE(raster->naturalSize, QSize(4, 3));
    QCOMPARE(raster->drawHeight, 30.0);
    QCOMPARE(raster->valign, 132);
    QCOMPARE(raster->pixelSize, 20);
    QCOMPARE(raster->wrap, 0);

    // The name decides, whatever the file holds, and the file need not exist.
    QScopedPointer<TextFragment> vector(makeImageFragment(pngNamedSvg, QSize(), QSize(), 0.0));
    QCOMPARE(vector->kind, 2);
    QScopedPointer<TextFragment> missing(makeImageFragment(dir.filePath(QStringLiteral("none.svg")), QSize(), QSize(), 0.0));
    QCOMPARE(missing->kind, 2);
}

void tst_TextLayout::leader_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<double>("width");
    QTest::addColumn<QString>("expected");
    // Measured with the default font at 30 pixels because that is the font and size a leader
    // fragment carries. The widths below are multiples of this advance, so the expected counts do
    // not depend on which font that is.
    const qreal dot = metricsAt(QFont(), 30).horizontalAdvance(QStringLiteral("."));
    const qreal pair = metricsAt(QFont(), 30).horizontalAdvance(QStringLiteral("ab"));
    // The expected count is the number of whole patterns that fit, less one: 9.7 widths hold 9
    // dots and give 8, 5.5 pairs hold 5 and give 4, and 1.9 widths hold 1 and give none.
    QTest::newRow("9.7 widths") << "." << 9.7 * dot << QString(8, QLatin1Char('.'));
    QTest::newRow("two-character pattern") << "ab" << 5.5 * pair << QStringLiteral("abababab");
    QTest::newRow("under two widths") << "." << 1.9 * dot << "";
    // With no whole pattern to subtract from, the count would fall below zero; the result must
    // then be empty text.
    QTest::newRow("zero width") << "." << 0.0 << "";
    QTest::newRow("negative width") << "." << -4.0 * dot << "";
    // An empty pattern has no advance to divide the width by, so it must yield empty text even
    // though 500 pixels are available.
    QTest::newRow("empty pattern") << "" << 500.0 << "";
}

void tst_TextLayout::leader()
{
    QFETCH(QString, pattern);
    QFETCH(double, width);
    QFETCH(QString, expected);
    QScopedPointer<TextFragment> leader(makeLeaderFragment(pattern, width));
    QCOMPARE(leader->text, expected);
    // A leader has its own valign of 1 and size of 30, unlike the 132 and 20 that a fresh fragment
    // starts with.
    QCOMPARE(leader->valign, 1);
    QCOMPARE(leader->pixelSize, 30);
    QCOMPARE(leader->wrap, 0);
    QCOMPARE(leader->kind, 0);
    QCOMPARE(leader->spaceFlag, 0);
    QCOMPARE(leader->font, QFont());
}

void tst_TextLayout::normalizeVAlign_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expected");
    // Just the exact values 32 and 64 are kept as raised and lowered; the other rows end at 128.
    // The value 96 contains the bits of both 32 and 64 and 132 is 128 + 4, so testing single bits
    // instead of the whole value would fail on the combined row.
    QTest::newRow("raised") << 32 << 32;
    QTest::newRow("lowered") << 64 << 64;
    QTest::newRow("normal") << 128 << 128;
    QTest::newRow("unset") << 132 << 128;
    QTest::newRow("zero") << 0 << 128;
    QTest::newRow("combined bits") << 96 << 128;
}

void tst_TextLayout::normalizeVAlign()
{
    QFETCH(int, value);
    QFETCH(int, expected);
    // The namespace is spelled out because this test slot has the same name, and inside the class
    // the unqualified call would find the slot first.
    QCOMPARE(VEL_Report::normalizeVAlign(value), expected);
}

void tst_TextLayout::textRectangle()
{
    // The rectangle starts at the origin and uses the advance and the font height, not the bounds
    // of the inked shapes. Leading is left out here, although it counts towards the height of a
    // line.
    const QFontMetricsF metrics = metricsAt(latinFont(), 40);
    const QRectF rect = textRect(metrics, QStringLiteral("Width"));
    QCOMPARE(rect.topLeft(), QPointF(0, 0));
    QCOMPARE(rect.width(), metrics.horizontalAdvance(QStringLiteral("Width")));
    QCOMPARE(rect.height(), metrics.height());
}

void tst_TextLayout::noRuns()
{
    Block block;
    // A marker value: with no runs there is no piece whose end could be reported, so the layout
    // must leave it at 77.
    block.endX = 77;
    block.layout(500);
    QVERIFY(block.pieces.isEmpty());
    QVERIFY(block.heights.isEmpty());
    QCOMPARE(block.endX, 77);
    QList<int> heights;
    QVERIFY(layoutRichText(500, heights, {}).isEmpty());
    QVERIFY(heights.isEmpty());
}

void tst_TextLayout::letterRunFillsLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QFont>("font");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("width");

    const QString latin = QStringLiteral("The quick brown fox jumps over the lazy dog; Waltz, bad nymph, for quick jigs vex! ")
                              .repeated(6);
    const QString cjk = QStringLiteral("文字排版把每一段文本按单元格宽度分成若干行，中文没有空格。").repeated(4);
    QTest::newRow("latin, wide cell") << latin << latinFont() << 40 << 900;
    QTest::newRow("latin, narrow cell") << latin << latinFont() << 40 << 61;
    QTest::newRow("latin, large type") << latin << latinFont() << 75 << 400;
    QTest::newRow("cjk") << cjk << cjkFont() << 50 << 333;
    QTest::newRow("mixed scripts") << latin.left(60) + cjk.left(40) << cjkFont() << 40 << 517;
    // At this width no letter fits, so each of the four lines is expected to take one letter
    // regardless.
    QTest::newRow("cell narrower than a character") << QStringLiteral("Wide") << latinFont() << 40 << 5;
    // Each character from U+20000 upwards occupies two QChars, so the several widths below make
    // line ends fall near surrogate pairs in different ways.
    const QString supplementary = QString::fromUcs4(U"Lorem ipsum dolor \U00020000sit\U00020001 amet, \U0002000Bconsectetur ")
                                      .repeated(5);
    for (int width : {211, 350, 547, 800})
        QTest::addRow("characters outside the BMP, width %d", width) << supplementary << cjkFont() << 36 << width;
    // Joined Arabic letters take narrower forms once another letter follows,
    // so a longer prefix can be the narrower one.
    const QString arabic = QString::fromUtf8("تقوم الطبقة بتخطيط النص في أسطر حسب عرض الخلية، والحروف العربية "
                                             "تتصل ببعضها فيتغير شكلها.");
    for (int width : {53, 115, 126, 224, 247})
        QTest::addRow("arabic, width %d", width) << arabic << latinFont() << 25 << width;
    QTest::newRow("arabic, large type") << arabic << latinFont() << 60 << 221;
    // A line that ends just after a character outside the BMP standing where
    // the search is likely to look first.
    const QString ancient = QString::fromUcs4(U"\U00020000iii");
    for (int before : {31, 34}) {
        // With 31 letters in front the line has 31 + 2 + 3 = 36 UTF-16 units, as the character
        // outside the BMP counts twice; with 34 it has 39. The cell width is this line's own
        // truncated advance, so the line fits exactly and the next W must move down.
        const QString line = QString(before, QLatin1Char('W')) + ancient;
        QTest::addRow("line ends after a character outside the BMP, %d before", before)
            << line + QString(40, QLatin1Char('W')) << latinFont() << 36
            << static_cast<int>(advanceOf(line, latinFont(), 36));
    }
}

// A Letter run continues over as many lines as it needs; every line takes
// exactly what fits by the one-character-at-a-time rule, and at least one character.
void tst_TextLayout::letterRunFillsLines()
{
    QFETCH(QString, text);
    QFETCH(QFont, font);
    QFETCH(int, pixelSize);
    QFETCH(int, width);

    Block block;
    block.add(text, Letter, font, pixelSize);
    block.layout(width);

    // Compared before the line-by-line check: a Letter run has to keep all its characters,
    // including blanks that fall at the end of a line.
    QCOMPARE(block.joinedText(), text);
    QString rest = text;
    for (int i = 0; i < block.pieces.size(); ++i) {
        const TextFragment *piece = block.pieces.at(i);
        QCOMPARE(piece->line, i);
        QCOMPARE(piece->x, 0);
        // The rule is applied again to whatever the earlier lines left over. If nothing fits, one
        // unit is taken anyway, and when that unit is the first half of a surrogate pair the
        // second half is added, so the line holds one whole character.
        int expected = qMax(1, fittingLength(rest, 0, width, font, pixelSize));
        if (rest.at(expected - 1).isHighSurrogate())
            ++expected;
        QCOMPARE(piece->text, rest.left(expected));
        rest = rest.mid(expected);
    }
    // A single run gives one piece per line, so the number of heights must equal the number of
    // pieces.
    QCOMPARE(block.heights.size(), block.pieces.size());
    QCOMPARE(block.heights.first(), lineHeightOf(font, pixelSize));
    QCOMPARE(block.endX, static_cast<int>(advanceOf(block.pieces.last()->text, font, pixelSize)));
}

void tst_TextLayout::cutMatchesOneCharacterRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("wrap");
    QTest::addColumn<int>("firstWidth");
    QTest::addColumn<int>("lastWidth");
    QTest::addColumn<int>("step");

    const QString arabic = QString::fromUtf8("تقوم الطبقة بتخطيط النص في أسطر حسب عرض الخلية، والحروف العربية تتصل ببعضها.");
    const QString vocalized = QString::fromUtf8("بِسْمِ اللَّهِ الرَّحْمَٰنِ لا إله إلا");
    const QString mixed = QString::fromUtf8("Total المجموع 1234 ريال (VAT) شامل الضريبة");
    const QString hebrew = QString::fromUtf8("שלום עולם, זהו טקסט בעברית עם ניקוד: בְּרֵאשִׁית בָּרָא");
    // The last three values are first width, last width and step. This row tries the 8 widths from
    // 105 to 112, the next one tries 22, 25 and so on up to 40. The Word row belongs here because
    // a word too wide for an empty line is cut just like a Cut run.
    QTest::newRow("arabic, cut") << arabic << Cut << 105 << 112 << 1;
    QTest::newRow("arabic, narrow cells") << arabic << Cut << 22 << 40 << 3;
    QTest::newRow("arabic, word wider than the line") << arabic << Word << 107 << 111 << 2;
    QTest::newRow("vocalized arabic and lam-alef") << vocalized << Cut << 41 << 80 << 4;
    QTest::newRow("arabic among latin") << mixed << Cut << 84 << 120 << 4;
    QTest::newRow("hebrew with points") << hebrew << Cut << 80 << 120 << 10;
}

// A run cut at the start of a line keeps what dropping one character at a
// time from its end keeps, for every start within the text and every width.
void tst_TextLayout::cutMatchesOneCharacterRule()
{
    QFETCH(QString, text);
    QFETCH(int, wrap);
    QFETCH(int, firstWidth);
    QFETCH(int, lastWidth);
    QFETCH(int, step);

    const int pixelSize = 25;
    for (int from = 0; from < text.size(); ++from) {
        const QString rest = text.mid(from);
        // Measured once for each start position and reused for all widths; measuring again for
        // every width would multiply the cost of an already quadratic test.
        const QList<qreal> advances = prefixAdvances(rest, latinFont(), pixelSize);
        for (int width = firstWidth; width <= lastWidth; width += step) {
            const int expected = qMax(1, fittingLength(rest, advances, width));
            // Once the whole rest fits there is nothing to cut, and the widths only grow from
            // here, so the remaining ones can be skipped. A rest of one character stops here at
            // once, because the expected length is at least 1.
            if (expected == rest.size())
                break;
            Block block;
            block.add(rest, wrap, latinFont(), pixelSize);
            block.layout(width);
            QVERIFY(!block.pieces.isEmpty());
            const QString kept = block.pieces.first()->text;
            // Start and width come from loops, not from the data row, so the message has to name
            // them for a failure to be reproducible.
            QVERIFY2(kept == rest.left(expected),
                     qPrintable(QStringLiteral("from %1, width %2: %3 characters kept, %4 expected")
                                    .arg(from)
                                    .arg(width)
                                    .arg(kept.size())
                                    .arg(expected)));
            // The end position must belong to the first piece, which also shows that the part cut
            // off was not carried on to another line.
            QCOMPARE(block.endX, static_cast<int>(advances.at(kept.size())));
        }
    }
}

void tst_TextLayout::runsOnLines_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("wraps");
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("expected");

    const QString head = QStringLiteral("Heading ");
    const QString word = QStringLiteral("Unbreakable");
    const QString tail = QStringLiteral("tail");
    // Truncated to whole pixels like the x of a piece, because the rows use these values directly
    // as expected positions.
    const int headEnd = static_cast<int>(advanceOf(head));
    const int wordWidth = static_cast<int>(advanceOf(word));

    QTest::newRow("word fits after text")
        << QStringList{head, word} << QList<int>{Letter, Word} << 2000
        << QStringList{describe(0, 0, head), describe(0, headEnd, word)};

    // The width is the heading's end plus about three quarters of the word. After the heading the
    // word is therefore a quarter too wide, while on a fresh line it fits whole and leaves room
    // for the tail behind it.
    QTest::newRow("word moves to the next line")
        << QStringList{head, word, tail} << QList<int>{Letter, Word, Letter} << headEnd + wordWidth / 2 + wordWidth / 4
        << QStringList{describe(0, 0, head), describe(1, 0, word), describe(1, wordWidth, tail)};

    // Half the word's width, so the word cannot fit on any line. After other text it first moves
    // down and is cut there; at the start of a line it is cut in place, without an empty line
    // before it. Either way the cut ends the line and the tail starts on the next.
    const int narrow = wordWidth / 2;
    QTest::newRow("word wider than a line after text")
        << QStringList{QStringLiteral("a"), word, tail} << QList<int>{Letter, Word, Letter} << narrow
        << QStringList{describe(0, 0, QStringLiteral("a")), describe(1, 0, word.left(fittingLength(word, 0, narrow))),
                       describe(2, 0, tail)};

    QTest::newRow("word wider than a line at its start")
        << QStringList{word, tail} << QList<int>{Word, Letter} << narrow
        << QStringList{describe(0, 0, word.left(fittingLength(word, 0, narrow))), describe(1, 0, tail)};

    QTest::newRow("word exactly as wide as the line")
        << QStringList{word, tail} << QList<int>{Word, Letter} << wordWidth
        << QStringList{describe(0, 0, word), describe(1, 0, tail)};

    QTest::newRow("letter run exactly as wide as the line")
        << QStringList{word, tail} << QList<int>{Letter, Letter} << wordWidth
        << QStringList{describe(0, 0, word), describe(1, 0, tail)};

    QTest::newRow("cut run keeps what fits")
        << QStringList{word, tail} << QList<int>{Cut, Letter} << narrow
        << QStringList{describe(0, 0, word.left(fittingLength(word, 0, narrow))), describe(1, 0, tail)};

    // A cut run ends its line even where the next run would fit after it.
    const QString wide = QStringLiteral("WWWWWW");
    const QString narrowRun = QStringLiteral("i");
    const int fourWide = static_cast<int>(advanceOf(wide.left(4)));
    const int roomForI = static_cast<int>(advanceOf(wide.left(4) + narrowRun)) + 2;
    QTest::newRow("cut run ends its line")
        << QStringList{wide, narrowRun} << QList<int>{Cut, Letter} << roomForI
        << QStringList{describe(0, 0, wide.left(4)), describe(1, 0, narrowRun)};
    QTest::newRow("cut run ends its line before another cut run")
        << QStringList{wide, narrowRun} << QList<int>{Cut, Cut} << roomForI
        << QStringList{describe(0, 0, wide.left(4)), describe(1, 0, narrowRun)};
    QTest::newRow("letter run carries its rest to the next line")
        << QStringList{wide, narrowRun} << QList<int>{Letter, Letter} << roomForI
        << QStringList{describe(0, 0, wide.left(4)), describe(1, 0, wide.mid(4)),
                       describe(1, static_cast<int>(advanceOf(wide.mid(4))), narrowRun)};
    // Being a Cut run is not enough to end the line; this one loses no characters, so the i
    // follows at the end of the four W.
    QTest::newRow("cut run that fits goes on")
        << QStringList{wide.left(4), narrowRun} << QList<int>{Cut, Letter} << roomForI
        << QStringList{describe(0, 0, wide.left(4)), describe(0, fourWide, narrowRun)};

    // The blank gets a piece of its own at headEnd but does not advance the position, so the word
    // is expected at the same x.
    QTest::newRow("blank run takes no room")
        << QStringList{head, QStringLiteral(" "), word} << QList<int>{Letter, Letter, Letter} << 2000
        << QStringList{describe(0, 0, head), describe(0, headEnd, QStringLiteral(" ")), describe(0, headEnd, word)};

    // A run whose first character no longer fits after other text moves to a
    // fresh line and is cut there to the width, not placed whole past the edge.
    const int tiny = headEnd + 1;
    QTest::newRow("letter run moves and is cut on the fresh line")
        << QStringList{head, word} << QList<int>{Letter, Letter} << tiny
        << QStringList{describe(0, 0, head)} + letterLines(word, tiny, 1);
    QTest::newRow("cut run moves and is cut on the fresh line")
        << QStringList{head, word, tail} << QList<int>{Letter, Cut, Letter} << tiny
        << QStringList{describe(0, 0, head), describe(1, 0, word.left(fittingLength(word, 0, tiny))),
                       describe(2, 0, tail)};
}

void tst_TextLayout::runsOnLines()
{
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, wraps);
    QFETCH(int, width);
    QFETCH(QStringList, expected);

    Block block;
    for (int i = 0; i < texts.size(); ++i)
        block.add(texts.at(i), wraps.at(i));
    block.layout(width);
    QCOMPARE(block.described(), expected);

    // Heights are kept per line, not per piece, so the line count is taken from the highest line
    // number. All runs here share one font and size, which makes the expected heights equal.
    int lines = 0;
    for (const TextFragment *piece : block.pieces)
        lines = qMax(lines, piece->line + 1);
    QList<int> expectedHeights;
    for (int i = 0; i < lines; ++i)
        expectedHeights << lineHeightOf(latinFont(), 40);
    QCOMPARE(block.heights, expectedHeights);
}

void tst_TextLayout::placeholdersStayWhole_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("wrap");
    QTest::addColumn<bool>("recordValue");
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("expected");

    const QString head = QStringLiteral("ab ");
    const QString total = QStringLiteral("$D{PAGETOTAL}");
    const int totalWidth = static_cast<int>(advanceOf(total));
    const int narrow = static_cast<int>(advanceOf(QStringLiteral("$D{PA")));
    QTest::newRow("letter: a placeholder that does not fit after text starts the next line")
        << QStringList{head, total} << Letter << false << totalWidth + 2
        << QStringList{describe(0, 0, head), describe(1, 0, total)};
    QTest::newRow("cut: a placeholder that does not fit after text starts the next line")
        << QStringList{head, total} << Cut << false << totalWidth + 2
        << QStringList{describe(0, 0, head), describe(1, 0, total)};

    const QString inRun = QStringLiteral("ab $D{PAGENO} c");
    const int restWidth = static_cast<int>(advanceOf(QStringLiteral("$D{PAGENO} c"))) + 1;
    QTest::newRow("letter: the line breaks before a placeholder inside the run")
        << QStringList{inRun} << Letter << false << restWidth
        << QStringList{describe(0, 0, head), describe(1, 0, QStringLiteral("$D{PAGENO} c"))};

    // Its value replaces it before the page is painted.
    for (const int wrap : {Letter, Cut, Word})
        QTest::addRow("wrap %d: a placeholder wider than the line stands whole", wrap)
            << QStringList{total, QStringLiteral("z")} << wrap << false << narrow
            << QStringList{describe(0, 0, total), describe(1, 0, QStringLiteral("z"))};
    QTest::newRow("word: a run cut to the line ends before its placeholder")
        << QStringList{QStringLiteral("abc $D{PAGENO}")} << Word << false
        << static_cast<int>(advanceOf(QStringLiteral("abc $D{PA"))) << QStringList{describe(0, 0, "abc ")};

    // A record value is printed as given: it is no placeholder.
    QTest::newRow("a record value is cut as any text")
        << QStringList{total} << Letter << true << narrow << letterLines(total, narrow, 0);
    QTest::newRow("no closing brace: no placeholder")
        << QStringList{QStringLiteral("$D{PAGETOTAL")} << Letter << false << narrow
        << letterLines(QStringLiteral("$D{PAGETOTAL"), narrow, 0);
}

void tst_TextLayout::placeholdersStayWhole()
{
    QFETCH(QStringList, texts);
    QFETCH(int, wrap);
    QFETCH(bool, recordValue);
    QFETCH(int, width);
    QFETCH(QStringList, expected);

    Block block;
    for (const QString &text : texts) {
        block.add(text, wrap);
        block.runs.last()->recordValue = recordValue;
    }
    block.layout(width);
    QCOMPARE(block.described(), expected);
}

void tst_TextLayout::lineFeeds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("two line feeds between letters")
        << "a\r\n\r\nb"
        << QStringList{describe(0, 0, "a"), describe(1, 0, ""), describe(1, 0, "b"), describe(2, 0, "z")};
    QTest::newRow("trailing line feed") << "a\r\n" << QStringList{describe(0, 0, "a"), describe(1, 0, "z")};
    QTest::newRow("trailing blank after line feed")
        << "a\r\n  " << QStringList{describe(0, 0, "a"), describe(1, 0, "z")};
    QTest::newRow("every part ends its line")
        << "a\r\nb\r\nc"
        << QStringList{describe(0, 0, "a"), describe(1, 0, "b"), describe(2, 0, "c"), describe(3, 0, "z")};
    // Hosts on every system: a lone line feed or carriage return ends a line
    // as "\r\n" does, and "\n\r" is two line ends.
    QTest::newRow("lone line feed")
        << "a\nb" << QStringList{describe(0, 0, "a"), describe(1, 0, "b"), describe(2, 0, "z")};
    QTest::newRow("lone carriage return")
        << "a\rb" << QStringList{describe(0, 0, "a"), describe(1, 0, "b"), describe(2, 0, "z")};
    QTest::newRow("mixed line ends")
        << "a\nb\r\nc\rd\n"
        << QStringList{describe(0, 0, "a"), describe(1, 0, "b"), describe(2, 0, "c"), describe(3, 0, "d"),
                       describe(4, 0, "z")};
    QTest::newRow("line feed then carriage return")
        << "a\n\rb" << QStringList{describe(0, 0, "a"), describe(1, 0, ""), describe(1, 0, "b"), describe(2, 0, "z")};
}

void tst_TextLayout::lineFeeds()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);

    Block block;
    // The z is a probe: its line and x show where the layout continues after the run under test.
    // The width of 1000 is ample for these short texts, so a new line can only come from a break.
    block.add(text).add(QStringLiteral("z"));
    block.layout(1000);
    QCOMPARE(block.described(), expected);
}

void tst_TextLayout::nonPositiveWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("wrap");
    // Zero and a negative width are both tried, as a check for zero alone would let the negative
    // one through.
    for (int width : {0, -5}) {
        QTest::addRow("letter, width %d", width) << width << Letter;
        QTest::addRow("cut, width %d", width) << width << Cut;
        QTest::addRow("word, width %d", width) << width << Word;
        QTest::addRow("other mode, width %d", width) << width << 7;
    }
}

// A line without width holds nothing: no pieces, no lines, an empty map,
// endX as it was, whatever the wrap mode; and no hang.
void tst_TextLayout::nonPositiveWidth()
{
    QFETCH(int, width);
    QFETCH(int, wrap);

    Block block;
    // Plain text, a blank and a text with a break are used together, since each is placed by its
    // own rule and none of them may leave a piece behind.
    block.add(QStringLiteral("abc"), wrap).add(QStringLiteral(" "), wrap).add(QStringLiteral("de\r\nf"), wrap);
    block.endX = 77;
    block.layout(width);
    QVERIFY(block.pieces.isEmpty());
    QVERIFY(block.heights.isEmpty());
    QCOMPARE(block.endX, 77);

    QList<int> heights;
    // The block's runs are used a second time and stay owned by the block; only the returned map
    // is released separately below.
    TextLineMap lines = layoutRichText(width, heights, block.runs);
    QVERIFY(lines.isEmpty());
    QVERIFY(heights.isEmpty());
    deleteLineMap(lines);
}

// Pieces of different fonts, sizes and placements follow each other on one
// line at their measured ends; raised and lowered runs are measured at two
// thirds of their size, while the line is as high as its largest full size.
void tst_TextLayout::fontsAndPlacementsOnOneLine()
{
    Block block;
    block.add(QStringLiteral("Total "), Letter, latinFont(), 40)
        .add(QStringLiteral("合计"), Word, cjkFont(), 60)
        .add(QStringLiteral("2"), Letter, latinFont(), 60, 32)
        .add(QStringLiteral("i"), Cut, latinFont(), 20, 64)
        .add(QStringLiteral(" "), Letter, latinFont(), 90);
    block.layout(2400);

    // Each position is truncated before the next advance is added, so the fractions do not build
    // up. The raised run of size 60 is measured at 40, and the lowered run of size 20 at 13, as
    // two thirds of 20 is 13.33 and the fraction is dropped.
    const int x1 = static_cast<int>(advanceOf(QStringLiteral("Total "), latinFont(), 40));
    const int x2 = static_cast<int>(x1 + advanceOf(QStringLiteral("合计"), cjkFont(), 60));
    const int x3 = static_cast<int>(x2 + advanceOf(QStringLiteral("2"), latinFont(), 40));
    const int x4 = static_cast<int>(x3 + advanceOf(QStringLiteral("i"), latinFont(), 13));
    // The extra parentheses are needed because the preprocessor would split the braced list at its
    // commas and pass QCOMPARE too many arguments.
    QCOMPARE(block.described(), (QStringList{describe(0, 0, "Total "), describe(0, x1, "合计"), describe(0, x2, "2"),
                                             describe(0, x3, "i"), describe(0, x4, " ")}));
    // The last run is blank and takes no room, so the end stays where that run begins.
    QCOMPARE(block.endX, x4);

    // The raised run counts with its full 60 and the blank one with its 90, although the blank
    // takes no width. The lowered run is left out because its size of 20 is below the 40 of the
    // same font.
    const int expectedHeight = qMax(qMax(lineHeightOf(latinFont(), 40), lineHeightOf(cjkFont(), 60)),
                                    qMax(lineHeightOf(latinFont(), 60), lineHeightOf(latinFont(), 90)));
    QCOMPARE(block.heights, QList<int>{expectedHeight});

    // Pieces keep the run's format, without its space flag.
    const TextFragment *cjkPiece = block.pieces.at(1);
    QCOMPARE(cjkPiece->font, cjkFont());
    QCOMPARE(cjkPiece->pixelSize, 60);
    QCOMPARE(cjkPiece->wrap, Word);
    QCOMPARE(cjkPiece->pen.color(), QColor(Qt::red));
    QCOMPARE(cjkPiece->spaceFlag, 0);
    QCOMPARE(block.pieces.at(2)->valign, 32);
}

void tst_TextLayout::lineMapHoldsEveryPiece()
{
    Block block;
    block.add(QStringLiteral("first line\r\nsecond"), Letter)
        .add(QStringLiteral(" and a long Letter run that needs a few more lines"), Letter)
        .add(QStringLiteral(" "), Letter);
    block.layout(300);

    // This map holds the same pointers as block.pieces, so it must not go to deleteLineMap; the
    // Block frees them.
    const TextLineMap lines = groupByLine(block.pieces);
    QVERIFY(lines.size() > 2);
    QCOMPARE(lines.firstKey(), 0);
    // Keys are distinct and sorted, so a first key of 0 and a last key of size - 1 mean that no
    // line number is skipped.
    QCOMPARE(lines.lastKey(), lines.size() - 1);
    QList<TextFragment *> flattened;
    for (const auto &line : lines) {
        // key() searches for the line by its list of pointers. No fragment is on two lines, so the
        // lists differ and the search returns the key of this very line.
        for (const TextFragment *piece : line)
            QCOMPARE(piece->line, lines.key(line));
        flattened += line;
    }
    // Compares pointers, not contents: grouping must neither copy, lose nor reorder the pieces.
    QCOMPARE(flattened, block.pieces);
    QCOMPARE(block.heights.size(), lines.size());
    // endX is the end of the last piece with text; the blank run leaves it.
    const TextFragment *lastText = block.pieces.at(block.pieces.size() - 2);
    QCOMPARE(block.endX, static_cast<int>(lastText->x + advanceOf(lastText->text)));

    // layoutRichText gives the same lines as layoutBlock and groupByLine.
    QList<int> heights;
    // A second layout creates fragments of its own, so the lines are compared by description
    // instead of by pointer, and this map has to be freed separately.
    TextLineMap richLines = layoutRichText(300, heights, block.runs);
    QCOMPARE(heights, block.heights);
    // The loop below visits only the keys of richLines, so a line missing there would go unnoticed
    // without this comparison.
    QCOMPARE(richLines.size(), lines.size());
    for (auto it = richLines.cbegin(); it != richLines.cend(); ++it) {
        QStringList expected;
        QStringList actual;
        for (const TextFragment *piece : lines.value(it.key()))
            expected << describe(piece);
        for (const TextFragment *piece : it.value())
            actual << describe(piece);
        QCOMPARE(actual, expected);
    }
    deleteLineMap(richLines);
}

void tst_TextLayout::surrogatePairsStayWhole()
{
    // Five characters outside the BMP and one letter, 11 UTF-16 units in all. The letter shifts
    // the last pair to an odd index, so cutting at even positions would not be enough to keep the
    // pairs whole.
    const QString ancient = QString::fromUcs4(U"\U00020000\U00020001\U00020002\U0002000Ba\U00020003");
    // At width 1 no character fits and the minimum per line applies, which must then be a whole
    // pair and not one unit. The larger widths test cuts made by measuring.
    for (int width : {1, 40, 90}) {
        Block block;
        block.add(ancient, Letter, cjkFont(), 40);
        block.layout(width);
        QCOMPARE(block.joinedText(), ancient);
        for (const TextFragment *piece : block.pieces) {
            // Comes before the two checks below, because reading the first or last character of an
            // empty piece would be out of range.
            QVERIFY(!piece->text.isEmpty());
            QVERIFY2(!piece->text.at(0).isLowSurrogate(), qPrintable(describe(piece)));
            QVERIFY2(!piece->text.at(piece->text.size() - 1).isHighSurrogate(), qPrintable(describe(piece)));
        }
    }
}

// Thousands of texts laid out one after another, more than the layout keeps
// measured, repeated and alternating between fonts: each piece keeps the
// advance its own text has in its own font.
void tst_TextLayout::advancesOfManyTexts_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("distinct");
    QTest::addColumn<QFont>("otherFont");
    QTest::addColumn<int>("otherSize");

    QFont bold = latinFont();
    bold.setBold(true);
    QTest::newRow("distinct texts, one font") << 12000 << 12000 << latinFont() << 40;
    QTest::newRow("a few values among distinct ones") << 12000 << 13 << latinFont() << 40;
    QTest::newRow("separate fonts of equal settings in turn") << 9000 << 9000 << QFont(latinFont()) << 40;
    QTest::newRow("bold and plain in turn") << 9000 << 97 << bold << 40;
    QTest::newRow("two sizes in turn") << 9000 << 9000 << latinFont() << 25;
}

void tst_TextLayout::advancesOfManyTexts()
{
    QFETCH(int, count);
    QFETCH(int, distinct);
    QFETCH(QFont, otherFont);
    QFETCH(int, otherSize);

    const QFontMetricsF plain = metricsAt(latinFont(), 40);
    const QFontMetricsF other = metricsAt(otherFont, otherSize);
    QStringList wrong;
    for (int i = 0; i < count && wrong.size() < 5; ++i) {
        const bool odd = i % 2 == 1;
        // Every seventh text is a value seen before, the others new ones.
        const int value = i % 7 == 0 ? i % 13 : i % distinct;
        // Texts of many widths: letters of unequal advances, as many as the value says.
        const QString text = QStringLiteral("Name %1 %2").arg(QString::number(value * 7919, 36), QString(value % 11, value % 2 ? QLatin1Char('W') : QLatin1Char('i')));
        Block block;
        block.add(text, Letter, odd ? otherFont : latinFont(), odd ? otherSize : 40);
        block.layout(100000);
        const qreal expected = (odd ? other : plain).horizontalAdvance(text);
        if (block.pieces.size() != 1 || !qFuzzyCompare(float(block.pieces.first()->advance), float(expected)))
            wrong << QStringLiteral("%1: %2 for %3")
                         .arg(text)
                         .arg(block.pieces.isEmpty() ? -1.0 : block.pieces.first()->advance)
                         .arg(expected);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

// Creates the application object that font measuring depends on, then runs the test class. The moc
// output is included below because a class with Q_OBJECT defined in a source file needs its
// meta-object code in the same translation unit.
QTEST_MAIN(tst_TextLayout)
#include "tst_textlayout.moc"
