#include "model/velbandinterface.h"
#include "model/velbaseiteminterface.h"

#include "classschema.h"
#include "itemproperties.h"
#include "reportfixtures.h"

#include <QtCore/QMetaProperty>
#include <QtTest/QtTest>

#include <memory>

using namespace VEL_Report;
using TestSupport::addChildItems;
using TestSupport::changeItemProperties;
using TestSupport::ClassSchema;
using TestSupport::classSchemas;
using TestSupport::itemPropertyValues;
using TestSupport::makeItem;
using TestSupport::makeReportObject;
using TestSupport::PropertySpec;
using TestSupport::sentinelCore;
using TestSupport::subtreeLines;

// Needed to store a schema in a test data column and fetch it again.
Q_DECLARE_METATYPE(TestSupport::ClassSchema)

namespace {

// The property values a clone of item starts with.
QVariantList carriedOf(const VELBaseItemInterface *item, const QVariantMap &notCarried)
{
    // Starts from the item's present values and replaces those listed in notCarried with the value
    // a clone begins with. For a fixed table, that puts 0 in place of the changed frame.
    QVariantList values = itemPropertyValues(item);
    const QMetaObject *meta = item->metaObject();
    // Entry 0 of the list belongs to the first property VELBaseItemInterface itself declares, so
    // the offset is subtracted from the meta-object index: with an offset of 1, property 4 is
    // entry 3.
    const int offset = VELBaseItemInterface::staticMetaObject.propertyOffset();
    for (int i = offset; i < meta->propertyCount(); ++i) {
        const QString name = QString::fromLatin1(meta->property(i).name());
        if (notCarried.contains(name))
            values[i - offset] = notCarried.value(name);
    }
    return values;
}

} // namespace

// What every report class has in common: the properties templates read and
// write by name, and how create, clone, copy and deep copy treat an object.
class tst_ReportClasses : public QObject
{
    Q_OBJECT

private slots:
    void propertySchema_data();
    void propertySchema();
    void copying_data();
    void copying();
};

void tst_ReportClasses::propertySchema_data()
{
    QTest::addColumn<ClassSchema>("schema");
    for (const ClassSchema &schema : classSchemas())
        QTest::newRow(qPrintable(schema.className)) << schema;
}

void tst_ReportClasses::propertySchema()
{
    QFETCH(ClassSchema, schema);

    // The object has no parent, so the smart pointer must delete it.
    const std::unique_ptr<QObject> object(makeReportObject(schema.className));
    QVERIFY(object);
    QCOMPARE(object->parent(), nullptr);
    const QMetaObject *meta = object->metaObject();
    // The meta-object's class name includes the namespace, while the schema holds the bare name.
    QCOMPARE(meta->className(), qPrintable(QStringLiteral("VEL_Report::") + schema.className));
    QCOMPARE(meta->superClass()->className(), schema.superClass.constData());

    QStringList names;
    QStringList expectedNames;
    for (int i = 0; i < meta->propertyCount(); ++i)
        names << QStringLiteral("%1:%2").arg(meta->property(i).name(), meta->property(i).typeName());
    for (const PropertySpec &spec : schema.properties)
        expectedNames << QStringLiteral("%1:%2").arg(QString::fromLatin1(spec.name), QString::fromLatin1(spec.type));
    // Compares names, types and order in one step, and a mismatch prints the differing entry. It
    // also ends the test if the counts differ, so the loop below can index schema.properties by i.
    QCOMPARE(names, expectedNames);

    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const PropertySpec &spec = schema.properties.at(i);
        // objectName is declared again on VELBaseInterface, so a write by name
        // reaches its setter; a fixed table's own frame hides the inherited one.
        QCOMPARE(property.enclosingMetaObject()->className(), spec.declaredBy.constData());
        QVERIFY2(property.isReadable() && property.isWritable() && property.isStored(), spec.name);
        // Only the alignment is a flag set; no property is an enumeration.
        QCOMPARE(property.isFlagType(), spec.type == "Qt::Alignment");
        // Qt reports a flag set as an enum type too, so the two answers agree only if there is no
        // plain enumeration.
        QCOMPARE(property.isEnumType(), property.isFlagType());

        const QVariant value = property.read(object.get());
        // The type is checked before the value because QVariant can treat numbers of different
        // types as equal, such as int 0 and double 0.0.
        QCOMPARE(value.userType(), spec.defaultValue.userType());
        QVERIFY2(value == spec.defaultValue, spec.name);
        // A null and an empty QString compare equal, so the difference needs a check of its own.
        if (spec.type == "QString")
            QVERIFY2(value.toString().isNull() == spec.defaultValue.toString().isNull(), spec.name);
    }
}

