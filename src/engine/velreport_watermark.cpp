// The watermark image of the report root: picture and text in one image.
#include "model/velreport.h"

#include <QtCore/QFileInfo>
#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>

namespace VEL_Report {

QImage VELReport::composeWatermarkImage() const
{
    // Regular files only: a FIFO would block the export, a device never end.
    const QImage picture = QFileInfo(waterpath()).isFile() ? QImage(waterpath()) : QImage();
    const bool hasPicture = picture.width() >= 1;
    const QString text = waterinfo();
    if (!hasPicture && text.isEmpty())
        return QImage();

    const QFontMetrics metrics(defaultfont());
    const int textWidth = metrics.horizontalAdvance(text);
    int width = textWidth;
    int height = metrics.height();
    if (hasPicture) {
        width = picture.width();
        // The text wraps at the picture's width.
        height = picture.height() + (textWidth / width + 1) * metrics.height();
    }
    if (width < 1 || height < 1)
        return QImage();

    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    if (hasPicture)
        painter.drawImage(0, 0, picture);
    if (!text.isEmpty()) {
        painter.setFont(defaultfont());
        painter.setPen(QPen());
        const int top = hasPicture ? picture.height() : 0;
        painter.drawText(QRect(0, top, width, metrics.height()), Qt::TextWordWrap, text);
    }
    painter.end();
    return image;
}

} // namespace VEL_Report
