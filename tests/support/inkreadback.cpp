#include "inkreadback.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include <cstdlib>

namespace TestSupport {

Ink inkOf(const QImage &image)
{
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
    }
    Ink ink;
    for (int y = 0; y < flat.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(flat.constScanLine(y));
        for (int x = 0; x < flat.width(); ++x) {
            if (qGray(line[x]) >= 128)
                continue;
            ++ink.pixels;
            ink.bounds |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

Ink plainTextInk(const QString &text, const QFont &font)
{
    const QFontMetricsF metrics(font);
    QImage image(int(metrics.horizontalAdvance(text)) + 2 * int(metrics.height()), 3 * int(metrics.height()),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(metrics.height(), metrics.height() + metrics.ascent()), text);
    painter.end();
    return inkOf(image);
}

bool sameTextInk(const Ink &painted, const Ink &expected)
{
    return std::abs(painted.bounds.width() - expected.bounds.width()) <= 2
           && std::abs(painted.bounds.height() - expected.bounds.height()) <= 2
           && std::abs(painted.pixels - expected.pixels) * 20 <= expected.pixels;
}

QString describeInks(const Ink &painted, const Ink &expected)
{
    return QStringLiteral("ink %1 x %2, %3 pixels; expected %4 x %5, %6 pixels")
        .arg(painted.bounds.width())
        .arg(painted.bounds.height())
        .arg(painted.pixels)
        .arg(expected.bounds.width())
        .arg(expected.bounds.height())
        .arg(expected.pixels);
}

} // namespace TestSupport
