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
#include "model/velpageinterface.h"
#include "model/velparagraph.h"
#include "model/velrendertable.h"
#include "model/velreport.h"
#include "model/velsubtable.h"
#include "model/veltabledynamic.h"
#include "model/veltablefix.h"
#include "model/veltablegroup.h"
#include "model/veltemplate.h"
#include "model/veltext.h"
#include "template/velserializerxml.h"

#include "testsupport.h"

#include <QtCore/QMetaProperty>
#include <QtCore/QTextCodec>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QPen>
#include <QtTest/QtTest>
#include <QtXml/QDomDocument>

#include <functional>
#include <map>
#include <memory>

using namespace VEL_Report;

namespace {

using ObjectPtr = std::unique_ptr<QObject>;
using Maker = std::function<QObject *()>;

// Passes no success flag, so a caller sees a failed write only through the returned bytes;
// nullRoot checks that a null root gives an empty array.
QByteArray serialized(QObject *root)
{
    return VELSerializerXML().serialize(root, nullptr);
}

// Takes ownership of the raw pointer the reader returns. A null result means that the reader
// refused the document, which several tests expect.
ObjectPtr deserialized(const QByteArray &bytes)
{
    return ObjectPtr(VELSerializerXML().deserialize(bytes));
}

// A file that cannot be opened gives an empty array instead of an error, so a missing fixture
// shows up later as a failed comparison or as a null tree.
QByteArray readFixture(const QString &name)
{
    QFile file(TestSupport::dataPath(QStringLiteral("template/") + name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The elements directly inside an element, in document order.
QList<QDomElement> childElements(const QDomElement &element)
{
    QList<QDomElement> elements;
    // The element variants of the DOM calls step over text, comments and processing instructions,
    // so the list holds elements alone.
    for (QDomElement e = element.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        elements << e;
    return elements;
}

// The property elements of the root object of a written document.
QList<QDomElement> rootPropertyElements(const QByteArray &bytes)
{
    // The parse result is not checked: for bytes that do not parse, the lookups below run on null
    // elements, and a null element has no children, so the list comes back empty.
    QDomDocument document;
    document.setContent(bytes);
    return childElements(document.documentElement().firstChildElement(QStringLiteral("properties")));
}

QString markupOf(const QList<QDomElement> &elements)
{
    QString markup;
    // The indent of -1 used below adds no white space, so neighbouring elements join into one
    // string that can be compared with a literal.
    QTextStream stream(&markup);
    for (const QDomElement &element : elements)
        element.save(stream, -1);
    return markup;
}

// A value of the property's type that differs from its default and survives
// a template: the seed makes each property's value different.
QVariant distinctValue(const QMetaProperty &property, int seed)
{
    const QString type = QString::fromLatin1(property.typeName());
    // Enumerations are tested first because their type name is that of the enumeration and would
    // match none of the names below. An odd seed gives 2 | 64 = 66 and an even one 4 | 32 = 36,
    // passed as plain integers.
    if (property.isEnumType())
        return seed % 2 ? int(Qt::AlignRight | Qt::AlignBottom) : int(Qt::AlignHCenter | Qt::AlignTop);
    if (type == QLatin1String("int"))
        return seed + 2;
    // A bool has two values, so parity decides: seed 4 gives true and seed 5 gives false.
    if (type == QLatin1String("bool"))
        return seed % 2 == 0;
    // A quarter is exact in binary, so 3.25 for seed 3 can be compared for equality after a trip
    // through text.
    if (type == QLatin1String("double"))
        return seed + 0.25;
    // Combines what is awkward in XML text: a real line break, the literal word <newline> in angle
    // brackets, an ampersand and quotes.
    if (type == QLatin1String("QString"))
        return QStringLiteral("text %1\nline <newline> & \"quoted\"").arg(seed);
    // The empty middle entry shows whether a list keeps its length and positions, and the dot
    // whether an entry stays whole.
    if (type == QLatin1String("QStringList"))
        return QStringList {QStringLiteral("t%1").arg(seed), QString(), QStringLiteral("a.b")};
    if (type == QLatin1String("QSize"))
        return QSize(seed, seed + 1);
    if (type == QLatin1String("QRectF"))
        return QRectF(seed, 2.5, 30, 40.125);
    // The remainder keeps red within 0 to 255, so seed 300 gives 44; the alpha of 40 checks that
    // transparency is kept too.
    if (type == QLatin1String("QColor"))
        return QColor(seed % 256, 20, 30, 40);
    // Widths run from 2 to 8, so seed 9 gives 2 + 2 = 4. Dash style and round cap both differ from
    // those of a default QPen.
    if (type == QLatin1String("QPen"))
        return QPen(QBrush(Qt::black), 2 + seed % 7, Qt::DashLine, Qt::RoundCap, Qt::BevelJoin);
    if (type == QLatin1String("QFont")) {
        // Sizes run from 8 to 16 points and odd seeds are bold: seed 20 gives 8 + 2 = 10 points,
        // not bold.
        QFont font(QStringLiteral("DejaVu Sans"), 8 + seed % 9);
        font.setBold(seed % 2);
        return font;
    }
    // The invalid variant tells fillTree to leave the property as it is. A property of a new type
    // also ends here and goes unfilled until a branch is added for it.
    return QVariant(); // QBrush: templates carry no brush
}

// Gives every property of every object of the tree a distinct value.
void fillTree(QObject *object, int *seed)
{
    // Property 0 is QObject's objectName, a QString, so the names given when the tree was built
    // are replaced as well. Code that looks objects up by name has to do so before this call.
    const QMetaObject *meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        // The counter moves on for each property, including those that get no value, and is shared
        // through the pointer by the whole recursion, so no two properties of a tree see the same
        // seed.
        const QVariant value = distinctValue(property, ++*seed);
        // A property that refuses the write, for instance one without a setter, fails the test
        // here. The macro returns from this call only, so callers must ask
        // QTest::currentTestFailed() afterwards.
        if (value.isValid())
            QVERIFY2(property.write(object, value), property.name());
    }
    // Loops over a copy of the list, so the iteration stays valid even if setting a property
    // deeper down changes the children of this object.
    const auto children = object->children();
    for (QObject *child : children)
        fillTree(child, seed);
}

// Same classes, names, child order and property values, compared property by
// property; the root's own name is not part of a template.
void compareTrees(const QObject *original, const QObject *read, bool isRoot = true)
{
    // QCOMPARE compares C strings by content, so equal names pass even when the pointers differ.
    QCOMPARE(read->metaObject()->className(), original->metaObject()->className());
    // The cast gives null for objects that do not implement the interface, and those pass. For the
    // others the reader must leave the report core unset.
    QVERIFY(!qobject_cast<const VELBaseInterface *>(read)
            || qobject_cast<const VELBaseInterface *>(read)->reportCore() == nullptr);
    const QMetaObject *meta = original->metaObject();
    // Index 0 is objectName, which QObject declares first. It is skipped for the root because the
    // reader names the root after its tag, as oneObjectFiles checks. Children start at 0, so their
    // names have to match.
    for (int i = isRoot ? 1 : 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QVariant expected = property.read(original);
        const QVariant actual = property.read(read);
        if (actual != expected) {
            // QFAIL takes a fixed message, so the class, the property and both values are printed
            // before it.
            qWarning() << original->metaObject()->className() << property.name() << expected << actual;
            QFAIL("property changed");
        }
    }
    const QObjectList &originalChildren = original->children();
    const QObjectList &readChildren = read->children();
    // Has to come before the loop: on a mismatch QCOMPARE returns, which keeps readChildren.at(i)
    // within range.
    QCOMPARE(readChildren.size(), originalChildren.size());
    for (int i = 0; i < originalChildren.size(); ++i) {
        compareTrees(originalChildren.at(i), readChildren.at(i), false);
        // A failed check inside the recursive call returns from that call alone. Without this test
        // the walk would go on through the siblings and report further differences.
        if (QTest::currentTestFailed())
            return;
    }
}

// The parent owns the new object and the returned pointer is borrowed. QObject appends to its
// child list, so the order of calls is the order of the children and hence of the written
// elements.
template <typename T>
T *named(QObject *parent, const QString &name)
{
    T *object = new T(parent);
    object->setObjectName(name);
    return object;
}

// A cell holding a paragraph with a text and an image, in each kind of column.
void addColumns(QObject *table, const QString &prefix)
{
    // A braced list is evaluated from left to right, so the columns are created, and become
    // children, in the order header, content, bottom. With the prefix "d" they are dheader,
    // dcontent and dbottom, and the first cell is dheader.cell. Paragraphs, texts and images bear
    // the same names in each column, so they cannot be told apart by name.
    QObject *columns[] = {named<VELColumnHeader>(table, prefix + QStringLiteral("header")),
                          named<VELColumnContent>(table, prefix + QStringLiteral("content")),
                          named<VELColumnBottom>(table, prefix + QStringLiteral("bottom"))};
    for (QObject *column : columns) {
        VELCell *cell = named<VELCell>(column, column->objectName() + QStringLiteral(".cell"));
        VELParagraph *paragraph = named<VELParagraph>(cell, QStringLiteral("paragraph"));
        named<VELText>(paragraph, QStringLiteral("text"));
        named<VELImage>(paragraph, QStringLiteral("image"));
    }
}

// A report with every band, every table kind, every column kind, cells, paragraphs, texts and images.
VELReport *fullReport()
{
    // The caller owns the report, and deleting it deletes the rest through the Qt parents.
    auto *report = new VELReport;
    auto *cover = named<VELBandCover>(report, QStringLiteral("cover"));
    addColumns(named<VELTableFix>(cover, QStringLiteral("coverTable")), QStringLiteral("c"));
    auto *content = named<VELBandContent>(report, QStringLiteral("content"));
    named<VELBandHeader>(content, QStringLiteral("header"));
    named<VELBandFooter>(content, QStringLiteral("footer"));
    auto *dynamic = named<VELTableDynamic>(content, QStringLiteral("dynamic"));
    addColumns(dynamic, QStringLiteral("d"));
    // The deepest branch of the tree: report, content, dynamic, sub, inner, column, cell,
    // paragraph and then text or image, nine levels in all. It covers a table nested within
    // another table.
    auto *sub = named<VELSubTable>(dynamic, QStringLiteral("sub"));
    addColumns(named<VELTableDynamic>(sub, QStringLiteral("inner")), QStringLiteral("i"));
    auto *group = named<VELTableGroup>(content, QStringLiteral("group"));
    addColumns(named<VELTableFix>(group, QStringLiteral("grouped")), QStringLiteral("g"));
    named<VELBandDirectory>(report, QStringLiteral("directory"));
    named<VELBandAppendix>(report, QStringLiteral("appendix"));
    named<VELBandWater>(report, QStringLiteral("water"));
    named<VELTemplate>(report, QStringLiteral("template"));
    return report;
}

// Repeats the opening part, puts the inner part in the middle and closes as often as it opened:
// depth 2 with <a> gives <a><a></a></a>. No recursion is used, so a depth of 100000 costs memory
// but no stack.
QByteArray nested(const QByteArray &open, const QByteArray &inner, const QByteArray &close, int depth)
{
    return open.repeated(depth) + inner + close.repeated(depth);
}

// Gives exactly depth Cover objects for a depth of 1 or more. The innermost one is the inner part,
// hence depth - 1 wrappers: depth 3 makes two wrappers around one bare Cover.
QByteArray coversNested(int depth)
{
    return nested("<Cover><properties/><children>", "<Cover><properties/></Cover>", "</children></Cover>",
                  depth - 1);
}

// Counts the levels of the longest branch with the object itself as level 1, so a childless object
// gives 1 and a parent with a child and a grandchild gives 3. It recurses once per level and is
// meant for trees of bounded depth.
int objectDepth(const QObject *object)
{
    int depth = 1;
    for (const QObject *child : object->children())
        depth = qMax(depth, objectDepth(child) + 1);
    return depth;
}

} // namespace

// Lets a Maker travel in a QVariant, which QTest::addColumn and QFETCH need. The macro specializes
// a Qt template, so it has to stand outside the namespace above and before the first use of the
// type as a column.
Q_DECLARE_METATYPE(Maker)

// A class whose properties exercise every rule of which properties are written.
class RuleBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int mode MEMBER m_mode)
    Q_PROPERTY(Kind kind MEMBER m_kind)
    Q_PROPERTY(int _hidden MEMBER m_hidden)
    Q_PROPERTY(int unstored MEMBER m_unstored STORED false)
    Q_PROPERTY(int itemIndexMethod MEMBER m_method)

public:
    enum Kind { First = 1, Second = 2 };
    // Makes the enumeration known to the meta-object, so that the kind property is seen as an
    // enumeration and not as an unknown type.
    Q_ENUM(Kind)

    int m_mode = 3;
    // Expected in the output as type int with the text 2, that is by number and not as Second.
    Kind m_kind = Second;
    // Must not be written; its property differs from mode in nothing but the value and the leading
    // underscore of its name.
    int m_hidden = 4;
    // Must not be written, because its property is declared with STORED false.
    int m_unstored = 5;
    // Must not be written either, although its property is a plain stored int: the name
    // itemIndexMethod is what rules it out.
    int m_method = 6;
};

// Declares mode and kind a second time with members of its own. The meta-object then lists both
// the inherited and the new property under one name, and the writer has to decide about each of
// them.
class RuleDerived : public RuleBase
{
    Q_OBJECT
    Q_PROPERTY(int mode MEMBER m_ownMode DESIGNABLE false)
    Q_PROPERTY(int kind MEMBER m_ownKind)

public:
    // Must not appear in the output: DESIGNABLE false keeps this mode out, while the inherited
    // mode is still written with 3.
    int m_ownMode = 7;
    // Written as a second kind element with the text 8 and the alternate value 2, after the
    // inherited kind element that has the text 2.
    int m_ownKind = 8;
};

// Adds no property; Q_OBJECT alone gives it a class name of its own, for which no tag is expected.
// The writer therefore has to find the tag through the inheritance chain.
class DerivedText : public VELText
{
    Q_OBJECT
};

class tst_SerializerXml : public QObject
{
    Q_OBJECT

private slots:
    void writtenBytes();
    void propertyRules();
    void nullRoot();
    void oneObjectFiles_data();
    void oneObjectFiles();
    void fullRoundTrip();
    void storedTemplate_data();
    void storedTemplate();
    void storedTemplateTree();
    void duplicateNames();
    void stringsSurvive_data();
    void stringsSurvive();
    void readerSkips();
    void encodings_data();
    void encodings();
    void textsAsStored_data();
    void textsAsStored();
    void hostileInput_data();
    void hostileInput();
    void objectDepthBound();

private:
    // The returned tree stays owned by m_storedTrees and must not be deleted or changed by a row,
    // since later rows look at the same objects. It is null when the template could not be read.
    const QObject *storedTree(const QString &file);

