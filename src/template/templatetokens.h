#ifndef TEMPLATETOKENS_H
#define TEMPLATETOKENS_H

#include <QtCore/QString>
#include <QtCore/QStringRef>
#include <QtXml/QDomElement>

#include <memory>

namespace VEL_Report {

// The elements and texts of a template in document order, as the reader and
// the value codec take them: one pass, nothing kept. What the DOM of a
// template leaves out is passed over here too: comments, processing
// instructions, entity references, the document type and texts of white
// space only (CDATA sections excepted).
class TemplateTokens
{
public:
    enum Token { StartElement, Text, EndElement, End };

    virtual ~TemplateTokens() = default;

    // End after the end of the first element, and from an error on.
    virtual Token next() = 0;
    // The tag of the element just started.
    virtual QStringRef name() const = 0;
    // An attribute of the element just started; empty when it has none.
    // Valid until the next call of next() or attribute().
    virtual QStringRef attribute(QLatin1String name) = 0;
    // The text just read.
    virtual QStringRef text() const = 0;
    // True once the parser has refused the document.
    virtual bool failed() const { return false; }

    // After a start: calls each at the start of every element directly
    // inside this one, which each reads past that element's end; texts
    // between them are passed over. Reads past this element's end.
    template <typename Each>
    void forEachChild(Each each)
    {
        for (;;) {
            switch (next()) {
            case StartElement:
                each();
                break;
            case Text:
                break;
            case EndElement:
            case End:
                return;
            }
        }
    }
    // After a start: reads past the element's end, everything in it unread.
    void skipElement();
    // After a start: the element's texts and those of every element inside
    // it, joined, read past the element's end.
    QString elementText();

private:
    // Reads past the end of the element just started, joining its texts
    // into joined when given.
    void readPastEnd(QString *joined);
};

// The tokens of a DOM element and everything inside it.
std::unique_ptr<TemplateTokens> domTokens(const QDomElement &element);

// The tokens of a whole document in UTF-8 read by a stream parser, which
// refuses more than the DOM parser does (undeclared entities, characters XML
// does not allow, repeated attributes), as failed() then tells.
std::unique_ptr<TemplateTokens> streamTokens(const QByteArray &document);

} // namespace VEL_Report

#endif // TEMPLATETOKENS_H
