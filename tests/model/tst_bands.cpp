#include "itemcommand.h"
#include "velbandappendix.h"
#include "velbandcontent.h"
#include "velbandcover.h"
#include "velbanddirectory.h"
#include "velbandfooter.h"
#include "velbandheader.h"
#include "velbandwater.h"
#include "velbaseiteminterface_p.h"
#include "veltemplate.h"

#include <QtCore/QMetaProperty>
#include <QtTest/QtTest>

using namespace VEL_Report;

// One expected property: name, type name and default value.
struct PropertySpec
{
    const char *name;
    const char *type;
    QVariant defaultValue;
};

using BandFactory = VELBandInterface *(*)(QObject *parent);
using LookupCheck = void (*)();
Q_DECLARE_METATYPE(BandFactory)
Q_DECLARE_METATYPE(LookupCheck)
Q_DECLARE_METATYPE(PropertySpec)

namespace {

template <class Band>
VELBandInterface *makeBand(QObject *parent)
{
    return new Band(parent);
}

// An item that records what reaches it, to show that bands pass nothing on.
class ProbeItem : public VELBaseItemInterface
{
    Q_OBJECT
public:
    explicit ProbeItem(QObject *parent)
        : VELBaseItemInterface(new VELBaseItemInterfacePrivate, parent)
    {
    }
    VELBaseItemInterface *create(QObject *parent) const override { return new ProbeItem(parent); }
    VELBaseItemInterface *copy(bool, bool) const override { return new ProbeItem(parent()); }
    void setValue(const QString &value, int) override { received << value; }
    void handleCommand(ItemCommand &command) override { received << command.name; }
    VELBaseItemInterface *clone() const override { return new ProbeItem(parent()); }

