#include "propertycodec.h"

#include "templatetokens.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QLineF>
#include <QtCore/QMap>
#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QSizeF>
#include <QtCore/QStringList>
#include <QtCore/QVector>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QPen>
#include <QtGui/QRegion>
#include <QtGui/QTransform>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>

namespace VEL_Report {

namespace {

// Bounds on what one value may hold when it is read.
constexpr int maxDepth = 32;          // nesting levels below the property element
// In a map this bounds the key elements and, separately, the values of all keys together.
constexpr int maxEntries = 4096;      // entries of one list, string list or map
constexpr int maxRegionRects = 1024;  // a region's union grows with the square of its rects

// Coordinates of region rectangles stay well inside int, with room for x + width.
constexpr double maxRegionCoordinate = 1 << 29;

const QLatin1String typeAttribute("type");
const QLatin1String nameAttribute("name");
const QLatin1String newlineMarker("<newline>");
const QLatin1String codeMarkerStart("<u+");
constexpr int codeMarkerLength = 8; // "<u+XXXX>"

// --- text escaping -----------------------------------------------------------

int hexDigit(QChar c)
{
    // Only capital letters count as digits, as codeMarker writes them; "<u+003c>" is therefore
    // literal text.
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// Characters outside XML 1.0's character range (line feeds have their own marker).
bool outsideXml(ushort u)
{
    return (u < 0x20 && u != '\t' && u != '\r' && u != '\n') || u == 0xFFFE || u == 0xFFFF;
}

// The characters escapeText ever writes as a marker. Any other "<u+XXXX>" is
// literal text, as stored templates may hold it.
bool isMarkedCode(ushort u)
{
    // Has to cover every character that escapeText passes to codeMarker: a literal "<", lone
    // surrogates, characters outside XML and a leading blank. A character missing here would be
    // written as a marker and read back as the marker's plain text.
    return u == '<' || QChar::isSurrogate(u) || outsideXml(u) || QChar(u).isSpace();
}

// The UTF-16 unit of a "<u+XXXX>" marker at position i, or -1.
int codeMarkerAt(const QString &text, int i)
{
    // The length test comes first because the at() calls need all eight characters to exist. The
    // four digits stand at i + 3 to i + 6 and the ">" at i + 7.
    if (text.size() - i < codeMarkerLength || !text.midRef(i).startsWith(codeMarkerStart)
        || text.at(i + codeMarkerLength - 1) != QLatin1Char('>'))
        return -1;
    int code = 0;
    for (int k = i + 3; k < i + 7; ++k) {
        const int digit = hexDigit(text.at(k));
        if (digit < 0)
            return -1;
        code = code * 16 + digit;
    }
    // "<u+003C>" gives 3 * 16 + 12 = 60, the code of "<", and is accepted; "<u+0041>" gives 65,
    // the letter A, which is never written as a marker, so it counts as literal text.
    return isMarkedCode(ushort(code)) ? code : -1;
}

bool markerAt(const QString &text, int i)
{
    // Tells whether unescapeText would take the text at i for a marker. Only such a "<" needs
    // escaping, so ordinary text like "a < b" is stored unchanged.
    return text.midRef(i).startsWith(newlineMarker) || codeMarkerAt(text, i) >= 0;
}

QString codeMarker(QChar c)
{
    // toUpper touches only the digits and the ">"; the prefix is added outside it and keeps its
    // small u, which codeMarkerAt compares exactly.
    return codeMarkerStart + QStringLiteral("%1>").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
}

bool onlyWhiteSpace(const QString &text)
{
    // True for an empty text as well, so escapeText tests for that before it takes the first
    // character.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
}

// Markers for line feeds, for what XML cannot carry, for the "<" of literal
// marker texts and for the first character of an all-blank text.
QString escapeText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    const int size = text.size();
    for (int i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n')) {
            // Tested before outsideXml, which leaves the line feed out, so this is the only place
            // that marks it.
            out += newlineMarker;
        } else if (c == QLatin1Char('<') && markerAt(text, i)) {
            // A literal "<newline>" becomes "<u+003C>newline>". Reading turns the marker into "<"
            // and goes on behind it, so the rest stays plain text.
            out += codeMarker(c);
        } else if (c.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
            // A complete surrogate pair is one valid character and is copied whole. Stepping over
            // the low half keeps the next round from taking it for a lone surrogate.
            out += c;
            out += text.at(++i);
        } else if (c.isSurrogate() || outsideXml(c.unicode())) {
            out += codeMarker(c);
        } else {
            out += c;
        }
    }
    // QDom drops text nodes that hold only white space when it parses a document. Marking the
    // first character is enough to keep the node: two blanks become "<u+0020>" followed by one
    // blank.
    if (!out.isEmpty() && onlyWhiteSpace(out))
        out.replace(0, 1, codeMarker(out.at(0)));
    return out;
}

// The inverse of escapeText, in one pass from the left; a "<" that starts no
// marker stays as it is.
QString unescapeText(const QString &text)
{
    if (!text.contains(QLatin1Char('<')))
        return text;
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size();) {
        if (text.at(i) == QLatin1Char('<')) {
            if (text.midRef(i).startsWith(newlineMarker)) {
                out += QLatin1Char('\n');
                i += newlineMarker.size();
                continue;
            }
            const int code = codeMarkerAt(text, i);
            if (code >= 0) {
                // The decoded character goes straight to the output and is not looked at again, so
                // a decoded "<" cannot start another marker with the text after it.
                out += QChar(ushort(code));
                i += codeMarkerLength;
                continue;
            }
        }
        out += text.at(i++);
    }
    return out;
}

