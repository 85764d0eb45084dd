#include "model/shapedtext.h"

#include "pdfreadback.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QFontMetricsF>
#include <QtGui/QGlyphRun>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtGui/QRawFont>
#include <QtTest/QtTest>

using namespace VEL_Report;

namespace {

QFont fontAt(const QString &family, int pixelSize)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    return font;
}

enum Kept { No, Yes, Either };

// A page of one text at origin, drawn by the painter as text or, where
// shaped draws it, as the shaped glyphs; whether shaped drew it.
bool paintText(const QString &path, const QFont &font, const QString &text, const QPointF &origin,
               const ShapedText *shaped, Qt::LayoutDirection direction = Qt::LeftToRight,
               const QPen &pen = QPen(QColor(20, 40, 160)))
{
    QPdfWriter writer(path);
    writer.setResolution(300);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    painter.setLayoutDirection(direction);
    painter.setFont(font);
    painter.setPen(pen);
    QGlyphRun run;
    run.setRawFont(QRawFont::fromFont(painter.font()));
    const bool drawn = shaped && shaped->draw(&painter, origin, text, font, run);
    if (!drawn)
        painter.drawText(origin, text);
    return drawn;
}

} // namespace

class tst_ShapedText : public QObject
{
    Q_OBJECT

private slots:
    void keepsWhatMeasuringGives_data();
    void keepsWhatMeasuringGives();
    void drawsWhatThePainterDraws_data();
    void drawsWhatThePainterDraws();
    void drawsOnlyTheTextAndFontShaped_data();
    void drawsOnlyTheTextAndFontShaped();
    void copiesOutliveTheOriginal();
};

// Every text measures exactly as QFontMetricsF measures it; the glyphs are
// kept only where one plain left-to-right run draws the text.
void tst_ShapedText::keepsWhatMeasuringGives_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kept");

    const QFont latin = fontAt(QStringLiteral("DejaVu Sans"), 30);
    QFont underlined = latin;
    underlined.setUnderline(true);
    QFont struck = latin;
    struck.setStrikeOut(true);
    QFont smallCaps = latin;
    smallCaps.setCapitalization(QFont::SmallCaps);
    QFont spaced = latin;
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 3.5);
    QFont wordSpaced = latin;
    wordSpaced.setWordSpacing(6);
    QFont hundredPercent = latin;
    hundredPercent.setLetterSpacing(QFont::PercentageSpacing, 100);
    QFont bold = latin;
    bold.setBold(true);

    QTest::newRow("name and number") << latin << QStringLiteral("Name 12345") << int(Yes);
    QTest::newRow("kerned pairs") << latin << QStringLiteral("AVATAR To Wa Ty") << int(Yes);
    QTest::newRow("ligatures") << latin << QStringLiteral("office fluffy ffi") << int(Yes);
    QTest::newRow("accents and signs") << latin << QStringLiteral("Ünïcödé ß € ‰ № ©") << int(Yes);
    QTest::newRow("bold") << bold << QStringLiteral("Total 1,234.50") << int(Yes);
    QTest::newRow("spacing of 100 %") << hundredPercent << QStringLiteral("as set") << int(Yes);
    QTest::newRow("one space") << latin << QStringLiteral(" ") << int(Yes);
    QTest::newRow("long") << latin << QStringLiteral("lorem ipsum dolor sit amet ").repeated(12) << int(Yes);
    QTest::newRow("combining mark") << latin << QStringLiteral("e\u0301 a\u0308 q\u0323") << int(Either);
    QTest::newRow("emoji from a fallback font") << latin << QStringLiteral("ok \U0001F600") << int(Either);
    QTest::newRow("empty") << latin << QString() << int(No);
    QTest::newRow("underlined") << underlined << QStringLiteral("underlined") << int(No);
    QTest::newRow("struck out") << struck << QStringLiteral("struck") << int(No);
    QTest::newRow("small capitals") << smallCaps << QStringLiteral("Small Caps") << int(No);
    QTest::newRow("letter spacing") << spaced << QStringLiteral("spaced out") << int(No);
    QTest::newRow("word spacing") << wordSpaced << QStringLiteral("spaced out") << int(No);
    QTest::newRow("tab") << latin << QStringLiteral("a\tb") << int(No);
    QTest::newRow("variant separator") << latin << QStringLiteral("long\u009cshort") << int(No);
    QTest::newRow("hebrew") << latin << QStringLiteral("שלום") << int(No);
    QTest::newRow("arabic") << latin << QStringLiteral("مرحبا بالعالم") << int(No);
    QTest::newRow("latin then hebrew") << latin << QStringLiteral("abc שלום") << int(No);
    QTest::newRow("greek") << latin << QStringLiteral("αβγ δ") << int(No);
    QTest::newRow("han") << fontAt(QStringLiteral("WenQuanYi Micro Hei"), 30) << QStringLiteral("汉字报告")
                         << int(No);
}