    // The stored templates, each read once for all the rows that check it.
    std::map<QString, ObjectPtr> m_storedTrees;
};

void tst_SerializerXml::writtenBytes()
{
    VELReport report;
    // A QFont built without arguments takes the application's font, which varies between machines.
    // Setting the fonts outright keeps the written bytes comparable with the fixture.
    report.setDefaultfont(QFont(QStringLiteral("DejaVu Sans"), 12));
    report.setWaterpath(QStringLiteral("water.png"));
    auto *directory = named<VELBandDirectory>(&report, QStringLiteral("dir"));
    directory->setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    directory->setNamefont(QFont(QStringLiteral("DejaVu Sans"), 14));
    directory->setName(QStringLiteral("Contents"));
    // A plain QObject among the report classes is written too, so the fixture must hold an element
    // for it.
    named<QObject>(directory, QStringLiteral("extra"));

    // Starts as false, so the check below shows that the writer set it to true.
    bool ok = false;
    const QByteArray bytes = VELSerializerXML().serialize(&report, &ok);
    QVERIFY(ok);
    // Compared as strings so that a mismatch is printed as readable text. Every space and the
    // order of the elements count.
    QCOMPARE(QString::fromUtf8(bytes), QString::fromUtf8(readFixture(QStringLiteral("small-report.xml"))));
    // A second write must give the same bytes, so writing may not change the report.
    QCOMPARE(serialized(&report), bytes);
}

void tst_SerializerXml::propertyRules()
{
    // The expected list is complete and in order, so a property that should have been left out
    // breaks the comparison as surely as a missing one.
    RuleDerived object;
    object.setObjectName(QStringLiteral("rules"));
    // Tag, type, alternate value and text of each property element.
    const QStringList expected {
        QStringLiteral("objectName QString - rules"),
        QStringLiteral("mode int - 3"),
        QStringLiteral("kind int - 2"),
        QStringLiteral("kind int 2 8"),
    };
    // Turns each element into one line of tag, type, alternate value and text. A dash stands for a
    // missing alternateValue attribute, which keeps it distinct from an empty one: the second kind
    // element becomes "kind int 2 8".
    const auto written = [&object] {
        QStringList elements;
        for (const QDomElement &element : rootPropertyElements(serialized(&object))) {
            elements << QStringList({element.tagName(), element.attribute(QStringLiteral("type")),
                                     element.attribute(QStringLiteral("alternateValue"), QStringLiteral("-")),
                                     element.text()})
                            .join(QLatin1Char(' '));
        }
        return elements;
    };
    // A metatype registration lasts for the rest of the process, so this check has to stay ahead
    // of the registration below.
    QCOMPARE(written(), expected);

    // The same with the enumeration registered, so that it is read as its own type.
    qRegisterMetaType<RuleBase::Kind>();
    QCOMPARE(written(), expected);
}

void tst_SerializerXml::nullRoot()
{
    // Starts as true, so the second check proves that the writer reset it.
    bool ok = true;
    QVERIFY(VELSerializerXML().serialize(nullptr, &ok).isEmpty());
    QVERIFY(!ok);
}

void tst_SerializerXml::oneObjectFiles_data()
{
    QTest::addColumn<Maker>("make");
    QTest::addColumn<QString>("tag");
    // An empty class name marks a row whose document is written but must be refused by the reader.
    QTest::addColumn<QByteArray>("className");

    // Stores a function instead of an object, so each object is built when its row runs, and the
    // test owns and frees it.
    const auto row = [](const char *name, Maker make, const char *tag, const char *className) {
        QTest::newRow(name) << make << QString::fromLatin1(tag) << QByteArray(className);
    };
    row("report", [] { return new VELReport; }, "Report", "VEL_Report::VELReport");
    row("cover", [] { return new VELBandCover; }, "Cover", "VEL_Report::VELBandCover");
    row("content", [] { return new VELBandContent; }, "Content", "VEL_Report::VELBandContent");
    // The tag is part of the file format exactly as spelled here; the stored directory template is
    // likewise expected to give a root named "directroy".
    row("directory", [] { return new VELBandDirectory; }, "Directroy", "VEL_Report::VELBandDirectory");
    row("appendix", [] { return new VELBandAppendix; }, "Appendix", "VEL_Report::VELBandAppendix");
    row("header", [] { return new VELBandHeader; }, "Header", "VEL_Report::VELBandHeader");
    row("footer", [] { return new VELBandFooter; }, "Footer", "VEL_Report::VELBandFooter");
    row("water", [] { return new VELBandWater; }, "Water", "VEL_Report::VELBandWater");
    row("template", [] { return new VELTemplate; }, "TemplateX", "VEL_Report::VELTemplate");
    row("fixed table", [] { return new VELTableFix; }, "FTable", "VEL_Report::VELTableFix");
    row("dynamic table", [] { return new VELTableDynamic; }, "DTable", "VEL_Report::VELTableDynamic");
    row("sub-table", [] { return new VELSubTable; }, "SubTable", "VEL_Report::VELSubTable");
    row("table group", [] { return new VELTableGroup; }, "TableGroup", "VEL_Report::VELTableGroup");
    row("column header", [] { return new VELColumnHeader; }, "ColHeader", "VEL_Report::VELColumnHeader");
    row("column content", [] { return new VELColumnContent; }, "ColContent", "VEL_Report::VELColumnContent");
    row("column bottom", [] { return new VELColumnBottom; }, "ColBottom", "VEL_Report::VELColumnBottom");
    row("cell", [] { return new VELCell; }, "Cell", "VEL_Report::VELCell");
    row("paragraph", [] { return new VELParagraph; }, "Paragraph", "VEL_Report::VELParagraph");
    row("text", [] { return new VELText; }, "Text", "VEL_Report::VELText");
    row("image", [] { return new VELImage; }, "Image", "VEL_Report::VELImage");
    // A derived class takes the tag of the first class it inherits; the reader makes the base.
    row("derived text", [] { return new DerivedText; }, "Text", "VEL_Report::VELText");
    // Pages and render tables are written, but no template reads them back.
    row("page", [] { return new VELPageInterface; }, "Page", "");
    // Shares the Object tag with a plain QObject, so the tag does not tell which class was
    // written.
    row("render table", [] { return new VELRenderTable; }, "Object", "");
    row("plain object", [] { return new QObject; }, "Object", "");
}

void tst_SerializerXml::oneObjectFiles()
{
    QFETCH(Maker, make);
    QFETCH(QString, tag);
    QFETCH(QByteArray, className);

    const ObjectPtr original(make());
    // A name that no tag could produce, so that the check further down shows that the root's name
    // comes from the tag and not from the file.
    original->setObjectName(QStringLiteral("original name"));
    const QByteArray bytes = serialized(original.get());
    // Fixes the start of the document: the document type, the root tag on its own line and
    // properties as the first child, indented by one space.
    QVERIFY(bytes.startsWith("<!DOCTYPE VELReport>\n<" + tag.toUtf8() + ">\n <properties>\n"));

    const ObjectPtr read = deserialized(bytes);
    if (className.isEmpty()) {
        QVERIFY(!read);
        return;
    }
    QVERIFY(read);
    QCOMPARE(read->metaObject()->className(), className.constData());
    // For the tag FTable, for instance, the name read is "ftable".
    QCOMPARE(read->objectName(), tag.toLower());
    // The root has no parent, so the smart pointer is its only owner and the object is not deleted
    // twice.
    QVERIFY(!read->parent());
}

void tst_SerializerXml::fullRoundTrip()
{
    // Owned here; the tree read back is a second, separate tree with its own owner.
    const std::unique_ptr<VELReport> report(fullReport());
    int seed = 0;
    fillTree(report.get(), &seed);
    // A failed check in fillTree returns from that helper only, so the test has to stop itself
    // before it writes a tree that is only partly filled.
    if (QTest::currentTestFailed())
        return;

    const QByteArray bytes = serialized(report.get());
    const ObjectPtr read = deserialized(bytes);
    QVERIFY(read);
    QCOMPARE(read->objectName(), QStringLiteral("report"));
    compareTrees(report.get(), read.get());
    if (QTest::currentTestFailed())
        return;
    // Written again, the tree read gives the same document but for the root's name.
    QCOMPARE(serialized(read.get()), bytes);
}

// A whole-report template in the form stored templates have, written by hand:
// every value as its text form, both elements of each duplicate name, markup
// with the raw bold key, and texts that look like markers.
void tst_SerializerXml::storedTemplate_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");

