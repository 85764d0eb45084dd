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
    explicit XmlPartWriter(QByteArray *bytes);
    ~XmlPartWriter();
    Q_DISABLE_COPY(XmlPartWriter)

    void writeStartDocument(const QString &version, bool standalone);
    void writeEndDocument();
    // Declared on the next start element.
    void writeNamespace(const QString &uri, const QString &prefix);
    void writeDefaultNamespace(const QString &uri);
    void writeStartElement(const QString &namespaceUri, const QString &name);
    void writeEmptyElement(const QString &namespaceUri, const QString &name);
    void writeEmptyElement(const QString &namespaceUri, QLatin1String name);
    void writeEndElement();
    void writeTextElement(const QString &namespaceUri, const QString &name, const QString &text);
    void writeAttribute(const QString &namespaceUri, const QString &name, const QString &value);
    void writeAttribute(const QString &namespaceUri, QLatin1String name, const QString &value);
    void writeAttribute(const QString &qualifiedName, const QString &value);
    void writeCharacters(const QString &text);

private:
    struct Namespace
    {
        QString uri;
        QByteArray prefix; // empty for the default namespace
    };

    struct OpenElement
    {
        int space; // index into namespaces, -1 for none
        QString name;
    };

    void closeStartTag();
    void openElement(const QString &namespaceUri, const QString &name, bool empty);
    template<typename Name>
    void appendStartTag(int space, const Name &name, bool empty);
    int find(const QString &namespaceUri) const;
    // The namespace's index, declared here when it was not.
    int declare(const QString &namespaceUri);
    // The namespace's index, declared on the element about to start when it was not.
    int elementNamespace(const QString &namespaceUri);
    // A new namespace with a prefix of its own; its index.
    int addNamespace(const QString &namespaceUri);
    void appendDeclaration(const Namespace &declared);
    void appendPrefix(int space);
    void appendName(const QString &name);
    void appendName(QLatin1String name);
    template<typename Name>
    void appendAttribute(const QString &namespaceUri, const Name &name, const QString &value);
    // Room for n more bytes at the cursor.
    void reserve(int n)
    {
        if (limit - cursor < n)
            grow(n);
    }
    void grow(int n);
    void append(char c)
    {
        reserve(1);
        *cursor++ = c;
    }
    template<int N>
    void append(const char (&text)[N])
    {
        reserve(N - 1);
        for (int i = 0; i < N - 1; ++i)
            *cursor++ = text[i];
    }
    void append(const QByteArray &bytes);
    // The bytes end at the cursor.
    void finish();
    // Escaped as QXmlStreamWriter escapes: markup characters always, white
    // space in attributes; characters XML cannot hold are left out.
    void appendEscaped(const QString &text, bool attribute);

    QByteArray &out;
    // Written up to the cursor; the bytes beyond it are room to write into.
    char *cursor = nullptr;
    char *limit = nullptr;
    QVector<Namespace> namespaces;
    QVector<Namespace> undeclared;
    QVector<OpenElement> openElements;
    bool inStartTag = false;
    bool inEmptyElement = false;
};

} // namespace VEL_Report

#endif // XMLPARTWRITER_H
