#include "model/itemcommand.h"
#include "model/velcell.h"
#include "model/velcolumnheader.h"
#include "model/velglobals.h"
#include "model/veltext.h"

#include "itemproperties.h"
#include "reportfixtures.h"
#include "testsupport.h"

#include <QtTest/QtTest>

using namespace VEL_Report;
using TestSupport::makeText;
using TestSupport::sentinelCore;
using TestSupport::TestRecord;
using TestSupport::changeItemProperties;
using TestSupport::itemProperties;

// FieldConditions serves as a column type in the test tables, which store their values by
// meta-type. The macro has to stand outside any namespace and needs the fully qualified name.
Q_DECLARE_METATYPE(VEL_Report::FieldConditions)

namespace {

// Builds the expected fonts. The size is set in pixels because the tests also compare pixelSize(),
// which would be -1 for a font sized in points.
QFont pixelFont(int size, bool bold = false, bool italic = false)
{
    QFont font;
    font.setPixelSize(size);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// Returns direct children only, in child order, which is the order of the texts in a paragraph. A
// recursive search would mix in texts from deeper levels.
QList<VELText *> textsOf(const QObject *parent)
{
    return parent->findChildren<VELText *>(QString(), Qt::FindDirectChildrenOnly);
}

// Reads the text through the property system, so the comparison covers what is stored in the
// property and not only what the getter returns.
QStringList runTexts(const QObject *parent)
{
    QStringList texts;
    for (const VELText *text : textsOf(parent))
        texts << text->property("text").toString();
    return texts;
}

} // namespace

// QtTest runs the private slots as tests, and each slot ending in _data feeds the slot that shares
// its name. Several tests here change the children of the item's parent, so each builds its own
// small tree.
class tst_Text : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void duplicateIsACopy();
    void setValueIgnoresIndex();
    void parseValue_data();
    void parseValue();
    void setValueCommand_data();
    void setValueCommand();
    void fieldNameCommand_data();
    void fieldNameCommand();
    void unknownCommandChangesNothing();

    void markupAttributes_data();
    void markupAttributes();
    void markupKeys_data();
    void markupKeys();
    void runsStandAfterTheItem_data();
    void runsStandAfterTheItem();
    void runsAreCopiesOfTheFirstSegment();
    void runsTakeLaterCommands();
    void markupWidth_data();
    void markupWidth();
    void malformedMarkup_data();
    void malformedMarkup();
    void markupWithoutParentKeepsAllText();
};

// Only the list is dropped, not the objects: records here live on the stack of the test that
// registered them. They are already gone when this runs, so deleting them, or keeping the pointers
// for the next test, would be an error.
void tst_Text::cleanup()
{
    dataRegistry.clear();
}

void tst_Text::duplicateIsACopy()
{
    QObject paragraph;
    VELText *text = makeText(QStringLiteral("$F{t.f}"), &paragraph);
    // The properties are moved away from their defaults first. Otherwise a duplicate that copied
    // nothing could still compare equal.
    QVERIFY(changeItemProperties(text));
    text->setObjectName(QStringLiteral("named"));
    text->setReportCore(sentinelCore());
    // A sibling behind the text makes the position of the duplicate visible.
    auto *after = new QObject(&paragraph);

    VELBaseItemInterface *copy = text->duplicate();
    QVERIFY(qobject_cast<VELText *>(copy));
    QCOMPARE(itemProperties(copy), itemProperties(text));
    QCOMPARE(copy->reportCore(), sentinelCore());
    // The object name is the one thing checked here that does not carry over, so a search by name
    // still finds the original.
    QVERIFY(copy->objectName().isEmpty());
    // The duplicate joins the same parent at the end of the children, not next to its source.
    // Placing it directly behind the source is a separate step that the markup runs need.
    QCOMPARE(paragraph.children(), (QObjectList{text, after, copy}));
}

void tst_Text::setValueIgnoresIndex()
{
    QObject paragraph;
    VELText *text = makeText(QStringLiteral("$F{t.f}"), &paragraph);
    // Without a closing tag there is no markup, so the value is stored as it stands, and the index
    // 5 changes nothing.
    text->setValue(QStringLiteral("<xml color=7>b"), 5);
    QCOMPARE(text->text(), QStringLiteral("<xml color=7>b"));
    // Here the value does contain a complete tag and is split: "A " stays in the item and "B" goes
    // into a new sibling.
    text->setValue(QStringLiteral("A <xml size=40>B</xml>"), 0);
    QCOMPARE(runTexts(&paragraph), (QStringList{"A ", "B"}));
}

