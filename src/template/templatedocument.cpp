#include "templatedocument.h"

#include <QtCore/QString>
#include <QtCore/QTextCodec>
#include <QtCore/QVector>
#include <QtCore/QXmlStreamReader>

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

} // namespace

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