// --- joined numbers ----------------------------------------------------------

QString realText(qreal value)
{
    // Keeps six significant digits: 12.3456789 is written as 12.3457, and 10 as 10.
    return QString::number(value, 'g', 6);
}

QString joinReals(std::initializer_list<qreal> values)
{
    QStringList parts;
    for (const qreal value : values)
        parts << realText(value);
    return parts.join(QLatin1Char(','));
}

QString joinInts(std::initializer_list<int> values)
{
    QStringList parts;
    for (const int value : values)
        parts << QString::number(value);
    return parts.join(QLatin1Char(','));
}

// The comma-separated parts of a text when there are exactly that many.
bool splitParts(const QString &text, int count, QVector<QStringRef> *parts)
{
    if (text.count(QLatin1Char(',')) != count - 1)
        return false;
    *parts = text.splitRef(QLatin1Char(','));
    return true;
}

bool readReals(const QString &text, int count, QVector<qreal> *values)
{
    QVector<QStringRef> parts;
    if (!splitParts(text, count, &parts))
        return false;
    for (const QStringRef &part : qAsConst(parts)) {
        bool ok = false;
        values->append(part.toDouble(&ok));
        if (!ok)
            return false;
    }
    return true;
}

bool readInts(const QString &text, int count, QVector<int> *values)
{
    QVector<QStringRef> parts;
    if (!splitParts(text, count, &parts))
        return false;
    for (const QStringRef &part : qAsConst(parts)) {
        bool ok = false;
        values->append(part.toInt(&ok));
        if (!ok)
            return false;
    }
    return true;
}

// --- writing -----------------------------------------------------------------

void appendText(QDomDocument &document, QDomElement &element, const QString &text)
{
    // An empty text leaves the element without a text node, and reading finds an empty text again.
    if (!text.isEmpty())
        element.appendChild(document.createTextNode(text));
}

// One "key" per distinct key in ascending order, holding every value stored under it.
template <typename MultiMap>
void appendMapEntries(QDomDocument &document, QDomElement &element, const MultiMap &map)
{
    QStringList keys = map.uniqueKeys();
    // A hash gives its keys in no fixed order; sorting them makes equal contents give equal XML.
    std::sort(keys.begin(), keys.end());
    for (const QString &key : qAsConst(keys)) {
        QDomElement keyElement = document.createElement(QStringLiteral("key"));
        keyElement.setAttribute(nameAttribute, escapeText(key));
        const QList<QVariant> values = map.values(key);
        for (const QVariant &value : values)
            keyElement.appendChild(encodeValue(document, QStringLiteral("value"), value));
        element.appendChild(keyElement);
    }
}

QString penText(const QPen &pen)
{
    // The order is width, style, cap, which readPen expects. A solid pen of width 2 with a square
    // cap gives "2,1,16". Colour and join style are not stored.
    return joinInts({pen.width(), int(pen.style()), int(pen.capStyle())});
}

