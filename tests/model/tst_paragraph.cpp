#include "model/directorynode.h"
#include "model/directorytree.h"
#include "model/itemcommand.h"
#include "model/velglobals.h"
#include "model/velimage.h"
#include "model/velparagraph.h"
#include "model/veltext.h"

#include "itemproperties.h"
#include "reportfixtures.h"
#include "testsupport.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QtTest>

using namespace VEL_Report;
using TestSupport::makeImage;
using TestSupport::makeText;
using TestSupport::ProbeItem;
using TestSupport::changeItemProperties;
using TestSupport::TestRecord;

namespace {

// Each node of the directory in document order as "number<parent number",
// numbers without their trailing blank, the root written "root".
QStringList directoryOutline()
{
    QStringList outline;
    for (const DirectoryNode *node : directoryTree->preorderNodes()) {
        // The root is recognised by its address and gets a word of its own; a node "2.1 " below "2
        // " gives the entry "2.1<2".
        const QString parent = node->parent == directoryRoot ? QStringLiteral("root") : node->parent->numberText.trimmed();
        outline << node->numberText.trimmed() + QLatin1Char('<') + parent;
    }
    return outline;
}

} // namespace

class tst_Paragraph : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void propertiesReadBackByName();
    void directChildLookups();
    void valueReachesTextsAndImages();
    void commands_data();
    void commands();
    void headingNumbers_data();
    void headingNumbers();
    void headingNode();
    void notAHeading_data();
    void notAHeading();
    void hugeGradeIsNumberedAtTheDeepestLevel();
    void headingWithoutTree();
    void layoutAgainGivesFurtherNumber();
};

// QtTest runs this after each test function and each data row, failed ones included. Without it
// headingWithoutTree() could find the tree and counters of an earlier test, and dataRegistry would
// keep the address of a record that was local to commands().
void tst_Paragraph::cleanup()
{
    releaseDirectoryTree();
    headingCounters.clear();
    dataRegistry.clear();
}

void tst_Paragraph::propertiesReadBackByName()
{
    VELParagraph paragraph;
    QVERIFY(changeItemProperties(&paragraph));
    // QObject::setProperty() returns true only for a property the class declares; an unknown name
    // would become a dynamic property and return false. The check therefore guards the spelling of
    // the name as well as the value, whose trailing blank must survive.
    QVERIFY(paragraph.setProperty("identification", QStringLiteral("2.1 ")));
    QCOMPARE(paragraph.identification(), QStringLiteral("2.1 "));
    paragraph.setLinespace(-2.5);
    QCOMPARE(paragraph.property("linespace").toDouble(), -2.5);
}

// Both lookups stop at the paragraph's own children. The text below the plain QObject stays
// invisible to them, and once two items are direct children they are reported in the order they
// were created, so the image comes first.
void tst_Paragraph::directChildLookups()
{
    VELParagraph paragraph;
    QVERIFY(!paragraph.findDirectItemChild());
    auto *holder = new QObject(&paragraph);
    makeText(QStringLiteral("deep"), holder);
    QVERIFY(!paragraph.findDirectItemChild());
    QVERIFY(paragraph.childItems().isEmpty());

    VELImage *image = makeImage(QStringLiteral("a.png"), &paragraph);
    VELText *text = makeText(QStringLiteral("b"), &paragraph);
    QCOMPARE(paragraph.findDirectItemChild(), image);
    QCOMPARE(paragraph.childItems(), (QList<VELBaseItemInterface *>{image, text}));
}

