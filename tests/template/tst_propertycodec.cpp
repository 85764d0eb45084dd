#include "template/propertycodec.h"

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QKeySequence>
#include <QtGui/QPen>
#include <QtGui/QRegion>
#include <QtGui/QTransform>
#include <QtTest/QtTest>
#include <QtXml/QDomDocument>

using namespace VEL_Report;

namespace {

// The element as compact markup, without the indentation of a template file.
QString markupOf(const QDomElement &element)
{
    QString markup;
    QTextStream stream(&markup);
    // An indent of -1 adds neither blanks nor line breaks, so the result can be compared character
    // by character.
    element.save(stream, -1);
    return markup;
}

// Writes the value as the one property of an object in a template document,
// indented as template files are, and returns the document's bytes.
QByteArray templateWith(const QVariant &value)
{
    QDomDocument document(QStringLiteral("VELReport"));
    QDomElement object = document.createElement(QStringLiteral("Object"));
    QDomElement properties = document.createElement(QStringLiteral("properties"));
    // encodeValue only creates the element; it joins the tree here, and propertyValueIn later
    // finds it as the first child of the properties element.
    properties.appendChild(encodeValue(document, QStringLiteral("value"), value));
    object.appendChild(properties);
    document.appendChild(object);
    return document.toString(1).toUtf8();
}

// True when a strict XML 1.0 parser reads the bytes without error.
bool isWellFormed(const QByteArray &bytes)
{
    // Reading a value back through QDomDocument does not prove that the bytes are legal XML. This
    // reader also refuses characters that XML 1.0 forbids, such as U+0001.
    QXmlStreamReader reader(bytes);
    // atEnd() also turns true once an error has occurred, so malformed input ends the loop and
    // hasError() tells the two endings apart.
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

// Counterpart of templateWith: reads the document and decodes its one property. An unreadable
// document yields a marker text instead of an invalid QVariant, because some rows expect an
// invalid value and would otherwise pass although nothing had been read.
QVariant propertyValueIn(const QByteArray &bytes)
{
    QDomDocument document;
    if (!document.setContent(bytes))
        return QStringLiteral("<document not readable>");
    const QDomElement properties = document.documentElement().firstChildElement(QStringLiteral("properties"));
    return decodeValue(properties.firstChildElement());
}

// A pen as the reader makes it: solid black brush and bevel join.
QPen readPen(qreal width, Qt::PenStyle style, Qt::PenCapStyle cap)
{
    // Only width, style and cap are stored in the markup, so brush and join cannot come from the
    // file and are fixed here. A red pen with a miter join therefore reads back as a black one
    // with a bevel join.
    return QPen(QBrush(Qt::black), width, style, cap, Qt::BevelJoin);
}

// Builds a map that may hold a key more than once, which the QVariantMap initialiser list cannot
// do since a later value replaces an earlier one. Values of equal keys are iterated newest first:
// {k,1},{k,2} yields 2, then 1.
QVariant multiMap(const QList<QPair<QString, QVariant>> &entries)
{
    QMultiMap<QString, QVariant> map;
    for (const auto &entry : entries)
        map.insert(entry.first, entry.second);
    // In Qt 5 QMultiMap derives from QMap, so this copy keeps the repeated keys.
    return QVariantMap(map);
}

QString repeated(const QString &part, int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += part;
    return text;
}

// Builds a string from raw UTF-16 units, so that rows can hold U+0000, lone surrogates and
// non-characters, which an ordinary string literal cannot carry reliably.
QString chars(std::initializer_list<ushort> units)
{
    QString text;
    for (const ushort unit : units)
        text += QChar(unit);
    return text;
}

// Shared by the encode, decode and round-trip rows, which expect "DejaVu
// Sans,11,-1,5,75,0,0,0,0,0": 75 is the Qt 5 bold weight, and the pixel size is -1 because the
// size is set in points.
QFont sampleFont()
{
    QFont font(QStringLiteral("DejaVu Sans"), 11);
    font.setBold(true);
    return font;
}

} // namespace

class tst_PropertyCodec : public QObject
{
    Q_OBJECT

private slots:
    void encode_data();
    void encode();
    void encodeWithNullDocument();
    void decode_data();
    void decode();
    void decodeRejectsUnreadable_data();
    void decodeRejectsUnreadable();
    void roundTrip_data();
    void roundTrip();
    void deepNestingIsCut();
    void fontLine_data();
    void fontLine();
};

// Rows pair a value with its exact markup. The serialiser escapes "<" in text as "&lt;" but leaves
// ">" alone, which is why markers appear as "&lt;newline>".
void tst_PropertyCodec::encode_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("markup");

