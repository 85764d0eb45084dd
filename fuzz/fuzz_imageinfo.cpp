// Probes arbitrary bytes as an image file. Every header reader must return on
// any input without reading past the file, and the answers must agree: the
// size of a recognised file is its type's reader's answer, an unrecognised
// file has no size, and the file facts match the bytes.

#include "fuzzsupport.h"

#include "model/imageinfo.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtCore/QtEndian>

#include <cstdint>
#include <memory>
#include <string>

using namespace VEL_Report;
using FuzzSupport::fail;

namespace {

// One file, rewritten for every input, in a directory removed at exit.
QString probePath()
{
    static const std::unique_ptr<QTemporaryDir> dir(new QTemporaryDir);
    if (!dir->isValid())
        fail("no temporary directory");
    static const QString path = dir->filePath(QStringLiteral("probe"));
    return path;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::startApplication(argc, argv);
    probePath();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = probePath();
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
            fail("cannot write the probe file");
    }
    const std::string local = QFile::encodeName(path).toStdString();

    const int type = ImageInfo::imageType(local);
    if (type < 0 || type > 4)
        fail("a file without the .svg extension got type", QString::number(type));

    const QSize bmp = ImageInfo::bmpSize(local);
    const QSize png = ImageInfo::pngSize(local);
    const QSize jpeg = ImageInfo::jpegSize(local);
    const QSize gif = ImageInfo::gifSize(local);
    // Sizes are taken from the header as they stand (an SVG's or a bitmap's
    // may be negative); the layout refuses what it cannot draw.
    ImageInfo::svgSize(path);
    const QSize sizes[] = {bmp, jpeg, gif, png};

    const QSize measured = ImageInfo::imageSize(path);
    if (type == 4 ? measured != QSize() : measured != sizes[type])
        fail("the image size is not the reader's answer");
    if (ImageInfo::fileLength(local) != qint64(size))
        fail("the file length is wrong");
    const quint32 field = size >= 6 ? qFromLittleEndian<quint32>(data + 2) : 0;
    if (ImageInfo::bmpFileSize(local) != field)
        fail("the bitmap's file-size field is misread");

    const QString url = QUrl::fromLocalFile(path).toString();
    static const char *const names[] = {"BMP", "JPG", "GIF", "PNG", "NA"};
    if (ImageInfo::formatName(url) != QLatin1String(names[type]))
        fail("the format name does not match the type");
    if (ImageInfo::fileSizeText(url) != QString::number(size))
        fail("the file size text is wrong");
    return 0;
}
