#include "model/velbaseiteminterface.h"
#include "model/velcell.h"
#include "model/velcolumnbottom.h"
#include "model/velcolumncontent.h"
#include "model/velcolumnheader.h"
#include "model/veltext.h"

#include "itemproperties.h"
#include "reportfixtures.h"

#include <QtTest/QtTest>

using namespace VEL_Report;
using TestSupport::makeItem;
using TestSupport::changeItemProperties;

// The rules of the two object bases, shown on the concrete item classes.
class tst_ObjectBases : public QObject
{
    Q_OBJECT

private slots:
    void baseEnumerations();
    void settersStoreValues_data();
    void settersStoreValues();
    void setObjectName_data();
    void setObjectName();
    void isItem();

private:
    void addClassRows();
};

// Adds rows to the table of the test being prepared, so it may be called only from a _data slot. A
// new item class needs its name here to be covered by both tests.
void tst_ObjectBases::addClassRows()
{
    QTest::addColumn<QString>("className");
    for (const char *name : {"VELCell", "VELColumnHeader", "VELColumnContent", "VELColumnBottom", "VELText"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void tst_ObjectBases::baseEnumerations()
{
    const QMetaObject &meta = VELBaseItemInterface::staticMetaObject;
    // An unknown enum name gives index -1 and an invalid QMetaEnum, which the next check catches.
    // An unknown key gives -1 and fails its comparison.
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
    // Runs first, because the setters below overwrite some of the same properties and their values
    // are the ones compared.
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
    // The spy starts after the first name is set, so its count covers only what follows: nothing
    // for the same name again, one signal for a new one.
    QSignalSpy renamed(item.data(), &QObject::objectNameChanged);

    item->setObjectName(QStringLiteral("first"));
    QCOMPARE(renamed.count(), 0);

    // The property route must also emit exactly once. setProperty returns true only for a declared
    // property, so a dynamic one would fail here.
    QVERIFY(item->setProperty("objectName", QStringLiteral("second")));
    QCOMPARE(item->objectName(), QStringLiteral("second"));
    QCOMPARE(renamed.count(), 1);
}

void tst_ObjectBases::isItem()
{
    VELCell cell;
    VELText text;
    QObject plain;
    // Items of different classes recognise each other. A plain QObject and a null pointer are
    // refused.
    QVERIFY(cell.isItem(&text));
    QVERIFY(text.isItem(&cell));
    QVERIFY(!cell.isItem(&plain));
    QVERIFY(!cell.isItem(nullptr));
}

QTEST_MAIN(tst_ObjectBases)
#include "tst_objectbases.moc"