    QTest::newRow("bool true") << QVariant(true) << R"(<p type="bool">true</p>)";
    QTest::newRow("bool false") << QVariant(false) << R"(<p type="bool">false</p>)";
    QTest::newRow("int") << QVariant(-42) << R"(<p type="int">-42</p>)";
    // 4000000000 lies above the int maximum of 2147483647, so a detour through a signed 32-bit
    // number would show up here.
    QTest::newRow("uint") << QVariant(4000000000u) << R"(<p type="uint">4000000000</p>)";
    QTest::newRow("qulonglong") << QVariant(Q_UINT64_C(18446744073709551615)) << R"(<p type="qulonglong">18446744073709551615</p>)";
    QTest::newRow("qlonglong") << QVariant(Q_INT64_C(-9000000000)) << R"(<p type="qlonglong">-9000000000</p>)";
    QTest::newRow("double short") << QVariant(0.1) << R"(<p type="double">0.1</p>)";
    // Plain doubles get as many digits as are needed to read the same value back, unlike the
    // coordinates further down, which are cut to six significant digits.
    QTest::newRow("double exact") << QVariant(1.0 / 3) << R"(<p type="double">0.3333333333333333</p>)";
    QTest::newRow("double large") << QVariant(1e20) << R"(<p type="double">1e+20</p>)";
    QTest::newRow("QChar") << QVariant(QChar('A')) << R"(<p type="QChar">A</p>)";

    QTest::newRow("string") << QVariant("Total: $F{t.f}") << R"(<p type="QString">Total: $F{t.f}</p>)";
    QTest::newRow("string empty") << QVariant(QString("")) << R"(<p type="QString"/>)";
    // A line feed becomes the marker text <newline>, whose "<" is then escaped like other text.
    QTest::newRow("string line feeds") << QVariant("a\nb\n") << R"(<p type="QString">a&lt;newline>b&lt;newline></p>)";
    QTest::newRow("string keeps blanks and tabs") << QVariant(" a\tb ") << "<p type=\"QString\"> a\tb </p>";
    // An XML parser turns a raw carriage return into a line feed, so it has to be written as a
    // character reference to survive.
    QTest::newRow("string carriage return") << QVariant("a\rb") << R"(<p type="QString">a&#xd;b</p>)";
    // XML 1.0 does not allow U+0001 even as a character reference, hence the marker <u+0001>. The
    // text "<xml bold=" does not read as a marker and only gets the normal escaping.
    QTest::newRow("string markup") << QVariant(QString("<xml bold=") + QChar(1) + ">x</xml>")
                                   << R"(<p type="QString">&lt;xml bold=&lt;u+0001>>x&lt;/xml></p>)";
    // QDomDocument::setContent drops text made only of whitespace. Writing the first blank as a
    // marker is enough to keep the text, so the second one stays as it is.
    QTest::newRow("string only blanks") << QVariant("  ") << R"(<p type="QString">&lt;u+0020> </p>)";
    // Text that already looks like a marker has its "<" written as <u+003C>; without that the
    // reader would turn it into a line feed.
    QTest::newRow("string literal marker") << QVariant("<newline>") << R"(<p type="QString">&lt;u+003C>newline></p>)";
    QTest::newRow("string lone surrogate") << QVariant(chars({'a', 0xD800})) << R"(<p type="QString">a&lt;u+D800></p>)";
    // Written as text, yet decodeValue does not accept this type, so the value is lost on reading.
    // The rejection and round-trip rows pin that down.
    QTest::newRow("key sequence") << QVariant(QKeySequence(QStringLiteral("Ctrl+S"))) << R"(<p type="QKeySequence">Ctrl+S</p>)";

    QTest::newRow("string list") << QVariant(QStringList{"a", "", "b"})
                                 << R"(<p type="QStringList"><string type="QString">a</string><string type="QString"/>)"
                                    R"(<string type="QString">b</string></p>)";
    QTest::newRow("list") << QVariant(QVariantList{1, "x", QVariantList{true}})
                          << R"(<p type="QVariantList"><item type="int">1</item><item type="QString">x</item>)"
                             R"(<item type="QVariantList"><item type="bool">true</item></item></p>)";
    QTest::newRow("map keys ascending") << QVariant(QVariantMap{{"b", 2}, {"a", "x"}})
                                        << R"(<p type="QVariantMap"><key name="a"><value type="QString">x</value></key>)"
                                           R"(<key name="b"><value type="int">2</value></key></p>)";
    // Values of one key are written in map order, newest first. The reader has to rebuild that
    // same order, because map comparison goes through the values of equal keys in sequence.
    QTest::newRow("map two values under one key") << multiMap({{"k", 1}, {"k", 2}})
                                                  << R"(<p type="QVariantMap"><key name="k"><value type="int">2</value>)"
                                                     R"(<value type="int">1</value></key></p>)";
    // QHash has no fixed iteration order, so the keys must be sorted for the output to be the same
    // on each run.
    QTest::newRow("hash keys ascending") << QVariant(QVariantHash{{"z", 1}, {"m", 2}, {"a", 3}})
                                         << R"(<p type="QVariantHash"><key name="a"><value type="int">3</value></key>)"
                                            R"(<key name="m"><value type="int">2</value></key><key name="z"><value type="int">1</value></key></p>)";
    // The literal is split because "\xffab" would be read as one long hex escape, and the length
    // is given because the first byte is zero.
    QTest::newRow("byte array") << QVariant(QByteArray("\x00\xff" "ab", 4)) << R"(<p type="QByteArray">AP9hYg==</p>)";

