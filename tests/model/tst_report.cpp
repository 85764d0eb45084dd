#include "model/velbandappendix.h"
#include "model/velbandcontent.h"
#include "model/velbandcover.h"
#include "model/velbanddirectory.h"
#include "model/velbandwater.h"
#include "model/velreport.h"
#include "model/veltemplate.h"

#include "itemproperties.h"
#include "reportfixtures.h"

#include <QtCore/QMetaProperty>
#include <QtTest/QtTest>

using namespace VEL_Report;
using TestSupport::changedValue;
using TestSupport::makeItem;

using BandLookup = VELBandInterface *(*)(const VELReport &report);
// Lets the function pointer type travel in a QVariant, which the test data column and QFETCH need.
Q_DECLARE_METATYPE(BandLookup)

namespace {

// Wraps a member function as a plain function. The lookups return different band classes, and the
// conversion to the base pointer lets them share one column type.
template <class Band, Band *(VELReport::*lookup)() const>
VELBandInterface *findBand(const VELReport &report)
{
    return (report.*lookup)();
}

} // namespace

class tst_Report : public QObject
{
    Q_OBJECT

private slots:
    void propertiesKeepTheirOwnValues();
    void exportTimeDefaults();
    void setPageMargins();
    void bandLookups_data();
    void bandLookups();
};

void tst_Report::propertiesKeepTheirOwnValues()
{
    VELReport report;
    const QMetaObject *meta = report.metaObject();
    QVariantList written;
    // All properties are written before the second loop reads any back, so a setter that also
    // changes another property is caught.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        written << changedValue(property.typeName(), property.read(&report), i);
        QVERIFY2(written.last().isValid(), property.name());
        QVERIFY2(property.write(&report, written.last()), property.name());
    }
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        // The list counts from 0 but i from propertyOffset(): with an offset of 1, property 3 is
        // compared with entry 2.
        QVERIFY2(property.read(&report) == written.at(i - meta->propertyOffset()), property.name());
    }
}

void tst_Report::exportTimeDefaults()
{
    const VELReport report;
    // QMarginsF takes left, top, right, bottom, so the header has 100 below it and the footer 100
    // above.
    QCOMPARE(report.headerMargins(), QMarginsF(0, 0, 0, 100));
    QCOMPARE(report.footerMargins(), QMarginsF(0, 100, 0, 0));
    QCOMPARE(report.contentMargins(), QMarginsF(0, 0, 0, 0));
    QCOMPARE(report.portraitPageSize(), QSize(-1, -1));
    QCOMPARE(report.font(), QFont());
}

void tst_Report::setPageMargins()
{
    VELReport report;
    // Four different numbers, so that swapped sides fail.
    report.setPageMargins(QMargins(5, 6, 7, 8));
    QCOMPARE(report.property("marginleft").toInt(), 5);
    QCOMPARE(report.property("margintop").toInt(), 6);
    QCOMPARE(report.property("marginright").toInt(), 7);
    QCOMPARE(report.property("marginbottom").toInt(), 8);
}

void tst_Report::bandLookups_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<BandLookup>("lookup");
    QTest::newRow("cover") << "VELBandCover" << &findBand<VELBandCover, &VELReport::coverBand>;
    QTest::newRow("content") << "VELBandContent" << &findBand<VELBandContent, &VELReport::contentBand>;
    QTest::newRow("directory") << "VELBandDirectory" << &findBand<VELBandDirectory, &VELReport::directoryBand>;
    QTest::newRow("water") << "VELBandWater" << &findBand<VELBandWater, &VELReport::waterBand>;
    QTest::newRow("appendix") << "VELBandAppendix" << &findBand<VELBandAppendix, &VELReport::appendixBand>;
}

void tst_Report::bandLookups()
{
    QFETCH(QString, className);
    QFETCH(BandLookup, lookup);

    VELReport report;
    QCOMPARE(lookup(report), nullptr);

    // A band of the kind one level down and bands of the other kinds are not found.
    auto *holder = new VELTemplate(&report);
    makeItem(className, holder);
    new QObject(&report);
    for (const char *other : {"VELBandCover", "VELBandContent", "VELBandDirectory", "VELBandWater", "VELBandAppendix"}) {
        if (className != QLatin1String(other))
            makeItem(QString::fromLatin1(other), &report);
    }
    QCOMPARE(lookup(report), nullptr);

    // With two matching children, the one added first is expected.
    VELBaseItemInterface *first = makeItem(className, &report);
    makeItem(className, &report);
    QCOMPARE(lookup(report), first);
}

QTEST_MAIN(tst_Report)
#include "tst_report.moc"
