#ifndef TEMPLATEDOCUMENT_H
#define TEMPLATEDOCUMENT_H

#include <QtCore/QByteArray>
#include <QtXml/QDomDocument>

namespace VEL_Report {

// Bounds on what a template may nest: far beyond any report, and small enough
// that every recursive walk over the document and its objects stays shallow.
constexpr int maxTemplateObjectDepth = 64; // object elements inside each other
constexpr int maxTemplateElementDepth = 256; // elements of any kind

// Parses the bytes of a template file into document, in time and memory
// linear in their size; they are decoded by their byte-order mark or declared
// encoding, else as UTF-8. False, with document untouched, when the bytes are
// not well-formed XML, carry a document type with declarations of its own (an
// internal subset: nothing the writer makes has one, and entity declarations
// are what expansion attacks are built of), or nest deeper than the bounds
// above. Objects are counted as the reader finds them: the root element and
// each element directly inside the "children" element of an object.
bool parseTemplateDocument(const QByteArray &bytes, QDomDocument *document);

} // namespace VEL_Report

#endif // TEMPLATEDOCUMENT_H
