#ifndef XMLPARTWRITER_H
#define XMLPARTWRITER_H

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QVector>

namespace VEL_Report {

// Writes the XML of a package part into bytes (UTF-8), with the calls and
// output of QXmlStreamWriter for what the parts use: declared namespaces,
// elements, attributes and text. It appends to the bytes directly, which
// makes the parts of a large document quick to write.
class XmlPartWriter
{
public:
    explicit XmlPartWriter(QByteArray *bytes) : out(*bytes) {}
    Q_DISABLE_COPY(XmlPartWriter)

    void writeStartDocument(const QString &version, bool standalone);
    void writeEndDocument();
    // Declared on the next start element.
    void writeNamespace(const QString &uri, const QString &prefix);
    void writeDefaultNamespace(const QString &uri);
    void writeStartElement(const QString &namespaceUri, const QString &name);
    void writeEmptyElement(const QString &namespaceUri, const QString &name);
    void writeEndElement();
    void writeTextElement(const QString &namespaceUri, const QString &name, const QString &text);
    void writeAttribute(const QString &namespaceUri, const QString &name, const QString &value);
    void writeAttribute(const QString &qualifiedName, const QString &value);
    void writeCharacters(const QString &text);

private:
    struct Namespace
    {
        QString uri;
        QByteArray prefix; // empty for the default namespace
    };

    void closeStartTag();
    void openElement(const QString &namespaceUri, const QString &name, bool empty);
    const Namespace *find(const QString &namespaceUri) const;
    QByteArray prefixOf(const QString &namespaceUri);
    void appendDeclaration(const Namespace &declared);
    void appendName(const QString &name);
    // Escaped as QXmlStreamWriter escapes: markup characters always, white
    // space in attributes; characters XML cannot hold are left out.
    void appendEscaped(const QString &text, bool attribute);

    QByteArray &out;
    QVector<Namespace> namespaces;
    QVector<Namespace> undeclared;
    QVector<QByteArray> openElements;
    bool inStartTag = false;
    bool inEmptyElement = false;
};

} // namespace VEL_Report

#endif // XMLPARTWRITER_H
