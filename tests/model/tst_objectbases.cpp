#include "velbaseiteminterface.h"
#include "velcell.h"
#include "velcolumnbottom.h"
#include "velcolumncontent.h"
#include "velcolumnheader.h"
#include "veltext.h"

#include "itemproperties.h"

#include <QtCore/QMetaProperty>
#include "reportfixtures.h"

#include <QtTest/QtTest>

using namespace VEL_Report;
using TestSupport::makeItem;
using TestSupport::sentinelCore;
using TestSupport::changeItemProperties;
using TestSupport::itemProperties;

namespace {

QPen defaultItemPen()
{
    QPen pen;
    pen.setWidth(0);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

} // namespace

// The rules of the two object bases, shown on the concrete item classes.
class tst_ObjectBases : public QObject
{
    Q_OBJECT

private slots:
    void baseSchema_data();
    void baseSchema();
    void baseEnumerations();
    void settersStoreValues_data();
    void settersStoreValues();
    void setObjectName_data();
    void setObjectName();
    void create_data();
    void create();
    void cloneOfParentless_data();
    void cloneOfParentless();
    void cloneAndCopyStandLast_data();
    void cloneAndCopyStandLast();
    void isItem();

private:
    void addClassRows();
};

void tst_ObjectBases::addClassRows()
{
    QTest::addColumn<QString>("className");
    for (const char *name : {"VELCell", "VELColumnHeader", "VELColumnContent", "VELColumnBottom", "VELText"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void tst_ObjectBases::baseSchema_data()
{
    addClassRows();
}

void tst_ObjectBases::baseSchema()
{
    QFETCH(QString, className);
    QScopedPointer<VELBaseItemInterface> item(makeItem(className));
    const QMetaObject *meta = item->metaObject();
    QCOMPARE(meta->className(), qPrintable(QStringLiteral("VEL_Report::") + className));

    // objectName is declared again on VELBaseInterface, so a write by name reaches its setter.
    const QMetaProperty objectName = meta->property(VELBaseInterface::staticMetaObject.propertyOffset());
    QCOMPARE(objectName.name(), "objectName");
    QCOMPARE(objectName.enclosingMetaObject(), &VELBaseInterface::staticMetaObject);

    const QList<QByteArray> names{"geometry", "frame", "borderPen", "backgroundBrush", "borderType",
                                  "backcolor", "textcolor", "font", "align"};
    const QList<QByteArray> types{"QRectF", "int", "QPen", "QBrush", "int",
                                  "QColor", "QColor", "QFont", "Qt::Alignment"};
    const QVariantList defaults{QRectF(), 0, defaultItemPen(), QBrush(), 1,
                                QColor(), QColor(), QFont(), QVariant::fromValue(Qt::Alignment(Qt::AlignCenter))};
    const int offset = VELBaseItemInterface::staticMetaObject.propertyOffset();
    for (int i = 0; i < names.size(); ++i) {
        const QMetaProperty property = meta->property(offset + i);
        QCOMPARE(property.name(), names.at(i).constData());
        QCOMPARE(property.typeName(), types.at(i).constData());
        QVERIFY(property.isReadable() && property.isWritable() && property.isStored());
        QCOMPARE(item->property(property.name()), defaults.at(i));
    }
    QVERIFY(meta->property(offset + names.indexOf("align")).isFlagType());
    QCOMPARE(int(item->property("align").value<Qt::Alignment>()), 132);
    QCOMPARE(item->property("borderPen").value<QPen>().style(), Qt::SolidLine);
    QCOMPARE(item->property("borderPen").value<QPen>().color(), QColor(Qt::black));
    QCOMPARE(item->property("backgroundBrush").value<QBrush>().style(), Qt::NoBrush);
}

void tst_ObjectBases::baseEnumerations()
{
    const QMetaObject &meta = VELBaseItemInterface::staticMetaObject;
    const QMetaEnum borderType = meta.enumerator(meta.indexOfEnumerator("BorderType"));
    QVERIFY(borderType.isValid());
    QCOMPARE(borderType.keyToValue("Middle"), 0);
    QCOMPARE(borderType.keyToValue("Inner"), 1);
    QCOMPARE(borderType.keyToValue("Outer"), 2);
}

void tst_ObjectBases::settersStoreValues_data()
{
    addClassRows();
}

void tst_ObjectBases::settersStoreValues()
{
    QFETCH(QString, className);
    QScopedPointer<VELBaseItemInterface> item(makeItem(className));
    QVERIFY(changeItemProperties(item.data()));

    // The accessors serve what the properties hold; the write sides of
    // backgroundBrush and borderType store their value like the others.
    item->setBackgroundBrush(QBrush(Qt::red));
    item->setBorderType(VELBaseItemInterface::Outer);
    item->setGeometry(QRectF(1, 2, 3, 4));
    QCOMPARE(item->property("backgroundBrush").value<QBrush>(), QBrush(Qt::red));
    QCOMPARE(item->property("borderType").toInt(), 2);
    QCOMPARE(item->property("geometry").toRectF(), QRectF(1, 2, 3, 4));
    QCOMPARE(QVariant(item->borderPen()), item->property("borderPen"));
    QCOMPARE(item->frame(), item->property("frame").toInt());
}

void tst_ObjectBases::setObjectName_data()
{
    addClassRows();
}

void tst_ObjectBases::setObjectName()
{
    QFETCH(QString, className);
    QScopedPointer<VELBaseItemInterface> item(makeItem(className));
    item->setObjectName(QStringLiteral("first"));
    QSignalSpy renamed(item.data(), &QObject::objectNameChanged);

    item->setObjectName(QStringLiteral("first"));
    QCOMPARE(renamed.count(), 0);

    QVERIFY(item->setProperty("objectName", QStringLiteral("second")));
    QCOMPARE(item->objectName(), QStringLiteral("second"));
    QCOMPARE(renamed.count(), 1);
}

void tst_ObjectBases::create_data()
{
    addClassRows();
}

void tst_ObjectBases::create()
{
    QFETCH(QString, className);
    QObject parent;
    VELBaseItemInterface *item = makeItem(className, &parent);
    QScopedPointer<VELBaseItemInterface> fresh(makeItem(className));
    QVERIFY(changeItemProperties(item));
    item->setObjectName(QStringLiteral("named"));
    item->setReportCore(sentinelCore());
    makeItem(QStringLiteral("VELText"), item);

    QObject other;
    VELBaseItemInterface *created = item->create(&other);
    QCOMPARE(created->metaObject(), item->metaObject());
    QCOMPARE(created->parent(), &other);
    QCOMPARE(itemProperties(created), itemProperties(fresh.data()));
    QVERIFY(created->objectName().isEmpty());
    QVERIFY(!created->reportCore());
    QVERIFY(created->children().isEmpty());
}

void tst_ObjectBases::cloneOfParentless_data()
{
    addClassRows();
}

void tst_ObjectBases::cloneOfParentless()
{
    QFETCH(QString, className);
    QScopedPointer<VELBaseItemInterface> item(makeItem(className));
    QVERIFY(changeItemProperties(item.data()));
    item->setObjectName(QStringLiteral("named"));
    item->setReportCore(sentinelCore());
    makeItem(QStringLiteral("VELText"), item.data());

    QScopedPointer<VELBaseItemInterface> clone(item->clone());
    QCOMPARE(clone->metaObject(), item->metaObject());
    QVERIFY(!clone->parent());
    QCOMPARE(itemProperties(clone.data()), itemProperties(item.data()));
    QVERIFY(clone->objectName().isEmpty());
    QVERIFY(!clone->reportCore());
    QVERIFY(clone->children().isEmpty());
    QCOMPARE(item->children().size(), 1);
}

void tst_ObjectBases::cloneAndCopyStandLast_data()
{
    addClassRows();
}

void tst_ObjectBases::cloneAndCopyStandLast()
{
    QFETCH(QString, className);
    QObject parent;
    VELBaseItemInterface *item = makeItem(className, &parent);
    new QObject(&parent);
    item->setObjectName(QStringLiteral("named"));
    item->setReportCore(sentinelCore());

    VELBaseItemInterface *clone = item->clone();
    QCOMPARE(parent.children().last(), clone);
    QVERIFY(!clone->reportCore());

    VELBaseItemInterface *copy = item->copy(false, true);
    QCOMPARE(parent.children().size(), 4);
    QCOMPARE(parent.children().first(), item);
    QCOMPARE(parent.children().last(), copy);
    QCOMPARE(copy->metaObject(), item->metaObject());
    QCOMPARE(copy->reportCore(), sentinelCore());
    QVERIFY(copy->objectName().isEmpty());
    QCOMPARE(item->objectName(), QStringLiteral("named"));
}

void tst_ObjectBases::isItem()
{
    VELCell cell;
    VELText text;
    QObject plain;
    QVERIFY(cell.isItem(&text));
    QVERIFY(text.isItem(&cell));
    QVERIFY(!cell.isItem(&plain));
    QVERIFY(!cell.isItem(nullptr));
}

QTEST_MAIN(tst_ObjectBases)
#include "tst_objectbases.moc"