QString colorText(const QColor &color)
{
    return joinInts({color.red(), color.green(), color.blue(), color.alpha()});
}

QString transformText(const QTransform &t)
{
    // Row by row, in the order of the nine-argument QTransform constructor that readTransform
    // uses.
    return joinReals({t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), t.m31(), t.m32(), t.m33()});
}

// --- reading -----------------------------------------------------------------

QVariant decodeAt(TemplateTokens &tokens, int depth);

// Calls each on the start of every child element, which each reads to its
// end; false, with the elements past the limit passed over, when there are
// more than limit.
template <typename Each>
bool forEachChild(TemplateTokens &tokens, int limit, Each each)
{
    int count = 0;
    tokens.forEachChild([&] {
        if (count++ < limit)
            each();
        else
            tokens.skipElement();
    });
    return count <= limit;
}

QVariant readBool(const QString &text)
{
    if (text.isEmpty())
        return QVariant();
    // QVariant reads "0" and "false" in any letter case as false and every other text as true, so
    // "no" is true. The empty text, which would be false, has already been given back as invalid.
    return QVariant(QVariant(text).toBool());
}

// The conversion is a QString member passed as a template argument, so one body serves each
// integer width. The base is fixed at 10: "010" gives 10, and "0x10" or a number too large for T
// gives an invalid value.
template <typename T, T (QString::*convert)(bool *, int) const>
QVariant readWhole(const QString &text)
{
    bool ok = false;
    const T value = (text.*convert)(&ok, 10);
    return ok ? QVariant::fromValue(value) : QVariant();
}

QVariant readDouble(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? QVariant(value) : QVariant();
}

// An empty text gives an empty string, never a null one.
QVariant readString(const QString &text)
{
    const QString value = unescapeText(text);
    return value.isNull() ? QString(QLatin1String("")) : value;
}

QVariant readStringList(TemplateTokens &tokens, int depth)
{
    QStringList list;
    if (!forEachChild(tokens, maxEntries, [&] { list << decodeAt(tokens, depth + 1).toString(); }))
        return QVariant();
    return list;
}

QVariant readList(TemplateTokens &tokens, int depth)
{
    QVariantList list;
    if (!forEachChild(tokens, maxEntries, [&] { list << decodeAt(tokens, depth + 1); }))
        return QVariant();
    return list;
}

// Keeps every value of a key; the values of one key are inserted last first so
// that the container lists them in document order, as they were written.
template <typename MultiMap, typename Map>
QVariant readMap(TemplateTokens &tokens, int depth)
{
    MultiMap map;
    int entries = 0;
    bool within = true;
    const bool keysWithin = forEachChild(tokens, maxEntries, [&] {
        if (!within) {
            tokens.skipElement();
            return;
        }
        const QString key = unescapeText(tokens.attribute(nameAttribute).toString());
        QVector<QVariant> values;
        within = forEachChild(tokens, maxEntries - entries, [&] { values << decodeAt(tokens, depth + 1); });
        entries += values.size();
        for (auto it = values.crbegin(); it != values.crend(); ++it)
            map.insert(key, *it);
    });
    if (!keysWithin || !within)
        return QVariant();
    return QVariant::fromValue(Map(map));
}

QVariant readByteArray(const QString &text)
{
    // Without the abort flag Qt skips characters that are not Base64 and would return other bytes
    // than were meant; with it, a damaged text gives an invalid value.
    const auto result = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return result ? QVariant(*result) : QVariant();
}

QVariant readRect(const QString &text)
{
    QVector<qreal> v;
    return readReals(text, 4, &v) ? QVariant(QRectF(v[0], v[1], v[2], v[3])) : QVariant();
}

QVariant readSize(const QString &text)
{
    QVector<qreal> v;
    return readReals(text, 2, &v) ? QVariant(QSizeF(v[0], v[1])) : QVariant();
}

QVariant readLine(const QString &text)
{
    QVector<qreal> v;
    return readReals(text, 4, &v) ? QVariant(QLineF(v[0], v[1], v[2], v[3])) : QVariant();
}

QVariant readPoint(const QString &text)
{
    QVector<qreal> v;
    return readReals(text, 2, &v) ? QVariant(QPointF(v[0], v[1])) : QVariant();
}