void tst_Paragraph::valueReachesTextsAndImages()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A real file is needed because the value is used as the image's path: imageSize() can only
    // become 40 x 30 if the picture is found and read.
    const QString path = dir.filePath(QStringLiteral("picture.png"));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QVERIFY(picture.save(path));

    VELParagraph paragraph;
    auto *probe = new ProbeItem(&paragraph);
    VELText *text = makeText(QStringLiteral("$F{t.f}"), &paragraph);
    VELImage *image = makeImage(QStringLiteral("$F{t.p}"), &paragraph);
    auto *holder = new QObject(&paragraph);
    VELText *deep = makeText(QStringLiteral("deep"), holder);

    paragraph.setValue(path, 5);
    // The probe receives 0 although 5 was passed, so the second argument of setValue() is not
    // handed down to the children.
    QCOMPARE(probe->values, (QList<QPair<QString, int>>{{path, 0}}));
    QCOMPARE(text->text(), path);
    QCOMPARE(image->text(), path);
    QCOMPARE(image->imageSize(), QSize(40, 30));
    // A text one level further down, below a plain QObject, keeps what it had.
    QCOMPARE(deep->text(), QStringLiteral("deep"));
}

// Each row gives the command name, the commands the probe should see, the result list and the
// texts left behind. "fieldname" collects the field names k and v and leaves the references alone,
// "setvalue" takes the texts from the command's arguments, and "parsevalue" takes them from the
// record in dataRegistry. Without a name nothing reaches the children.
void tst_Paragraph::commands_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("probed");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<QString>("textAfter");
    QTest::addColumn<QString>("imageAfter");

    const QString textRef = QStringLiteral("$F{t.k}");
    const QString imageRef = QStringLiteral("$F{t.v}");
    QTest::newRow("null name") << QString() << QStringList() << QStringList{"before"} << textRef << imageRef;
    QTest::newRow("empty name") << QStringLiteral("") << QStringList() << QStringList{"before"} << textRef << imageRef;
    QTest::newRow("fieldname") << QStringLiteral("fieldname") << QStringList{"fieldname"}
                               << QStringList{"before", "k", "v"} << textRef << imageRef;
    QTest::newRow("setvalue") << QStringLiteral("setvalue") << QStringList{"setvalue"} << QStringList{"before"}
                              << QStringLiteral("given k") << QStringLiteral("given v.png");
    QTest::newRow("parsevalue") << QStringLiteral("parsevalue") << QStringList{"parsevalue"}
                                << QStringList{"before"} << QStringLiteral("key") << QStringLiteral("value.png");
}

void tst_Paragraph::commands()
{
    QFETCH(QString, name);
    QFETCH(QStringList, probed);
    QFETCH(QStringList, results);
    QFETCH(QString, textAfter);
    QFETCH(QString, imageAfter);

    TestRecord record(QStringLiteral("key"), QStringLiteral("value.png"));
    dataRegistry.insert(QStringLiteral("t"), {&record});

    VELParagraph paragraph;
    VELText *text = makeText(QStringLiteral("$F{t.k}"), &paragraph);
    // The probe sits between text and image, so the image's result also shows that the command
    // goes on past an item in the middle.
    auto *probe = new ProbeItem(&paragraph);
    VELImage *image = makeImage(QStringLiteral("$F{t.v}"), &paragraph);
    auto *holder = new QObject(&paragraph);
    VELText *deep = makeText(QStringLiteral("$F{t.k}"), holder);

    ItemCommand command;
    command.name = name;
    command.arguments = {{QStringLiteral("k"), QStringLiteral("given k")},
                         {QStringLiteral("v"), QStringLiteral("given v.png")}};
    // An entry already present shows that results are appended to and not replaced.
    command.results << QStringLiteral("before");
    paragraph.handleCommand(command);

    QCOMPARE(probe->commands, probed);
    QCOMPARE(command.results, results);
    QCOMPARE(text->text(), textAfter);
    QCOMPARE(image->text(), imageAfter);
    QCOMPARE(deep->text(), QStringLiteral("$F{t.k}"));
}

