#include "templatedocument.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTextCodec>
#include <QtCore/QVector>
#include <QtCore/QXmlStreamReader>
#include <QtXml/QDomNamedNodeMap>

#include <algorithm>

namespace VEL_Report {

namespace {

const QLatin1String childrenTag("children");

// The document as text: by its byte-order mark, else by the encoding its XML
// declaration names, else (no declared encoding, or one not known) as UTF-8.
QString decodeDocument(const QByteArray &bytes)
{
    QTextCodec *codec = QTextCodec::codecForUtfText(bytes, nullptr);
    if (!codec) {
        QXmlStreamReader declaration(bytes);
        if (declaration.readNext() == QXmlStreamReader::StartDocument)
            codec = QTextCodec::codecForName(declaration.documentEncoding().toLatin1());
    }
    if (!codec)
        codec = QTextCodec::codecForName("UTF-8");
    QString text = codec->toUnicode(bytes);
    if (text.startsWith(QChar(QChar::ByteOrderMark)))
        text.remove(0, 1);
    return text;
}

bool isXmlSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

QStringRef tagName(const QStringRef &tag)
{
    int length = 0;
    while (length < tag.size() && !isXmlSpace(tag.at(length)) && tag.at(length) != QLatin1Char('/'))
        ++length;
    return tag.left(length);
}

// Walks the markup as a parser does, in one pass and without building
// anything, and refuses an internal subset and nesting beyond the bounds.
// Malformed markup is left to the parser, which refuses it.
bool hasSafeStructure(const QString &text)
{
    enum Kind : char { ObjectElement, ChildrenElement, OtherElement };
    QVector<Kind> open;
    int objectDepth = 0;
    const int size = text.size();
    int i = 0;
    // Moves past the next occurrence of end; false when there is none.
    const auto skipPast = [&text, &i](QLatin1String end) {
        const int at = text.indexOf(end, i);
        i = at + end.size();
        return at >= 0;
    };

    while ((i = text.indexOf(QLatin1Char('<'), i)) >= 0) {
        const QStringRef markup = text.midRef(i);
        if (markup.startsWith(QLatin1String("<!--"))) {
            i += 4;
            if (!skipPast(QLatin1String("-->")))
                return false;
            continue;
        }
        if (markup.startsWith(QLatin1String("<![CDATA["))) {
            i += 9;
            if (!skipPast(QLatin1String("]]>")))
                return false;
            continue;
        }
        if (markup.startsWith(QLatin1String("<?"))) {
            i += 2;
            if (!skipPast(QLatin1String("?>")))
                return false;
            continue;
        }

        // A tag or a declaration ends at the first ">" outside quoted values.
        int end = i + 1;
        QChar quote;
        bool bracket = false;
        for (; end < size; ++end) {
            const QChar c = text.at(end);
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                quote = c;
            } else if (c == QLatin1Char('[')) {
                bracket = true;
            } else if (c == QLatin1Char('>')) {
                break;
            }
        }
        if (end == size)
            return false;
        const QStringRef tag = text.midRef(i + 1, end - i - 1);
        i = end + 1;

        if (tag.startsWith(QLatin1Char('!'))) {
            if (bracket)
                return false; // a document type with an internal subset
        } else if (tag.startsWith(QLatin1Char('/'))) {
            if (open.isEmpty())
                return false;
            if (open.takeLast() == ObjectElement)
                --objectDepth;
        } else {
            Kind kind = OtherElement;
            if (open.isEmpty() || open.last() == ChildrenElement)
                kind = ObjectElement;
            else if (open.last() == ObjectElement && tagName(tag) == childrenTag)
                kind = ChildrenElement;
            if (open.size() >= maxTemplateElementDepth
                || (kind == ObjectElement && objectDepth >= maxTemplateObjectDepth))
                return false;
            if (!tag.endsWith(QLatin1Char('/'))) {
                open.append(kind);
                if (kind == ObjectElement)
                    ++objectDepth;
            }
        }
    }
    return true;
}

// --- writing -----------------------------------------------------------------

// The reference that character i of a text needs in an element's text or in
// an attribute value, or nothing when it is written as it is.
QLatin1String reference(const QChar *chars, int i, bool attribute)
{
    switch (chars[i].unicode()) {
    case '<':
        return QLatin1String("&lt;");
    case '&':
        return QLatin1String("&amp;");
    case '>':
        if (i >= 2 && chars[i - 1] == QLatin1Char(']') && chars[i - 2] == QLatin1Char(']'))
            return QLatin1String("&gt;");
        break;
    case '\r':
        return QLatin1String("&#xd;");
    case '"':
        if (attribute)
            return QLatin1String("&quot;");
        break;
    case '\t':
        if (attribute)
            return QLatin1String("&#x9;");
        break;
    case '\n':
        if (attribute)
            return QLatin1String("&#xa;");
        break;
    }
    return QLatin1String();
}

// Appends text with the references it needs, in one pass: runs of characters
// that need none are copied whole.
void appendEscaped(QString *out, const QString &text, bool attribute)
{
    const QChar *chars = text.constData();
    const int size = text.size();
    int run = 0;
    for (int i = 0; i < size; ++i) {
        const QLatin1String replacement = reference(chars, i, attribute);
        if (replacement.isEmpty())
            continue;
        out->append(chars + run, i - run);
        *out += replacement;
        run = i + 1;
    }
    out->append(chars + run, size - run);
}

// The attribute names of an element: "type" first, the others by name.
QStringList attributeNames(const QDomElement &element)
{
    const QDomNamedNodeMap attributes = element.attributes();
    QStringList names;
    for (int i = 0; i < attributes.length(); ++i)
        names << attributes.item(i).nodeName();
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const bool aType = a == QLatin1String("type");
        const bool bType = b == QLatin1String("type");
        return aType != bType ? aType : a < b;
    });
    return names;
}

