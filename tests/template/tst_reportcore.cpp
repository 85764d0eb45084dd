#include "interface/velreportcore.h"
#include "model/velbandappendix.h"
#include "model/velbandcontent.h"
#include "model/velbandcover.h"
#include "model/velbanddirectory.h"
#include "model/velbandfooter.h"
#include "model/velbandheader.h"
#include "model/velbandwater.h"
#include "model/velcell.h"
#include "model/velcolumnbottom.h"
#include "model/velcolumncontent.h"
#include "model/velcolumnheader.h"
#include "model/velimage.h"
#include "model/velparagraph.h"
#include "model/velreport.h"
#include "model/velsubtable.h"
#include "model/veltabledynamic.h"
#include "model/veltablefix.h"
#include "model/veltablegroup.h"
#include "model/veltemplate.h"
#include "model/veltext.h"

#include "itemproperties.h"
#include "reportfixtures.h"

#include <QtTest/QtTest>

#include <functional>
#include <memory>

using namespace VEL_Report;
using TestSupport::itemProperties;
using TestSupport::makeItem;

using Factory = std::function<VELBaseInterface *(VELReportCore &, const QString &, QObject *)>;
// Makes the function type known to QVariant and the meta-type system, without which it could not
// be a test column read by QFETCH.
Q_DECLARE_METATYPE(Factory)

// The object factories of VELReportCore, through which the template reader and
// hosts create every report object.
class tst_ReportCore : public QObject
{
    Q_OBJECT

private slots:
    void factories_data();
    void factories();
};

void tst_ReportCore::factories_data()
{
    QTest::addColumn<Factory>("factory");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("rule"); // "any", "report" or "none"

    // Takes plain literals, so a row stays short. The lambdas passed in return pointers to their
    // own classes, which the Factory signature converts to the common base.
    const auto add = [](const char *row, const Factory &factory, const char *className, const char *rule) {
        QTest::newRow(row) << factory << QString::fromLatin1(className) << QString::fromLatin1(rule);
    };
    add("paragraph", [](VELReportCore &c, const QString &m, QObject *p) { return c.createParaObject(m, p); },
        "VELParagraph", "any");
    add("text", [](VELReportCore &c, const QString &m, QObject *p) { return c.createTextObject(m, p); },
        "VELText", "any");
    add("image", [](VELReportCore &c, const QString &m, QObject *p) { return c.createImageObject(m, p); },
        "VELImage", "any");
    add("cell", [](VELReportCore &c, const QString &m, QObject *p) { return c.createCellObject(m, p); },
        "VELCell", "any");
    add("column header",
        [](VELReportCore &c, const QString &m, QObject *p) { return c.createColumnHeaderObject(m, p); },
        "VELColumnHeader", "any");
    add("column content",
        [](VELReportCore &c, const QString &m, QObject *p) { return c.createColContentObject(m, p); },
        "VELColumnContent", "any");
    add("column bottom", [](VELReportCore &c, const QString &m, QObject *p) { return c.createBottomObject(m, p); },
        "VELColumnBottom", "any");
    add("fixed table", [](VELReportCore &c, const QString &m, QObject *p) { return c.createTableObject(m, p); },
        "VELTableFix", "any");
    add("dynamic table",
        [](VELReportCore &c, const QString &m, QObject *p) { return c.createDynamicTableObject(m, p); },
        "VELTableDynamic", "any");
    add("sub-table", [](VELReportCore &c, const QString &m, QObject *p) { return c.createSubTableObject(m, p); },
        "VELSubTable", "any");
    add("table group",
        [](VELReportCore &c, const QString &m, QObject *p) { return c.createTablegroupObject(m, p); },
        "VELTableGroup", "any");
    add("cover", [](VELReportCore &c, const QString &m, QObject *p) { return c.createCoverObject(m, p); },
        "VELBandCover", "any");
    add("header", [](VELReportCore &c, const QString &m, QObject *p) { return c.createHeaderObject(m, p); },
        "VELBandHeader", "any");
    add("footer", [](VELReportCore &c, const QString &m, QObject *p) { return c.createFooterObject(m, p); },
        "VELBandFooter", "any");
    add("water", [](VELReportCore &c, const QString &m, QObject *p) { return c.createWaterObject(m, p); },
        "VELBandWater", "any");
    add("appendix", [](VELReportCore &c, const QString &m, QObject *p) { return c.createAppendixObject(m, p); },
        "VELBandAppendix", "any");
    // This object and the directory accept only a VELReport as parent; with another one they are
    // still created, but without a parent.
    add("content", [](VELReportCore &c, const QString &m, QObject *p) { return c.createContentObject(m, p); },
        "VELBandContent", "report");
    add("directory", [](VELReportCore &c, const QString &m, QObject *p) { return c.createDirectoryObject(m, p); },
        "VELBandDirectory", "report");
    // The template ignores the parent in every case, so its caller has to delete it.
    add("template", [](VELReportCore &c, const QString &m, QObject *p) { return c.createTemplateObject(m, p); },
        "VELTemplate", "none");
}

void tst_ReportCore::factories()
{
    QFETCH(Factory, factory);
    QFETCH(QString, className);
    QFETCH(QString, rule);

    // The reference item comes from makeItem and not from the factory under test, so its property
    // values are an independent measure.
    const std::unique_ptr<VELBaseItemInterface> fresh(makeItem(className));
    // Stops here if makeItem returned nothing for the class name, since the item is needed in the
    // loop.
    QVERIFY(fresh);

    // Declared before the parents on purpose: locals are destroyed in reverse order, so the core
    // outlives the report, the band and the objects created under them, which refer to it.
    VELReportCore core;
    VELReport report;
    VELBandCover band;
    QObject plain;
    // A report, a report item that is not a report, an ordinary QObject and no parent at all:
    // enough to tell the three rules apart.
    for (QObject *parent : QList<QObject *>{&report, &band, &plain, nullptr}) {
        // The module name is accepted and changes nothing.
        for (const QString &moduleName : {QString(), QStringLiteral("VELReport")}) {
            VELBaseInterface *made = factory(core, moduleName, parent);
            QVERIFY(made);
            // Takes ownership only of an object without a parent; one with a parent is deleted by
            // it, and a second delete would follow otherwise. A failing check returns from the
            // function, so this has to come before the comparisons.
            const std::unique_ptr<QObject> owner(made->parent() ? nullptr : made);
            // The meta-object reports the name with its namespace, which the rows leave out.
            QCOMPARE(made->metaObject()->className(), qPrintable(QStringLiteral("VEL_Report::") + className));
            QCOMPARE(made->reportCore(), &core);
            QVERIFY(made->objectName().isEmpty());
            QVERIFY(made->children().isEmpty());
            // A created object must not differ from a fresh one in its properties, so a factory
            // that preset a value would fail here.
            QCOMPARE(itemProperties(made), itemProperties(fresh.get()));
            // Turns the rule into the expected parent. For the "report" rule, &report yields
            // &report, while &band, &plain and nullptr yield nullptr; "none" yields nullptr for
            // all four.
            QObject *expected = rule == QLatin1String("any") ? parent
                              : rule == QLatin1String("report") && parent == &report ? parent
                                                                                    : nullptr;
            QCOMPARE(made->parent(), expected);
            // Qt appends a new child at the end of the list. Objects from the previous module name
            // are still there, so only the last entry can be compared.
            if (expected)
                QCOMPARE(expected->children().last(), made);
        }
    }
}

// Supplies main() and the application object, then runs the slots. The generated moc code has to
// be included after the class, which is defined in this .cpp file.
QTEST_MAIN(tst_ReportCore)
#include "tst_reportcore.moc"