void tst_Paragraph::headingNumbers_data()
{
    QTest::addColumn<QList<int>>("levels");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QStringList>("outline");

    QTest::newRow("nested")
        << QList<int>{1, 1, 2, 2, 1, 2, 3}
        << QStringList{"1 ", "2 ", "2.1 ", "2.2 ", "3 ", "3.1 ", "3.1.1 "}
        << QStringList{"1<root", "2<root", "2.1<2", "2.2<2", "3<root", "3.1<3", "3.1.1<3.1"};
    QTest::newRow("counts restart below a new heading")
        << QList<int>{1, 2, 2, 3, 1, 2}
        << QStringList{"1 ", "1.1 ", "1.2 ", "1.2.1 ", "2 ", "2.1 "}
        << QStringList{"1<root", "1.1<1", "1.2<1", "1.2.1<1.2", "2<root", "2.1<2"};
    QTest::newRow("subtrees in document order")
        << QList<int>{1, 2, 1, 2, 3}
        << QStringList{"1 ", "1.1 ", "2 ", "2.1 ", "2.1.1 "}
        << QStringList{"1<root", "1.1<1", "2<root", "2.1<2", "2.1.1<2.1"};
    // No level 1 heading exists yet, so its count stands at 0 and the number is "0.1 ". With no
    // parent to hang from, the node goes below the root. The next level 1 heading becomes "1 " and
    // restarts level 2.
    QTest::newRow("deeper level first")
        << QList<int>{2, 1, 2}
        << QStringList{"0.1 ", "1 ", "1.1 "}
        << QStringList{"0.1<root", "1<root", "1.1<1"};
    // The skipped level 2 shows as 0, and both level 3 headings hang from the nearest heading
    // above, "1". The level 2 heading that follows raises the 0 to 1, giving "1.1 ".
    QTest::newRow("skipped level")
        << QList<int>{1, 3, 3, 2}
        << QStringList{"1 ", "1.0.1 ", "1.0.2 ", "1.1 "}
        << QStringList{"1<root", "1.0.1<1", "1.0.2<1", "1.1<1"};
    // The last level 2 heading, "1.1", belongs to the superseded "1". The level 3 heading must
    // therefore hang from "2", although a level 2 node is still in the tree.
    QTest::newRow("superseded parent level")
        << QList<int>{1, 2, 1, 3}
        << QStringList{"1 ", "1.1 ", "2 ", "2.0.1 "}
        << QStringList{"1<root", "1.1<1", "2<root", "2.0.1<2"};
    QTest::newRow("superseded below a deeper heading")
        << QList<int>{1, 2, 3, 2, 4}
        << QStringList{"1 ", "1.1 ", "1.1.1 ", "1.2 ", "1.2.0.1 "}
        << QStringList{"1<root", "1.1<1", "1.1.1<1.1", "1.2<1", "1.2.0.1<1.2"};
    QTest::newRow("skipped from the top")
        << QList<int>{3, 1, 3}
        << QStringList{"0.0.1 ", "1 ", "1.0.1 "}
        << QStringList{"0.0.1<root", "1<root", "1.0.1<1"};
}

// The number is read through the property system, while the outline comes from the nodes, so the
// two are checked against each other's source. The paragraphs belong to cell and are freed with
// it.
void tst_Paragraph::headingNumbers()
{
    QFETCH(QList<int>, levels);
    QFETCH(QStringList, numbers);
    QFETCH(QStringList, outline);

    startDirectoryTree();
    QStringList given;
    QObject cell;
    for (int level : qAsConst(levels)) {
        auto *paragraph = new VELParagraph(&cell);
        paragraph->setGrade(level);
        QVERIFY(paragraph->createDirectoryNode());
        given << paragraph->property("identification").toString();
    }
    QCOMPARE(given, numbers);
    QCOMPARE(directoryOutline(), outline);
}