    // The row helper captures this variable by reference. Assigning another name further down
    // redirects the rows that follow, so the order of assignments and rows matters.
    QString file = QStringLiteral("stored-report.xml");
    const auto row = [&file](const char *object, const char *property, const QVariant &expected) {
        QTest::addRow("%s %s %s", qPrintable(file), object, property)
            << file << QString::fromLatin1(object) << QString::fromLatin1(property) << expected;
    };
    // Builds the expected font from the same comma-separated text form that QFont::fromString
    // reads, so a row can quote the font as text.
    const auto font = [](const char *text) { QFont f; f.fromString(QLatin1String(text)); return QVariant(f); };
    const QPen solid(QBrush(Qt::black), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);

    row("report", "objectName", QStringLiteral("report"));
    row("report", "marginleft", 10);
    row("report", "marginbottom", 6);
    row("report", "borderright", 3);
    row("report", "waterpath", QStringLiteral("D:/reports/water.png"));
    row("report", "watersize", QSize(-1, -1));
    row("report", "wateropacity", 40);
    row("report", "waterinfo", QStringLiteral("$F{info.water}"));
    row("report", "defaultfont", font("SimSun,24,-1,5,75,0,0,0,0,0"));
    row("report", "waterposition", 2);
    row("report", "showborder", true);
    row("report", "hasdirectory", true);