void tst_ReportClasses::copying_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("copies");       // copy gives an object (bands give none)
    QTest::addColumn<bool>("holdsChildren"); // a deep copy copies the child items
    QTest::addColumn<QVariantMap>("notCarried"); // properties a clone starts afresh, with their value

    // One line per class; the loop below combines it with the four modes.
    struct ClassRow
    {
        const char *name;
        bool copies;
        bool holdsChildren;
        QVariantMap notCarried;
    };
    const QList<ClassRow> classes{
        {"VELBandCover", false, false, {}},
        {"VELBandContent", false, false, {}},
        {"VELBandDirectory", false, false, {}},
        {"VELBandAppendix", false, false, {}},
        {"VELBandHeader", false, false, {}},
        {"VELBandFooter", false, false, {}},
        {"VELBandWater", false, false, {}},
        {"VELTemplate", false, false, {}},
        {"VELCell", true, true, {}},
        {"VELColumnHeader", true, true, {}},
        {"VELColumnContent", true, true, {}},
        {"VELColumnBottom", true, true, {}},
        {"VELText", true, false, {}},
        {"VELImage", true, false, {}},
        {"VELParagraph", true, true, {}},
        // The table's own frame is not part of its record.
        {"VELTableFix", true, true, {{QStringLiteral("frame"), 0}}},
        {"VELTableDynamic", true, true, {}},
        {"VELSubTable", true, true, {}},
        {"VELTableGroup", true, true, {}},
    };
    // Gives 19 classes times 4 modes, 76 rows, with names such as "VELCell deep copy".
    for (const ClassRow &row : classes) {
        for (const char *mode : {"create", "clone", "copy", "deep copy"}) {
            QTest::addRow("%s %s", row.name, mode) << QString::fromLatin1(row.name) << QString::fromLatin1(mode)
                                                  << row.copies << row.holdsChildren << row.notCarried;
        }
    }
}

