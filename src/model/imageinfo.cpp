#include "imageinfo.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtCore/QXmlStreamReader>
#include <QtCore/QtEndian>

#include <cstring>

#include <limits>

namespace VEL_Report {

namespace {

enum TypeCode { Bmp = 0, Jpeg = 1, Gif = 2, Png = 3, Unknown = 4, Svg = 5 };

// The root element of an SVG must start within this many bytes; a longer
// prologue (comments, DTD) is not read.
constexpr qint64 SvgPrologueLimit = 1 << 20;
constexpr qint64 SvgChunkSize = 16 * 1024;

// SVG lengths are converted at 3.77 pixels per millimetre.
constexpr double PixelsPerMillimetre = 3.77;

QString decodePath(const std::string &path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string encodePath(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

// Opens regular files only: opening a FIFO blocks until a writer comes, and a
// device such as /dev/zero never ends.
bool openRegularFile(QFile &file)
{
    return QFileInfo(file.fileName()).isFile() && file.open(QIODevice::ReadOnly);
}

// Reads exactly size bytes at offset; false when the file ends before.
bool readAt(QFile &file, qint64 offset, uchar *buffer, qint64 size)
{
    return file.seek(offset) && file.read(reinterpret_cast<char *>(buffer), size) == size;
}

bool isStartOfFrame(uchar marker)
{
    // C0-CF are frame markers except C4 (DHT), C8 (JPG) and CC (DAC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Truncates toward zero; values that fit no int (and NaN) read 0.
int truncatedPixels(double value)
{
    if (!(value > std::numeric_limits<int>::min() - 1.0 && value < std::numeric_limits<int>::max() + 1.0))
        return 0;
    return static_cast<int>(value);
}

// Number and unit of an SVG length: the unit is the last two characters; a
// bare number is in user units, which are pixels.
void splitLength(const QString &value, double *number, QString *unit)
{
    const QChar last = value.isEmpty() ? QChar() : value.back();
    if (last.isDigit() || last == QLatin1Char('.')) {
        *number = value.toDouble();
        *unit = QStringLiteral("px");
    } else {
        *number = value.left(value.size() - 2).toDouble();
        *unit = value.right(2);
    }
}

QSize svgRootSize(const QXmlStreamAttributes &attributes)
{
    if (attributes.hasAttribute(QLatin1String("width")) && attributes.hasAttribute(QLatin1String("height"))) {
        double width = 0;
        double height = 0;
        QString unit;
        QString heightUnit;
        splitLength(attributes.value(QLatin1String("width")).toString(), &width, &unit);
        splitLength(attributes.value(QLatin1String("height")).toString(), &height, &heightUnit);
        if (unit == QLatin1String("mm"))
            return QSize(truncatedPixels(width * PixelsPerMillimetre), truncatedPixels(height * PixelsPerMillimetre));
        if (unit == QLatin1String("px"))
            return QSize(truncatedPixels(width), truncatedPixels(height));
        return QSize(0, 0);
    }
    if (attributes.hasAttribute(QLatin1String("viewBox"))) {
        const QStringList parts = attributes.value(QLatin1String("viewBox")).toString()
                                      .split(QLatin1Char(' '), Qt::KeepEmptyParts);
        return QSize(parts.value(2).toInt(), parts.value(3).toInt());
    }
    return QSize(0, 0);
}

} // namespace

ImageInfo::ImageInfo(QObject *parent)
    : QObject(parent)
{
}

ImageInfo::~ImageInfo() = default;

int ImageInfo::imageType(const std::string &path)
{
    const QString name = decodePath(path);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0 && name.mid(dot).toLower() == QLatin1String(".svg"))
        return Svg;

    QFile file(name);
    if (!openRegularFile(file))
        return Unknown;
    const QByteArray head = file.read(6);
    if (head.startsWith("BM"))
        return Bmp;
    if (head.size() >= 4 && head.startsWith("\xFF\xD8\xFF")
        && QByteArray::fromRawData("\xDB\xE0\xE1\xE2\xE3\xE8", 6).contains(head.at(3)))
        return Jpeg;
    if (head.startsWith("\x89PNG"))
        return Png;
    if (head == "GIF87a" || head == "GIF89a")
        return Gif;
    return Unknown;
}

QSize ImageInfo::imageSize(const QString &path)
{
    if (path.isEmpty() || !QFile::exists(path))
        return QSize();
    const std::string local = encodePath(path);
    switch (imageType(local)) {
    case Bmp:
        return bmpSize(local);
    case Jpeg:
        return jpegSize(local);
    case Gif:
        return gifSize(local);
    case Png:
        return pngSize(local);
    case Svg:
        return svgSize(path);
    default:
        return QSize();
    }
}

QSize ImageInfo::bmpSize(const std::string &path)
{
    QFile file(decodePath(path));
    uchar header[8];
    if (!openRegularFile(file) || !readAt(file, 18, header, sizeof header))
        return QSize(0, 0);
    const qint32 width = qFromLittleEndian<qint32>(header);
    const qint32 height = qFromLittleEndian<qint32>(header + 4);
    // A negative height marks a top-down bitmap; the lowest value has no
    // positive counterpart and is no valid height.
    if (height == std::numeric_limits<qint32>::min())
        return QSize(0, 0);
    return QSize(width, height < 0 ? -height : height);
}

QSize ImageInfo::pngSize(const std::string &path)
{
    QFile file(decodePath(path));
    uchar header[12];
    if (!openRegularFile(file) || !readAt(file, 12, header, sizeof header))
        return QSize(0, 0);
    // The first chunk must be IHDR, which holds the size.
    if (std::memcmp(header, "IHDR", 4) != 0)
        return QSize(0, 0);
    const quint32 width = qFromBigEndian<quint32>(header + 4);
    const quint32 height = qFromBigEndian<quint32>(header + 8);
    const quint32 limit = std::numeric_limits<qint32>::max();
    if (width > limit || height > limit)
        return QSize(0, 0);
    return QSize(int(width), int(height));
}

QSize ImageInfo::gifSize(const std::string &path)
{
    QFile file(decodePath(path));
    uchar screen[4];
    if (!openRegularFile(file) || !readAt(file, 6, screen, sizeof screen))
        return QSize(0, 0);
    return QSize(qFromLittleEndian<quint16>(screen), qFromLittleEndian<quint16>(screen + 2));
}

QSize ImageInfo::jpegSize(const std::string &path)
{
    QSize size(0, 0);
    QFile file(decodePath(path));
    if (!openRegularFile(file) || !file.seek(2))
        return size;

    // Walks the segments after the start-of-image marker up to the start of
    // scan. Every step moves forward, so the walk ends on any input.
    uchar marker = 0;
    while (marker != 0xDA) {
        char byte = 0;
        do {
            if (!file.getChar(&byte))
                return size;
        } while (uchar(byte) != 0xFF);
        do {
            if (!file.getChar(&byte))
                return size;
        } while (uchar(byte) == 0xFF);
        marker = uchar(byte);
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;

        // Segment length (counting itself), then for a frame: precision,
        // height, width.
        const qint64 segmentStart = file.pos();
        uchar segment[7];
        if (file.read(reinterpret_cast<char *>(segment), 2) != 2)
            return size;
        const quint16 length = qFromBigEndian<quint16>(segment);
        if (length < 2)
            return size;
        if (isStartOfFrame(marker) && length >= sizeof segment
            && file.read(reinterpret_cast<char *>(segment + 2), 5) == 5)
            size = QSize(qFromBigEndian<quint16>(segment + 5), qFromBigEndian<quint16>(segment + 3));
        if (!file.seek(segmentStart + length))
            return size;
    }
    return size;
}

QSize ImageInfo::svgSize(const QString &path)
{
    if (path.isEmpty())
        return QSize(0, 0);
    QFile file(path);
    if (!openRegularFile(file))
        return QSize(0, 0);

    // Only the root element is examined: reading stops at its start tag,
    // which must lie within the first SvgPrologueLimit bytes, so neither the
    // document's size nor its depth matters. Entity expansion stays bounded
    // by the reader's own limit.
    QXmlStreamReader xml;
    qint64 fed = 0;
    for (;;) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() != QLatin1String("svg"))
                return QSize(0, 0);
            return svgRootSize(xml.attributes());
        }
        if (token != QXmlStreamReader::Invalid)
            continue;
        if (xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
            break;
        const QByteArray chunk = file.read(qMin(SvgChunkSize, SvgPrologueLimit - fed));
        if (chunk.isEmpty())
            break;
        fed += chunk.size();
        xml.addData(chunk);
    }
    return QSize(0, 0);
}

QString ImageInfo::formatName(const QString &url)
{
    const QString local = QUrl(url).toLocalFile();
    if (url.isEmpty() || !QFile::exists(local))
        return QStringLiteral("NA");
    switch (imageType(encodePath(local))) {
    case Bmp:
        return QStringLiteral("BMP");
    case Jpeg:
        return QStringLiteral("JPG");
    case Gif:
        return QStringLiteral("GIF");
    case Png:
        return QStringLiteral("PNG");
    default:
        return QStringLiteral("NA");
    }
}

QString ImageInfo::fileSizeText(const QString &url)
{
    QFile file(QUrl(url).toLocalFile());
    if (!file.exists() || !openRegularFile(file))
        return QStringLiteral("0");
    return QString::number(file.size());
}

QDate ImageInfo::lastModifiedDate(const QString &url)
{
    const QString local = QUrl(url).toLocalFile();
    if (url.isEmpty() || !QFile::exists(local))
        return QDate();
    return QFileInfo(local).lastModified().date();
}

QString ImageInfo::baseName(const QString &url)
{
    const QString local = QUrl(url).toLocalFile();
    if (url.isEmpty() || !QFile::exists(local))
        return QStringLiteral("");
    return QFileInfo(local).baseName();
}

quint32 ImageInfo::bmpFileSize(const std::string &path)
{
    QFile file(decodePath(path));
    uchar field[4];
    if (!openRegularFile(file) || !readAt(file, 2, field, sizeof field))
        return 0;
    return qFromLittleEndian<quint32>(field);
}

qint64 ImageInfo::fileLength(const std::string &path)
{
    QFile file(decodePath(path));
    if (!openRegularFile(file))
        return 0;
    return file.size();
}

} // namespace VEL_Report
