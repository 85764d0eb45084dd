// Decodes arbitrary input as a property value: either an XML element, or a
// type name on the first line and the element's text after it. A value that
// decodes is written into an indented template document, which must be
// well-formed XML and read back to the same value; reals, which are written
// to six significant digits, must at least write the same text again.

#include "fuzzsupport.h"

#include "template/propertycodec.h"

#include <QtCore/QTextStream>
#include <QtCore/QXmlStreamReader>
#include <QtGui/QFont>
#include <QtXml/QDomDocument>

#include <algorithm>
#include <cmath>
#include <cstdint>

using namespace VEL_Report;
using FuzzSupport::fail;

namespace {

// An indent of -1 makes save() add no whitespace, so the markup of two equal values compares equal
// character by character.
QString markupOf(const QDomElement &element)
{
    QString markup;
    QTextStream stream(&markup);
    element.save(stream, -1);
    return markup;
}

QString writtenText(const QVariant &value)
{
    QDomDocument document;
    return markupOf(encodeValue(document, QStringLiteral("value"), value));
}

// Nests the value as Object, properties, value, the path LLVMFuzzerTestOneInput walks back down.
// The indent of 1 puts line breaks and blanks between elements, so reading back also has to cope
// with that whitespace.
QByteArray templateWith(const QVariant &value)
{
    QDomDocument document(QStringLiteral("VELReport"));
    QDomElement object = document.createElement(QStringLiteral("Object"));
    QDomElement properties = document.createElement(QStringLiteral("properties"));
    properties.appendChild(encodeValue(document, QStringLiteral("value"), value));
    object.appendChild(properties);
    document.appendChild(object);
    return document.toString(1).toUtf8();
}

bool isWellFormed(const QByteArray &bytes)
{
    QXmlStreamReader reader(bytes);
    // atEnd() also turns true on a parse error, so malformed input ends the loop; hasError() then
    // tells the two endings apart.
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

// Equal values; types whose reals are rounded when written compare equal here
// and are checked by their written text instead.
bool sameValue(const QVariant &a, const QVariant &b)
{
    // Compared first because QVariant converts freely: an int 1 that came back as a double 1.0 has
    // to count as different.
    if (a.userType() != b.userType())
        return false;
    switch (a.userType()) {
    case QMetaType::Double: {
        const double x = a.toDouble();
        const double y = b.toDouble();
        // NaN never equals itself, so a NaN that came back as NaN needs its own test.
        return (std::isnan(x) && std::isnan(y)) || x == y;
    }
    case QMetaType::QVariantList: {
        const QVariantList x = a.toList();
        const QVariantList y = b.toList();
        // The size test has to come first: std::equal walks y for as many steps as x has and would
        // run past a shorter y. Passing sameValue applies the same rules to nested values.
        return x.size() == y.size() && std::equal(x.cbegin(), x.cend(), y.cbegin(), sameValue);
    }
    case QMetaType::QVariantMap: {
        const QVariantMap x = a.toMap();
        const QVariantMap y = b.toMap();
        if (x.size() != y.size())
            return false;
        // QMap iterates in ascending key order, so equal maps line up pair by pair; the equal
        // sizes keep j in range.
        for (auto i = x.cbegin(), j = y.cbegin(); i != x.cend(); ++i, ++j) {
            if (i.key() != j.key() || !sameValue(i.value(), j.value()))
                return false;
        }
        return true;
    }
    case QMetaType::QVariantHash: {
        const QMultiHash<QString, QVariant> x(a.toHash());
        const QMultiHash<QString, QVariant> y(b.toHash());
        if (x.size() != y.size())
            return false;
        // Hash order can differ between equal hashes, so values are looked up by key. With x
        // holding a and b and y holding a and c, the sizes match but y has no values for b, which
        // gives false.
        for (const QString &key : x.uniqueKeys()) {
            const QVariantList xs = x.values(key);
            const QVariantList ys = y.values(key);
            if (xs.size() != ys.size() || !std::equal(xs.cbegin(), xs.cend(), ys.cbegin(), sameValue))
                return false;
        }
        return true;
    }
    case QMetaType::QRectF:
    case QMetaType::QSizeF:
    case QMetaType::QLineF:
    case QMetaType::QPointF:
    case QMetaType::QTransform:
    case QMetaType::QPen:
    case QMetaType::QRegion:
        return true;
    case QMetaType::QFont: {
        // Qt writes a font's point size to six significant digits as well.
        const QFont x = a.value<QFont>();
        QFont y = b.value<QFont>();
        // Takes the point size out of the comparison when both fonts have one. A font sized in
        // pixels reports -1 here, so it keeps its size and has to match exactly.
        if (x.pointSizeF() > 0 && y.pointSizeF() > 0)
            y.setPointSizeF(x.pointSizeF());
        return x == y && x.toString() == y.toString();
    }
    default:
        return a == b;
    }
}

// Input starting with '<' is parsed as XML, and malformed XML gives a null element. Otherwise
// "int", a newline and "42" become a p element of type int with the text 42. The caller owns the
// document and keeps it while using the element.
QDomElement inputElement(const QByteArray &bytes, QDomDocument *document)
{
    if (bytes.startsWith('<')) {
        if (!document->setContent(bytes))
            return QDomElement();
        return document->documentElement();
    }
    const int end = bytes.indexOf('\n');
    const QString type = QString::fromUtf8(bytes.left(end));
    QDomElement element = document->createElement(QStringLiteral("p"));
    element.setAttribute(QStringLiteral("type"), type);
    if (end >= 0)
        element.appendChild(document->createTextNode(QString::fromUtf8(bytes.mid(end + 1))));
    document->appendChild(element);
    return element;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // fromRawData does not copy, so bytes may be used only while the fuzzer's buffer is valid,
    // that is, during this call.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    QDomDocument input;
    const QDomElement element = inputElement(bytes, &input);
    if (element.isNull())
        return 0;
    const QVariant value = decodeValue(element);
    if (!value.isValid())
        return 0;

    const QByteArray document = templateWith(value);
    if (!isWellFormed(document))
        fail("the written value is no well-formed XML", QString::fromUtf8(document));
    QDomDocument written;
    if (!written.setContent(document))
        fail("the written value does not parse", QString::fromUtf8(document));
    const QVariant again = decodeValue(
        written.documentElement().firstChildElement(QStringLiteral("properties")).firstChildElement());
    if (!again.isValid())
        fail("the written value does not decode", QString::fromUtf8(document));
    if (!sameValue(value, again))
        fail("the value read back differs", QString::fromUtf8(document));
    // Catches what sameValue lets pass for rounded types: 1.2345678 is first written as 1.23457,
    // and the value read from that has to write 1.23457 again.
    if (writtenText(value) != writtenText(again))
        fail("the value read back writes other text", writtenText(value) + QLatin1String(" | ") + writtenText(again));
    return 0;
}
