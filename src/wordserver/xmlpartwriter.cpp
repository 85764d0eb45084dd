#include "xmlpartwriter.h"

#include <cstring>

namespace VEL_Report {

XmlPartWriter::XmlPartWriter(QByteArray *bytes)
    : out(*bytes)
{
    const int used = out.size();
    out.resize(used + 4096);
    cursor = out.data() + used;
    limit = out.data() + out.size();
}

XmlPartWriter::~XmlPartWriter()
{
    finish();
}

void XmlPartWriter::grow(int n)
{
    const int used = int(cursor - out.constData());
    out.resize(qMax(2 * out.size(), used + n + 4096));
    cursor = out.data() + used;
    limit = out.data() + out.size();
}

void XmlPartWriter::finish()
{
    if (!cursor)
        return;
    out.resize(int(cursor - out.constData()));
    cursor = limit = nullptr;
}

void XmlPartWriter::append(const QByteArray &bytes)
{
    reserve(bytes.size());
    std::memcpy(cursor, bytes.constData(), size_t(bytes.size()));
    cursor += bytes.size();
}

void XmlPartWriter::writeStartDocument(const QString &version, bool standalone)
{
    append("<?xml version=\"");
    appendEscaped(version, true);
    if (standalone)
        append("\" encoding=\"UTF-8\" standalone=\"yes\"?>");
    else
        append("\" encoding=\"UTF-8\"?>");
}

void XmlPartWriter::writeEndDocument()
{
    while (!openElements.isEmpty())
        writeEndElement();
    append('\n');
    finish();
}

void XmlPartWriter::writeNamespace(const QString &uri, const QString &prefix)
{
    const Namespace declared { uri, prefix.toUtf8() };
    namespaces.append(declared);
    undeclared.append(declared);
}

void XmlPartWriter::writeDefaultNamespace(const QString &uri)
{
    writeNamespace(uri, QString());
}

void XmlPartWriter::closeStartTag()
{
    if (!inStartTag)
        return;
    if (inEmptyElement)
        append("/>");
    else
        append('>');
    inStartTag = false;
    inEmptyElement = false;
}

int XmlPartWriter::find(const QString &namespaceUri) const
{
    // The parts pass the same few strings over and over: their data first.
    for (int i = 0; i < namespaces.size(); ++i) {
        if (namespaces.at(i).uri.constData() == namespaceUri.constData())
            return i;
    }
    for (int i = 0; i < namespaces.size(); ++i) {
        if (namespaces.at(i).uri == namespaceUri)
            return i;
    }
    return -1;
}

int XmlPartWriter::declare(const QString &namespaceUri)
{
    const int found = find(namespaceUri);
    if (found >= 0 || namespaceUri.isEmpty())
        return found;
    const int added = addNamespace(namespaceUri);
    appendDeclaration(namespaces.last());
    return added;
}

int XmlPartWriter::addNamespace(const QString &namespaceUri)
{
    // An undeclared namespace gets a prefix of its own, declared where it is used.
    namespaces.append(Namespace { namespaceUri, "n" + QByteArray::number(namespaces.size() + 1) });
    return namespaces.size() - 1;
}

void XmlPartWriter::appendDeclaration(const Namespace &declared)
{
    append(" xmlns");
    if (!declared.prefix.isEmpty()) {
        append(':');
        append(declared.prefix);
    }
    append("=\"");
    appendEscaped(declared.uri, true);
    append('"');
}

void XmlPartWriter::appendPrefix(int space)
{
    if (space < 0)
        return;
    const QByteArray &prefix = namespaces.at(space).prefix;
    if (prefix.isEmpty())
        return;
    append(prefix);
    append(':');
}

void XmlPartWriter::appendName(const QString &name)
{
    // Names are ASCII.
    reserve(name.size());
    for (const QChar c : name)
        *cursor++ = char(c.unicode() < 0x80 ? c.unicode() : '_');
}

void XmlPartWriter::appendName(QLatin1String name)
{
    reserve(name.size());
    std::memcpy(cursor, name.data(), size_t(name.size()));
    cursor += name.size();
}

int XmlPartWriter::elementNamespace(const QString &namespaceUri)
{
    int space = find(namespaceUri);
    if (space < 0 && !namespaceUri.isEmpty()) {
        // Declared on the element itself, as for an attribute.
        space = addNamespace(namespaceUri);
        undeclared.append(namespaces.last());
    }
    return space;
}

template<typename Name>
void XmlPartWriter::appendStartTag(int space, const Name &name, bool empty)
{
    closeStartTag();
    append('<');
    appendPrefix(space);
    appendName(name);
    for (const Namespace &pending : qAsConst(undeclared))
        appendDeclaration(pending);
    undeclared.clear();
    inStartTag = true;
    inEmptyElement = empty;
}

void XmlPartWriter::openElement(const QString &namespaceUri, const QString &name, bool empty)
{
    const int space = elementNamespace(namespaceUri);
    appendStartTag(space, name, empty);
    if (!empty)
        openElements.append(OpenElement { space, name });
}

void XmlPartWriter::writeStartElement(const QString &namespaceUri, const QString &name)
{
    openElement(namespaceUri, name, false);
}

void XmlPartWriter::writeEmptyElement(const QString &namespaceUri, const QString &name)
{
    openElement(namespaceUri, name, true);
}

void XmlPartWriter::writeEmptyElement(const QString &namespaceUri, QLatin1String name)
{
    // Empty elements are never closed by name: the name need not be kept.
    appendStartTag(elementNamespace(namespaceUri), name, true);
}

void XmlPartWriter::writeEndElement()
{
    if (openElements.isEmpty())
        return;
    const OpenElement element = openElements.takeLast();
    if (inStartTag && !inEmptyElement) {
        append("/>");
        inStartTag = false;
        return;
    }
    closeStartTag();
    append("</");
    appendPrefix(element.space);
    appendName(element.name);
    append('>');
}

void XmlPartWriter::writeTextElement(const QString &namespaceUri, const QString &name, const QString &text)
{
    writeStartElement(namespaceUri, name);
    writeCharacters(text);
    writeEndElement();
}

template<typename Name>
void XmlPartWriter::appendAttribute(const QString &namespaceUri, const Name &name, const QString &value)
{
    const int space = declare(namespaceUri);
    append(' ');
    appendPrefix(space);
    appendName(name);
    append("=\"");
    appendEscaped(value, true);
    append('"');
}

void XmlPartWriter::writeAttribute(const QString &namespaceUri, const QString &name, const QString &value)
{
    appendAttribute(namespaceUri, name, value);
}

void XmlPartWriter::writeAttribute(const QString &namespaceUri, QLatin1String name, const QString &value)
{
    appendAttribute(namespaceUri, name, value);
}

void XmlPartWriter::writeAttribute(const QString &qualifiedName, const QString &value)
{
    appendAttribute(QString(), qualifiedName, value);
}

void XmlPartWriter::writeCharacters(const QString &text)
{
    closeStartTag();
    appendEscaped(text, false);
}

void XmlPartWriter::appendEscaped(const QString &text, bool attribute)
{
    // At most six bytes for one character (&quot;).
    reserve(6 * text.size());
    char *to = cursor;
    auto put = [&to](const char *escaped) {
        while (*escaped)
            *to++ = *escaped++;
    };
    const QChar *from = text.constData();
    const QChar *end = from + text.size();
    for (; from != end; ++from) {
        const ushort c = from->unicode();
        if (c < 0x80) {
            switch (c) {
            case '<': put("&lt;"); continue;
            case '>': put("&gt;"); continue;
            case '&': put("&amp;"); continue;
            case '"': put("&quot;"); continue;
            case '\t': attribute ? put("&#9;") : void(*to++ = '\t'); continue;
            case '\n': attribute ? put("&#10;") : void(*to++ = '\n'); continue;
            case '\r': attribute ? put("&#13;") : void(*to++ = '\r'); continue;
            default: break;
            }
            if (c >= 0x20)
                *to++ = char(c);
        } else if (c < 0x800) {
            *to++ = char(0xC0 | (c >> 6));
            *to++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && from + 1 != end && QChar::isLowSurrogate((from + 1)->unicode())) {
            const uint code = QChar::surrogateToUcs4(c, (++from)->unicode());
            *to++ = char(0xF0 | (code >> 18));
            *to++ = char(0x80 | ((code >> 12) & 0x3F));
            *to++ = char(0x80 | ((code >> 6) & 0x3F));
            *to++ = char(0x80 | (code & 0x3F));
        } else if (c != 0xFFFE && c != 0xFFFF) {
            // A lone surrogate stands as the replacement character.
            const ushort code = QChar::isSurrogate(c) ? ushort(0xFFFD) : c;
            *to++ = char(0xE0 | (code >> 12));
            *to++ = char(0x80 | ((code >> 6) & 0x3F));
            *to++ = char(0x80 | (code & 0x3F));
        }
    }
    cursor = to;
}

} // namespace VEL_Report