    QTest::newRow("rect") << QVariant(QRect(1, 2, 3, 4)) << R"(<p type="QRect">1,2,3,4</p>)";
    // Six significant digits: 1234567 becomes 1.23457e+06, and reading it gives 1234570.
    QTest::newRow("rectf six digits") << QVariant(QRectF(0.5, 1234567, 10, -2.25)) << R"(<p type="QRectF">0.5,1.23457e+06,10,-2.25</p>)";
    QTest::newRow("size") << QVariant(QSize(30, 40)) << R"(<p type="QSize">30,40</p>)";
    QTest::newRow("sizef") << QVariant(QSizeF(1.5, 0)) << R"(<p type="QSizeF">1.5,0</p>)";
    QTest::newRow("line") << QVariant(QLine(1, 2, 3, 4)) << R"(<p type="QLine">1,2,3,4</p>)";
    QTest::newRow("linef") << QVariant(QLineF(0.25, 2, 3, 4e-7)) << R"(<p type="QLineF">0.25,2,3,4e-07</p>)";
    QTest::newRow("point") << QVariant(QPoint(-5, 6)) << R"(<p type="QPoint">-5,6</p>)";
    QTest::newRow("pointf") << QVariant(QPointF(1.0 / 3, 2)) << R"(<p type="QPointF">0.333333,2</p>)";
    QTest::newRow("transform") << QVariant(QTransform(1, 0.5, 0, -0.5, 1, 0, 10, 20, 1))
                               << R"(<p type="QTransform">1,0.5,0,-0.5,1,0,10,20,1</p>)";
    QTest::newRow("colour") << QVariant(QColor(10, 20, 30, 40)) << R"(<p type="QColor">10,20,30,40</p>)";
    // The invalid state has no form of its own: the colour is written as opaque black and comes
    // back as a valid one.
    QTest::newRow("colour invalid") << QVariant(QColor()) << R"(<p type="QColor">0,0,0,255</p>)";
    // The width is rounded, 2.6 to 3; then follow the enum values of the style (DashLine is 2) and
    // the cap (RoundCap is 32). Colour and join are dropped.
    QTest::newRow("pen") << QVariant(QPen(QBrush(Qt::red), 2.6, Qt::DashLine, Qt::RoundCap, Qt::MiterJoin))
                         << R"(<p type="QPen">3,2,32</p>)";
    QTest::newRow("pen default") << QVariant(QPen()) << R"(<p type="QPen">1,1,16</p>)";
    QTest::newRow("font") << QVariant(sampleFont()) << R"(<p type="QFont">DejaVu Sans,11,-1,5,75,0,0,0,0,0</p>)";
    // QRegion splits its area into horizontal bands. The second rectangle is only 5 high, so the
    // first is cut at y = 5 and three rectangles result from two.
    QTest::newRow("region") << QVariant(QRegion(0, 0, 10, 10).united(QRect(20, 0, 5, 5)))
                            << R"(<p type="QRegion"><rect type="QRect">0,0,10,5</rect><rect type="QRect">20,0,5,5</rect>)"
                               R"(<rect type="QRect">0,5,10,5</rect></p>)";
    QTest::newRow("region empty") << QVariant(QRegion()) << R"(<p type="QRegion"/>)";

    // Types without a text form keep their type name on an empty element, so the property is still
    // present in the file but decodes to an invalid value.
    QTest::newRow("brush") << QVariant(QBrush(Qt::red)) << R"(<p type="QBrush"/>)";
    QTest::newRow("date") << QVariant(QDate(2020, 1, 2)) << R"(<p type="QDate"/>)";
    QTest::newRow("invalid") << QVariant() << R"(<p type=""/>)";
}

void tst_PropertyCodec::encode()
{
    QFETCH(QVariant, value);
    QFETCH(QString, markup);
    QDomDocument document(QStringLiteral("VELReport"));
    const QDomElement element = encodeValue(document, QStringLiteral("p"), value);
    // The element comes back detached; placing it in the tree is up to the caller, as templateWith
    // does.
    QVERIFY(element.parentNode().isNull());
    QCOMPARE(markupOf(element), markup);
}

void tst_PropertyCodec::encodeWithNullDocument()
{
    // A default-constructed QDomDocument is null. The int 5 would encode normally, so the null
    // result can only stem from the document, and the caller's document must stay null as well.
    QDomDocument document;
    QVERIFY(encodeValue(document, QStringLiteral("p"), 5).isNull());
    QVERIFY(document.isNull());
}

