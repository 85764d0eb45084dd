#include "xmlpartwriter.h"

namespace VEL_Report {

void XmlPartWriter::writeStartDocument(const QString &version, bool standalone)
{
    out += "<?xml version=\"";
    appendEscaped(version, true);
    out += standalone ? "\" encoding=\"UTF-8\" standalone=\"yes\"?>" : "\" encoding=\"UTF-8\"?>";
}

void XmlPartWriter::writeEndDocument()
{
    while (!openElements.isEmpty())
        writeEndElement();
    out += '\n';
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
    out += inEmptyElement ? "/>" : ">";
    inStartTag = false;
    inEmptyElement = false;
}

const XmlPartWriter::Namespace *XmlPartWriter::find(const QString &namespaceUri) const
{
    for (const Namespace &declared : namespaces) {
        if (declared.uri == namespaceUri)
            return &declared;
    }
    return nullptr;
}

QByteArray XmlPartWriter::prefixOf(const QString &namespaceUri)
{
    if (const Namespace *declared = find(namespaceUri))
        return declared->prefix;
    if (namespaceUri.isEmpty())
        return QByteArray();
    // An undeclared namespace gets a prefix of its own, declared where it is used.
    const Namespace made { namespaceUri, "n" + QByteArray::number(namespaces.size() + 1) };
    namespaces.append(made);
    appendDeclaration(made);
    return made.prefix;
}

void XmlPartWriter::appendDeclaration(const Namespace &declared)
{
    out += declared.prefix.isEmpty() ? QByteArray(" xmlns=\"") : " xmlns:" + declared.prefix + "=\"";
    appendEscaped(declared.uri, true);
    out += '"';
}

void XmlPartWriter::appendName(const QString &name)
{
    for (const QChar c : name)
        out += char(c.unicode() < 0x80 ? c.unicode() : '_');
}

void XmlPartWriter::openElement(const QString &namespaceUri, const QString &name, bool empty)
{
    closeStartTag();
    out += '<';
    const int from = out.size();
    const Namespace *declared = find(namespaceUri);
    if (declared && !declared->prefix.isEmpty())
        out += declared->prefix + ':';
    appendName(name);
    if (!empty)
        openElements.append(out.mid(from));
    for (const Namespace &pending : qAsConst(undeclared))
        appendDeclaration(pending);
    undeclared.clear();
    if (!declared && !namespaceUri.isEmpty()) {
        // Declared on the element itself, as for an attribute.
        const int at = from;
        const QByteArray prefix = prefixOf(namespaceUri);
        out.insert(at, prefix + ':');
        if (!empty)
            openElements.last().prepend(prefix + ':');
    }
    inStartTag = true;
    inEmptyElement = empty;
}

void XmlPartWriter::writeStartElement(const QString &namespaceUri, const QString &name)
{
    openElement(namespaceUri, name, false);
}

void XmlPartWriter::writeEmptyElement(const QString &namespaceUri, const QString &name)
{
    openElement(namespaceUri, name, true);
}

void XmlPartWriter::writeEndElement()
{
    if (openElements.isEmpty())
        return;
    const QByteArray tag = openElements.takeLast();
    if (inStartTag && !inEmptyElement) {
        out += "/>";
        inStartTag = false;
        return;
    }
    closeStartTag();
    out += "</" + tag + '>';
}

void XmlPartWriter::writeTextElement(const QString &namespaceUri, const QString &name, const QString &text)
{
    writeStartElement(namespaceUri, name);
    writeCharacters(text);
    writeEndElement();
}

void XmlPartWriter::writeAttribute(const QString &namespaceUri, const QString &name, const QString &value)
{
    const QByteArray prefix = prefixOf(namespaceUri);
    out += ' ';
    if (!prefix.isEmpty())
        out += prefix + ':';
    appendName(name);
    out += "=\"";
    appendEscaped(value, true);
    out += '"';
}

void XmlPartWriter::writeAttribute(const QString &qualifiedName, const QString &value)
{
    out += ' ';
    appendName(qualifiedName);
    out += "=\"";
    appendEscaped(value, true);
    out += '"';
}

void XmlPartWriter::writeCharacters(const QString &text)
{
    closeStartTag();
    appendEscaped(text, false);
}

void XmlPartWriter::appendEscaped(const QString &text, bool attribute)
{
    const int size = text.size();
    for (int i = 0; i < size; ++i) {
        const ushort c = text.at(i).unicode();
        switch (c) {
        case '<': out += "&lt;"; continue;
        case '>': out += "&gt;"; continue;
        case '&': out += "&amp;"; continue;
        case '"': out += "&quot;"; continue;
        case '\t': out += attribute ? "&#9;" : "\t"; continue;
        case '\n': out += attribute ? "&#10;" : "\n"; continue;
        case '\r': out += attribute ? "&#13;" : "\r"; continue;
        default: break;
        }
        if (c < 0x20 || c == 0xFFFE || c == 0xFFFF)
            continue;
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            const uint code = QChar::surrogateToUcs4(c, text.at(++i).unicode());
            out += char(0xF0 | (code >> 18));
            out += char(0x80 | ((code >> 12) & 0x3F));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        } else {
            // A lone surrogate stands as the replacement character.
            const ushort code = QChar::isSurrogate(c) ? ushort(0xFFFD) : c;
            out += char(0xE0 | (code >> 12));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        }
    }
}

} // namespace VEL_Report