QVariant readTransform(const QString &text)
{
    QVector<qreal> v;
    if (!readReals(text, 9, &v))
        return QVariant();
    return QTransform(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
}

QVariant readColor(const QString &text)
{
    QVector<int> v;
    if (!readInts(text, 4, &v))
        return QVariant();
    // The range is checked here so that a component such as 256 gives an invalid QVariant and not
    // one that holds an invalid QColor.
    const bool inRange = std::all_of(v.cbegin(), v.cend(), [](int c) { return c >= 0 && c <= 255; });
    return inRange ? QVariant(QColor(v[0], v[1], v[2], v[3])) : QVariant();
}

// A pen keeps Qt's default solid black brush, so that a line read back is drawn.
QVariant readPen(const QString &text)
{
    QVector<QStringRef> parts;
    if (!splitParts(text, 3, &parts))
        return QVariant();
    bool widthOk = false, styleOk = false, capOk = false;
    const qreal width = parts[0].toDouble(&widthOk);
    const int style = parts[1].toInt(&styleOk);
    const int cap = parts[2].toInt(&capOk);
    if (!widthOk || !styleOk || !capOk || !std::isfinite(width) || width < 0
        || style < Qt::NoPen || style > Qt::CustomDashLine
        || (cap != Qt::FlatCap && cap != Qt::SquareCap && cap != Qt::RoundCap))
        return QVariant();
    QPen pen;
    pen.setWidthF(width);
    pen.setStyle(Qt::PenStyle(style));
    pen.setCapStyle(Qt::PenCapStyle(cap));
    pen.setJoinStyle(Qt::BevelJoin);
    return pen;
}

bool isNumber(const QStringRef &text, bool real)
{
    bool ok = false;
    if (real)
        text.toDouble(&ok);
    else
        text.toInt(&ok);
    return ok;
}

// A font's text form as QFont::toString writes it: a family and a point size,
// optionally followed by seven (older form) or eight numeric fields, and the
// style name last. Checked here so that a broken text is refused quietly.
bool isFontText(const QString &text)
{
    const QString trimmed = text.trimmed();
    const QVector<QStringRef> fields = trimmed.splitRef(QLatin1Char(','));
    const int count = fields.size();
    if ((count > 2 && count < 9) || count > 11 || fields.first().isEmpty())
        return false;
    const int numeric = count == 11 ? 10 : count;
    for (int i = 1; i < numeric; ++i) {
        if (!isNumber(fields.at(i), i == 1))
            return false;
    }
    return true;
}

QVariant readFont(const QString &text)
{
    const QString description = unescapeText(text);
    QFont font;
    if (!isFontText(description) || !font.fromString(description))
        return QVariant();
    return font;
}

bool isRegionRect(const QVariant &value)
{
    if (value.userType() != QMetaType::QRectF)
        return false;
    const QRectF r = value.toRectF();
    for (const qreal c : {r.x(), r.y(), r.width(), r.height()}) {
        // Written as a negated <= so that NaN, for which every comparison is false, is refused
        // too. At the limit, x + width is 2^29 + 2^29 = 2^30, which still fits an int.
        if (!(std::fabs(c) <= maxRegionCoordinate))
            return false;
    }
    return true;
}

// Unites by halves: far cheaper than one rectangle after the other.
QRegion uniteRects(const QVector<QRect> &rects, int from, int to)
{
    // The range is half-open, from up to but without to. For 1024 rectangles the halving goes ten
    // levels deep, and an empty range gives an empty region.
    if (to - from == 1)
        return QRegion(rects.at(from));
    if (to <= from)
        return QRegion();
    const int middle = from + (to - from) / 2;
    return uniteRects(rects, from, middle).united(uniteRects(rects, middle, to));
}

QVariant readRegion(TemplateTokens &tokens, int depth)
{
    QVector<QRect> rects;
    bool inBounds = true;
    const bool within = forEachChild(tokens, maxRegionRects, [&] {
        if (!inBounds) {
            tokens.skipElement();
            return;
        }
        const QVariant value = decodeAt(tokens, depth + 1);
        inBounds = isRegionRect(value);
        if (inBounds)
            rects << value.toRectF().toRect();
    });
    if (!within || !inBounds)
        return QVariant();
    return uniteRects(rects, 0, rects.size());
}

// The type of a type name, as QVariant::nameToType gives it; the names of
// the types the codec reads, and of brushes, which every item carries, are
// found without converting them.
int typeNamed(const QStringRef &name)
{
    static const QVector<QPair<QLatin1String, int>> known = [] {
        QVector<QPair<QLatin1String, int>> types;
        for (const int type :
             {QMetaType::Int, QMetaType::QString, QMetaType::Bool, QMetaType::Double, QMetaType::QRectF,
              QMetaType::QColor, QMetaType::QPen, QMetaType::QBrush, QMetaType::QFont, QMetaType::QStringList,
              QMetaType::UInt, QMetaType::LongLong, QMetaType::ULongLong, QMetaType::QChar, QMetaType::QByteArray,
              QMetaType::QRect, QMetaType::QSize, QMetaType::QSizeF, QMetaType::QLine, QMetaType::QLineF,
              QMetaType::QPoint, QMetaType::QPointF, QMetaType::QTransform, QMetaType::QRegion,
              QMetaType::QVariantList, QMetaType::QVariantMap, QMetaType::QVariantHash}) {
            if (const char *typeName = QMetaType::typeName(type))
                types.append({QLatin1String(typeName), int(QVariant::nameToType(typeName))});
        }
        return types;
    }();
    for (const auto &entry : known) {
        if (name == entry.first)
            return entry.second;
    }
    return QVariant::nameToType(name.toLatin1().constData());
}

QVariant decodeAt(TemplateTokens &tokens, int depth)
{
    const QStringRef typeName = tokens.attribute(typeAttribute);
    if (depth > maxDepth || typeName.isEmpty()) {
        tokens.skipElement();
        return QVariant();
    }
    const int type = typeNamed(typeName);

    switch (type) {
    case QMetaType::QStringList:
        return readStringList(tokens, depth);
    case QMetaType::QVariantList:
        return readList(tokens, depth);
    case QMetaType::QVariantMap:
        return readMap<QMultiMap<QString, QVariant>, QVariantMap>(tokens, depth);
    case QMetaType::QVariantHash:
        return readMap<QMultiHash<QString, QVariant>, QVariantHash>(tokens, depth);
    case QMetaType::QRegion:
        return readRegion(tokens, depth);
    default:
        break;
    }

    const QString text = tokens.elementText();
    switch (type) {
    case QMetaType::Bool:
        return readBool(text);
    case QMetaType::Int:
        return readWhole<int, &QString::toInt>(text);
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return readWhole<qulonglong, &QString::toULongLong>(text);
    case QMetaType::LongLong:
        return readWhole<qlonglong, &QString::toLongLong>(text);
    case QMetaType::Double:
        return readDouble(text);
    case QMetaType::QChar:
        return readWhole<int, &QString::toInt>(unescapeText(text));
    case QMetaType::QString:
        return readString(text);
    case QMetaType::QByteArray:
        return readByteArray(text);
    case QMetaType::QRect:
    case QMetaType::QRectF:
        return readRect(text);
    case QMetaType::QSize:
    case QMetaType::QSizeF:
        return readSize(text);
    case QMetaType::QLine:
    case QMetaType::QLineF:
        return readLine(text);
    case QMetaType::QPoint:
    case QMetaType::QPointF:
        return readPoint(text);
    case QMetaType::QTransform:
        return readTransform(text);
    case QMetaType::QColor:
        return readColor(text);
    case QMetaType::QPen:
        return readPen(text);
    case QMetaType::QFont:
        return readFont(text);
    default:
        return QVariant(); // QKeySequence, QBrush and every type without a text form
    }
}

} // namespace

