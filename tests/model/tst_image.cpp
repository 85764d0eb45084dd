#include "model/itemcommand.h"
#include "model/velglobals.h"
#include "model/velimage.h"
#include "model/velimagetype.h"

#include "reportfixtures.h"
#include "testsupport.h"

#include <QtCore/QMetaEnum>
#include <QtCore/QMetaProperty>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QtTest>

using namespace VEL_Report;
using TestSupport::sentinelCore;
using TestSupport::TestRecord;

Q_DECLARE_METATYPE(VEL_Report::FieldConditions)

class tst_Image : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void inheritedDefaults();
    void showModeEnumeration();
    void propertiesReadBackByName();
    void ownOpacityIsSeparate();
    void setImageSize_data();
    void setImageSize();
    void setTextDoesNotMeasure();
    void setValueMeasuresTheNewFile();
    void commands_data();
    void commands();
    void fieldname_data();
    void fieldname();
    void copiesMeasureAgain();

private:
    // Deletes the directory with its files when the test object is destroyed, so the paths below
    // stay valid for the whole run.
    QTemporaryDir m_dir;
    QString m_wide;   // 40 x 30
    QString m_tall;   // 12 x 90
};

namespace {

// save() picks the file format from the suffix of the name. A failure ends the run through
// qFatal(), because QVERIFY cannot be used in a function that returns a value.
QString savedImage(const QTemporaryDir &dir, const QString &name, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::yellow);
    const QString path = dir.filePath(name);
    if (!image.save(path))
        qFatal("cannot write fixture %s", qPrintable(path));
    return path;
}

} // namespace

// Runs before the data functions, which need both paths for their rows.
void tst_Image::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_wide = savedImage(m_dir, QStringLiteral("wide.png"), 40, 30);
    m_tall = savedImage(m_dir, QStringLiteral("tall.jpg"), 12, 90);
}

void tst_Image::cleanup()
{
    dataRegistry.clear();
}

void tst_Image::inheritedDefaults()
{
    VELImage image;
    const QString text = image.property("text").toString();
    // The default text is empty but not null, which a plain comparison of strings would not tell
    // apart.
    QVERIFY(text.isEmpty() && !text.isNull());
    QCOMPARE(image.property("group").toBool(), false);
    QCOMPARE(image.property("angle").toDouble(), 0.0);
    QCOMPARE(image.property("borderType").toInt(), 1);
    QCOMPARE(image.imageSize(), QSize());
    // QSize() is -1 x -1, so an image that was never measured differs from one of size 0 x 0.
    QVERIFY(!image.imageSize().isValid());
}

void tst_Image::showModeEnumeration()
{
    const QMetaObject &meta = VELImage::staticMetaObject;
    const int index = meta.indexOfEnumerator("ShowMode");
    // indexOfEnumerator() searches the base classes too; an index from the offset on proves that
    // VELImage declares the enumeration itself.
    QVERIFY(index >= meta.enumeratorOffset());
    const QMetaEnum mode = meta.enumerator(index);
    QVERIFY(mode.isScoped());
    QCOMPARE(mode.keyCount(), 3);
    QCOMPARE(mode.keyToValue("Clip"), 0);
    QCOMPARE(mode.keyToValue("Real"), 1);
    QCOMPARE(mode.keyToValue("Scale"), 2);
}

void tst_Image::propertiesReadBackByName()
{
    VELImage image;
    const QVariantMap values = {
        {"showmode", int(VELImage::ShowMode::Scale)},
        {"opacity", 0.25},
        {"size", QSize(320, 200)},
        {"widthmode", int(VELImageType::DefinedWidth)},
        {"heightmode", int(VELImageType::CalHeight)},
    };
    // setProperty() returns false for an undeclared name and stores a dynamic property instead,
    // which would read back just as well; checking the result rules that out.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        QVERIFY(image.setProperty(it.key().toLatin1(), it.value()));
    // Reads only after all values are written, so a setter that disturbs another property is
    // noticed too.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        QCOMPARE(image.property(it.key().toLatin1()), it.value());
}

void tst_Image::ownOpacityIsSeparate()
{
    // The item's opacity and the image's own one are two stored properties.
    VELImage image;
    // Lookup by name on the image finds the property of the derived class first. The item's own
    // one is still reachable through its index, which is the same in the meta-object of the
    // derived class.
    const int itemIndex = VELItem::staticMetaObject.indexOfProperty("opacity");
    const int imageIndex = VELImage::staticMetaObject.indexOfProperty("opacity");
    QVERIFY(itemIndex >= 0 && imageIndex >= 0 && itemIndex != imageIndex);
    QVERIFY(image.setProperty("opacity", 0.5));
    QVERIFY(VELImage::staticMetaObject.property(itemIndex).write(&image, 0.75));
    QCOMPARE(image.property("opacity").toDouble(), 0.5);
    QCOMPARE(VELImage::staticMetaObject.property(itemIndex).read(&image).toDouble(), 0.75);
}