// The expected type is often wider than the one named in the markup: uint reads as qulonglong, and
// the integer rect, size, line and point types read as their floating-point forms.
void tst_PropertyCodec::decode_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("bool true") << R"(<p type="bool">true</p>)" << QVariant(true);
    QTest::newRow("bool false any case") << R"(<p type="bool">FALSE</p>)" << QVariant(false);
    QTest::newRow("bool zero") << R"(<p type="bool">0</p>)" << QVariant(false);
    // Text other than "false" in any case or "0" counts as true here, but an empty element is
    // refused, as the rejection rows show.
    QTest::newRow("bool other text") << R"(<p type="bool">yes</p>)" << QVariant(true);
    QTest::newRow("int") << R"(<p type="int">-42</p>)" << QVariant(-42);
    QTest::newRow("uint as qulonglong") << R"(<p type="uint">4000000000</p>)" << QVariant(Q_UINT64_C(4000000000));
    QTest::newRow("qulonglong") << R"(<p type="qulonglong">18446744073709551615</p>)" << QVariant(Q_UINT64_C(18446744073709551615));
    QTest::newRow("qlonglong") << R"(<p type="qlonglong">-9000000000</p>)" << QVariant(Q_INT64_C(-9000000000));
    QTest::newRow("double") << R"(<p type="double">1e+20</p>)" << QVariant(1e20);
    // A QChar is read as a number and yields an int. The writer puts the character itself, so '7'
    // comes back as 7 while 'A' is refused.
    QTest::newRow("QChar as number") << R"(<p type="QChar">7</p>)" << QVariant(7);

    QTest::newRow("string") << R"(<p type="QString">a&lt;newline>b</p>)" << QVariant("a\nb");
    QTest::newRow("string empty") << R"(<p type="QString"/>)" << QVariant(QString(""));
    // Four markers in a row: a control character, a blank, "<" itself and a lone surrogate.
    QTest::newRow("string code marker") << R"(<p type="QString">&lt;u+0001>&lt;u+0020>&lt;u+003C>&lt;u+DC00></p>)"
                                        << QVariant(chars({1, 0x20, '<', 0xDC00}));
    // Markers the writer would not produce stay literal text. "A" and U+00E9 need no escaping, and
    // <u+001b> has a lower-case digit although the code is a control character.
    QTest::newRow("string literal code markers") << R"(<p type="QString">&lt;u+0041>&lt;u+00E9>&lt;u+001b></p>)"
                                                 << QVariant("<u+0041><u+00E9><u+001b>");
    // Too few digits, a missing ">" and non-hex digits: none of these forms a marker, so the text
    // is kept unchanged.
    QTest::newRow("string no marker") << R"(<p type="QString">&lt;u+12>&lt;newline&lt;u+zzzz></p>)"
                                      << QVariant("<u+12><newline<u+zzzz>");
    // Child tags are not checked and entries are converted to strings, so an int 5 becomes "5".
    QTest::newRow("string list any tags") << R"(<p type="QStringList"><string type="QString">a</string><x type="int">5</x>)"
                                             R"(<string type="QString"/></p>)"
                                          << QVariant(QStringList{"a", "5", ""});
    QTest::newRow("list") << R"(<p type="QVariantList"><item type="int">1</item><item type="QVariantList">)"
                             R"(<item type="QString">x</item></item></p>)"
                          << QVariant(QVariantList{1, QVariantList{"x"}});
    // A key element without a name attribute stands for the empty key. The values 2, 1 in the
    // markup must give the map in which 1 was inserted first.
    QTest::newRow("map several values per key") << R"(<p type="QVariantMap"><key name="k"><value type="int">2</value>)"
                                                   R"(<value type="int">1</value></key><key><value type="bool">true</value></key></p>)"
                                                << multiMap({{"k", 1}, {"k", 2}, {"", true}});
    QTest::newRow("hash") << R"(<p type="QVariantHash"><key name="a"><value type="int">3</value></key></p>)"
                          << QVariant(QVariantHash{{"a", 3}});
    QTest::newRow("byte array") << R"(<p type="QByteArray">AP9hYg==</p>)" << QVariant(QByteArray("\x00\xff" "ab", 4));
    QTest::newRow("byte array empty") << R"(<p type="QByteArray"/>)" << QVariant(QByteArray(""));

    QTest::newRow("rect as rectf") << R"(<p type="QRect">1.5,2,3,4</p>)" << QVariant(QRectF(1.5, 2, 3, 4));
    QTest::newRow("rectf") << R"(<p type="QRectF">0.5,1.23457e+06,10,-2.25</p>)" << QVariant(QRectF(0.5, 1234570, 10, -2.25));
    QTest::newRow("size as sizef") << R"(<p type="QSize">30,40</p>)" << QVariant(QSizeF(30, 40));
    QTest::newRow("line as linef") << R"(<p type="QLine">1,2,3,4</p>)" << QVariant(QLineF(1, 2, 3, 4));
    QTest::newRow("point as pointf") << R"(<p type="QPoint">-5,6</p>)" << QVariant(QPointF(-5, 6));
    QTest::newRow("transform") << R"(<p type="QTransform">1,0.5,0,-0.5,1,0,10,20,1</p>)"
                               << QVariant(QTransform(1, 0.5, 0, -0.5, 1, 0, 10, 20, 1));
    QTest::newRow("colour") << R"(<p type="QColor">10,20,30,40</p>)" << QVariant(QColor(10, 20, 30, 40));
    QTest::newRow("pen keeps a black brush") << R"(<p type="QPen">3,2,32</p>)" << QVariant(readPen(3, Qt::DashLine, Qt::RoundCap));
    // The reader keeps a fractional width even though the writer rounds widths to whole numbers.
    QTest::newRow("pen fractional width") << R"(<p type="QPen">0.5,0,0</p>)" << QVariant(readPen(0.5, Qt::NoPen, Qt::FlatCap));
    QTest::newRow("font") << R"(<p type="QFont">DejaVu Sans,11,-1,5,75,0,0,0,0,0</p>)" << QVariant(sampleFont());
    QTest::newRow("region") << R"(<p type="QRegion"><rect type="QRect">0,0,10,10</rect><r type="QRectF">20,0,5,5</r></p>)"
                            << QVariant(QRegion(0, 0, 10, 10).united(QRect(20, 0, 5, 5)));
    QTest::newRow("region empty") << R"(<p type="QRegion"/>)" << QVariant(QRegion());
}