    QStringList received;
};

QPen defaultBorderPen()
{
    QPen pen;
    pen.setWidth(0);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// Properties every band has, from QObject down to the band base.
QList<PropertySpec> bandBaseProperties()
{
    return {
        { "objectName", "QString", QString() },
        { "objectName", "QString", QString() },
        { "geometry", "QRectF", QRectF() },
        { "frame", "int", 0 },
        { "borderPen", "QPen", defaultBorderPen() },
        { "backgroundBrush", "QBrush", QBrush() },
        { "borderType", "int", 1 },
        { "font", "QFont", QFont() },
        { "marginLeft", "int", 0 },
        { "marginTop", "int", 0 },
        { "marginRight", "int", 0 },
        { "marginBottom", "int", 0 },
        { "orientation", "int", 0 },
        { "showline", "QPen", QPen(Qt::NoPen) },
    };
}

// A value unlike the default and unlike that of every other property.
QVariant distinctValue(const QMetaProperty &property, int index)
{
    switch (property.userType()) {
    case QMetaType::Int: return 100 + index;
    case QMetaType::Bool: return true;
    case QMetaType::QString: return QStringLiteral("value %1").arg(index);
    case QMetaType::QRectF: return QRectF(index, 2, 3, 4);
    case QMetaType::QFont: return QFont(QStringLiteral("Serif"), 10 + index, QFont::Bold, true);
    case QMetaType::QPen: return QPen(QBrush(Qt::red), index, Qt::DashLine);
    case QMetaType::QBrush: return QBrush(QColor(index, 0, 255), Qt::Dense3Pattern);
    }
    return QVariant();
}

// Gives every property after the two objectNames a distinct value.
void setDistinctValues(QObject *object)
{
    const QMetaObject *meta = object->metaObject();
    for (int i = 2; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QVariant value = distinctValue(property, i);
        QVERIFY2(value.isValid(), property.name());
        QVERIFY2(property.write(object, value), property.name());
        QVERIFY2(property.read(object) == value, property.name());
    }
}

// Header and footer look-ups of Container find direct children only, the first of each kind.
template <class Container>
void verifyHeaderFooterLookups()
{
    Container container;
    QCOMPARE(container.headerBand(), nullptr);
    QCOMPARE(container.footerBand(), nullptr);

    auto *holder = new VELBandCover(&container);
    new VELBandHeader(holder);
    new VELBandFooter(holder);
    QCOMPARE(container.headerBand(), nullptr);
    QCOMPARE(container.footerBand(), nullptr);

    auto *footer = new VELBandFooter(&container);
    QCOMPARE(container.headerBand(), nullptr);
    QCOMPARE(container.footerBand(), footer);

    auto *header = new VELBandHeader(&container);
    new VELBandHeader(&container);
    new VELBandFooter(&container);
    QCOMPARE(container.headerBand(), header);
    QCOMPARE(container.footerBand(), footer);
}

} // namespace

class tst_Bands : public QObject
{
    Q_OBJECT

private slots:
    void propertySchema_data();
    void propertySchema();
    void createGivesDefaultBandOfOwnClass_data();
    void createGivesDefaultBandOfOwnClass();
    void cloneCopiesWholeRecord_data();
    void cloneCopiesWholeRecord();
    void copyAndBindingDoNothing_data();
    void copyAndBindingDoNothing();
    void marginHelpers();
    void headerFooterLookups_data();
    void headerFooterLookups();

private:
    void addBandRows();
};

void tst_Bands::addBandRows()
{
    QTest::addColumn<BandFactory>("factory");
    QTest::addColumn<QByteArray>("className");
    QTest::addColumn<QList<PropertySpec>>("ownProperties");

    const QString title = QString(QChar(0x76EE)) + QChar(0x5F55);
    QTest::newRow("cover") << &makeBand<VELBandCover> << QByteArray("VEL_Report::VELBandCover")
                           << QList<PropertySpec>{ { "pageNum", "int", 1 } };
    QTest::newRow("content") << &makeBand<VELBandContent> << QByteArray("VEL_Report::VELBandContent")
                             << QList<PropertySpec>{ { "height", "int", 0 },
                                                     { "width", "int", 0 },
                                                     { "left", "int", 0 },
                                                     { "right", "int", 0 } };
    QTest::newRow("directory") << &makeBand<VELBandDirectory> << QByteArray("VEL_Report::VELBandDirectory")
                               << QList<PropertySpec>{ { "pagenum", "int", 0 },
                                                       { "dirtype", "int", 0 },
                                                       { "manual", "bool", false },
                                                       { "dirgrade", "int", 4 },
                                                       { "name", "QString", title },
                                                       { "namefont", "QFont", QFont() },
                                                       { "namealgin", "int", 0 } };
    QTest::newRow("appendix") << &makeBand<VELBandAppendix> << QByteArray("VEL_Report::VELBandAppendix")
                              << QList<PropertySpec>{};
    QTest::newRow("header") << &makeBand<VELBandHeader> << QByteArray("VEL_Report::VELBandHeader")
                            << QList<PropertySpec>{};
    QTest::newRow("footer") << &makeBand<VELBandFooter> << QByteArray("VEL_Report::VELBandFooter")
                            << QList<PropertySpec>{};
    QTest::newRow("water") << &makeBand<VELBandWater> << QByteArray("VEL_Report::VELBandWater")
                           << QList<PropertySpec>{ { "pageNum", "int", 1 } };
    QTest::newRow("template") << &makeBand<VELTemplate> << QByteArray("VEL_Report::VELTemplate")
                              << QList<PropertySpec>{};
}

void tst_Bands::propertySchema_data()
{
    addBandRows();
}

void tst_Bands::propertySchema()
{
    QFETCH(BandFactory, factory);
    QFETCH(QByteArray, className);
    QFETCH(QList<PropertySpec>, ownProperties);

    QScopedPointer<VELBandInterface> band(factory(nullptr));
    const QMetaObject *meta = band->metaObject();
    QCOMPARE(QByteArray(meta->className()), className);
    QCOMPARE(QByteArray(meta->superClass()->className()), QByteArray("VEL_Report::VELBandInterface"));

    const QList<PropertySpec> expected = bandBaseProperties() + ownProperties;
    QStringList names;
    QStringList expectedNames;
    for (int i = 0; i < meta->propertyCount(); ++i)
        names << QStringLiteral("%1:%2").arg(meta->property(i).name(), meta->property(i).typeName());
    for (const PropertySpec &spec : expected)
        expectedNames << QStringLiteral("%1:%2").arg(spec.name, spec.type);
    QCOMPARE(names, expectedNames);

    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        QVERIFY2(property.isReadable() && property.isWritable() && property.isStored(), property.name());
        QVERIFY2(band->property(expected.at(i).name) == expected.at(i).defaultValue, property.name());
    }
}

void tst_Bands::createGivesDefaultBandOfOwnClass_data()
{
    addBandRows();
}

void tst_Bands::createGivesDefaultBandOfOwnClass()
{
    QFETCH(BandFactory, factory);
    QFETCH(QByteArray, className);
    QFETCH(QList<PropertySpec>, ownProperties);

    QObject owner;
    VELBandInterface *band = factory(&owner);
    band->setObjectName(QStringLiteral("band"));
    setDistinctValues(band);
    new VELBandHeader(band);

    QObject target;
    VELBaseItemInterface *created = band->create(&target);
    QVERIFY(created);
    QCOMPARE(QByteArray(created->metaObject()->className()), className);
    QCOMPARE(created->parent(), &target);
    QVERIFY(created->objectName().isEmpty());
    QVERIFY(created->children().isEmpty());
    QCOMPARE(created->reportCore(), nullptr);
    for (const PropertySpec &spec : bandBaseProperties() + ownProperties)
        QVERIFY2(created->property(spec.name) == spec.defaultValue, spec.name);
}