// The height alone decides: above zero the size is stored as given, even with a width of -3,
// otherwise the file named by the text is measured. QSize(100, 0) on the wide file thus becomes 40
// x 30, not 100 x 30.
void tst_Image::setImageSize_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("given");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("given size kept") << m_wide << QSize(100, 50) << QSize(100, 50);
    QTest::newRow("any width kept") << m_wide << QSize(-3, 20) << QSize(-3, 20);
    QTest::newRow("no file needed") << QString() << QSize(100, 50) << QSize(100, 50);
    QTest::newRow("zero height measures") << m_wide << QSize(100, 0) << QSize(40, 30);
    QTest::newRow("negative height measures") << m_tall << QSize(7, -5) << QSize(12, 90);
    QTest::newRow("invalid size measures") << m_wide << QSize() << QSize(40, 30);
    QTest::newRow("empty path") << QString() << QSize() << QSize();
    QTest::newRow("missing file") << m_dir.filePath(QStringLiteral("missing.png")) << QSize() << QSize();
    QTest::newRow("field reference") << "$F{t.v}" << QSize() << QSize();
}

void tst_Image::setImageSize()
{
    QFETCH(QString, text);
    QFETCH(QSize, given);
    QFETCH(QSize, expected);
    VELImage image;
    // A valid size to start from, so that rows expecting QSize() prove that a failed measurement
    // clears the old one.
    image.setImageSize(QSize(1, 1));
    // The text has to be set before the size, since measuring reads the file that the text names
    // at that moment.
    image.setText(text);
    image.setImageSize(given);
    QCOMPARE(image.imageSize(), expected);
}

void tst_Image::setTextDoesNotMeasure()
{
    VELImage image;
    image.setText(m_wide);
    QCOMPARE(image.imageSize(), QSize());
    QVERIFY(image.setProperty("text", m_tall));
    QCOMPARE(image.imageSize(), QSize());
}

void tst_Image::setValueMeasuresTheNewFile()
{
    VELImage image;
    image.setValue(m_wide, 7);
    QCOMPARE(image.text(), m_wide);
    QCOMPARE(image.imageSize(), QSize(40, 30));

    // The size from the first file is still valid here, so this shows that setValue() measures
    // even when a size is already set.
    image.setValue(m_tall, 0);
    QCOMPARE(image.imageSize(), QSize(12, 90));

    // No markup is read, and a path that names nothing leaves no stale size.
    const QString missing = QStringLiteral("<xml size=4>") + m_wide + QStringLiteral("</xml>");
    image.setValue(missing, 0);
    QCOMPARE(image.text(), missing);
    QCOMPARE(image.imageSize(), QSize());
}

void tst_Image::commands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("group");
    QTest::addColumn<FieldConditions>("arguments");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<QSize>("expectedSize");

    // Picks the second record of table t, the one with the tall file; the rows use it to tell
    // whether the conditions were applied.
    const FieldConditions second{{"k", "2"}};
    const QString ref = QStringLiteral("$F{t.v}");
    QTest::newRow("parsevalue plain path measured") << "parsevalue" << m_wide << false << FieldConditions()
                                                    << m_wide << QSize(40, 30);
    QTest::newRow("parsevalue takes first record") << "parsevalue" << ref << false << FieldConditions()
                                                   << m_wide << QSize(40, 30);
    QTest::newRow("parsevalue ignores conditions without group") << "parsevalue" << ref << false << second
                                                                 << m_wide << QSize(40, 30);
    // Conditions count only when group is set: the same arguments give the first record's file in
    // the row above and the second record's here.
    QTest::newRow("parsevalue conditions with group") << "parsevalue" << ref << true << second
                                                      << m_tall << QSize(12, 90);
    // Without a value the reference stays as the text. It is still measured as a path, so the size
    // is QSize() and not the 1 x 1 set before.
    QTest::newRow("parsevalue no matching record") << "parsevalue" << ref << true << FieldConditions{{"k", "3"}}
                                                   << ref << QSize();
    // An empty field is a value, unlike a missing one, so it replaces the reference.
    QTest::newRow("parsevalue empty value empties the path") << "parsevalue" << "$F{e.v}" << false
                                                            << FieldConditions() << "" << QSize();
    QTest::newRow("parsevalue unknown table") << "parsevalue" << "$F{u.v}" << false << FieldConditions()
                                              << "$F{u.v}" << QSize();
    // The pairs are searched in order for the field name v: "k" is passed over, the first "v"
    // gives the tall file, and the later "v" is ignored.
    QTest::newRow("setvalue first pair wins") << "setvalue" << ref << false
                                              << FieldConditions{{"k", m_wide}, {"v", m_tall}, {"v", m_wide}}
                                              << m_tall << QSize(12, 90);
    QTest::newRow("setvalue table not compared") << "setvalue" << "$F{other.v}" << false
                                                 << FieldConditions{{"v", m_wide}} << m_wide << QSize(40, 30);
    // No pair names the field, so the text stays as it is, but the path is measured all the same.
    QTest::newRow("setvalue without pair still measures") << "setvalue" << m_tall << false
                                                          << FieldConditions{{"v", m_wide}} << m_tall
                                                          << QSize(12, 90);
    QTest::newRow("setvalue without pair on reference") << "setvalue" << ref << false
                                                        << FieldConditions{{"w", m_wide}} << ref << QSize();
    // "./logo.png" has no field part: its first dot opens what would be the field.
    QTest::newRow("setvalue empty field name keeps a path without field part")
        << "setvalue" << "./logo.png" << false << FieldConditions{{"", m_wide}} << "./logo.png" << QSize();
    // The field part is present but empty, so a pair with an empty name matches it, unlike in the
    // row above.
    QTest::newRow("setvalue empty field part") << "setvalue" << "$F{t.}" << false << FieldConditions{{"", m_wide}}
                                               << m_wide << QSize(40, 30);
    // Command names are case-sensitive. An unknown one changes nothing, and the 1 x 1 that remains
    // shows that it does not measure either.
    QTest::newRow("unknown command") << "setValue" << ref << false << FieldConditions{{"v", m_wide}} << ref
                                     << QSize(1, 1);
    QTest::newRow("empty command") << "" << m_wide << false << FieldConditions() << m_wide << QSize(1, 1);
}