void tst_PropertyCodec::decode()
{
    QFETCH(QString, markup);
    QFETCH(QVariant, expected);
    QDomDocument document;
    QVERIFY(document.setContent(markup));
    const QVariant value = decodeValue(document.documentElement());
    // QVariant's comparison may convert between numeric types, so equal values alone would not
    // reveal a wrong type; the names are compared first.
    QCOMPARE(value.typeName(), expected.typeName());
    QCOMPARE(value, expected);
    // A null and an empty QString compare equal, so the row for the empty string needs this extra
    // check.
    if (expected.userType() == QMetaType::QString)
        QVERIFY(!value.toString().isNull());
}

// Markup that is well-formed XML but must decode to an invalid QVariant, rather than to a default
// such as 0 or an empty rectangle.
void tst_PropertyCodec::decodeRejectsUnreadable_data()
{
    QTest::addColumn<QString>("markup");

    QTest::newRow("no type") << R"(<p>5</p>)";
    QTest::newRow("empty type") << R"(<p type="">5</p>)";
    QTest::newRow("unknown type") << R"(<p type="Foo">5</p>)";
    QTest::newRow("type without text form") << R"(<p type="QDate">2020-01-02</p>)";
    QTest::newRow("float") << R"(<p type="float">1.5</p>)";
    QTest::newRow("brush") << R"(<p type="QBrush"/>)";
    QTest::newRow("key sequence") << R"(<p type="QKeySequence">Ctrl+S</p>)";

    QTest::newRow("bool empty") << R"(<p type="bool"/>)";
    QTest::newRow("int empty") << R"(<p type="int"/>)";
    QTest::newRow("int not a number") << R"(<p type="int">abc</p>)";
    QTest::newRow("int fraction") << R"(<p type="int">1.5</p>)";
    // Numbers must fit the named type: 99999999999 exceeds the int maximum of 2147483647, and
    // further down 1e400 exceeds the range of a double.
    QTest::newRow("int too large") << R"(<p type="int">99999999999</p>)";
    QTest::newRow("qulonglong negative") << R"(<p type="qulonglong">-1</p>)";
    QTest::newRow("qlonglong too large") << R"(<p type="qlonglong">99999999999999999999</p>)";
    QTest::newRow("double empty") << R"(<p type="double"/>)";
    QTest::newRow("double comma") << R"(<p type="double">1,5</p>)";
    QTest::newRow("double overflow") << R"(<p type="double">1e400</p>)";
    QTest::newRow("QChar letter") << R"(<p type="QChar">A</p>)";
    QTest::newRow("byte array not base64") << R"(<p type="QByteArray">!!!</p>)";

    // Compound values need exactly their number of parts, four for a rectangle; missing, surplus
    // and empty parts all make the whole value invalid.
    QTest::newRow("rect three parts") << R"(<p type="QRectF">1,2,3</p>)";
    QTest::newRow("rect five parts") << R"(<p type="QRectF">1,2,3,4,5</p>)";
    QTest::newRow("rect empty part") << R"(<p type="QRectF">1,,3,4</p>)";
    QTest::newRow("rect not a number") << R"(<p type="QRect">1,x,3,4</p>)";
    QTest::newRow("rect empty") << R"(<p type="QRectF"/>)";
    QTest::newRow("size one part") << R"(<p type="QSizeF">3</p>)";
    QTest::newRow("size three parts") << R"(<p type="QSize">3,4,5</p>)";
    QTest::newRow("line three parts") << R"(<p type="QLineF">1,2,3</p>)";
    QTest::newRow("point one part") << R"(<p type="QPointF">1</p>)";
    QTest::newRow("transform eight parts") << R"(<p type="QTransform">1,0,0,0,1,0,0,0</p>)";
    QTest::newRow("transform ten parts") << R"(<p type="QTransform">1,0,0,0,1,0,0,0,1,0</p>)";
    QTest::newRow("colour three parts") << R"(<p type="QColor">1,2,3</p>)";
    // Colour channels are whole numbers from 0 to 255.
    QTest::newRow("colour out of range") << R"(<p type="QColor">256,0,0,255</p>)";
    QTest::newRow("colour negative") << R"(<p type="QColor">0,-1,0,255</p>)";
    QTest::newRow("colour fraction") << R"(<p type="QColor">1.5,0,0,255</p>)";
    QTest::newRow("colour empty") << R"(<p type="QColor"/>)";
    QTest::newRow("pen two parts") << R"(<p type="QPen">1,1</p>)";
    QTest::newRow("pen unknown style") << R"(<p type="QPen">1,99,16</p>)";
    // Qt's cap styles have the values 0, 16 and 32, so 3 names none of them.
    QTest::newRow("pen unknown cap") << R"(<p type="QPen">1,1,3</p>)";
    QTest::newRow("pen negative width") << R"(<p type="QPen">-1,1,16</p>)";
    QTest::newRow("pen width not a number") << R"(<p type="QPen">nan,1,16</p>)";
    QTest::newRow("pen empty") << R"(<p type="QPen"/>)";
    QTest::newRow("font empty") << R"(<p type="QFont"/>)";
    QTest::newRow("font blank") << R"(<p type="QFont">  </p>)";
    QTest::newRow("font no family") << R"(<p type="QFont">,12</p>)";
    // The font rows that decode have ten fields, or eleven with a style name. This one has three
    // and the next has twelve.
    QTest::newRow("font wrong field count") << R"(<p type="QFont">Arial,12,-1</p>)";
    QTest::newRow("font too many fields") << R"(<p type="QFont">Arial,12,-1,5,50,0,0,0,0,0,Bold,x</p>)";
    QTest::newRow("font size not a number") << R"(<p type="QFont">Arial,big</p>)";
    QTest::newRow("font weight not a number") << R"(<p type="QFont">Arial,12,-1,5,heavy,0,0,0,0,0</p>)";

    // One unusable rectangle makes the whole region invalid; it is not skipped.
    QTest::newRow("region with a non-rect") << R"(<p type="QRegion"><rect type="int">5</rect></p>)";
    QTest::newRow("region with a broken rect") << R"(<p type="QRegion"><rect type="QRect">1,2,3</rect></p>)";
    // QRegion works with int coordinates, and 1e12 does not fit one.
    QTest::newRow("region with a huge rect") << R"(<p type="QRegion"><rect type="QRect">0,0,1e12,5</rect></p>)";
    // Containers have a limit on their entries. The exact number is left open: 5000 is refused,
    // while the round-trip rows accept a string list of 1000.
    QTest::newRow("region with too many rects")
        << "<p type=\"QRegion\">" + repeated(R"(<rect type="QRect">0,0,1,1</rect>)", 5000) + "</p>";
    QTest::newRow("list with too many entries")
        << "<p type=\"QVariantList\">" + repeated(R"(<item type="int">1</item>)", 5000) + "</p>";
    QTest::newRow("string list with too many entries")
        << "<p type=\"QStringList\">" + repeated(R"(<string type="QString">a</string>)", 5000) + "</p>";
    QTest::newRow("map with too many values")
        << "<p type=\"QVariantMap\"><key name=\"k\">" + repeated(R"(<value type="int">1</value>)", 5000) + "</key></p>";
    // Three key elements with 2000 values each make 6000, so spreading values over several
    // elements must not get round the limit.
    QTest::newRow("map with too many values over its keys")
        << "<p type=\"QVariantMap\">" + repeated("<key name=\"k\">" + repeated(R"(<value type="int">1</value>)", 2000) + "</key>", 3)
            + "</p>";
}