// Expected values are lists because a single field value can turn into several texts when it
// contains markup.
void tst_Text::parseValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("group");
    QTest::addColumn<FieldConditions>("conditions");
    QTest::addColumn<QStringList>("expected");

    const FieldConditions second{{"k", "2"}};
    // The condition asks for the second record, but a text without the group flag still takes x
    // from the first.
    QTest::newRow("without group the conditions are ignored") << "$F{t.v}" << false << second << QStringList{"x"};
    QTest::newRow("group applies the conditions") << "$F{t.v}" << true << second << QStringList{"y"};
    QTest::newRow("group without matching record") << "$F{t.v}" << true << FieldConditions{{"k", "9"}}
                                                    << QStringList{"$F{t.v}"};
    // A field that exists but is empty replaces the reference with an empty text. That differs
    // from a missing field, table or record, where the reference remains.
    QTest::newRow("empty field empties the text") << "$F{t.v}" << true << FieldConditions{{"k", "3"}}
                                                  << QStringList{""};
    QTest::newRow("unknown field") << "$F{t.w}" << false << FieldConditions() << QStringList{"$F{t.w}"};
    QTest::newRow("unknown table") << "$F{u.v}" << false << FieldConditions() << QStringList{"$F{u.v}"};
    QTest::newRow("no reference") << "hello" << false << FieldConditions() << QStringList{"hello"};
    // The fourth record holds a tag followed by plain text, so the one item ends up as two texts,
    // "big" and " tail".
    QTest::newRow("value is read as markup") << "$F{t.v}" << true << FieldConditions{{"k", "4"}}
                                             << QStringList{"big", " tail"};
}

void tst_Text::parseValue()
{
    QFETCH(QString, text);
    QFETCH(bool, group);
    QFETCH(FieldConditions, conditions);
    QFETCH(QStringList, expected);

    TestRecord a(QStringLiteral("1"), QStringLiteral("x"));
    TestRecord b(QStringLiteral("2"), QStringLiteral("y"));
    TestRecord empty(QStringLiteral("3"), QStringLiteral(""));
    TestRecord markup(QStringLiteral("4"), QStringLiteral("<xml size=40>big</xml> tail"));
    dataRegistry.insert(QStringLiteral("t"), {&a, &b, &empty, &markup});

    QObject paragraph;
    VELText *item = makeText(text, &paragraph);
    item->setGroup(group);
    ItemCommand command;
    command.name = QStringLiteral("parsevalue");
    command.arguments = conditions;
    item->handleCommand(command);

    QCOMPARE(runTexts(&paragraph), expected);
    // A text that took a value holds data, printed as given from then on.
    QCOMPARE(item->holdsValue(), expected != QStringList{text});
    QVERIFY(command.results.isEmpty());
    QCOMPARE(dataRegistry.keys(), QStringList{"t"});
}

// The pairs are field name and new value. A pair applies when its name equals the field part of
// the text's reference, and the first such pair decides.
void tst_Text::setValueCommand_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<FieldConditions>("pairs");
    QTest::addColumn<QString>("expected");

    // The pair for g is skipped, the first f pair sets the text to 1, and the pair with 2 is not
    // used.
    QTest::newRow("first matching pair") << "$F{t.f}" << FieldConditions{{"g", "0"}, {"f", "1"}, {"f", "2"}} << "1";
    QTest::newRow("no matching pair") << "$F{t.f}" << FieldConditions{{"g", "0"}} << "$F{t.f}";
    // The reference names table other, yet the pair for f applies, since pairs carry no table
    // name.
    QTest::newRow("table is not compared") << "$F{other.f}" << FieldConditions{{"f", "1"}} << "1";
    QTest::newRow("field names are case-sensitive") << "$F{t.f}" << FieldConditions{{"F", "1"}} << "$F{t.f}";
    QTest::newRow("empty value") << "$F{t.f}" << FieldConditions{{"f", ""}} << "";
    // A text without a reference must not be treated as one whose field name is empty; otherwise
    // the pair with the empty name would overwrite it.
    QTest::newRow("no reference, empty field name") << "hello" << FieldConditions{{"", "x"}} << "hello";
    // Here there is a reference and its field part is empty, so the same kind of pair does match.
    QTest::newRow("empty field part") << "$F{t.}" << FieldConditions{{"", "x"}} << "x";
    // The hex escape ends at the > sign, which is no hex digit, so the attribute value is the
    // single character U+0001.
    QTest::newRow("value is read as markup") << "$F{t.f}" << FieldConditions{{"f", "<xml bold=\x01>b</xml>"}} << "b";
}

