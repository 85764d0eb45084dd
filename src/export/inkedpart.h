#ifndef INKEDPART_H
#define INKEDPART_H

#include <QtCore/QSize>
#include <QtGui/QImage>

#include <functional>

class QPainter;

namespace VEL_Report {

// What paint draws, with composition mode DestinationOver, on a transparent
// white page of the given size in ARGB32, cut down to the pixels it inks:
// the image's offset is its place on the page. A null image when paint inks
// nothing. The page is searched for ink in bands of rows, paint called once
// a band, and the inked rectangle then painted once more, so that it costs a
// fraction of a page in memory; every pixel comes out as on the whole page, a
// band or the rectangle being the page moved by whole pixels.
QImage paintInkedPart(const QSize &pageSize, const std::function<void(QPainter *)> &paint);

// An inked part back on a whole transparent white page at its offset.
QImage onWholePage(const QImage &inked, const QSize &pageSize);

// The inked part with every pixel in the one grey it is painted in, its
// alpha and offset kept, if it is painted in one grey; a null image if not.
// ARGB32 keeps the colour of a faint pixel only as rounded from its alpha,
// so that colour counts as the grey within that rounding.
QImage inItsGrey(const QImage &inked);

} // namespace VEL_Report

#endif // INKEDPART_H