void tst_PropertyCodec::decodeRejectsUnreadable()
{
    QFETCH(QString, markup);
    QDomDocument document;
    // Parsing has to succeed first, so that the invalid result below is due to decodeValue and not
    // to broken markup.
    QVERIFY(document.setContent(markup));
    const QVariant value = decodeValue(document.documentElement());
    QVERIFY2(!value.isValid(), value.typeName());
}

void tst_PropertyCodec::roundTrip_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("expected");

    // For values that must come back with the same type and content; rows where writing or reading
    // changes them are added directly with both columns.
    const auto same = [](const char *name, const QVariant &value) { QTest::newRow(name) << value << value; };

    same("string plain", QString("Total: $F{t.f}"));
    same("string empty", QString(""));
    same("string one blank", QString(" "));
    same("string blanks", QString("   "));
    same("string tab", QString("\t"));
    same("string carriage return", QString("\r"));
    same("string crlf", QString("\r\n"));
    same("string line feed", QString("\n"));
    same("string blanks around line feed", QString(" \n "));
    same("string lead and trail", QString("  a\r\nb\tc  "));
    // U+00A0 and U+3000 are spaces to QChar but not to XML, so texts of only such characters are
    // tried apart from those of plain blanks.
    same("string no-break space only", chars({0xA0}));
    same("string ideographic space only", chars({0x3000, 0x20}));
    same("string bold key", QString("<xml bold=") + QChar(1) + ">x</xml>");
    same("string control characters", chars({0, 'a', 0x1F, 0x7F, 0x1B}));
    // U+FFFE and U+FFFF are not legal in XML 1.0 and need a marker, like the control characters
    // above.
    same("string non-characters", chars({0xFFFE, 'x', 0xFFFF}));
    same("string lone surrogates", chars({0xD800, 'x', 0xDC00}));
    same("string surrogate pair", chars({0xD83D, 0xDE00}));
    same("string literal newline marker", QString("a<newline>b"));
    same("string literal code marker", QString("<u+0041><U+0041>"));
    same("string marker start", QString("<u+"));
    // The sequence "]]>" may not stand unescaped in XML text, so this row depends on the
    // isWellFormed check as much as on the comparison.
    same("string cdata end", QString("a]]>b"));
    same("string entities", QString("&amp; <> \"'"));

    same("bool", true);
    same("int", -42);
    same("qlonglong", Q_INT64_C(-9000000000));
    same("qulonglong", Q_UINT64_C(18446744073709551615));
    same("double shortest", 0.1);
    same("double third", 1.0 / 3);
    same("double tiny", -1e-300);
    QTest::newRow("uint") << QVariant(4000000000u) << QVariant(Q_UINT64_C(4000000000));
    QTest::newRow("QChar digit") << QVariant(QChar('7')) << QVariant(7);

    same("string list", QStringList{"a", "", " ", "x\ny", QString(QChar(1)), "<newline>"});
    QStringList manyNames;
    for (int i = 0; i < 1000; ++i)
        manyNames << QString::number(i);
    same("string list long", manyNames);
    // An invalid entry keeps its place inside a list, whereas a bad rectangle invalidates a whole
    // region.
    same("list nested", QVariantList{1, "s", QVariantList{2.5, QStringList{"t"}}, QVariant()});
    // Keys are stored in attributes, where a parser would turn a raw line feed into a blank, so
    // they need escaping as texts do.
    same("map", QVariantMap{{"", 1}, {" ", "blank"}, {"line\nfeed", 2}, {QString(QChar(1)), QColor(1, 2, 3)}});
    same("map several values per key", multiMap({{"k", 1}, {"k", "two"}, {"k", 3.5}, {"j", false}}));
    same("hash", QVariantHash{{"a", QVariantList{1}}, {"b", QVariantMap{{"c", "d"}}}});
    same("byte array", QByteArray("\x00\x01\xfe\xff text", 9));

    QTest::newRow("rect") << QVariant(QRect(1, 2, 3, 4)) << QVariant(QRectF(1, 2, 3, 4));
    same("rectf", QRectF(-0.5, 2.25, 100, 1e-3));
    // Both long numbers lose their seventh digit: 1234567 becomes 1234570 and 0.1234567 becomes
    // 0.123457.
    QTest::newRow("rectf seven digits") << QVariant(QRectF(1234567, 0, 0.1234567, 1)) << QVariant(QRectF(1234570, 0, 0.123457, 1));
    QTest::newRow("size") << QVariant(QSize(30, 40)) << QVariant(QSizeF(30, 40));
    same("sizef", QSizeF(2479, 3508));
    QTest::newRow("line") << QVariant(QLine(1, 2, 3, 4)) << QVariant(QLineF(1, 2, 3, 4));
    same("linef", QLineF(0.5, -1, 2, 3));
    QTest::newRow("point") << QVariant(QPoint(5, -6)) << QVariant(QPointF(5, -6));
    same("pointf", QPointF(0.25, 8));
    same("transform", QTransform(2, 0.5, 0, -0.5, 2, 0, 10, -20, 1));
    same("transform projective", QTransform(1, 0, 0.001, 0, 1, 0.002, 0, 0, 1));
    same("colour", QColor(10, 20, 30, 40));
    QTest::newRow("colour invalid") << QVariant(QColor()) << QVariant(QColor(0, 0, 0, 255));
    QTest::newRow("pen") << QVariant(QPen(QBrush(Qt::red), 2.6, Qt::DashDotLine, Qt::FlatCap, Qt::RoundJoin))
                         << QVariant(readPen(3, Qt::DashDotLine, Qt::FlatCap));
    // A solid black pen with whole width and default cap and join has nothing to lose and comes
    // back equal.
    QTest::newRow("pen separator line") << QVariant(QPen(Qt::black, 2)) << QVariant(readPen(2, Qt::SolidLine, Qt::SquareCap));
    same("font", sampleFont());
    QFont italicPixels(QStringLiteral("DejaVu Serif"));
    italicPixels.setPixelSize(20);
    italicPixels.setItalic(true);
    italicPixels.setUnderline(true);
    italicPixels.setStrikeOut(true);
    same("font pixel size", italicPixels);
    QFont styled(QStringLiteral("DejaVu Sans"), 9);
    // A style name adds an eleventh field to the font line, so this row covers the longer form.
    styled.setStyleName(QStringLiteral("Condensed Bold"));
    same("font style name", styled);
    same("region", QRegion(0, 0, 10, 10, QRegion::Ellipse).united(QRect(50, 50, 5, 5)));
    same("region empty", QRegion());

    QTest::newRow("brush") << QVariant(QBrush(Qt::red)) << QVariant();
    QTest::newRow("key sequence") << QVariant(QKeySequence(QStringLiteral("Ctrl+S"))) << QVariant();
    QTest::newRow("invalid") << QVariant() << QVariant();
}