void tst_ShapedText::keepsWhatMeasuringGives()
{
    QFETCH(QFont, font);
    QFETCH(QString, text);
    QFETCH(int, kept);

    qreal advance = -1.0;
    const ShapedText shaped = ShapedText::shape(font, text, &advance);
    const qreal measured = QFontMetricsF(font).horizontalAdvance(text);
    QVERIFY2(advance == measured, qPrintable(QStringLiteral("%1 against %2").arg(advance).arg(measured)));
    if (kept != Either)
        QCOMPARE(!shaped.isNull(), kept == Yes);
}

// Drawn from the kept glyphs, a page reads and looks exactly as the
// painter's own drawing of the text: the same letters in the same boxes and
// the same pixels, at whole and fractional points and at any size.
void tst_ShapedText::drawsWhatThePainterDraws_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPointF>("origin");

    const QFont latin = fontAt(QStringLiteral("DejaVu Sans"), 30);
    QFont bold = fontAt(QStringLiteral("DejaVu Sans"), 44);
    bold.setBold(true);
    QFont italic = fontAt(QStringLiteral("DejaVu Serif"), 20);
    italic.setItalic(true);

    QTest::newRow("at a whole point") << latin << QStringLiteral("Name 12345") << QPointF(100, 200);
    QTest::newRow("at half a pixel") << latin << QStringLiteral("AVATAR To Wa") << QPointF(100.5, 200.25);
    QTest::newRow("at a 128th") << latin << QStringLiteral("office fluffy") << QPointF(317.0078125, 401.5);
    QTest::newRow("bold, large") << bold << QStringLiteral("Total 1,234.50 €") << QPointF(80, 300);
    QTest::newRow("serif italic, small") << italic << QStringLiteral("Ünïcödé ß quietly") << QPointF(60, 90);
    QTest::newRow("long line") << latin << QStringLiteral("lorem ipsum dolor sit amet ").repeated(3)
                               << QPointF(20, 500);
}

void tst_ShapedText::drawsWhatThePainterDraws()
{
    QFETCH(QFont, font);
    QFETCH(QString, text);
    QFETCH(QPointF, origin);

    qreal advance = 0.0;
    const ShapedText shaped = ShapedText::shape(font, text, &advance);
    QVERIFY(!shaped.isNull());

    QTemporaryDir dir;
    const QString asText = dir.filePath(QStringLiteral("text.pdf"));
    const QString asGlyphs = dir.filePath(QStringLiteral("glyphs.pdf"));
    QVERIFY(!paintText(asText, font, text, origin, nullptr));
    QVERIFY(paintText(asGlyphs, font, text, origin, &shaped));

    const TestSupport::PdfDocument expected = TestSupport::readPdf(asText);
    const TestSupport::PdfDocument actual = TestSupport::readPdf(asGlyphs);
    QVERIFY(expected.valid && actual.valid);
    QCOMPARE(actual.simplifiedText(0), expected.simplifiedText(0));
    QCOMPARE(actual.fonts, expected.fonts);
    QCOMPARE(actual.pages.at(0).words.size(), expected.pages.at(0).words.size());
    for (int i = 0; i < expected.pages.at(0).words.size(); ++i) {
        const TestSupport::PdfWord &want = expected.pages.at(0).words.at(i);
        const TestSupport::PdfWord &got = actual.pages.at(0).words.at(i);
        QCOMPARE(got.text, want.text);
        QCOMPARE(got.box, want.box);
        QCOMPARE(got.letterBoxes, want.letterBoxes);
    }
    const QRect region(0, int(origin.y()) - 80, 2480, 160);
    const QImage want = TestSupport::renderPdfPage(asText, 0, 300, region, true);
    QVERIFY(!want.isNull());
    QCOMPARE(TestSupport::renderPdfPage(asGlyphs, 0, 300, region, true), want);
}