void tst_Text::setValueCommand()
{
    QFETCH(QString, text);
    QFETCH(FieldConditions, pairs);
    QFETCH(QString, expected);

    QObject paragraph;
    VELText *item = makeText(text, &paragraph);
    ItemCommand command;
    command.name = QStringLiteral("setvalue");
    command.arguments = pairs;
    item->handleCommand(command);
    QCOMPARE(item->text(), expected);
    QCOMPARE(item->holdsValue(), expected != text);
    QCOMPARE(paragraph.children().size(), 1);
}

void tst_Text::fieldNameCommand_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("reference") << "$F{t.f}" << "f";
    QTest::newRow("plain text") << "hello" << "";
    QTest::newRow("no table part") << "$F{f}" << "";
    // Only the first dot separates table and field, so t.a.b means table t and field a.b.
    QTest::newRow("field with dots") << "$F{t.a.b}" << "a.b";
}

void tst_Text::fieldNameCommand()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    VELText *item = makeText(text);
    QScopedPointer<VELText> owner(item);
    ItemCommand command;
    command.name = QStringLiteral("fieldname");
    // An earlier answer is already in the list, to show that the command appends its own result
    // and does not overwrite those of other items.
    command.results << QStringLiteral("earlier");
    item->handleCommand(command);
    QCOMPARE(command.results, (QStringList{QStringLiteral("earlier"), expected}));
    // Comparing strings treats null and empty as equal, so the comparison above cannot tell them
    // apart. The answer has to be an empty string that is not null.
    QVERIFY(!command.results.last().isNull());
    QCOMPARE(item->text(), text);
}

// Command names must match exactly: no empty name, no other case and no trailing blank. The record
// and the argument would both change the text if one of these names were accepted.
void tst_Text::unknownCommandChangesNothing()
{
    TestRecord a(QStringLiteral("1"), QStringLiteral("x"));
    dataRegistry.insert(QStringLiteral("t"), {&a});
    QScopedPointer<VELText> item(makeText(QStringLiteral("$F{t.v}")));
    for (const QString &name : {QString(), QStringLiteral("ParseValue"), QStringLiteral("parsevalue ")}) {
        ItemCommand command;
        command.name = name;
        command.arguments = {{"v", "z"}};
        item->handleCommand(command);
        QCOMPARE(item->text(), QStringLiteral("$F{t.v}"));
        QVERIFY(command.results.isEmpty());
    }
}

// The attribute part of a tag is split at commas and each part at its equals signs. Parts without
// an equals sign are dropped, while an empty key or an empty value is kept.
void tst_Text::markupAttributes_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<FieldConditions>("expected");
    QTest::newRow("trimmed and lower-cased keys") << "  Color = 7 , SIZE=30 " << FieldConditions{{"color", "7"}, {"size", "30"}};
    QTest::newRow("values keep their case") << "italic=TRUE" << FieldConditions{{"italic", "TRUE"}};
    QTest::newRow("bare tag") << "" << FieldConditions();
    QTest::newRow("key without value") << "bold" << FieldConditions();
    // Only the piece between the first and the second equals sign is the value, so 40 is lost.
    QTest::newRow("two equals signs") << "size=30=40" << FieldConditions{{"size", "30"}};
    // Of the five parts, three are empty and vanish. The part =x survives with an empty key.
    QTest::newRow("empty parts") << ",size=3,,=x," << FieldConditions{{"size", "3"}, {"", "x"}};
    QTest::newRow("empty value") << "color=" << FieldConditions{{"color", ""}};
}

void tst_Text::markupAttributes()
{
    QFETCH(QString, attributes);
    QFETCH(FieldConditions, expected);
    QCOMPARE(parseMarkupAttributes(attributes), expected);
}