void tst_Bands::cloneCopiesWholeRecord_data()
{
    addBandRows();
}

void tst_Bands::cloneCopiesWholeRecord()
{
    QFETCH(BandFactory, factory);
    QFETCH(QByteArray, className);

    QObject owner;
    VELBandInterface *band = factory(&owner);
    new QObject(&owner);
    band->setObjectName(QStringLiteral("band"));
    // Any non-null address stands for the creating core; it is never dereferenced.
    band->setReportCore(reinterpret_cast<VELReportCore *>(&owner));
    setDistinctValues(band);
    auto *child = new VELBandHeader(band);
    child->setObjectName(QStringLiteral("child"));

    VELBaseItemInterface *clone = band->clone();
    QVERIFY(clone);
    QCOMPARE(QByteArray(clone->metaObject()->className()), className);
    QCOMPARE(clone->parent(), &owner);
    QCOMPARE(owner.children().last(), clone);
    QCOMPARE(owner.children().size(), 3);
    QVERIFY(clone->objectName().isEmpty());
    QVERIFY(clone->children().isEmpty());
    QCOMPARE(clone->reportCore(), nullptr);
    const QMetaObject *meta = band->metaObject();
    for (int i = 2; i < meta->propertyCount(); ++i)
        QVERIFY2(meta->property(i).read(clone) == meta->property(i).read(band), meta->property(i).name());

    // The original keeps its name, child and values.
    QCOMPARE(band->objectName(), QStringLiteral("band"));
    QCOMPARE(band->childItems(), QList<VELBaseItemInterface *>{ child });

    QScopedPointer<VELBandInterface> orphan(factory(nullptr));
    QScopedPointer<VELBaseItemInterface> orphanClone(orphan->clone());
    QCOMPARE(orphanClone->parent(), nullptr);
}

void tst_Bands::copyAndBindingDoNothing_data()
{
    addBandRows();
}

void tst_Bands::copyAndBindingDoNothing()
{
    QFETCH(BandFactory, factory);
    QFETCH(QList<PropertySpec>, ownProperties);

    QObject owner;
    VELBandInterface *band = factory(&owner);
    auto *probe = new ProbeItem(band);

    QCOMPARE(band->copy(true, true), nullptr);
    QCOMPARE(band->copy(false, false), nullptr);
    QCOMPARE(owner.children().size(), 1);

    band->setValue(QStringLiteral("value"), 0);
    ItemCommand command{ QStringLiteral("setvalue"), { { QStringLiteral("text"), QStringLiteral("x") } }, {}, {} };
    band->handleCommand(command);
    ItemCommand fieldName{ QStringLiteral("fieldname"), {}, {}, {} };
    band->handleCommand(fieldName);
    QVERIFY(probe->received.isEmpty());
    QVERIFY(fieldName.results.isEmpty());
    for (const PropertySpec &spec : bandBaseProperties() + ownProperties)
        QVERIFY2(band->property(spec.name) == spec.defaultValue, spec.name);
}

void tst_Bands::marginHelpers()
{
    VELBandCover band;
    band.setMarginValues(1, 2, 3, 4);
    QCOMPARE(band.property("marginLeft").toInt(), 1);
    QCOMPARE(band.property("marginRight").toInt(), 2);
    QCOMPARE(band.property("marginTop").toInt(), 3);
    QCOMPARE(band.property("marginBottom").toInt(), 4);
    QCOMPARE(band.margins(), QMargins(1, 3, 2, 4));

    band.setMargins(QMargins(5, 6, 7, 8));
    QCOMPARE(band.property("marginLeft").toInt(), 5);
    QCOMPARE(band.property("marginTop").toInt(), 6);
    QCOMPARE(band.property("marginRight").toInt(), 7);
    QCOMPARE(band.property("marginBottom").toInt(), 8);
    QCOMPARE(band.margins(), QMargins(5, 6, 7, 8));
}

void tst_Bands::headerFooterLookups_data()
{
    QTest::addColumn<LookupCheck>("check");
    QTest::newRow("content") << &verifyHeaderFooterLookups<VELBandContent>;
    QTest::newRow("directory") << &verifyHeaderFooterLookups<VELBandDirectory>;
}

void tst_Bands::headerFooterLookups()
{
    QFETCH(LookupCheck, check);
    check();
}

QTEST_MAIN(tst_Bands)
#include "tst_bands.moc"