    row("cover", "geometry", QRectF(0, 0, 2479, 3508));
    row("cover", "borderPen", solid);
    row("cover", "font", font("SimHei,16,-1,5,75,0,0,0,0,0"));
    row("cover", "marginTop", 6);
    row("cover", "marginBottom", 8);
    // Has a width but the style Qt::NoPen, so a reader that kept just the width would fail this
    // row.
    row("cover", "showline", QPen(QBrush(Qt::black), 1, Qt::NoPen, Qt::SquareCap, Qt::BevelJoin));
    row("cover", "pageNum", 1);
    row("content", "orientation", 1);
    row("content", "height", 3000);
    row("content", "right", 8);
    row("header", "marginTop", 3);
    row("header", "showline", QPen(QBrush(Qt::black), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));

    row("table1", "frame", 5);
    row("table1", "tablewidth", 90);
    row("table1", "rownum", 3);
    row("table1", "colnum", 2);
    row("table1", "marginright", 5);
    row("table1", "newpage", true);
    row("col0", "width", 60);
    row("col1", "breakflag", true);
    row("cell00", "rowspan", 2);
    row("cell00", "cellframe", 5);
    row("cell00", "padding", 2.5);
    row("cell00", "backcolor", QColor(255, 255, 204));
    row("cell00", "align", 132);
    row("cell10", "rowindex", 2);
    row("cell01", "colindex", 1);
    row("p00", "firstident", 2);
    row("p00", "distancebefore", 1.5);
    row("p00", "align", 129);
    row("p10", "grade", 2);
    row("p10", "identification", QStringLiteral("1.2 "));
    row("p10", "showgrade", true);
    row("p10", "linespace", 4.5);
    row("label", "text", QStringLiteral("Name:\nGiven name"));
    row("label", "wrapflag", 1);
    row("label", "spaceflag", 1);
    row("label", "font", font("SimSun,9,-1,5,50,0,0,0,0,0"));
    row("value", "text", QStringLiteral("$F{person.name}"));
    row("value", "group", true);
    // QChar(1) puts the control character U+0001 after bold=, and the xml markup is part of the
    // text itself: the reader must hand it on as characters and not parse it.
    row("marked", "text", QString(QStringLiteral("A <xml color=7,bold=") + QChar(1) + QStringLiteral(">B</xml> C")));
    row("marked", "charformat", 32);
    row("marked", "textcolor", QColor(Qt::red));
    row("marked", "wrapflag", -1);
    // The eight characters <u+0041> are expected as they stand and must not turn into the letter
    // with that code.
    row("title", "text", QString::fromUtf8("Summary & <u+0041> 目录"));
    row("pageno", "text", QStringLiteral("$D{PAGENO}"));
    row("logo", "text", QStringLiteral("images/logo.png"));
    row("logo", "showmode", 2);
    // VELImage and VELItem each have an opacity. Looking a property up by name finds the one of
    // the most derived class, here 0.75; storedTemplateTree checks the other one, 0.5.
    row("logo", "opacity", 0.75);
    row("logo", "size", QSize(120, 80));
    row("logo", "widthmode", 1);
    row("logo", "heightmode", 1);
    row("logo", "angle", 90.0);
    row("photo", "text", QStringLiteral("$F{person.photo}"));