void tst_PropertyCodec::roundTrip()
{
    QFETCH(QVariant, value);
    QFETCH(QVariant, expected);
    // Going through bytes adds serialising, UTF-8 conversion and parsing to the test, which
    // handing the element directly to decodeValue would bypass.
    const QByteArray bytes = templateWith(value);
    QVERIFY2(isWellFormed(bytes), bytes.constData());
    const QVariant read = propertyValueIn(bytes);
    QCOMPARE(read.typeName(), expected.typeName());
    QCOMPARE(read, expected);
}

void tst_PropertyCodec::deepNestingIsCut()
{
    // Lists nested far deeper than any template needs: moderate depth survives,
    // the excess is cut off as an invalid value instead of recursing on.
    QVariant shallow = 1;
    for (int i = 0; i < 16; ++i)
        shallow = QVariantList{shallow};
    QCOMPARE(propertyValueIn(templateWith(shallow)), shallow);

    // Written as text, so that only the reader's depth limit is at work here and not the writer.
    const int levels = 2000;
    const QString markup = repeated(R"(<i type="QVariantList">)", levels) + R"(<i type="int">1</i>)"
        + repeated(QStringLiteral("</i>"), levels);
    QDomDocument document;
    QVERIFY(document.setContent(markup));
    QVariant value = decodeValue(document.documentElement());
    int depth = 0;
    // Walks down the single entries until something other than a list appears. Without a cut this
    // would be the int 1 after 2000 levels, which is valid and fails the check below.
    while (value.userType() == QMetaType::QVariantList) {
        const QVariantList list = value.toList();
        QCOMPARE(list.size(), 1);
        value = list.first();
        ++depth;
    }
    QVERIFY(!value.isValid());
    // The bounds leave the exact limit open: it must lie above the 16 levels that survive and well
    // below the 2000 given.
    QVERIFY(depth > 16 && depth < 100);
}

