#ifndef PAINTIMAGECACHE_H
#define PAINTIMAGECACHE_H

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtGui/QPixmap>

#include <memory>

class QSvgRenderer;

namespace VEL_Report {

// The pictures of one painting run, loaded once per path. A paint device
// that embeds pictures (a PDF writer) embeds a pixmap once however many
// pages draw it, so painting every page from the same pixmap keeps the file
// from holding a copy per page.
class PaintImageCache
{
public:
    PaintImageCache();
    ~PaintImageCache();

    // The picture at path; a null pixmap when it cannot be read.
    QPixmap pixmap(const QString &path);
    // The vector picture at path, parsed once; never null.
    QSvgRenderer *svg(const QString &path);

    // Number of distinct paths loaded so far.
    int size() const;

private:
    QHash<QString, QPixmap> m_pixmaps;
    QHash<QString, std::shared_ptr<QSvgRenderer>> m_svgs;

    Q_DISABLE_COPY(PaintImageCache)
};

} // namespace VEL_Report

#endif // PAINTIMAGECACHE_H