    // A one-band file of a content band with a table group, a dynamic table
    // with every column kind and a sub-table.
    file = QStringLiteral("stored-content.xml");
    row("content", "objectName", QStringLiteral("content"));
    row("content", "marginRight", 3);
    row("footer", "marginBottom", 2);
    row("footer", "showline", QPen(QBrush(Qt::black), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    row("group", "groupflag", true);
    row("group", "recordpage", false);
    row("group", "tablenames", QStringList({"orders"}));
    row("group", "fieldkeys", QStringList({"region", "year"}));
    row("orders", "orientation", 1);
    row("orders", "titlerepeat", true);
    row("orders", "colrepeat", false);
    row("orders", "tablenames", QStringList({"orders", "extra"}));
    // The empty second key must keep its place, or "name" would move to another position.
    row("orders", "fieldkeys", QStringList({"id", "", "name"}));
    row("orders", "dynamickey", QStringLiteral("key"));
    row("orders", "linewrap", false);
    row("orders", "shownorecord", false);
    row("orders", "breaktype", 2);
    row("orders", "tablebordertype", 3);
    row("orders", "subHeaderPos", 1);
    row("orders.c", "width", 50);
    row("orders.bc", "rowindex", 2);
    row("orders.cc.t", "text", QStringLiteral("$F{orders.id}"));
    row("sub", "fieldkeys", QStringList({"orderid"}));
    row("items", "tablebordertype", 5);
    row("items.cc.t", "text", QStringLiteral("$F{items.name}"));

    file = QStringLiteral("stored-directory.xml");
    row("directroy", "objectName", QStringLiteral("directroy"));
    row("directroy", "font", font("SimSun,12,-1,5,50,0,0,0,0,0"));
    row("directroy", "pagenum", 2);
    row("directroy", "dirtype", 1);
    row("directroy", "manual", true);
    row("directroy", "dirgrade", 3);
    row("directroy", "name", QString::fromUtf8("目录"));
    row("directroy", "namefont", font("SimHei,18,-1,5,75,0,0,0,0,0"));
    row("directroy", "namealgin", 4);
}

const QObject *tst_SerializerXml::storedTree(const QString &file)
{
    // The subscript adds a null entry for a new file, and the reference lets it be filled in
    // place. A file that failed to read leaves the entry null, so it is tried again for the next
    // row.
    ObjectPtr &tree = m_storedTrees[file];
    if (!tree)
        tree = deserialized(readFixture(file));
    return tree.get();
}

void tst_SerializerXml::storedTemplate()
{
    QFETCH(QString, file);
    QFETCH(QString, object);
    QFETCH(QString, property);
    QFETCH(QVariant, expected);

    const QObject *read = storedTree(file);
    QVERIFY(read);
    QVERIFY(!read->parent());
    // findChild looks at descendants and never at the object it is called on, so the root is
    // compared by name first.
    const QObject *target = read->objectName() == object ? read : read->findChild<QObject *>(object);
    QVERIFY(target);
    QVariant actual = target->property(property.toLatin1().constData());
    // An unknown property name gives an invalid variant, so a misspelt row stops here with a clear
    // cause.
    QVERIFY(actual.isValid());
    // Fonts are compared through their text form, the form in which the rows give them.
    if (expected.userType() == QMetaType::QFont) {
        QCOMPARE(actual.value<QFont>().toString(), expected.value<QFont>().toString());
        return;
    }
    if (expected.userType() == QMetaType::QPen) {
        // What a pen draws with, not how it was built.
        const auto drawn = [](const QPen &pen) {
            return QVariantList {pen.widthF(), int(pen.style()), int(pen.capStyle()), int(pen.joinStyle()),
                                 int(pen.brush().style()), pen.color()};
        };
        QCOMPARE(drawn(actual.value<QPen>()), drawn(expected.value<QPen>()));
        return;
    }
    // The type of the property need not be that of the literal in the row, so the value is first
    // converted to the expected type. A value that cannot be converted fails here.
    QVERIFY(actual.convert(expected.userType()));
    QCOMPARE(actual, expected);
}

void tst_SerializerXml::storedTemplateTree()
{
    const QByteArray stored = readFixture(QStringLiteral("stored-report.xml"));
    const ObjectPtr read = deserialized(stored);
    auto *report = qobject_cast<VELReport *>(read.get());
    QVERIFY(report);

    // Lists the direct children in order as class and name. Dropping 12 characters removes the
    // prefix "VEL_Report::", so a table appears as "VELTableFix table1".
    const auto namesOf = [](const QObject *parent) {
        QStringList names;
        for (const QObject *child : parent->children())
            names << QString::fromLatin1(child->metaObject()->className()).mid(12) + QLatin1Char(' ') + child->objectName();
        return names;
    };
    QCOMPARE(namesOf(report), QStringList({"VELBandCover cover", "VELBandContent content"}));
    QCOMPARE(namesOf(report->contentBand()), QStringList({"VELBandHeader header", "VELTableFix table1"}));
    QCOMPARE(report->contentBand()->headerBand()->objectName(), QStringLiteral("header"));
    QCOMPARE(namesOf(read->findChild<QObject *>(QStringLiteral("table1"))),
             QStringList({"VELColumnHeader col0", "VELColumnHeader col1"}));
    QCOMPARE(namesOf(read->findChild<QObject *>(QStringLiteral("col0"))), QStringList({"VELCell cell00", "VELCell cell10"}));
    QCOMPARE(namesOf(read->findChild<QObject *>(QStringLiteral("p00"))),
             QStringList({"VELText label", "VELText value", "VELText marked"}));
    QCOMPARE(namesOf(read->findChild<QObject *>(QStringLiteral("p01"))), QStringList({"VELImage logo", "VELImage photo"}));
    auto *logo = read->findChild<VELImage *>(QStringLiteral("logo"));
    // The qualified call reads the opacity kept by VELItem. The same image has 0.75 in the opacity
    // of VELImage, so the two elements with that name must each reach their own class.
    QCOMPARE(logo->VELItem::opacity(), 0.5);

    const ObjectPtr content = deserialized(readFixture(QStringLiteral("stored-content.xml")));
    QVERIFY(qobject_cast<VELBandContent *>(content.get()));
    QCOMPARE(namesOf(content.get()), QStringList({"VELBandFooter footer", "VELTableGroup group"}));
    QCOMPARE(namesOf(content->findChild<QObject *>(QStringLiteral("orders"))),
             QStringList({"VELColumnHeader orders.h", "VELColumnContent orders.c", "VELColumnBottom orders.b",
                          "VELSubTable sub"}));
    QCOMPARE(namesOf(content->findChild<QObject *>(QStringLiteral("sub"))), QStringList({"VELTableDynamic items"}));
    // Full equality is possible because the root in the fixture is already named "content", the
    // name the reader gives to a Content root.
    QCOMPARE(QString::fromUtf8(serialized(content.get())),
             QString::fromUtf8(readFixture(QStringLiteral("stored-content.xml"))));

    // Written again, the tree gives the stored document; only the bold key,
    // which XML cannot carry raw, comes out as its marker.
    QCOMPARE(QString::fromUtf8(serialized(report)),
             QString::fromUtf8(stored).replace(QChar(1), QStringLiteral("&lt;u+0001>")));
    // The same file saved with Windows line ends reads into the same tree.
    const ObjectPtr fromCrlf = deserialized(QByteArray(stored).replace("\n", "\r\n"));
    QVERIFY(fromCrlf);
    // Compares the written forms, which covers the whole tree in one step, including texts with
    // line breaks inside them.
    QCOMPARE(serialized(fromCrlf.get()), serialized(report));
}

void tst_SerializerXml::duplicateNames()
{
    // Looks at classes that declare a property name again which a base class already has, so that
    // the name is written once for each declaration.
    VELTableFix table;
    table.setProperty("frame", 5);
    auto *image = new VELImage(&table);
    // The two setters fill separate values, 0.25 in VELItem and 0.75 in VELImage. If the reader
    // mixed up the two elements, the checks at the end would find the values swapped or equal.
    image->VELItem::setOpacity(0.25);
    image->setOpacity(0.75);

    const QByteArray bytes = serialized(&table);
    const QList<QDomElement> properties = rootPropertyElements(bytes);
    // The table has no name, so both objectName elements are empty, and they come before the other
    // properties.
    QCOMPARE(markupOf(properties.mid(0, 2)),
             QStringLiteral("<objectName type=\"QString\"/><objectName type=\"QString\"/>"));
    QStringList frames;
    for (const QDomElement &element : properties) {
        if (element.tagName() == QLatin1String("frame"))
            frames << element.text();
    }
    QCOMPARE(frames, QStringList({QStringLiteral("5"), QStringLiteral("5")}));
    // This covers the image as well, whose two opacities differ: a repeated name alone does not
    // bring an alternateValue attribute.
    QVERIFY(!bytes.contains("alternateValue"));

    const ObjectPtr read = deserialized(bytes);
    auto *readTable = qobject_cast<VELTableFix *>(read.get());
    QVERIFY(readTable);
    QCOMPARE(readTable->property("frame").toInt(), 5);
    auto *readImage = readTable->findChild<VELImage *>();
    QVERIFY(readImage);
    QCOMPARE(readImage->VELItem::opacity(), 0.25);
    QCOMPARE(readImage->opacity(), 0.75);
}

void tst_SerializerXml::stringsSurvive_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << QString();
    // An XML parser turns \r\n and a lone \r into \n, so carriage returns survive only if the
    // writer puts them in another form.
    QTest::newRow("line breaks") << QStringLiteral("a\nb\r\nc\rd\n");
    // Text that looks like the writer's own markers has to come back as typed and not as a line
    // break.
    QTest::newRow("marker text") << QStringLiteral("<newline> and <u+000A>");
    // Includes an entity that is already escaped, which must not be unescaped twice, and ]]>,
    // which XML forbids as raw character data.
    QTest::newRow("markup") << QStringLiteral("<xml b>bold</xml> & &amp; ]]> \"'");
    // White space that stands alone in an element is easily dropped by XML parsers, which would
    // turn this text into an empty one.
    QTest::newRow("blanks only") << QStringLiteral(" \t ");
    QTest::newRow("blanks around") << QStringLiteral("  text\t");
    QTest::newRow("controls") << QString::fromUtf16(u"\u0001x\u001f\u0000y");
    // U+FFFE and U+FFFF are not XML characters, so they cannot be written as they are.
    QTest::newRow("non-characters") << QString::fromUtf16(u"\uFFFE\uFFFF");
    // Half a surrogate pair has no UTF-8 form, and a plain conversion would replace it. The x
    // between the halves keeps them from forming a pair.
    QTest::newRow("lone surrogates") << QString(QChar(0xD800)) + QStringLiteral("x") + QChar(0xDC00);
    // U+1F600 takes two UTF-16 units, so this row checks that a proper pair is kept together where
    // the lone halves above need special care.
    QTest::newRow("wide characters") << QString::fromUtf16(u"目录 \U0001F600 é");
}

void tst_SerializerXml::stringsSurvive()
{
    QFETCH(QString, text);

    // The table lives on the stack and owns the objects made below through their parents, so
    // nothing here is deleted by hand.
    VELTableDynamic table;
    table.setObjectName(text);
    // Sends the same text through list entries as well; for the empty row the list must still come
    // back with two entries.
    table.setTablenames({text, text + text});
    auto *column = new VELColumnHeader(&table);
    auto *cell = new VELCell(column);
    auto *item = new VELText(new VELParagraph(cell));
    item->setText(text);

    const ObjectPtr read = deserialized(serialized(&table));
    QVERIFY(read);
    const auto *readItem = read->findChild<VELText *>();
    QVERIFY(readItem);
    QCOMPARE(readItem->text(), text);
    QCOMPARE(read->property("tablenames").toStringList(), QStringList({text, text + text}));
}

void tst_SerializerXml::readerSkips()
{
    // One fixture mixes valid content with parts the reader has to pass over, so the checks show
    // both what was kept and what was left alone.
    const ObjectPtr read = deserialized(readFixture(QStringLiteral("reader-skips.xml")));
    auto *report = qobject_cast<VELReport *>(read.get());
    QVERIFY(report);
    QCOMPARE(report->objectName(), QStringLiteral("report"));
    // Properties after a comment, a processing instruction and stray text are read;
    // an unknown property, a hidden one and one of the wrong type change nothing.
    QCOMPARE(report->marginleft(), 11);
    QCOMPARE(report->margintop(), 12);
    QCOMPARE(report->marginright(), 13);
    // This value and the next two are those of an untouched report; QSize() is the invalid size of
    // -1 by -1.
    QCOMPARE(report->marginbottom(), 0);
    QCOMPARE(report->wateropacity(), 100);
    QCOMPARE(report->watersize(), QSize());

    // Unknown tags, pages, objects and nested reports are skipped with what they hold.
    QStringList children;
    for (const QObject *child : report->children())
        children << child->objectName();
    QCOMPARE(children, QStringList({QStringLiteral("first"), QStringLiteral("content")}));
    auto *content = report->contentBand();
    QVERIFY(content);
    QCOMPARE(content->headerBand()->objectName(), QStringLiteral("header"));
    QCOMPARE(content->footerBand()->objectName(), QStringLiteral("footer"));
    // The count shows that nothing but the header and the footer was added to the band.
    QCOMPARE(content->children().size(), 2);
}

void tst_SerializerXml::encodings_data()
{
    QTest::addColumn<QByteArray>("bytes");

    const QString document = QString::fromUtf8("<Text><properties><text type=\"QString\">é 目录</text></properties></Text>");
    const QString declared = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n") + document;
    // The bytes FF FE announce little-endian units, which is what utf16() yields on a
    // little-endian host. Each unit takes two bytes, hence the size times 2 below.
    QByteArray utf16("\xFF\xFE");
    const QString utf16Text = declared.arg(QStringLiteral("UTF-16"));
    utf16.append(reinterpret_cast<const char *>(utf16Text.utf16()), utf16Text.size() * 2);

    QTest::newRow("UTF-8") << document.toUtf8();
    QTest::newRow("UTF-8 with byte-order mark") << "\xEF\xBB\xBF" + document.toUtf8();
    QTest::newRow("UTF-16 with byte-order mark") << utf16;
    // The codec really encodes the text as declared, so the reader has to honour the declaration:
    // taken as UTF-8, these bytes would give other characters.
    QTest::newRow("declared GB18030") << QTextCodec::codecForName("GB18030")->fromUnicode(declared.arg("GB18030"));
}

void tst_SerializerXml::encodings()
{
    QFETCH(QByteArray, bytes);

    const ObjectPtr read = deserialized(bytes);
    auto *text = qobject_cast<VELText *>(read.get());
    QVERIFY(text);
    // The accented letter and the two Chinese characters lie outside ASCII, so a wrong decoding
    // changes them.
    QCOMPARE(text->text(), QString::fromUtf8("é 目录"));
}

// Texts as stored templates hold them, hand-edited ones among them, read as
// the template format has always read them, markup that XML itself would
// refuse or change included.
void tst_SerializerXml::textsAsStored_data()
{
    QTest::addColumn<QByteArray>("element"); // inside the properties of a Text
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QString>("text");

    const auto row = [](const char *name, const QByteArray &element, bool readable, const QString &text) {
        QTest::newRow(name) << element << readable << text;
    };
    row("plain", "<text type=\"QString\">a b</text>", true, QStringLiteral("a b"));
    row("texts of inner elements joined", "<text type=\"QString\">a<b>c<d>e</d></b>f</text>", true,
        QStringLiteral("acef"));
    row("comments and instructions passed over", "<text type=\"QString\">a<!-- b -->c<?d e?>f</text>", true,
        QStringLiteral("acf"));
    row("carriage returns kept", "<text type=\"QString\">a\r\nb\rc</text>", true, QStringLiteral("a\r\nb\rc"));
    row("blank references only: no text", "<text type=\"QString\">&#32;&#x20;</text>", true, QString());
    row("no-break spaces only: no text", "<text type=\"QString\">\xC2\xA0&#xA0;</text>", true, QString());
    row("blanks in a CDATA section kept", "<text type=\"QString\"><![CDATA[  ]]></text>", true,
        QStringLiteral("  "));
    row("undeclared entity passed over", "<text type=\"QString\">a &x; b</text>", true, QStringLiteral("a  b"));
    row("control character reference", "<text type=\"QString\">a&#1;b</text>", true,
        QStringLiteral("a") + QChar(1) + QStringLiteral("b"));
    row("line feed in the type: no type", "<text type=\"QString\n\">a</text>", true, QString());
    row("tab in the type", "<text type=\"QString\t\">a</text>", true, QStringLiteral("a"));
    row("repeated attribute", "<text type=\"QString\" type=\"int\">5</text>", true, QStringLiteral("5"));
    QByteArray attributes;
    for (int i = 0; i < 200; ++i)
        attributes += " a" + QByteArray::number(i) + "=\"\"";
    row("many attributes", "<text type=\"QString\"" + attributes + ">a</text>", true, QStringLiteral("a"));
    row("undeclared prefix", "<p:text type=\"QString\">a</p:text><text type=\"QString\">b</text>", true,
        QStringLiteral("b"));
    row("letter beyond ASCII in an attribute name", "<text typ\xC3\xA9=\"QString\">a</text>", true, QString());
    row("no-break space in an attribute name", "<text typ\xC2\xA0" "e=\"QString\">a</text>", false, QString());
}

void tst_SerializerXml::textsAsStored()
{
    QFETCH(QByteArray, element);
    QFETCH(bool, readable);
    QFETCH(QString, text);

    const ObjectPtr read = deserialized("<Text><properties>" + element + "</properties></Text>");
    QCOMPARE(bool(read), readable);
    if (auto *item = qobject_cast<VELText *>(read.get()))
        QCOMPARE(item->text(), text);
}

void tst_SerializerXml::hostileInput_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("readable");