// Each row gives a start font and the full format expected afterwards, so it also catches an
// attribute that changes something it should leave alone. A charformat of 128 stands for normal
// text, 32 for superscript and 64 for subscript.
void tst_Text::markupKeys_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QFont>("startFont");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("charformat");

    const QFont plain = pixelFont(12);
    // Starting with bold and italic on lets a row show that an attribute switches a style off, or
    // that an unrelated tag leaves it on.
    const QFont styled = pixelFont(12, true, true);
    // A default-constructed QColor is invalid, which here means that no text colour has been set.
    const QColor none;
    QTest::newRow("no markup is stored verbatim") << "<xml color=7>b" << plain << "<xml color=7>b" << plain << none << 128;
    QTest::newRow("closing tag alone is stored verbatim") << "a</xml>b" << plain << "a</xml>b" << plain << none << 128;
    QTest::newRow("bare tag changes no format") << "<xml>x</xml>" << styled << "x" << styled << none << 128;
    QTest::newRow("color") << "<xml color=7>red</xml>" << plain << "red" << plain << QColor(Qt::red) << 128;
    QTest::newRow("color 0") << "<xml color=0>c</xml>" << plain << "c" << plain << QColor(Qt::color0) << 128;
    // Colour numbers are indexes into Qt::GlobalColor, so 0 to 19 are usable, with 7 for red. The
    // rows after this one show that 20, -1 and a colour name set no colour at all.
    QTest::newRow("color 19") << "<xml color=19>c</xml>" << plain << "c" << plain << QColor(Qt::transparent) << 128;
    QTest::newRow("color beyond the global colours") << "<xml color=20>c</xml>" << plain << "c" << plain << none << 128;
    QTest::newRow("negative color") << "<xml color=-1>c</xml>" << plain << "c" << plain << none << 128;
    QTest::newRow("color no number") << "<xml color=red>c</xml>" << plain << "c" << plain << none << 128;
    QTest::newRow("bold U+0001") << "<xml bold=\x01>x</xml>" << plain << "x" << pixelFont(12, true) << none << 128;
    // Only the character U+0001 turns bold on. Any other value, even the digit 1 or the word true,
    // turns it off, while italic stays as it was.
    QTest::newRow("bold digit one") << "<xml bold=1>x</xml>" << styled << "x" << pixelFont(12, false, true) << none << 128;
    QTest::newRow("bold true") << "<xml bold=true>x</xml>" << styled << "x" << pixelFont(12, false, true) << none << 128;
    QTest::newRow("size") << "<xml size=40>x</xml>" << plain << "x" << pixelFont(40) << none << 128;
    // A size of zero, like one that is no number, keeps the current size instead of producing an
    // invalid font.
    QTest::newRow("size zero keeps the size") << "<xml size=0>x</xml>" << plain << "x" << plain << none << 128;
    QTest::newRow("size no number") << "<xml size=big>x</xml>" << plain << "x" << plain << none << 128;
    QTest::newRow("italic") << "<xml italic=true>x</xml>" << plain << "x" << pixelFont(12, false, true) << none << 128;
    // Only the lower-case word true turns italic on; True switches it off, as the start font
    // shows.
    QTest::newRow("italic is case-sensitive") << "<xml italic=True>x</xml>" << styled << "x" << pixelFont(12, true) << none << 128;
    QTest::newRow("superscript") << "<xml charformat=1>2</xml>" << plain << "2" << plain << none << 32;
    QTest::newRow("subscript") << "<xml charformat=-1>2</xml>" << plain << "2" << plain << none << 64;
    QTest::newRow("other charformat") << "<xml charformat=0>2</xml>" << plain << "2" << plain << none << 128;
    QTest::newRow("unknown key") << "<xml underline=1>x</xml>" << styled << "x" << styled << none << 128;
    QTest::newRow("key without value") << "<xml bold>x</xml>" << styled << "x" << styled << none << 128;
    QTest::newRow("several keys, spaced and capitalised") << "<xml  Color = 7 , SIZE=30 >x</xml>" << plain << "x"
                                                          << pixelFont(30) << QColor(Qt::red) << 128;
    QTest::newRow("content key in the tag") << "<xml content=a>b</xml>" << plain << "b" << plain << none << 128;
}

void tst_Text::markupKeys()
{
    QFETCH(QString, markup);
    QFETCH(QFont, startFont);
    QFETCH(QString, text);
    QFETCH(QFont, font);
    QFETCH(QColor, color);
    QFETCH(int, charformat);

    QObject paragraph;
    VELText *item = makeText(QStringLiteral("$F{t.f}"), &paragraph);
    item->setFont(startFont);
    item->setMarkupText(markup);

    // These rows hold at most one segment, so the item must still be alone under its parent.
    QCOMPARE(paragraph.children().size(), 1);
    QCOMPARE(item->property("text").toString(), text);
    QCOMPARE(item->property("font").value<QFont>(), font);
    QCOMPARE(item->property("textcolor").value<QColor>(), color);
    const QPen pen = item->property("borderPen").value<QPen>();
    // The border pen takes the text colour when there is one and otherwise stays black.
    QCOMPARE(pen.color(), color.isValid() ? color : QColor(Qt::black));
    QCOMPARE(pen.width(), 0);
    QCOMPARE(item->property("charformat").toInt(), charformat);
}