void appendNode(QString *out, const QDomNode &node, int depth);

void appendElement(QString *out, const QDomElement &element, int depth)
{
    const QString indentation(depth, QLatin1Char(' '));
    if (!element.previousSibling().isText())
        *out += indentation;
    *out += QLatin1Char('<');
    *out += element.tagName();
    for (const QString &name : attributeNames(element)) {
        *out += QLatin1Char(' ');
        *out += name;
        *out += QLatin1String("=\"");
        appendEscaped(out, element.attribute(name), true);
        *out += QLatin1Char('"');
    }

    const QDomNode first = element.firstChild();
    if (first.isNull()) {
        *out += QLatin1String("/>");
    } else {
        // A leading text follows the start tag directly; elements begin a new line.
        *out += first.isText() ? QLatin1String(">") : QLatin1String(">\n");
        for (QDomNode child = first; !child.isNull(); child = child.nextSibling())
            appendNode(out, child, depth + 1);
        if (!element.lastChild().isText())
            *out += indentation;
        *out += QLatin1String("</");
        *out += element.tagName();
        *out += QLatin1Char('>');
    }
    if (!element.nextSibling().isText())
        *out += QLatin1Char('\n');
}

void appendNode(QString *out, const QDomNode &node, int depth)
{
    if (node.isElement())
        appendElement(out, node.toElement(), depth);
    else if (node.isText())
        appendEscaped(out, node.toText().data(), false);
}

} // namespace

QByteArray writeTemplateDocument(const QDomDocument &document)
{
    QString out;
    const QString documentType = document.doctype().name();
    if (!documentType.isEmpty() && !document.firstChild().isNull())
        out += QLatin1String("<!DOCTYPE ") + documentType + QLatin1String(">\n");
    for (QDomNode node = document.firstChild(); !node.isNull(); node = node.nextSibling())
        appendNode(&out, node, 0);
    return out.toUtf8();
}

bool parseTemplateDocument(const QByteArray &bytes, QDomDocument *document)
{
    const QString text = decodeDocument(bytes);
    if (!hasSafeStructure(text))
        return false;
    QDomDocument parsed;
    if (!parsed.setContent(text))
        return false;
    *document = parsed;
    return true;
}

} // namespace VEL_Report