void tst_ReportClasses::copying()
{
    QFETCH(QString, className);
    QFETCH(QString, mode);
    QFETCH(bool, copies);
    QFETCH(bool, holdsChildren);
    QFETCH(QVariantMap, notCarried);

    // Owns the item, the sibling and the results placed under it, so none of them is deleted by
    // hand.
    QObject parent;
    VELBaseItemInterface *item = makeItem(className, &parent);
    // A plain object after the item, so that the position of new objects in the child list can be
    // checked too.
    auto *sibling = new QObject(&parent);
    // Moves the properties off their defaults; otherwise a clone that carried nothing over could
    // still pass.
    QVERIFY(changeItemProperties(item));
    item->setObjectName(QStringLiteral("original"));
    item->setReportCore(sentinelCore(0));
    addChildItems(item);
    // An untouched object of the same class, whose values are what create must give.
    const std::unique_ptr<VELBaseItemInterface> fresh(makeItem(className));
    // Taken before any call under test, for the comparison at the end.
    const QVariantList values = itemPropertyValues(item);
    const QStringList tree = subtreeLines(item);

    const QVariantList carried = carriedOf(item, notCarried);

    QObject target;
    QList<VELBaseItemInterface *> results;
    // These defaults describe a copy: same parent, same core, carried values. The branches for
    // create and clone change only what differs for them.
    QObject *expectedParent = &parent;
    VELReportCore *expectedCore = sentinelCore(0);
    QVariantList expectedValues = carried;
    if (mode == QLatin1String("create")) {
        // create takes only the class from the item: the new object goes under the given parent,
        // has no core and holds default values.
        results << item->create(&target);
        expectedParent = &target;
        expectedCore = nullptr;
        expectedValues = itemPropertyValues(fresh.get());
        const std::unique_ptr<VELBaseItemInterface> orphan(item->create(nullptr));
        QVERIFY(orphan);
        QCOMPARE(orphan->metaObject(), item->metaObject());
        QCOMPARE(orphan->parent(), nullptr);
    } else if (mode == QLatin1String("clone")) {
        // A clone keeps the parent and the values but not the core, the name or the children.
        results << item->clone();
        expectedCore = nullptr;
        // An object without parent clones into one without parent.
        const std::unique_ptr<VELBaseItemInterface> orphan(makeItem(className));
        QVERIFY(changeItemProperties(orphan.get()));
        orphan->setObjectName(QStringLiteral("orphan"));
        // Set so that the null core expected of the clone proves it was dropped and not merely
        // missing from the start.
        orphan->setReportCore(sentinelCore(1));
        addChildItems(orphan.get());
        const std::unique_ptr<VELBaseItemInterface> orphanClone(orphan->clone());
        QVERIFY(orphanClone);
        QCOMPARE(orphanClone->parent(), nullptr);
        QCOMPARE(itemPropertyValues(orphanClone.get()), carriedOf(orphan.get(), notCarried));
        QVERIFY(orphanClone->objectName().isEmpty());
        QCOMPARE(orphanClone->reportCore(), nullptr);
        QVERIFY(orphanClone->children().isEmpty());
    } else {
        // At the top of a copy and below it alike.
        const bool deep = mode == QLatin1String("deep copy");
        // Both values of the second argument must give the same result, so the two objects share
        // one set of expectations.
        results << item->copy(deep, true) << item->copy(deep, false);
    }

    // Matches "copy" and "deep copy" but neither "create" nor "clone", which do give an object for
    // bands. Here both calls must return null and add nothing to the parent.
    if (!copies && mode.contains(QLatin1String("copy"))) {
        QCOMPARE(results, (QList<VELBaseItemInterface *>{nullptr, nullptr}));
        QCOMPARE(parent.children(), (QObjectList{item, sibling}));
    } else {
        // Children are listed in the order they were added, so after a copy the parent must hold
        // item, sibling, first result, second result. After create the list stays at two, since
        // that result goes under target.
        QObjectList expectedSiblings{item, sibling};
        for (VELBaseItemInterface *result : results) {
            QVERIFY(result);
            QCOMPARE(result->metaObject(), item->metaObject());
            QCOMPARE(result->parent(), expectedParent);
            if (expectedParent == &parent)
                expectedSiblings << result;
            // The item is named "original", so an empty name shows that the name is not taken over
            // in any mode.
            QVERIFY(result->objectName().isEmpty());
            QCOMPARE(result->reportCore(), expectedCore);
            QCOMPARE(itemPropertyValues(result), expectedValues);
            // Only a deep copy of a class that holds children has anything below it; in the other
            // cases the result must have no children at all.
            if (mode == QLatin1String("deep copy") && holdsChildren) {
                // Below the top every item keeps its name, core and values;
                // plain objects are not copied.
                QCOMPARE(subtreeLines(result), subtreeLines(item, true));
            } else {
                QVERIFY(result->children().isEmpty());
            }
        }
        QCOMPARE(parent.children(), expectedSiblings);
        if (expectedParent == &target)
            QCOMPARE(target.children(), (QObjectList{results.first()}));
    }

    // The original is left as it was.
    QCOMPARE(item->objectName(), QStringLiteral("original"));
    // Compares with the values and tree taken before the calls, so a copy that moved children away
    // or reset a property is noticed.
    QCOMPARE(item->reportCore(), sentinelCore(0));
    QCOMPARE(itemPropertyValues(item), values);
    QCOMPARE(subtreeLines(item), tree);
}

QTEST_MAIN(tst_ReportClasses)
#include "tst_reportclasses.moc"