QDomElement encodeValue(QDomDocument &document, const QString &name, const QVariant &value)
{
    if (document.isNull())
        return QDomElement();
    QDomElement element = document.createElement(name);
    // An invalid variant has no type name; its type attribute stays empty, and decodeAt gives an
    // invalid value for that.
    element.setAttribute(typeAttribute, QString::fromLatin1(value.typeName()));

    switch (value.userType()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        // Uses QVariant's own text form and not realText, so a double is not cut to six digits.
        appendText(document, element, value.toString());
        break;
    case QMetaType::QChar:
        appendText(document, element, escapeText(QString(value.toChar())));
        break;
    case QMetaType::QString:
    case QMetaType::QKeySequence:
        appendText(document, element, escapeText(value.toString()));
        break;
    case QMetaType::QStringList: {
        const QStringList list = value.toStringList();
        for (const QString &entry : list)
            element.appendChild(encodeValue(document, QStringLiteral("string"), entry));
        break;
    }
    case QMetaType::QVariantList: {
        const QVariantList list = value.toList();
        for (const QVariant &entry : list)
            element.appendChild(encodeValue(document, QStringLiteral("item"), entry));
        break;
    }
    case QMetaType::QVariantMap:
        // A QVariantMap can hold several values under one key. The multi-map copy lets
        // appendMapEntries write them all, which readMap then restores.
        appendMapEntries(document, element, QMultiMap<QString, QVariant>(value.toMap()));
        break;
    case QMetaType::QVariantHash:
        appendMapEntries(document, element, QMultiHash<QString, QVariant>(value.toHash()));
        break;
    case QMetaType::QByteArray:
        appendText(document, element, QString::fromLatin1(value.toByteArray().toBase64()));
        break;
    case QMetaType::QRect:
    case QMetaType::QRectF: {
        const QRectF r = value.toRectF();
        appendText(document, element, joinReals({r.x(), r.y(), r.width(), r.height()}));
        break;
    }
    case QMetaType::QSize:
    case QMetaType::QSizeF: {
        const QSizeF s = value.toSizeF();
        appendText(document, element, joinReals({s.width(), s.height()}));
        break;
    }
    case QMetaType::QLine:
    case QMetaType::QLineF: {
        const QLineF l = value.toLineF();
        appendText(document, element, joinReals({l.x1(), l.y1(), l.x2(), l.y2()}));
        break;
    }
    case QMetaType::QPoint:
    case QMetaType::QPointF: {
        const QPointF p = value.toPointF();
        appendText(document, element, joinReals({p.x(), p.y()}));
        break;
    }
    case QMetaType::QTransform:
        appendText(document, element, transformText(value.value<QTransform>()));
        break;
    case QMetaType::QColor:
        appendText(document, element, colorText(value.value<QColor>()));
        break;
    case QMetaType::QPen:
        appendText(document, element, penText(value.value<QPen>()));
        break;
    case QMetaType::QFont:
        appendText(document, element, escapeText(value.value<QFont>().toString()));
        break;
    case QMetaType::QRegion: {
        const QRegion region = value.value<QRegion>();
        // Writes the region's own rectangles, which need not be those it was built from. An empty
        // region writes none and is read back as an empty region.
        for (const QRect &rect : region)
            element.appendChild(encodeValue(document, QStringLiteral("rect"), rect));
        break;
    }
    default:
        break; // only the type attribute
    }
    return element;
}

