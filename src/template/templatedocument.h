#ifndef TEMPLATEDOCUMENT_H
#define TEMPLATEDOCUMENT_H

#include <QtCore/QByteArray>
#include <QtXml/QDomDocument>

#include <functional>

class QObject;

namespace VEL_Report {

// Bounds on what a template may nest: far beyond any report, and small enough
// that every recursive walk over the document and its objects stays shallow.
constexpr int maxTemplateObjectDepth = 64; // object elements inside each other
constexpr int maxTemplateElementDepth = 256; // elements of any kind

class TemplateTokens;

// Reads the bytes of a template file, in time and memory linear in their
// size: read takes the tokens of the document's root element and gives the
// object tree it made of them (or null). The bytes are decoded by their
// byte-order mark or declared encoding, else as UTF-8. Null when the bytes
// are not well-formed XML, carry a document type with
// declarations of its own (an internal subset: nothing the writer makes has
// one, and entity declarations are what expansion attacks are built of), or
// nest deeper than the bounds above. Objects are counted as the reader finds
// them: the root element and each element directly inside the "children"
// element of an object.
//
// A stream parser reads the document; where it refuses what the DOM parser
// accepts (undeclared entities, characters outside XML's range, repeated
// attributes), the tree it made is deleted and the DOM parser reads the
// document instead, so that stored templates read as they always have.
QObject *readTemplateDocument(const QByteArray &bytes, const std::function<QObject *(TemplateTokens &)> &read);

// The UTF-8 bytes of a document made of a document type, elements and text,
// in time linear in its size. The layout is that of QDomDocument::toString
// with an indentation of 1, which stored templates have: the document type on
// a line of its own; each element on a line of its own, indented one blank
// per level, unless a text stands beside it; an element without children as
// "<tag/>". Texts escape "<", "&", carriage returns and the ">" of "]]>";
// attribute values in double quotes escape "<", "&", '"', the ">" of "]]>",
// tabs, line feeds and carriage returns. Attributes stand in a fixed order,
// "type" first and the others by name, where the DOM's own order changes from
// run to run.
QByteArray writeTemplateDocument(const QDomDocument &document);

} // namespace VEL_Report

#endif // TEMPLATEDOCUMENT_H
