#include "paintimagecache.h"

#include <QtSvg/QSvgRenderer>

namespace VEL_Report {

PaintImageCache::PaintImageCache() = default;
PaintImageCache::~PaintImageCache() = default;

QPixmap PaintImageCache::pixmap(const QString &path)
{
    const auto found = m_pixmaps.constFind(path);
    if (found != m_pixmaps.constEnd())
        return *found;
    return *m_pixmaps.insert(path, QPixmap(path));
}

QSvgRenderer *PaintImageCache::svg(const QString &path)
{
    std::shared_ptr<QSvgRenderer> &renderer = m_svgs[path];
    if (!renderer)
        renderer = std::make_shared<QSvgRenderer>(path);
    return renderer.get();
}

int PaintImageCache::size() const
{
    return m_pixmaps.size() + m_svgs.size();
}

} // namespace VEL_Report