QVariant decodeValue(const QDomElement &element)
{
    const std::unique_ptr<TemplateTokens> tokens = domTokens(element);
    return tokens->next() == TemplateTokens::StartElement ? decodeAt(*tokens, 0) : QVariant();
}

QVariant decodeValue(TemplateTokens &tokens)
{
    return decodeAt(tokens, 0);
}

// Builds a font description in the field order that isFontText checks: family, point size, then
// eight whole numbers. encodeValue does not use it but takes QFont::toString, and the text
// returned here is not escaped. Qt gives -1 for the size that is not set, so a font sized at 16
// pixels has "-1,16" after its family.
QString fontLine(const QFont &font)
{
    const auto bit = [](bool on) { return QString::number(on ? 1 : 0); };
    QStringList fields {
        font.family(),
        realText(font.pointSizeF()),
        QString::number(font.pixelSize()),
        QString::number(int(font.styleHint())),
        QString::number(font.weight()),
        QString::number(int(font.style())),
        bit(font.underline()),
        bit(font.strikeOut()),
        bit(font.fixedPitch()),
        QStringLiteral("0"),
    };
    // The ten fixed fields put the style name at index 10, the one place where isFontText allows
    // text after the family. Leaving it out when empty gives the ten-field form.
    if (!font.styleName().isEmpty())
        fields << font.styleName();
    return fields.join(QLatin1Char(','));
}

} // namespace VEL_Report
