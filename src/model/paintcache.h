#ifndef PAINTCACHE_H
#define PAINTCACHE_H

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtGui/QFont>
#include <QtGui/QGlyphRun>
#include <QtGui/QPixmap>

#include <memory>

class QPainter;
class QSvgRenderer;

namespace VEL_Report {

// What the painting of one export keeps from cell to cell.
//
// Pictures are loaded once per path: a paint device that embeds pictures (a
// PDF writer) embeds a pixmap once however many pages draw it, so painting
// every page from the same pixmap keeps the file from holding a copy per page.
//
// Fonts are handed to a painter only when they change: a painter takes a
// font as a copy completed from its device's font, which compares unequal
// to the font given, so the font given last is kept to compare with.
class PaintCache
{
public:
    PaintCache();
    ~PaintCache();

    // The picture at path; a null pixmap when it cannot be read.
    QPixmap pixmap(const QString &path);
    // Whether the picture at path is a JPEG file, whose pixels a PDF may
    // store lossy, as they came; asked of the file once.
    bool isJpeg(const QString &path);
    // The same asked of the file every time, for painting without a cache.
    static bool isJpegFile(const QString &path);
    // The vector picture at path, parsed once; never null.
    QSvgRenderer *svg(const QString &path);

    // Gives the painter the font unless it still holds the one this cache
    // last gave it for an equal font.
    void setFont(QPainter *painter, const QFont &font);
    // A glyph run in the painter's current font, to draw shaped texts with.
    QGlyphRun &glyphRun(QPainter *painter);

private:
    QHash<QString, QPixmap> m_pixmaps;
    QHash<QString, bool> m_jpeg;
    QHash<QString, std::shared_ptr<QSvgRenderer>> m_svgs;
    QFont m_requested;
    QFont m_given;
    QFont m_runFont;
    QGlyphRun m_run;

    Q_DISABLE_COPY(PaintCache)
};

} // namespace VEL_Report

#endif // PAINTCACHE_H
