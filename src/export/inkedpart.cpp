#include "inkedpart.h"

#include <QtGui/QPainter>

#include <cstring>
#include <vector>

namespace VEL_Report {

namespace {

// Rows painted at a time while looking for ink: 10 MB of an A4 page at 300
// dpi, four paints a page.
constexpr int bandHeight = 256;

// What the images hold where nothing is painted.
const QColor transparentWhite(255, 255, 255, 0);

// The smallest rectangle of the first rows of image that holds every pixel
// that is not fully transparent; empty when there is none.
QRect inkedRect(const QImage &image, int rows)
{
    const int width = image.width();
    int left = width;
    int right = -1;
    int top = -1;
    int bottom = -1;
    // Most rows are left as they were filled: told at once by comparing them.
    const std::vector<QRgb> blank(size_t(width), transparentWhite.rgba());
    for (int y = 0; y < rows; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        if (std::memcmp(line, blank.data(), blank.size() * sizeof(QRgb)) == 0)
            continue;
        int first = 0;
        while (first < width && qAlpha(line[first]) == 0)
            ++first;
        if (first == width)
            continue;
        int last = width - 1;
        while (qAlpha(line[last]) == 0)
            --last;
        left = qMin(left, first);
        right = qMax(right, last);
        if (top < 0)
            top = y;
        bottom = y;
    }
    return top < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The pixels of source into target with source's top left at at; both ARGB32.
void copyPixels(QImage *target, const QImage &source, const QPoint &at)
{
    const int bytes = source.width() * 4;
    for (int row = 0; row < source.height(); ++row)
        std::memcpy(target->scanLine(at.y() + row) + at.x() * 4, source.constScanLine(row), size_t(bytes));
}

// The image made transparent white and painted by paint with the page point
// origin at its top left.
void paintAt(QImage *image, const QPoint &origin, const std::function<void(QPainter *)> &paint)
{
    image->fill(transparentWhite);
    QPainter painter(image);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOver);
    painter.translate(-origin);
    paint(&painter);
}

} // namespace

QImage paintInkedPart(const QSize &pageSize, const std::function<void(QPainter *)> &paint)
{
    // The rows are searched band by band for ink; then the inked rectangle
    // alone is painted.
    QRect inked;
    {
        QImage band(pageSize.width(), qMin(bandHeight, pageSize.height()), QImage::Format_ARGB32);
        for (int top = 0; top < pageSize.height(); top += bandHeight) {
            paintAt(&band, QPoint(0, top), paint);
            inked |= inkedRect(band, qMin(bandHeight, pageSize.height() - top)).translated(0, top);
        }
    }
    if (inked.isEmpty())
        return QImage();
    QImage image(inked.size(), QImage::Format_ARGB32);
    paintAt(&image, inked.topLeft(), paint);
    image.setOffset(inked.topLeft());
    return image;
}

QImage onWholePage(const QImage &inked, const QSize &pageSize)
{
    QImage page(pageSize, QImage::Format_ARGB32);
    page.fill(transparentWhite);
    const QRect placed = QRect(inked.offset(), inked.size()) & page.rect();
    if (!placed.isEmpty())
        copyPixels(&page, inked.copy(placed.translated(-inked.offset())), placed.topLeft());
    return page;
}

QImage inItsGrey(const QImage &inked)
{
    if (inked.format() != QImage::Format_ARGB32)
        return QImage();
    // An opaque pixel keeps its colour exactly.
    int grey = -1;
    for (int y = 0; y < inked.height() && grey < 0; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(inked.constScanLine(y));
        for (int x = 0; x < inked.width(); ++x) {
            if (qAlpha(line[x]) == 255) {
                grey = qRed(line[x]);
                break;
            }
        }
    }
    if (grey < 0)
        return QImage();
    QImage image(inked.size(), QImage::Format_ARGB32);
    for (int y = 0; y < inked.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(inked.constScanLine(y));
        QRgb *target = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < inked.width(); ++x) {
            const int alpha = qAlpha(line[x]);
            if (alpha > 0) {
                // A colour kept times alpha / 255 rounded, then divided back;
                // an opaque one exactly.
                const int rounding = alpha == 255 ? 0 : 255 / (2 * alpha) + 1;
                if (qAbs(qRed(line[x]) - grey) > rounding || qAbs(qGreen(line[x]) - grey) > rounding
                    || qAbs(qBlue(line[x]) - grey) > rounding)
                    return QImage();
            }
            target[x] = qRgba(grey, grey, grey, alpha);
        }
    }
    image.setOffset(inked.offset());
    return image;
}

} // namespace VEL_Report
