/*
 * Loads pictures on first request and keeps pixmaps and SVG renderers in separate hashes by path.
 * Failed loads are kept too, so they are not tried again.
 */
#include "paintimagecache.h"

#include <QtCore/QFileInfo>
#include <QtSvg/QSvgRenderer>

namespace VEL_Report {

PaintImageCache::PaintImageCache() = default;
PaintImageCache::~PaintImageCache() = default;

QPixmap PaintImageCache::pixmap(const QString &path)
{
    const auto found = m_pixmaps.constFind(path);
    if (found != m_pixmaps.constEnd())
        return *found;
    // Regular files only: a FIFO would block the export, a device never end.
    return *m_pixmaps.insert(path, QFileInfo(path).isFile() ? QPixmap(path) : QPixmap());
}

QSvgRenderer *PaintImageCache::svg(const QString &path)
{
    // The reference points into the hash, so the load below fills the new entry in place.
    std::shared_ptr<QSvgRenderer> &renderer = m_svgs[path];
    if (!renderer)
        renderer = QFileInfo(path).isFile() ? std::make_shared<QSvgRenderer>(path) : std::make_shared<QSvgRenderer>();
    return renderer.get();
}

int PaintImageCache::size() const
{
    return m_pixmaps.size() + m_svgs.size();
}

} // namespace VEL_Report