    // Each entity repeats the one before it ten times: a has 10 characters, b 100, and so on up to
    // g with 10,000,000. The few hundred bytes of input must be refused and not expanded.
    const QByteArray laughs = "<!DOCTYPE VELReport [\n"
                              " <!ENTITY a \"aaaaaaaaaa\">\n"
                              " <!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n"
                              " <!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n"
                              " <!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">\n"
                              " <!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">\n"
                              " <!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">\n"
                              " <!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\">\n"
                              "]>\n"
                              "<Cover><properties><objectName type=\"QString\">&g;</objectName></properties></Cover>";

    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("not xml") << QByteArray("VELReport") << false;
    QTest::newRow("unclosed") << QByteArray("<!DOCTYPE VELReport>\n<Cover><properties>") << false;
    QTest::newRow("mismatched") << QByteArray("<Cover><properties></Cover></properties>") << false;
    QTest::newRow("two roots") << QByteArray("<Cover/><Cover/>") << false;
    // Refused although it declares no entity at all, so the internal subset itself is enough for a
    // refusal. The next row declares an entity that is never used.
    QTest::newRow("internal subset") << QByteArray("<!DOCTYPE VELReport [<!ELEMENT Cover ANY>]>\n<Cover/>") << false;
    QTest::newRow("entity") << QByteArray("<!DOCTYPE VELReport [<!ENTITY x \"y\">]>\n<Cover/>") << false;
    QTest::newRow("external entity")
        << QByteArray("<!DOCTYPE VELReport [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n"
                      "<Cover><properties><objectName type=\"QString\">&x;</objectName></properties></Cover>")
        << false;
    QTest::newRow("billion laughs") << laughs << false;
    // At 100000 levels, code that recursed once per level without a bound could run out of stack,
    // so the reader has to refuse such input early. The next two rows do the same with nested
    // objects and nested values.
    QTest::newRow("deep elements") << nested("<a>", "", "</a>", 100000) << false;
    QTest::newRow("deep objects") << coversNested(100000) << false;
    QTest::newRow("deep value")
        << "<Text><properties>" + nested("<text type=\"QVariantList\">", "", "</text>", 100000)
               + "</properties></Text>"
        << false;
    QTest::newRow("root object") << QByteArray("<Object><properties/></Object>") << false;
    QTest::newRow("root page") << QByteArray("<Page><properties/></Page>") << false;
    // Tags are matched with their case, although the name given to the object is in lower case.
    QTest::newRow("lower-case tag") << QByteArray("<cover><properties/></cover>") << false;
    // The parser passes over a reference to an entity nobody declared.
    QTest::newRow("undeclared entity") << QByteArray("<Text><properties><text type=\"QString\">&x;"
                                                     "</text></properties></Text>")
                                       << true;
    // The document type is optional, and the next row shows that its name is not checked.
    QTest::newRow("no document type") << QByteArray("<Cover/>") << true;
    QTest::newRow("other document type") << QByteArray("<!DOCTYPE Other>\n<Cover/>") << true;
    QTest::newRow("no properties") << QByteArray("<Cover><children><Text/></children></Cover>") << true;
    // Bad values do not make the document unreadable: each is meant to be passed over. The row
    // mixes text that is no number, too few or too many parts, a colour part beyond 255, an
    // unknown type and a missing one.
    QTest::newRow("wrong value types")
        << QByteArray("<Cell><properties>"
                      "<rowspan type=\"QString\">abc</rowspan><colspan type=\"QRectF\">1,2,3,4</colspan>"
                      "<padding type=\"Nonsense\">1</padding><align type=\"QString\">x</align>"
                      "<font type=\"QFont\">,,,,</font><geometry type=\"QRectF\">1,2,3</geometry>"
                      "<backcolor type=\"QColor\">1,2,3,999</backcolor><dynamic/>"
                      "<borderPen type=\"QPen\">-1,99,99</borderPen><objectName type=\"QStringList\"/>"
                      "</properties></Cell>")
        << true;
    // At 100 levels the value is within the bound, so the document is read, yet a list does not
    // fit the text property, which stays empty.
    QTest::newRow("deep value within bounds")
        << "<Text><properties>" + nested("<text type=\"QVariantList\">", "", "</text>", 100)
               + "</properties></Text>"
        << true;
}

