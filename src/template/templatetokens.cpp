#include "templatetokens.h"

#include <QtCore/QXmlStreamReader>

#include <algorithm>

namespace VEL_Report {

namespace {

// Walks the DOM in document order without recursion: each element is met
// twice, on the way in (its start) and on the way out (its end).
class DomTokens : public TemplateTokens
{
public:
    explicit DomTokens(const QDomElement &root) : m_root(root) {}

    Token next() override
    {
        if (m_finished)
            return End;
        if (m_node.isNull()) {
            m_node = m_root;
            m_finished = m_root.isNull();
            return m_finished ? End : start();
        }
        for (;;) {
            if (!m_leaving && m_node.isElement()) {
                const QDomNode child = m_node.firstChild();
                if (child.isNull()) {
                    m_leaving = true;
                    return EndElement;
                }
                m_node = child;
            } else if (m_node == m_root) {
                m_finished = true;
                return End;
            } else {
                const QDomNode sibling = m_node.nextSibling();
                if (sibling.isNull()) {
                    m_node = m_node.parentNode();
                    m_leaving = true;
                    return EndElement;
                }
                m_node = sibling;
            }
            m_leaving = false;
            if (m_node.isElement())
                return start();
            m_leaving = true;
            // Text and CDATA sections; the DOM has dropped texts of white space only.
            if (m_node.isText()) {
                m_text = m_node.nodeValue();
                return Text;
            }
        }
    }

    QStringRef name() const override { return QStringRef(&m_name); }

    QStringRef attribute(QLatin1String name) override
    {
        m_attribute = m_node.toElement().attribute(name);
        return QStringRef(&m_attribute);
    }

    QStringRef text() const override { return QStringRef(&m_text); }

private:
    Token start()
    {
        m_name = m_node.nodeName();
        return StartElement;
    }

    const QDomNode m_root;
    QDomNode m_node;
    bool m_leaving = false;
    bool m_finished = false;
    QString m_name;
    QString m_attribute;
    QString m_text;
};

// Texts the DOM drops: white space only, by Qt's measure, character
// references included.
bool isBlank(const QStringRef &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
}

class StreamTokens : public TemplateTokens
{
public:
    explicit StreamTokens(const QByteArray &document) : m_reader(document)
    {
        // Tags and attributes by their names as written, prefixes and all,
        // as the DOM has them.
        m_reader.setNamespaceProcessing(false);
    }

    Token next() override
    {
        for (;;) {
            switch (m_reader.readNext()) {
            case QXmlStreamReader::StartElement:
                return StartElement;
            case QXmlStreamReader::EndElement:
                return EndElement;
            case QXmlStreamReader::Characters:
                if (!m_reader.isCDATA() && isBlank(m_reader.text()))
                    break;
                return Text;
            case QXmlStreamReader::EndDocument:
            case QXmlStreamReader::Invalid:
                return End;
            default:
                break;
            }
        }
    }

    QStringRef name() const override { return m_reader.qualifiedName(); }

    // The reader's own attributes, not a copy: a copy held would make it
    // copy them all for the next element.
    QStringRef attribute(QLatin1String name) override { return m_reader.attributes().value(name); }

    QStringRef text() const override { return m_reader.text(); }

    bool failed() const override { return m_reader.hasError(); }

private:
    QXmlStreamReader m_reader;
};

} // namespace

void TemplateTokens::skipElement()
{
    readPastEnd(nullptr);
}

QString TemplateTokens::elementText()
{
    QString joined;
    readPastEnd(&joined);
    return joined;
}

void TemplateTokens::readPastEnd(QString *joined)
{
    for (int depth = 0;;) {
        switch (next()) {
        case StartElement:
            ++depth;
            break;
        case EndElement:
            if (depth-- == 0)
                return;
            break;
        case Text:
            if (joined)
                *joined += text();
            break;
        case End:
            return;
        }
    }
}

std::unique_ptr<TemplateTokens> domTokens(const QDomElement &element)
{
    return std::make_unique<DomTokens>(element);
}

std::unique_ptr<TemplateTokens> streamTokens(const QByteArray &document)
{
    return std::make_unique<StreamTokens>(document);
}

} // namespace VEL_Report
