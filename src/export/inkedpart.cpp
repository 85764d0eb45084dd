#include "inkedpart.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtGui/QPainter>

#include <cstring>

namespace VEL_Report {

namespace {

constexpr int bandHeight = 256;

// What the images hold where nothing is painted.
const QColor transparentWhite(255, 255, 255, 0);

// The pixels of source into target with source's top left at at; both ARGB32.
void copyPixels(QImage *target, const QImage &source, const QPoint &at)
{
    const int bytes = source.width() * 4;
    for (int row = 0; row < source.height(); ++row)
        std::memcpy(target->scanLine(at.y() + row) + at.x() * 4, source.constScanLine(row), size_t(bytes));
}

// The smallest rectangle of the first rows of image that holds every pixel
// that is not fully transparent; empty when there is none.
QRect inkedRect(const QImage &image, int rows)
{
    const int width = image.width();
    int left = width;
    int right = -1;
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < rows; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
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

} // namespace

QImage paintInkedPart(const QSize &pageSize, const std::function<void(QPainter *)> &paint)
{
    QImage band(pageSize.width(), bandHeight, QImage::Format_ARGB32);
    QList<QPair<QPoint, QImage>> pieces;
    QRect inked;
    for (int top = 0; top < pageSize.height(); top += bandHeight) {
        band.fill(transparentWhite);
        QPainter painter(&band);
        painter.setCompositionMode(QPainter::CompositionMode_DestinationOver);
        painter.translate(0, -top);
        paint(&painter);
        painter.end();
        const QRect rect = inkedRect(band, qMin(bandHeight, pageSize.height() - top));
        if (rect.isEmpty())
            continue;
        pieces.append({rect.topLeft() + QPoint(0, top), band.copy(rect)});
        inked |= rect.translated(0, top);
    }
    if (inked.isEmpty())
        return QImage();
    QImage image(inked.size(), QImage::Format_ARGB32);
    image.fill(transparentWhite);
    for (const auto &piece : qAsConst(pieces))
        copyPixels(&image, piece.second, piece.first - inked.topLeft());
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

} // namespace VEL_Report