// The sizes show where a run gets its format: it starts from the format of the first segment, not
// from that of the segment before it.
void tst_Text::runsStandAfterTheItem_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("sizes");
    QTest::newRow("plain, tagged, plain") << "A <xml size=40>B</xml> C" << QStringList{"A ", "B", " C"}
                                          << QList<int>{12, 40, 12};
    // The item itself takes the first tag and becomes 40, so the untagged " C" copied from it is
    // 40 too and does not fall back to 12.
    QTest::newRow("first segment tagged") << "<xml size=40>B</xml> C" << QStringList{"B", " C"} << QList<int>{40, 40};
    // The bare third tag yields 20, the size of the first segment, not the 30 of its neighbour.
    QTest::newRow("adjacent tags") << "<xml size=20>a</xml><xml size=30>b</xml><xml>c</xml>"
                                   << QStringList{"a", "b", "c"} << QList<int>{20, 30, 20};
    QTest::newRow("single tag") << "<xml size=40>only</xml>" << QStringList{"only"} << QList<int>{40};
}

void tst_Text::runsStandAfterTheItem()
{
    QFETCH(QString, markup);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, sizes);

    // A paragraph's texts in order: the runs must not end up behind "after".
    VELCell paragraph;
    makeText(QStringLiteral("before"), &paragraph);
    VELText *item = makeText(QStringLiteral("$F{t.f}"), &paragraph);
    item->setFont(pixelFont(12));
    // This plain child stands between the item and the last text, so runs that were merely
    // appended, or placed by counting texts only, would land in the wrong spot.
    auto *plain = new QObject(&paragraph);
    makeText(QStringLiteral("after"), &paragraph);

    item->setMarkupText(markup);
    QCOMPARE(runTexts(&paragraph), QStringList{"before"} + texts + QStringList{"after"});
    const QList<VELText *> items = textsOf(&paragraph);
    // The text "before" takes index 0, so the first segment is at index 1.
    for (int i = 0; i < sizes.size(); ++i)
        QCOMPARE(items.at(i + 1)->font().pixelSize(), sizes.at(i));
    // The first segment is written into the existing item, so pointers held to it stay valid.
    QCOMPARE(items.at(1), item);
    // Objects that are no items keep their place behind the runs as well.
    QCOMPARE(paragraph.children().indexOf(plain), texts.size() + 1);
}

void tst_Text::runsAreCopiesOfTheFirstSegment()
{
    QObject paragraph;
    VELText *item = makeText(QStringLiteral("$F{t.f}"), &paragraph);
    item->setObjectName(QStringLiteral("named"));
    item->setReportCore(sentinelCore());
    item->setGroup(true);
    item->setWrapflag(1);
    item->setCharformat(32);

    item->setMarkupText(QStringLiteral("<xml color=7,charformat=-1>a</xml>b<xml bold=\x01>c</xml>"));
    const QList<VELText *> runs = textsOf(&paragraph);
    QCOMPARE(runs.size(), 3);
    QCOMPARE(item->objectName(), QStringLiteral("named"));
    for (VELText *run : runs.mid(1)) {
        QVERIFY(run->holdsValue());
        QVERIFY(run->objectName().isEmpty());
        QCOMPARE(run->reportCore(), sentinelCore());
        QCOMPARE(run->group(), true);
        QCOMPARE(run->wrapflag(), 1);
        QCOMPARE(run->textcolor(), QColor(Qt::red));
        QCOMPARE(run->charformat(), 64);
    }
    QVERIFY(!runs.at(1)->font().bold());
    QVERIFY(runs.at(2)->font().bold());
    QVERIFY(!item->font().bold());
}

// A value that splits a text adds children to the cell while the cell is still passing the command
// on. The text for g comes after the new run and must still be reached.
void tst_Text::runsTakeLaterCommands()
{
    VELCell cell;
    VELText *item = makeText(QStringLiteral("$F{t.f}"), &cell);
    makeText(QStringLiteral("$F{t.g}"), &cell);

    ItemCommand set;
    set.name = QStringLiteral("setvalue");
    set.arguments = {{"f", "x<xml>y</xml>"}, {"g", "z"}};
    cell.handleCommand(set);
    QCOMPARE(runTexts(&cell), (QStringList{"x", "y", "z"}));
    QCOMPARE(textsOf(&cell).first(), item);

    ItemCommand names;
    names.name = QStringLiteral("fieldname");
    cell.handleCommand(names);
    // There is one answer per text, including the added run, and each is empty because no
    // reference is left after the values were set.
    QCOMPARE(names.results, (QStringList{"", "", ""}));
}

