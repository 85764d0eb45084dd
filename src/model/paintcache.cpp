#include "paintcache.h"

#include <QtCore/QFileInfo>
#include <QtGui/QImageReader>
#include <QtGui/QPainter>
#include <QtGui/QRawFont>
#include <QtSvg/QSvgRenderer>

namespace VEL_Report {

PaintCache::PaintCache() = default;
PaintCache::~PaintCache() = default;

QPixmap PaintCache::pixmap(const QString &path)
{
    const auto found = m_pixmaps.constFind(path);
    if (found != m_pixmaps.constEnd())
        return *found;
    // Regular files only: a FIFO would block the export, a device never end.
    return *m_pixmaps.insert(path, QFileInfo(path).isFile() ? QPixmap(path) : QPixmap());
}

bool PaintCache::isJpeg(const QString &path)
{
    const auto found = m_jpeg.constFind(path);
    if (found != m_jpeg.constEnd())
        return *found;
    return *m_jpeg.insert(path, isJpegFile(path));
}

bool PaintCache::isJpegFile(const QString &path)
{
    // Regular files only, as for loading them.
    return QFileInfo(path).isFile() && QImageReader::imageFormat(path) == "jpeg";
}

QSvgRenderer *PaintCache::svg(const QString &path)
{
    std::shared_ptr<QSvgRenderer> &renderer = m_svgs[path];
    if (!renderer)
        renderer = QFileInfo(path).isFile() ? std::make_shared<QSvgRenderer>(path) : std::make_shared<QSvgRenderer>();
    return renderer.get();
}

void PaintCache::setFont(QPainter *painter, const QFont &font)
{
    // The painter's font is still the copy it made when given m_requested
    // (no one set another since, and it is no other painter's), as long as
    // it shares that copy's data.
    if (painter->font().isCopyOf(m_given) && (font.isCopyOf(m_requested) || font == m_requested))
        return;
    painter->setFont(font);
    m_requested = font;
    m_given = painter->font();
}

QGlyphRun &PaintCache::glyphRun(QPainter *painter)
{
    if (!painter->font().isCopyOf(m_runFont)) {
        m_runFont = painter->font();
        m_run.setRawFont(QRawFont::fromFont(m_runFont));
    }
    return m_run;
}

} // namespace VEL_Report
