#include "interface/veldataset.h"
#include "interface/velmodeldataset.h"

#include "interfacetestsupport.h"

#include <QtCore/QMetaProperty>
#include <QtTest/QtTest>

using namespace VEL_Report;
using TestSupport::CategoryLog;

class tst_DataRecords : public QObject
{
    Q_OBJECT

private slots:
    void classes();
    void newRecordIsEmpty();
    void constructorTakesValuesInOrder();
    void propertiesAreTheAccessors();
    void setValue_data();
    void setValue();
    void outputIsOffByDefault();
    void outputWritesEveryField();
};

void tst_DataRecords::classes()
{
    VELModelDataSet record;
    QCOMPARE(record.metaObject()->className(), "VEL_Report::VELModelDataSet");
    QCOMPARE(record.metaObject()->superClass()->className(), "VEL_Report::VELDataSet");
    QVERIFY(!record.parent());
    // propertyCount includes inherited properties, so equal counts mean that the base class
    // declares none itself.
    QCOMPARE(VELDataSet::staticMetaObject.propertyCount(), QObject::staticMetaObject.propertyCount());
}

void tst_DataRecords::newRecordIsEmpty()
{
    VELModelDataSet record;
    for (int f = 0; f < 26; ++f) {
        const QVariant value = record.property(QByteArray(1, char('a' + f)).constData());
        // property() gives an invalid variant for an unknown name; its text would be empty as
        // well, so a missing field has to be caught here.
        QVERIFY(value.isValid());
        QVERIFY(value.toString().isEmpty());
        // A QString can be empty and still not null; a new field has to be both.
        QVERIFY(!value.toString().isNull());
    }
}

void tst_DataRecords::constructorTakesValuesInOrder()
{
    // Each value carries its letter and position, so swapped or shifted arguments show up in the
    // comparison.
    VELModelDataSet record("a1", "b2", "c3", "d4", "e5", "f6", "g7", "h8", "i9", "j10", "k11", "l12", "m13", "n14",
                           "o15", "p16", "q17", "r18", "s19", "t20", "u21", "v22", "w23", "x24", "y25", "z26");
    QCOMPARE(record.a(), QStringLiteral("a1"));
    QCOMPARE(record.m(), QStringLiteral("m13"));
    QCOMPARE(record.z(), QStringLiteral("z26"));
    QCOMPARE(InterfaceTest::fieldsText(&record),
             QStringLiteral("a1,b2,c3,d4,e5,f6,g7,h8,i9,j10,k11,l12,m13,n14,o15,p16,q17,r18,s19,t20,u21,v22,w23,"
                            "x24,y25,z26"));
}

void tst_DataRecords::propertiesAreTheAccessors()
{
    // The fields are the record's declared properties a to z, in this order.
    const QMetaObject *meta = &VELModelDataSet::staticMetaObject;
    QCOMPARE(meta->propertyCount() - meta->propertyOffset(), 26);
    for (int f = 0; f < 26; ++f) {
        const QMetaProperty property = meta->property(meta->propertyOffset() + f);
        QCOMPARE(QByteArray(property.name()), QByteArray(1, char('a' + f)));
        QCOMPARE(property.type(), QVariant::String);
        QVERIFY(property.isReadable() && property.isWritable() && property.isStored() && property.isDesignable());
    }
    VELModelDataSet record;
    // setProperty returns true only for a declared property; with an undeclared name it would add
    // a dynamic property and return false.
    QVERIFY(record.setProperty("m", QStringLiteral("through the property")));
    QCOMPARE(record.m(), QStringLiteral("through the property"));
    record.SetM(QStringLiteral("through the setter"));
    QCOMPARE(record.property("m").toString(), QStringLiteral("through the setter"));
}

void tst_DataRecords::setValue_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("fields");

    QTest::newRow("0 is a") << 0 << "v";
    // Five commas stand for the empty fields a to e; the empty fields after the last filled one do
    // not appear.
    QTest::newRow("5 is f") << 5 << ",,,,,v";
    QTest::newRow("25 is z") << 25 << ",,,,,,,,,,,,,,,,,,,,,,,,,v";
    QTest::newRow("26 changes nothing") << 26 << "";
    QTest::newRow("-1 changes nothing") << -1 << "";
}

void tst_DataRecords::setValue()
{
    QFETCH(int, index);
    QFETCH(QString, fields);
    VELModelDataSet record;
    record.SetValue(index, QStringLiteral("v"));
    QCOMPARE(InterfaceTest::fieldsText(&record), fields);
}

void tst_DataRecords::outputIsOffByDefault()
{
    CategoryLog log;
    VELModelDataSet record;
    record.SetA(QStringLiteral("personal data"));
    record.Output();
    QVERIFY(log.lines().isEmpty());
}

void tst_DataRecords::outputWritesEveryField()
{
    CategoryLog log({}, QStringLiteral("velreport.interface.records.debug=true"));
    VELModelDataSet record;
    record.SetA(QStringLiteral("first"));
    record.SetZ(QStringLiteral("last"));
    record.Output();
    QCOMPARE(log.lines().size(), 26);
    QCOMPARE(log.lines().first(), QStringLiteral("velreport.interface.records: m_a: \"first\"\n"));
    QCOMPARE(log.lines().at(1), QStringLiteral("velreport.interface.records: m_b: \"\"\n"));
    QCOMPARE(log.lines().last(), QStringLiteral("velreport.interface.records: m_z: \"last\"\n"));
}

QTEST_APPLESS_MAIN(tst_DataRecords)
#include "tst_datarecords.moc"
