#include "export/inkedpart.h"

#include <QtGui/QFont>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtTest/QtTest>

#include <functional>

using namespace VEL_Report;

using Paint = std::function<void(QPainter *)>;
Q_DECLARE_METATYPE(Paint)

namespace {

QFont pixelFont(int pixelSize)
{
    QFont font;
    font.setPixelSize(pixelSize);
    return font;
}

// The same painting on one whole page, as a reference.
QImage wholePage(const QSize &size, const Paint &paint)
{
    QImage page(size, QImage::Format_ARGB32);
    page.fill(QColor(255, 255, 255, 0));
    QPainter painter(&page);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOver);
    paint(&painter);
    return page;
}

} // namespace

// Painting that keeps the pixels it inks: cut down to them, placed by the
// image's offset, and every pixel as painted on a whole page.
class tst_InkedPart : public QObject
{
    Q_OBJECT

private slots:
    void sameAsWholePage_data();
    void sameAsWholePage();
    void inItsGrey_data();
    void inItsGrey();
};

void tst_InkedPart::sameAsWholePage_data()
{
    QTest::addColumn<QSize>("pageSize");
    QTest::addColumn<Paint>("paint");

    const QSize portrait(2479, 3508);
    QTest::newRow("nothing") << portrait << Paint([](QPainter *) {});
    QTest::newRow("transparent paint only") << portrait << Paint([](QPainter *p) {
        p->fillRect(100, 100, 500, 500, QColor(255, 0, 0, 0));
    });
    QTest::newRow("one pixel") << portrait << Paint([](QPainter *p) { p->fillRect(1234, 2345, 1, 1, Qt::red); });
    QTest::newRow("text across bands") << portrait << Paint([](QPainter *p) {
        p->setFont(pixelFont(600));
        p->setPen(QColor(200, 0, 0, 120));
        p->drawText(QRect(0, 200, 2479, 800), Qt::AlignCenter, QStringLiteral("DRAFT"));
    });
    QTest::newRow("rotated antialiased text") << portrait << Paint([](QPainter *p) {
        p->setRenderHint(QPainter::Antialiasing);
        p->translate(400, 2800);
        p->rotate(-40);
        p->setFont(pixelFont(300));
        p->setPen(Qt::blue);
        p->drawText(0, 0, QStringLiteral("COPY  ONLY"));
    });
    QTest::newRow("inks far apart, the last band short") << portrait << Paint([](QPainter *p) {
        p->fillRect(0, 0, 3, 2, Qt::black);
        p->setRenderHint(QPainter::Antialiasing);
        p->setBrush(QColor(0, 128, 0, 90));
        p->setPen(Qt::NoPen);
        p->drawEllipse(QPointF(2000.5, 1790.3), 300.2, 220.7);
        p->fillRect(2470, 3500, 9, 8, Qt::black);
    });
    QTest::newRow("painted under what is there") << QSize(3508, 2479) << Paint([](QPainter *p) {
        p->fillRect(500, 500, 400, 400, QColor(0, 0, 255, 100));
        p->fillRect(700, 700, 400, 400, QColor(255, 0, 0, 200));
    });
    QTest::newRow("beyond the page") << portrait << Paint([](QPainter *p) {
        p->fillRect(-100, -100, 300, 300, Qt::black);
        p->fillRect(2400, 3400, 300, 300, Qt::black);
    });
    QTest::newRow("the whole page") << QSize(300, 600) << Paint([](QPainter *p) {
        p->fillRect(0, 0, 300, 600, QColor(10, 20, 30, 40));
    });
}

void tst_InkedPart::sameAsWholePage()
{
    QFETCH(QSize, pageSize);
    QFETCH(Paint, paint);

    const QImage reference = wholePage(pageSize, paint);
    QRect inked;
    for (int y = 0; y < reference.height(); ++y)
        for (int x = 0; x < reference.width(); ++x)
            if (qAlpha(reference.pixel(x, y)) > 0)
                inked |= QRect(x, y, 1, 1);

    const QImage part = paintInkedPart(pageSize, paint);
    if (inked.isEmpty()) {
        QVERIFY(part.isNull());
        return;
    }
    QCOMPARE(part.format(), QImage::Format_ARGB32);
    QCOMPARE(QRect(part.offset(), part.size()), inked);
    QCOMPARE(part, reference.copy(inked));
    // Back on a whole page, it is the page painted in one go.
    QCOMPARE(onWholePage(part, pageSize), reference);
}

void tst_InkedPart::inItsGrey_data()
{
    QTest::addColumn<Paint>("paint");
    QTest::addColumn<int>("grey");

    const auto text = [](const QColor &colour) {
        return Paint([colour](QPainter *p) {
            p->setRenderHint(QPainter::Antialiasing);
            p->translate(100, 700);
            p->rotate(-35);
            p->setFont(pixelFont(300));
            p->setPen(colour);
            p->drawText(0, 0, QStringLiteral("SAMPLE"));
        });
    };
    QTest::newRow("antialiased grey text") << text(QColor(210, 210, 210)) << 210;
    QTest::newRow("black text") << text(Qt::black) << 0;
    QTest::newRow("a colour") << text(QColor(210, 200, 210)) << -1;
    QTest::newRow("see-through: no opaque pixel") << text(QColor(128, 128, 128, 120)) << -1;
    QTest::newRow("an opaque pixel one off the grey") << Paint([](QPainter *p) {
        p->fillRect(10, 10, 50, 50, QColor(100, 100, 100));
        p->fillRect(70, 10, 1, 1, QColor(101, 101, 101));
    }) << -1;
    QTest::newRow("a faint pixel within its rounding") << Paint([](QPainter *p) {
        p->fillRect(10, 10, 50, 50, QColor(100, 100, 100));
        p->fillRect(70, 10, 1, 1, QColor(102, 99, 100, 60));
    }) << 100;
    QTest::newRow("a faint pixel past its rounding") << Paint([](QPainter *p) {
        p->fillRect(10, 10, 50, 50, QColor(100, 100, 100));
        p->fillRect(70, 10, 1, 1, QColor(110, 100, 100, 60));
    }) << -1;
}

// A part painted in one grey comes back in that grey with its alpha; any
// other is not taken for one.
void tst_InkedPart::inItsGrey()
{
    QFETCH(Paint, paint);
    QFETCH(int, grey);

    const QImage part = paintInkedPart(QSize(1200, 900), paint);
    QVERIFY(!part.isNull());
    const QImage inGrey = VEL_Report::inItsGrey(part);
    if (grey < 0) {
        QVERIFY(inGrey.isNull());
        return;
    }
    QVERIFY(!inGrey.isNull());
    QCOMPARE(inGrey.offset(), part.offset());
    QCOMPARE(inGrey.size(), part.size());
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x)
            QCOMPARE(inGrey.pixel(x, y), qRgba(grey, grey, grey, qAlpha(part.pixel(x, y))));
}

QTEST_MAIN(tst_InkedPart)
#include "tst_inkedpart.moc"
