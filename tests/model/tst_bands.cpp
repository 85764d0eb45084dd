#include "model/itemcommand.h"
#include "model/velbandappendix.h"
#include "model/velbandcontent.h"
#include "model/velbandcover.h"
#include "model/velbanddirectory.h"
#include "model/velbandfooter.h"
#include "model/velbandheader.h"
#include "model/velbandwater.h"
#include "model/veltemplate.h"

#include "itemproperties.h"
#include "reportfixtures.h"

#include <QtTest/QtTest>

using namespace VEL_Report;
using TestSupport::itemPropertyValues;
using TestSupport::makeItem;
using TestSupport::ProbeItem;

using LookupCheck = void (*)();
// QFETCH needs the pointer type to be known to QVariant.
Q_DECLARE_METATYPE(LookupCheck)

namespace {

// Header and footer look-ups of Container find direct children only, the first of each kind.
template <class Container>
void verifyHeaderFooterLookups()
{
    Container container;
    QCOMPARE(container.headerBand(), nullptr);
    QCOMPARE(container.footerBand(), nullptr);

    // A header and a footer one level deeper, inside a cover, must not be found.
    auto *holder = new VELBandCover(&container);
    new VELBandHeader(holder);
    new VELBandFooter(holder);
    QCOMPARE(container.headerBand(), nullptr);
    QCOMPARE(container.footerBand(), nullptr);

    // The footer is added alone first, to show that one kind is never returned for the other.
    auto *footer = new VELBandFooter(&container);
    QCOMPARE(container.headerBand(), nullptr);
    QCOMPARE(container.footerBand(), footer);

    auto *header = new VELBandHeader(&container);
    // Later bands of a kind already present must not displace the first.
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
    void bindingDoesNothing_data();
    void bindingDoesNothing();
    void marginHelpers();
    void headerFooterLookups_data();
    void headerFooterLookups();
};

void tst_Bands::bindingDoesNothing_data()
{
    QTest::addColumn<QString>("className");
    for (const char *name : {"VELBandCover", "VELBandContent", "VELBandDirectory", "VELBandAppendix", "VELBandHeader",
                             "VELBandFooter", "VELBandWater", "VELTemplate"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Sends a value and two commands, then checks that the band's properties and children are
// unchanged, that the child received nothing and that no result was filled in.
void tst_Bands::bindingDoesNothing()
{
    QFETCH(QString, className);

    QObject owner;
    VELBaseItemInterface *band = makeItem(className, &owner);
    QVERIFY(qobject_cast<VELBandInterface *>(band));
    auto *probe = new ProbeItem(band);
    // Taken before the calls, so the comparison covers all the listed properties without naming
    // them.
    const QVariantList before = itemPropertyValues(band);

    band->setValue(QStringLiteral("value"), 0);
    ItemCommand command{ QStringLiteral("setvalue"), { { QStringLiteral("text"), QStringLiteral("x") } }, {}, {} };
    band->handleCommand(command);
    ItemCommand fieldName{ QStringLiteral("fieldname"), {}, {}, {} };
    band->handleCommand(fieldName);
    QVERIFY(probe->values.isEmpty());
    QVERIFY(probe->commands.isEmpty());
    QVERIFY(fieldName.results.isEmpty());
    QCOMPARE(itemPropertyValues(band), before);
    QCOMPARE(band->children(), (QObjectList{ probe }));
}

// The two setters take different orders. setMarginValues(1, 2, 3, 4) means left, right, top,
// bottom, whereas QMargins counts left, top, right, bottom, so the same margins read back as
// QMargins(1, 3, 2, 4).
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
    // The column holds functions, so another container needs one more row and no new test code.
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