// Glyphs of another text or font, or a painter that would lay the text out
// right to left or has no pen, leave the drawing to the painter.
void tst_ShapedText::drawsOnlyTheTextAndFontShaped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QFont>("font");
    QTest::addColumn<int>("direction");
    QTest::addColumn<bool>("hasPen");
    QTest::addColumn<bool>("drawn");

    const QFont latin = fontAt(QStringLiteral("DejaVu Sans"), 30);
    QFont bold = latin;
    bold.setBold(true);
    QFont larger = fontAt(QStringLiteral("DejaVu Sans"), 31);

    const int ltr = Qt::LeftToRight;
    QTest::newRow("the text and font shaped") << QStringLiteral("Name 1") << latin << ltr << true << true;
    QTest::newRow("an equal font, direction from the text")
        << QStringLiteral("Name 1") << fontAt(QStringLiteral("DejaVu Sans"), 30) << int(Qt::LayoutDirectionAuto)
        << true << true;
    QTest::newRow("another text") << QStringLiteral("Name 2") << latin << ltr << true << false;
    QTest::newRow("bold") << QStringLiteral("Name 1") << bold << ltr << true << false;
    QTest::newRow("another size") << QStringLiteral("Name 1") << larger << ltr << true << false;
    QTest::newRow("no pen") << QStringLiteral("Name 1") << latin << ltr << false << false;
    QTest::newRow("right to left") << QStringLiteral("Name 1") << latin << int(Qt::RightToLeft) << true << false;
}

void tst_ShapedText::drawsOnlyTheTextAndFontShaped()
{
    QFETCH(QString, text);
    QFETCH(QFont, font);
    QFETCH(int, direction);
    QFETCH(bool, hasPen);
    QFETCH(bool, drawn);

    const QFont latin = fontAt(QStringLiteral("DejaVu Sans"), 30);
    qreal advance = 0.0;
    const ShapedText shaped = ShapedText::shape(latin, QStringLiteral("Name 1"), &advance);
    QVERIFY(!shaped.isNull());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.pdf"));
    const QPen pen = hasPen ? QPen(Qt::black) : QPen(Qt::NoPen);
    QCOMPARE(paintText(path, font, text, QPointF(100, 200), &shaped, Qt::LayoutDirection(direction), pen), drawn);
    // Whoever drew it, the page shows the text asked for (nothing without a pen).
    QCOMPARE(TestSupport::readPdf(path).simplifiedText(0), hasPen ? text : QString());
}

void tst_ShapedText::copiesOutliveTheOriginal()
{
    const QFont latin = fontAt(QStringLiteral("DejaVu Sans"), 30);
    const QString text = QStringLiteral("Town 12");
    qreal advance = 0.0;
    ShapedText copy;
    {
        const ShapedText shaped = ShapedText::shape(latin, text, &advance);
        copy = shaped;
    }
    QVERIFY(!copy.isNull());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.pdf"));
    QVERIFY(paintText(path, latin, text, QPointF(100, 200), &copy));
    QCOMPARE(TestSupport::readPdf(path).simplifiedText(0), text);
}

QTEST_MAIN(tst_ShapedText)
#include "tst_shapedtext.moc"
