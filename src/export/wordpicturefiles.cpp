#include "wordpicturefiles.h"

#include "exportlogging.h"
#include "model/textfragment.h"

#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>

namespace VEL_Report {

namespace {

// 300 per inch, in pixels per metre.
constexpr int LayoutDotsPerMeter = 11811;

} // namespace

WordPictureFiles::WordPictureFiles() = default;
WordPictureFiles::~WordPictureFiles() = default;

QString WordPictureFiles::fileFor(const TextFragment &picture)
{
    if (picture.kind != TextFragment::VectorImage || picture.drawSize.isEmpty())
        return picture.text;
    const QString key = QStringLiteral("%1|%2|%3").arg(picture.text).arg(picture.drawSize.width())
                            .arg(picture.drawSize.height());
    auto found = m_files.constFind(key);
    if (found == m_files.constEnd())
        found = m_files.insert(key, rasterize(picture.text, picture.drawSize));
    return found->isEmpty() ? picture.text : *found;
}

QString WordPictureFiles::rasterize(const QString &path, const QSize &size)
{
    // Regular files only: a FIFO would block the export.
    if (!QFileInfo(path).isFile())
        return QString();
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return QString();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return QString();
    image.fill(Qt::transparent);
    image.setDotsPerMeterX(LayoutDotsPerMeter);
    image.setDotsPerMeterY(LayoutDotsPerMeter);
    {
        QPainter painter(&image);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    if (!m_directory)
        m_directory = std::make_unique<QTemporaryDir>();
    const QString file = m_directory->filePath(QStringLiteral("picture%1.png").arg(m_files.size() + 1));
    if (!m_directory->isValid() || !image.save(file, "PNG")) {
        qCWarning(lcExport, "The picture \"%s\" could not be drawn into \"%s\"; it goes in at its own size",
                  qUtf8Printable(path), qUtf8Printable(file));
        return QString();
    }
    return file;
}

} // namespace VEL_Report