void tst_Image::commands()
{
    QFETCH(QString, command);
    QFETCH(QString, text);
    QFETCH(bool, group);
    QFETCH(FieldConditions, arguments);
    QFETCH(QString, expectedText);
    QFETCH(QSize, expectedSize);

    TestRecord first(QStringLiteral("1"), m_wide);
    TestRecord second(QStringLiteral("2"), m_tall);
    TestRecord empty(QStringLiteral("3"), QStringLiteral(""));
    // Table t offers the wide file for k = 1 and the tall one for k = 2; table e holds one record
    // with an empty value.
    dataRegistry.insert(QStringLiteral("t"), {&first, &second});
    dataRegistry.insert(QStringLiteral("e"), {&empty});

    VELImage image;
    image.setText(text);
    image.setGroup(group);
    // Kept as given because its height is above zero, whatever the text names.
    image.setImageSize(QSize(1, 1));
    ItemCommand itemCommand;
    itemCommand.name = command;
    itemCommand.arguments = arguments;
    image.handleCommand(itemCommand);

    QCOMPARE(image.property("text").toString(), expectedText);
    QCOMPARE(image.imageSize(), expectedSize);
    QVERIFY(itemCommand.results.isEmpty());
    // Still the two tables inserted above: the row with the unknown table u must not have added an
    // entry.
    QCOMPARE(dataRegistry.size(), 2);
}

void tst_Image::fieldname_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("reference") << "$F{t.v}" << "v";
    QTest::newRow("plain text") << "picture" << "";
    QTest::newRow("reference without table") << "$F{v}" << "";
    // Split at its first dot, this path would yield "png" as a field, so the empty answer shows
    // that a real reference is required.
    QTest::newRow("file path is no reference") << "/srv/images/logo.png" << "";
}

void tst_Image::fieldname()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    VELImage image;
    image.setText(text);
    image.setImageSize(QSize(1, 1));
    ItemCommand command;
    command.name = QStringLiteral("fieldname");
    // The answer has to be appended behind results that are already there. An empty one is added
    // as well, so the list grows by one entry either way.
    command.results << QStringLiteral("earlier");
    image.handleCommand(command);
    QCOMPARE(command.results, (QStringList{QStringLiteral("earlier"), expected}));
    // The query only reads: neither the text nor the size may change.
    QCOMPARE(image.text(), text);
    QCOMPARE(image.imageSize(), QSize(1, 1));
}

void tst_Image::copiesMeasureAgain()
{
    // The measured size is no part of the record: a new object, a clone and
    // a copy are measured again when binding gives them their path.
    QObject parent;
    VELImage image(&parent);
    image.setReportCore(sentinelCore());
    image.setText(m_wide);
    image.setImageSize(QSize());
    QCOMPARE(image.imageSize(), QSize(40, 30));

    QObject other;
    auto *created = qobject_cast<VELImage *>(image.create(&other));
    QVERIFY(created);
    QCOMPARE(created->imageSize(), QSize());

    // The copies take over the path but not the size, whatever flags copy() gets. Until setValue()
    // is called with their own text they report QSize().
    for (VELBaseItemInterface *result : {image.clone(), image.copy(false, false), image.copy(true, true)}) {
        auto *copied = qobject_cast<VELImage *>(result);
        QVERIFY(copied);
        QCOMPARE(copied->text(), m_wide);
        QCOMPARE(copied->imageSize(), QSize());
        copied->setValue(copied->text(), 0);
        QCOMPARE(copied->imageSize(), QSize(40, 30));
    }
    // Measuring the copies must leave the size of the original alone.
    QCOMPARE(image.imageSize(), QSize(40, 30));
}

QTEST_MAIN(tst_Image)
#include "tst_image.moc"