// The width is read as a whole number with surrounding blanks allowed. Anything else, including a
// fraction or an empty value, falls back to 100.
void tst_Text::markupWidth_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("width");
    QTest::newRow("whole number") << "40" << 40;
    QTest::newRow("spaced") << " 35 " << 35;
    QTest::newRow("no number") << "wide" << 100;
    QTest::newRow("fraction") << "12.5" << 100;
    QTest::newRow("empty") << "" << 100;
}

void tst_Text::markupWidth()
{
    QFETCH(QString, value);
    QFETCH(int, width);

    VELColumnHeader column;
    auto *cell = new VELCell(&column);
    // The cell gets a width of its own, so a write that stops one level too low would show.
    cell->setProperty("width", 7);
    // The plain object stands in for the paragraph level between cell and text; without it the
    // column would be only two levels up.
    auto *paragraph = new QObject(cell);
    VELText *item = makeText(QString(), paragraph);
    item->setMarkupText(QStringLiteral("<xml width=%1>w</xml>").arg(value));
    QCOMPARE(item->text(), QStringLiteral("w"));
    QCOMPARE(column.property("width").toInt(), width);
    // Only the column, three levels up, is written.
    QCOMPARE(cell->property("width").toInt(), 7);
}

// Broken markup must neither crash nor lose plain text that lies outside a tag. The expected lists
// record how each case is cut into segments.
void tst_Text::malformedMarkup_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("unclosed last tag") << "<xml size=4>a</xml><xml size=5>bb" << QStringList{"a", "bb"};
    // The closing tag without an opening one stays part of the plain text in front of the next
    // tag.
    QTest::newRow("closing before any tag") << "a</xml><xml>b</xml>" << QStringList{"a</xml>", "b"};
    // No > comes before the closing tag, so the tag has no content: the segment is empty and the
    // text after it is kept.
    QTest::newRow("tag without >") << "<xml size=3</xml>tail" << QStringList{"", "tail"};
    // The first closing tag already ends the segment. What follows, including the second closing
    // tag, is then plain text.
    QTest::newRow("closing inside the tag") << "<xml</xml>A>B</xml>" << QStringList{"", "A>B</xml>"};
    QTest::newRow("nested opening") << "<xml<xml>x</xml>" << QStringList{"x"};
    QTest::newRow("empty content") << "<xml size=4></xml>z" << QStringList{"", "z"};
    QTest::newRow("only a closing tag") << "</xml>" << QStringList{"</xml>"};
    QTest::newRow("garbage attributes") << "<xml ,,==,=,color>x</xml>" << QStringList{"x"};
    // Two hundred tags must give two hundred separate texts, which guards against a limit on the
    // number of runs.
    QTest::newRow("many tags") << QStringLiteral("<xml>a</xml>").repeated(200)
                               << QStringList(QVector<QString>(200, QStringLiteral("a")).toList());
}

void tst_Text::malformedMarkup()
{
    QFETCH(QString, markup);
    QFETCH(QStringList, texts);
    VELColumnHeader column;
    auto *cell = new VELCell(&column);
    VELText *item = makeText(QString(), cell);
    item->setMarkupText(markup);
    QCOMPARE(runTexts(cell), texts);
}

void tst_Text::markupWithoutParentKeepsAllText()
{
    // No parent to hold further runs: their text joins the item's.
    QScopedPointer<VELText> item(makeText(QStringLiteral("$F{t.f}")));
    item->setFont(pixelFont(12));
    // The item becomes "A " in size 40, then B and C are added to its text. The size 50 of the
    // last tag is not applied, because one item has one font, and the width finds no column to go
    // to.
    item->setMarkupText(QStringLiteral("<xml size=40,width=5>A </xml>B<xml size=50>C</xml>"));
    QCOMPARE(item->text(), QStringLiteral("A BC"));
    QCOMPARE(item->font().pixelSize(), 40);
    // The remaining segments must not be hung below the item itself either.
    QVERIFY(item->children().isEmpty());
}

// The class is defined in this source file, so its meta-object code is included below it.
QTEST_MAIN(tst_Text)
#include "tst_text.moc"
