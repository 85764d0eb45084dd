#include "velbandappendix.h"
#include "velbandcontent.h"
#include "velbandcover.h"
#include "velbanddirectory.h"
#include "velbandwater.h"
#include "velreport.h"
#include "veltemplate.h"

#include <QtCore/QMetaProperty>
#include <QtTest/QtTest>

using namespace VEL_Report;

using BandFactory = VELBandInterface *(*)(QObject *parent);
using BandLookup = VELBandInterface *(*)(const VELReport &report);
Q_DECLARE_METATYPE(BandFactory)
Q_DECLARE_METATYPE(BandLookup)

namespace {

template <class Band>
VELBandInterface *makeBand(QObject *parent)
{
    return new Band(parent);
}

template <class Band, Band *(VELReport::*lookup)() const>
VELBandInterface *findBand(const VELReport &report)
{
    return (report.*lookup)();
}

struct PropertySpec
{
    const char *name;
    const char *type;
    QVariant defaultValue;
};

// The report settings in template order, with the values of a new report.
const QList<PropertySpec> &reportProperties()
{
    static const QList<PropertySpec> properties = {
        { "marginleft", "int", 0 },
        { "margintop", "int", 0 },
        { "marginright", "int", 0 },
        { "marginbottom", "int", 0 },
        { "borderleft", "int", 0 },
        { "bordertop", "int", 0 },
        { "borderright", "int", 0 },
        { "borderbottom", "int", 0 },
        { "numberstyle", "int", 0 },
        { "waterpath", "QString", QStringLiteral("") },
        { "watersize", "QSize", QSize() },
        { "wateropacity", "int", 100 },
        { "waterangle", "int", 0 },
        { "watershowtype", "int", 0 },
        { "waterinfo", "QString", QString() },
        { "defaultfont", "QFont", QFont() },
        { "waterposition", "int", 0 },
        { "showborder", "bool", false },
        { "hasdirectory", "bool", false },
    };
    return properties;
}

// A value unlike the default and unlike that of every other property.
QVariant distinctValue(int type, int index)
{
    switch (type) {
    case QMetaType::Int: return 100 + index;
    case QMetaType::Bool: return true;
    case QMetaType::QString: return QStringLiteral("value %1").arg(index);
    case QMetaType::QSize: return QSize(index, 2 * index);
    case QMetaType::QFont: return QFont(QStringLiteral("Serif"), 10 + index, QFont::Bold, true);
    }
    return QVariant();
}

} // namespace

class tst_Report : public QObject
{
    Q_OBJECT

private slots:
    void propertySchemaAndDefaults();
    void propertiesKeepTheirOwnValues();
    void exportTimeDefaults();
    void setPageMargins();
    void bandLookups_data();
    void bandLookups();
};

void tst_Report::propertySchemaAndDefaults()
{
    VELReport report;
    QCOMPARE(report.parent(), nullptr);
    const QMetaObject *meta = report.metaObject();
    QCOMPARE(QByteArray(meta->className()), QByteArray("VEL_Report::VELReport"));
    QCOMPARE(meta->superClass(), &QObject::staticMetaObject);

    QStringList names;
    QStringList expectedNames;
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        names << QStringLiteral("%1:%2").arg(meta->property(i).name(), meta->property(i).typeName());
    for (const PropertySpec &spec : reportProperties())
        expectedNames << QStringLiteral("%1:%2").arg(spec.name, spec.type);
    QCOMPARE(names, expectedNames);

    for (const PropertySpec &spec : reportProperties()) {
        const QMetaProperty property = meta->property(meta->indexOfProperty(spec.name));
        QVERIFY2(property.isReadable() && property.isWritable() && property.isStored(), spec.name);
        QVERIFY2(!property.isEnumType(), spec.name);
        QVERIFY2(report.property(spec.name) == spec.defaultValue, spec.name);
    }
    // An empty watermark path, but no watermark text at all.
    QVERIFY(!report.property("waterpath").toString().isNull());
    QVERIFY(report.property("waterinfo").toString().isNull());
}

void tst_Report::propertiesKeepTheirOwnValues()
{
    VELReport report;
    const QMetaObject *meta = report.metaObject();
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        QVERIFY2(property.write(&report, distinctValue(property.userType(), i)), property.name());
    }
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        QVERIFY2(property.read(&report) == distinctValue(property.userType(), i), property.name());
    }
}

void tst_Report::exportTimeDefaults()
{
    const VELReport report;
    QCOMPARE(report.headerMargins(), QMarginsF(0, 0, 0, 100));
    QCOMPARE(report.footerMargins(), QMarginsF(0, 100, 0, 0));
    QCOMPARE(report.contentMargins(), QMarginsF(0, 0, 0, 0));
    QCOMPARE(report.portraitPageSize(), QSize(-1, -1));
    QCOMPARE(report.font(), QFont());
}

void tst_Report::setPageMargins()
{
    VELReport report;
    report.setPageMargins(QMargins(5, 6, 7, 8));
    QCOMPARE(report.property("marginleft").toInt(), 5);
    QCOMPARE(report.property("margintop").toInt(), 6);
    QCOMPARE(report.property("marginright").toInt(), 7);
    QCOMPARE(report.property("marginbottom").toInt(), 8);
}

void tst_Report::bandLookups_data()
{
    QTest::addColumn<BandFactory>("factory");
    QTest::addColumn<BandLookup>("lookup");
    QTest::newRow("cover") << &makeBand<VELBandCover> << &findBand<VELBandCover, &VELReport::coverBand>;
    QTest::newRow("content") << &makeBand<VELBandContent> << &findBand<VELBandContent, &VELReport::contentBand>;
    QTest::newRow("directory") << &makeBand<VELBandDirectory>
                               << &findBand<VELBandDirectory, &VELReport::directoryBand>;
    QTest::newRow("water") << &makeBand<VELBandWater> << &findBand<VELBandWater, &VELReport::waterBand>;
    QTest::newRow("appendix") << &makeBand<VELBandAppendix>
                              << &findBand<VELBandAppendix, &VELReport::appendixBand>;
}

void tst_Report::bandLookups()
{
    QFETCH(BandFactory, factory);
    QFETCH(BandLookup, lookup);

    VELReport report;
    QCOMPARE(lookup(report), nullptr);

    // A band of the kind one level down and bands of the other kinds are not found.
    auto *holder = new VELTemplate(&report);
    factory(holder);
    new QObject(&report);
    const QList<BandFactory> all = { &makeBand<VELBandCover>, &makeBand<VELBandContent>,
                                     &makeBand<VELBandDirectory>, &makeBand<VELBandWater>,
                                     &makeBand<VELBandAppendix> };
    for (BandFactory other : all) {
        if (other != factory)
            other(&report);
    }
    QCOMPARE(lookup(report), nullptr);

    VELBandInterface *first = factory(&report);
    factory(&report);
    QCOMPARE(lookup(report), first);
}

QTEST_MAIN(tst_Report)
#include "tst_report.moc"
