#include "templatedocument.h"

#include "templatetokens.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTextCodec>
#include <QtCore/QVector>
#include <QtCore/QXmlStreamReader>
#include <QtXml/QDomNamedNodeMap>

#include <algorithm>
#include <memory>

namespace VEL_Report {

namespace {

const char *const childrenTag = "children";

// The stream parser compares every attribute of an element with every other
// one: elements with more than these go to the DOM parser, which does not.
constexpr int maxStreamAttributes = 64;

// Which parser reads a document. The DOM parser keeps carriage returns, and
// tabs and line feeds in attribute values, as they stand, where the stream
// parser turns them into line feeds and blanks, as XML would have it; the
// stream parser takes any character beyond ASCII into a name, where the DOM
// parser refuses some. Documents with any of them go to the DOM parser, so
// that they read as they always have.
enum class Structure { Refused, Stream, Dom };

// The encoding an XML declaration at the start of the bytes names, if any.
QTextCodec *declaredCodec(const QByteArray &bytes)
{
    // The declaration ends at the first "?>": the rest need not be decoded to find it.
    const int end = bytes.startsWith("<?xml") ? bytes.indexOf("?>") : -1;
    QXmlStreamReader declaration(end < 0 ? QByteArray() : QByteArray::fromRawData(bytes.constData(), end + 2));
    if (declaration.readNext() != QXmlStreamReader::StartDocument)
        return nullptr;
    return QTextCodec::codecForName(declaration.documentEncoding().toLatin1());
}

// The document as text: by its byte-order mark, else by the encoding its XML
// declaration names, else (no declared encoding, or one not known) as UTF-8.
QString decodeDocument(const QByteArray &bytes)
{
    QTextCodec *codec = QTextCodec::codecForUtfText(bytes, nullptr);
    if (!codec)
        codec = declaredCodec(bytes);
    if (!codec)
        codec = QTextCodec::codecForName("UTF-8");
    QString text = codec->toUnicode(bytes);
    if (text.startsWith(QChar(QChar::ByteOrderMark)))
        text.remove(0, 1);
    return text;
}

// True when decodeDocument reads the bytes as UTF-8 and the stream parser
// does so too: no byte-order mark but UTF-8's, no encoding but UTF-8
// declared, and no zero byte among the first four, from which the stream
// parser would guess UTF-16 or UTF-32.
bool isUtf8Document(const QByteArray &bytes)
{
    if (bytes.left(4).contains('\0'))
        return false;
    const QTextCodec *utf8 = QTextCodec::codecForMib(106);
    if (const QTextCodec *marked = QTextCodec::codecForUtfText(bytes, nullptr))
        return marked == utf8;
    const QTextCodec *declared = declaredCodec(bytes);
    return !declared || declared == utf8;
}

bool isXmlSpace(uint c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The markup of a document, as UTF-16 units or as UTF-8 bytes: every
// character the walk below looks for is ASCII, which UTF-8 writes as itself
// and no byte of a longer sequence equals.
template <typename Char>
class Markup
{
public:
    Markup(const Char *text, int size) : m_text(text), m_size(size) {}

    int size() const { return m_size; }
    uint at(int i) const { return m_text[i]; }

    bool startsWith(int at, const char *ascii) const
    {
        for (; *ascii; ++ascii, ++at) {
            if (at >= m_size || m_text[at] != Char(*ascii))
                return false;
        }
        return true;
    }

    // The first position from from on where ascii starts, or -1.
    int indexOf(const char *ascii, int from) const
    {
        for (;; ++from) {
            from = int(std::find(m_text + from, m_text + m_size, Char(*ascii)) - m_text);
            if (from == m_size)
                return -1;
            if (startsWith(from, ascii))
                return from;
        }
    }

private:
    const Char *m_text;
    int m_size;
};

template <typename Char>
bool isAscii(const Markup<Char> &text, int from, int to)
{
    for (int i = from; i < to; ++i) {
        if (text.at(i) >= 0x80)
            return false;
    }
    return true;
}

// Walks the markup as a parser does, in one pass and without building
// anything, refuses an internal subset and nesting beyond the bounds, and
// tells which parser reads the rest. Malformed markup is left to the parser,
// which refuses it.
template <typename Char>
Structure documentStructure(const Markup<Char> &text)
{
    enum Kind : char { ObjectElement, ChildrenElement, OtherElement };
    QVector<Kind> open;
    int objectDepth = 0;
    Structure parser = Structure::Stream;
    const int size = text.size();
    int i = 0;
    // Moves past the next occurrence of end; false when there is none.
    const auto skipPast = [&text, &i](const char *end) {
        const int at = text.indexOf(end, i);
        i = at + int(qstrlen(end));
        return at >= 0;
    };

    if (text.indexOf("\r", 0) >= 0)
        parser = Structure::Dom;
    while ((i = text.indexOf("<", i)) >= 0) {
        if (text.startsWith(i, "<!--")) {
            i += 4;
            if (!skipPast("-->"))
                return Structure::Refused;
            continue;
        }
        if (text.startsWith(i, "<![CDATA[")) {
            i += 9;
            if (!skipPast("]]>"))
                return Structure::Refused;
            continue;
        }
        if (text.startsWith(i, "<?")) {
            const int target = i + 2;
            i = target;
            if (!skipPast("?>"))
                return Structure::Refused;
            if (!isAscii(text, target, i))
                parser = Structure::Dom;
            continue;
        }

        // A tag or a declaration ends at the first ">" outside quoted values;
        // each "=" outside them starts an attribute's value.
        int end = i + 1;
        uint quote = 0;
        bool bracket = false;
        int attributes = 0;
        for (; end < size; ++end) {
            const uint c = text.at(end);
            if (quote) {
                if (c == quote)
                    quote = 0;
                else if (c == '\t' || c == '\n')
                    parser = Structure::Dom;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '=') {
                ++attributes;
            } else if (c == '[') {
                bracket = true;
            } else if (c == '>') {
                break;
            } else if (c >= 0x80) {
                parser = Structure::Dom;
            }
        }
        if (attributes > maxStreamAttributes)
            parser = Structure::Dom;
        if (end == size)
            return Structure::Refused;
        const int tag = i + 1;
        const int tagEnd = end;
        i = end + 1;

        if (text.at(tag) == '!') {
            if (bracket)
                return Structure::Refused; // a document type with an internal subset
        } else if (text.at(tag) == '/') {
            if (open.isEmpty())
                return Structure::Refused;
            if (open.takeLast() == ObjectElement)
                --objectDepth;
        } else {
            int nameEnd = tag;
            while (nameEnd < tagEnd && !isXmlSpace(text.at(nameEnd)) && text.at(nameEnd) != '/')
                ++nameEnd;
            Kind kind = OtherElement;
            if (open.isEmpty() || open.last() == ChildrenElement)
                kind = ObjectElement;
            else if (open.last() == ObjectElement && nameEnd - tag == int(qstrlen(childrenTag))
                     && text.startsWith(tag, childrenTag))
                kind = ChildrenElement;
            if (open.size() >= maxTemplateElementDepth
                || (kind == ObjectElement && objectDepth >= maxTemplateObjectDepth))
                return Structure::Refused;
            if (tagEnd == tag || text.at(tagEnd - 1) != '/') {
                open.append(kind);
                if (kind == ObjectElement)
                    ++objectDepth;
            }
        }
    }
    return parser;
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

QObject *readTemplateDocument(const QByteArray &bytes, const std::function<QObject *(TemplateTokens &)> &read)
{
    // UTF-8 goes to the stream parser as it is, without a decoded copy.
    if (isUtf8Document(bytes)) {
        const Structure structure = documentStructure(
            Markup<uchar>(reinterpret_cast<const uchar *>(bytes.constData()), bytes.size()));
        if (structure == Structure::Refused)
            return nullptr;
        if (structure == Structure::Stream) {
            const std::unique_ptr<TemplateTokens> tokens = streamTokens(bytes);
            std::unique_ptr<QObject> root(read(*tokens));
            // Whatever follows the root element must be well-formed too.
            while (tokens->next() != TemplateTokens::End) {
            }
            if (!tokens->failed())
                return root.release();
        }
    }
    const QString text = decodeDocument(bytes);
    if (documentStructure(Markup<ushort>(text.utf16(), text.size())) == Structure::Refused)
        return nullptr;
    QDomDocument document;
    if (!document.setContent(text))
        return nullptr;
    return read(*domTokens(document.documentElement()));
}

} // namespace VEL_Report