void tst_SerializerXml::hostileInput()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, readable);

    const ObjectPtr read = deserialized(bytes);
    // Compares only whether an object came back; the checks below then look at what the readable
    // rows may have changed in it.
    QCOMPARE(bool(read), readable);
    if (auto *text = qobject_cast<VELText *>(read.get()))
        QCOMPARE(text->text(), QString());
    if (auto *cell = qobject_cast<VELCell *>(read.get())) {
        // A fresh cell supplies the expected values, so the test still holds if the defaults of
        // the class change.
        const VELCell defaults;
        QCOMPARE(cell->rowspan(), defaults.rowspan());
        QCOMPARE(cell->align(), defaults.align());
        QCOMPARE(cell->objectName(), QStringLiteral("cell"));
    }
}

void tst_SerializerXml::objectDepthBound()
{
    // Tests both sides of the limit: 64 nested objects are accepted and 65 refused. A change of
    // the limit in the reader has to be matched here.
    const ObjectPtr deepest = deserialized(coversNested(64));
    QVERIFY(deepest);
    // Counting the levels shows that the reader built the complete chain and did not cut it short
    // without notice.
    QCOMPARE(objectDepth(deepest.get()), 64);
    QVERIFY(!deserialized(coversNested(65)));
}

// Supplies main() and runs the slots of the class. The moc include that follows has to stay at the
// end, because this source file itself defines the Q_OBJECT classes and the generated code needs
// their full definitions.
QTEST_MAIN(tst_SerializerXml)

#include "tst_serializerxml.moc"
