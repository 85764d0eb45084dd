#include "model/velcell.h"
#include "model/velparagraph.h"
#include "template/velserializerxml.h"

#include <QtTest/QtTest>

#include <memory>

using namespace VEL_Report;

// The `align` property read by name, before and after anything in the process
// registers Qt::Alignment with the meta-type system. The rows run in order,
// and this executable registers nothing before its last row, so the first
// row sees the process as the library leaves it.
class tst_AlignProperty : public QObject
{
    Q_OBJECT

private slots:
    void readByName_data();
    void readByName();
};

void tst_AlignProperty::readByName_data()
{
    QTest::addColumn<bool>("registerFirst");
    QTest::newRow("as the library leaves the process") << false;
    QTest::newRow("after Qt::Alignment is registered") << true;
}

void tst_AlignProperty::readByName()
{
    QFETCH(bool, registerFirst);
    if (registerFirst)
        qRegisterMetaType<Qt::Alignment>();

    VELCell cell;
    const QVariant initial = cell.property("align");
    QVERIFY(initial.isValid());
    QVERIFY(initial.canConvert<int>());
    bool ok = false;
    QCOMPARE(initial.toInt(&ok), 132);
    QVERIFY(ok);
    QVariant converted = initial;
    QVERIFY(converted.convert(QMetaType::Int));
    QCOMPARE(converted, QVariant(132));
    QCOMPARE(initial.toString(), QStringLiteral("132"));
    QCOMPARE(initial.value<Qt::Alignment>(), Qt::AlignCenter);

    // Written by name as an int or as flags.
    QVERIFY(cell.setProperty("align", 129));
    QCOMPARE(cell.align(), Qt::AlignLeft | Qt::AlignVCenter);
    QCOMPARE(cell.property("align").toInt(), 129);
    QVERIFY(cell.setProperty("align", QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignTop))));
    QCOMPARE(cell.property("align").toInt(), int(Qt::AlignRight | Qt::AlignTop));

    // A template keeps it as a number.
    VELParagraph paragraph;
    paragraph.setAlign(Qt::AlignHCenter | Qt::AlignBottom);
    VELSerializerXML serializer;
    bool written = false;
    const QByteArray bytes = serializer.serialize(&paragraph, &written);
    QVERIFY(written);
    QVERIFY2(bytes.contains("<align type=\"int\">68</align>"), bytes.constData());
    const std::unique_ptr<QObject> read(serializer.deserialize(bytes));
    auto *readParagraph = qobject_cast<VELParagraph *>(read.get());
    QVERIFY(readParagraph);
    QCOMPARE(readParagraph->align(), Qt::AlignHCenter | Qt::AlignBottom);
    QCOMPARE(readParagraph->property("align").toInt(), 68);
}

QTEST_MAIN(tst_AlignProperty)
#include "tst_alignproperty.moc"
