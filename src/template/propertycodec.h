#ifndef PROPERTYCODEC_H
#define PROPERTYCODEC_H

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtXml/QDomDocument>
#include <QtXml/QDomElement>

class QFont;

// Property values as template text. A value becomes one element named after
// its property, with the attribute "type" (the variant's type name) and the
// value as text or as nested elements; reading turns such an element back
// into a value.
//
// Texts are written so that every string survives a write and a read exactly,
// however the document is indented and parsed: a line feed is written as the
// marker "<newline>"; a character that XML 1.0 cannot carry (a control
// character other than tab, line feed and carriage return, U+FFFE, U+FFFF, an
// unpaired surrogate), the "<" of a literal marker text and the first
// character of a text made only of white space (which the parser would drop)
// are written as "<u+XXXX>", the four upper-case hex digits of the UTF-16
// unit. Texts without any of these are written unchanged. Reading turns back
// only the markers of such characters: any other "<u+XXXX>" is literal text.
namespace VEL_Report {

class TemplateTokens;

// The element that holds the value under the given tag, not attached to the
// document; a null element when the document is null. Types without a text
// form get only their "type" attribute.
QDomElement encodeValue(QDomDocument &document, const QString &name, const QVariant &value);

// The value an element holds, by its "type" attribute. Unknown or missing
// types, wrong part counts, texts that are not numbers, values out of range,
// too many entries and values nested too deep give an invalid QVariant.
QVariant decodeValue(const QDomElement &element);
// The same for the element whose start tokens has just read; reads past its end.
QVariant decodeValue(TemplateTokens &tokens);

// One line of comma-separated font fields: family, point size, pixel size,
// style hint, weight, style, underline, strike-out, fixed pitch, 0 and, when
// the font has one, its style name.
QString fontLine(const QFont &font);

} // namespace VEL_Report

#endif // PROPERTYCODEC_H