void tst_PropertyCodec::fontLine_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("line");

    QFont points(QStringLiteral("DejaVu Sans"));
    // A size in points leaves the pixel size at -1, and a size in pixels does the reverse, as the
    // next row shows.
    points.setPointSizeF(10.5);
    points.setBold(true);
    QTest::newRow("points") << points << "DejaVu Sans,10.5,-1,5,75,0,0,0,0,0";

    QFont pixels(QStringLiteral("DejaVu Serif"));
    pixels.setPixelSize(20);
    pixels.setItalic(true);
    pixels.setUnderline(true);
    pixels.setFixedPitch(true);
    pixels.setStyleName(QStringLiteral("Book"));
    QTest::newRow("pixels and style name") << pixels << "DejaVu Serif,-1,20,5,50,1,1,0,1,0,Book";

    // Weight 60 lies between normal (50) and bold (75) and must be written as it is, not moved to
    // a named weight.
    QFont wide(QString::fromUtf8("黑体"), 26, 60);
    QTest::newRow("family kept as given") << wide << QString::fromUtf8("黑体,26,-1,5,60,0,0,0,0,0");
}

void tst_PropertyCodec::fontLine()
{
    QFETCH(QFont, font);
    QFETCH(QString, line);
    // Inside the class the plain name would find the test slot, so the function under test needs
    // its namespace.
    QCOMPARE(VEL_Report::fontLine(font), line);
}

// Creates the application object that the font classes rely on. The moc output is included below
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_PropertyCodec)
#include "tst_propertycodec.moc"