void tst_Paragraph::headingNode()
{
    startDirectoryTree();
    VELParagraph first;
    first.setGrade(1);
    first.createDirectoryNode();
    VELParagraph paragraph;
    paragraph.setGrade(2);
    makeText(QStringLiteral("Heading"), &paragraph);

    DirectoryNode *node = paragraph.createDirectoryNode();
    QVERIFY(node);
    QVERIFY(directoryTree->contains(node));
    QCOMPARE(node->gradeText, QStringLiteral("2"));
    QCOMPARE(node->numberText, QStringLiteral("1.1 "));
    // The paragraph has a text child, yet a new node starts with neither runs nor page text.
    QVERIFY(node->runs.isEmpty());
    QVERIFY(node->pageText.isEmpty());
    QVERIFY(!node->firstChild);
    QCOMPARE(lastHeadingNode.value(2), node);
}

void tst_Paragraph::notAHeading_data()
{
    QTest::addColumn<int>("grade");
    QTest::newRow("grade 0") << 0;
    QTest::newRow("negative grade") << -1;
}

void tst_Paragraph::notAHeading()
{
    QFETCH(int, grade);
    startDirectoryTree();
    VELParagraph heading;
    heading.setGrade(1);
    heading.createDirectoryNode();
    // Taken after a real heading, so that the comparison below would notice a raised count as well
    // as a cleared one.
    const auto counters = headingCounters;

    VELParagraph paragraph;
    paragraph.setGrade(grade);
    paragraph.setIdentification(QStringLiteral("kept"));
    QVERIFY(!paragraph.createDirectoryNode());
    QCOMPARE(paragraph.identification(), QStringLiteral("kept"));
    QCOMPARE(headingCounters, counters);
    QCOMPARE(directoryTree->preorderNodes().size(), 1);
}

// The grade is cut to 32 before it is used: the number has 32 parts and there are 32 counters.
// Uncut, this grade would ask for more than two billion of each.
void tst_Paragraph::hugeGradeIsNumberedAtTheDeepestLevel()
{
    startDirectoryTree();
    VELParagraph paragraph;
    paragraph.setGrade(std::numeric_limits<int>::max());
    DirectoryNode *node = paragraph.createDirectoryNode();
    QVERIFY(node);
    QCOMPARE(node->gradeText, QStringLiteral("32"));
    QCOMPARE(paragraph.identification().trimmed().split(QLatin1Char('.')).size(), 32);
    QCOMPARE(headingCounters.size(), 32);
}

void tst_Paragraph::headingWithoutTree()
{
    // Outside an export a heading is numbered but hangs nowhere.
    QVERIFY(!directoryTree);
    VELParagraph paragraph;
    for (const auto &expected : {QStringLiteral("1 "), QStringLiteral("2 ")}) {
        paragraph.setGrade(1);
        QVERIFY(!paragraph.createDirectoryNode());
        QCOMPARE(paragraph.identification(), expected);
    }
    paragraph.setGrade(2);
    QVERIFY(!paragraph.createDirectoryNode());
    QCOMPARE(paragraph.identification(), QStringLiteral("2.1 "));
    QVERIFY(lastHeadingNode.isEmpty());

    // The next export starts counting afresh.
    startDirectoryTree();
    // Grade 1 stood at 2 before the tree was started, so "1 " rather than "3 " proves the restart.
    paragraph.setGrade(1);
    QVERIFY(paragraph.createDirectoryNode());
    QCOMPARE(paragraph.identification(), QStringLiteral("1 "));
}

// Numbering is not idempotent: each call raises the count and adds a node. The paragraph keeps the
// latest number, "2 ", while the first node stays in the tree as "1".
void tst_Paragraph::layoutAgainGivesFurtherNumber()
{
    startDirectoryTree();
    VELParagraph paragraph;
    paragraph.setGrade(1);
    DirectoryNode *first = paragraph.createDirectoryNode();
    DirectoryNode *second = paragraph.createDirectoryNode();
    QVERIFY(first && second && first != second);
    QCOMPARE(paragraph.identification(), QStringLiteral("2 "));
    QCOMPARE(directoryOutline(), (QStringList{"1<root", "2<root"}));
}

// Supplies main() with an application object and runs the private slots as tests. The moc file has
// to be included below because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(tst_Paragraph)

#include "tst_paragraph.moc"
