#ifndef IMAGEINFO_H
#define IMAGEINFO_H

#include <QtCore/QDate>
#include <QtCore/QObject>
#include <QtCore/QSize>
#include <QtCore/QString>

#include <string>

namespace VEL_Report {

// Tells the type and pixel size of an image file from its header, without
// decoding the image. Holds no state; every question reads the file afresh.
//
// Type codes: 0 BMP, 1 JPEG, 2 GIF, 3 PNG, 4 not recognised or unreadable, 5 SVG.
// Paths given as std::string are in the local 8-bit encoding.
class ImageInfo : public QObject
{
    Q_OBJECT

public:
    explicit ImageInfo(QObject *parent = nullptr);
    ~ImageInfo() override;

    // 5 for a path ending in ".svg" (any case, the file is not opened);
    // otherwise the type of the file's signature.
    static int imageType(const std::string &path);
    // The size in pixels; invalid for an empty path, a missing file or an
    // unrecognised type.
    static QSize imageSize(const QString &path);

    // Header readers: 0 x 0 when the file cannot be opened or its header is
    // cut short or unusable.
    static QSize bmpSize(const std::string &path);
    static QSize pngSize(const std::string &path);
    static QSize jpegSize(const std::string &path);
    static QSize gifSize(const std::string &path);
    static QSize svgSize(const QString &path);

    // File facts for a "file:" URL; a missing file gives "NA", "0", a null
    // date and "" respectively.
    static QString formatName(const QString &url);
    static QString fileSizeText(const QString &url);
    static QDate lastModifiedDate(const QString &url);
    static QString baseName(const QString &url);

    // The file-size field of a BMP header (offset 2); 0 when unreadable.
    static quint32 bmpFileSize(const std::string &path);
    // The file's length in bytes; 0 when it cannot be opened.
    static qint64 fileLength(const std::string &path);
};

} // namespace VEL_Report

#endif // IMAGEINFO_H
