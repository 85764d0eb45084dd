#ifndef INKREADBACK_H
#define INKREADBACK_H

#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtGui/QFont>
#include <QtGui/QImage>

// What painted text looks like to a reader of a raster image: the dark pixels.
namespace TestSupport {

struct Ink
{
    QRect bounds;   // the box around every dark pixel; empty without ink
    int pixels = 0; // the number of dark pixels
};

// The dark pixels of an image, seen over white (transparent pixels are white).
Ink inkOf(const QImage &image);

// The ink of a text drawn once, whole, by a plain painter in black.
Ink plainTextInk(const QString &text, const QFont &font);

// True when painted shows the same text as expected: the same width of ink
// and about as many dark pixels, give or take antialiasing at other places.
bool sameTextInk(const Ink &painted, const Ink &expected);
// Both inks described, for a failing comparison.
QString describeInks(const Ink &painted, const Ink &expected);

} // namespace TestSupport

#endif // INKREADBACK_H
