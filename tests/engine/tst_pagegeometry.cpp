#include "model/velreport.h"
#include "model/veltablefix.h"

#include <QtTest/QtTest>

using namespace VEL_Report;

class tst_PageGeometry : public QObject
{
    Q_OBJECT

private slots:
    void pageSize_data();
    void pageSize();
    void percentMarginsToPixels();
    void layoutTableGeometry_data();
    void layoutTableGeometry();
    void nullTableIsIgnored();
    void percentToContentX();
};

namespace {

const QSize a4Portrait(2479, 3508);

// A report as the margin stage leaves it: report margins 10 % left and right, 5 % top and bottom.
void prepare(VELReport &report)
{
    report.setPortraitPageSize(a4Portrait);
    // The percentages are taken from the portrait size whatever orientation a table uses later, so
    // the left margin is 247.9 pixels on a landscape page too.
    report.setContentMargins(VELReport::percentMarginsToPixels(QMargins(10, 5, 10, 5), a4Portrait));
}

} // namespace

void tst_PageGeometry::pageSize_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("portrait") << 0 << QSize(2479, 3508);
    QTest::newRow("landscape") << 1 << QSize(3508, 2479);
    QTest::newRow("any other value is landscape") << 7 << QSize(3508, 2479);
    QTest::newRow("negative is landscape") << -1 << QSize(3508, 2479);
}

void tst_PageGeometry::pageSize()
{
    QFETCH(int, orientation);
    QFETCH(QSize, expected);
    VELReport report;
    report.setPortraitPageSize(a4Portrait);
    QCOMPARE(report.pageSize(orientation), expected);
}

void tst_PageGeometry::percentMarginsToPixels()
{
    const QMarginsF pixels = VELReport::percentMarginsToPixels(QMargins(10, 5, 10, 5), a4Portrait);
    QCOMPARE(pixels.left(), 247.9);
    QCOMPARE(pixels.top(), 175.4);
    QCOMPARE(pixels.right(), 247.9);
    QCOMPARE(pixels.bottom(), 175.4);
}

void tst_PageGeometry::layoutTableGeometry_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("marginleft");
    QTest::addColumn<int>("marginright");
    QTest::addColumn<int>("tablewidth");
    QTest::addColumn<double>("realWidth");
    QTest::addColumn<double>("availableHeight");
    QTest::addColumn<int>("pixelLeft");
    QTest::addColumn<int>("pixelRight");
    // The table's own 10 % is 247.9 of 2479 and adds to the report's 247.9, giving 495.8, kept as
    // 495. On the right only the report margin counts, 247.9, kept as 247.
    QTest::newRow("portrait")
        << 0 << 10 << 0 << 50 << (2479 - 247.9 - 247.9 - 247.9) * 0.5 << 3508 - 175.4 - 175.4 << 495 << 247;
    // The table's own 10 % now comes from the landscape width, 350.8 of 3508, so its left edge is
    // 598.7, cut to 598.
    QTest::newRow("landscape keeps the portrait content margins")
        << 1 << 10 << 0 << 50 << (3508 - 247.9 - 247.9 - 350.8) * 0.5 << 2479 - 350.8 << 598 << 247;
    QTest::newRow("full width")
        << 0 << 0 << 0 << 100 << 2479 - 247.9 - 247.9 << 3508 - 350.8 << 247 << 247;
}

void tst_PageGeometry::layoutTableGeometry()
{
    QFETCH(int, orientation);
    QFETCH(int, marginleft);
    QFETCH(int, marginright);
    QFETCH(int, tablewidth);
    QFETCH(double, realWidth);
    QFETCH(double, availableHeight);
    QFETCH(int, pixelLeft);
    QFETCH(int, pixelRight);

    VELReport report;
    prepare(report);
    VELTableFix table;
    table.setMarginleft(marginleft);
    table.setMarginright(marginright);
    table.setTablewidth(tablewidth);
    report.layoutTableGeometry(&table, orientation);

    QCOMPARE(table.realWidth(), realWidth);
    QCOMPARE(table.availableHeight(), availableHeight);
    // The margins went in as percentages and are read back as whole pixels from the page edge,
    // while tablewidth keeps its percentage.
    QCOMPARE(table.property("marginleft").toInt(), pixelLeft);
    QCOMPARE(table.property("marginright").toInt(), pixelRight);
    QCOMPARE(table.tablewidth(), tablewidth);
}

void tst_PageGeometry::nullTableIsIgnored()
{
    VELReport report;
    prepare(report);
    const QMarginsF margins = report.contentMargins();
    report.layoutTableGeometry(nullptr, 0);
    report.layoutTableGeometry(nullptr, 1);
    // Nothing of the report changes, and it lays out a real table as before.
    QCOMPARE(report.portraitPageSize(), a4Portrait);
    QCOMPARE(report.contentMargins(), margins);
    QVERIFY(report.children().isEmpty());
    VELTableFix table;
    report.layoutTableGeometry(&table, 0);
    QCOMPARE(table.realWidth(), (a4Portrait.width() - margins.left() - margins.right()) * table.tablewidth() / 100.0);
}

void tst_PageGeometry::percentToContentX()
{
    VELReport report;
    prepare(report);
    // x goes in as a percentage and comes back as a pixel position, 446.2 here; the return value
    // is the width left between the two 10 % margins, 1586.4.
    double x = 10;
    // The content width 1983.2 is truncated to 1983 pixels.
    QCOMPARE(report.percentToContentX(x, 10), 1983 - 198.3 - 198.3);
    QCOMPARE(x, 198.3 + 247.9);
}

QTEST_GUILESS_MAIN(tst_PageGeometry)
#include "tst_pagegeometry.moc"
