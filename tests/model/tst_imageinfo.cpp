#include "model/imageinfo.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtCore/QtEndian>
#include <QtGui/QImage>
#include <QtGui/QImageWriter>
#include <QtTest/QtTest>

#include <limits>

#include <unistd.h>

using VEL_Report::ImageInfo;

namespace {

QImage sample(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image;
}

// Encodes in memory, so a row can cut or patch the bytes before they reach the disk. A failed
// encoding aborts the run, because an empty fixture would turn a size check into a check of an
// empty file.
QByteArray encoded(const QImage &image, const char *format, bool progressive = false)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(image))
        qFatal("cannot encode fixture: %s", qPrintable(writer.errorString()));
    return buffer.data();
}

// Takes int values because 0xFF in a braced list of char would be a narrowing error. Zero bytes
// are kept, which a plain C string would end at.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (int value : values)
        result.append(char(value));
    return result;
}

// A BMP written by Qt with its height field replaced.
QByteArray bmpWithHeight(qint32 height)
{
    char field[4];
    qToLittleEndian<qint32>(height, field);
    // The height sits at offset 22, after the width at 18. The length is passed with the field
    // because its bytes can be zero: 48 is stored as 30 00 00 00, -48 as D0 FF FF FF.
    return encoded(sample(64, 48), "BMP").replace(22, 4, field, 4);
}

// Start of image plus the shortest useful APP0 segment. Its length of 4 counts the two length
// bytes themselves, so two bytes of payload follow.
const QByteArray jpegStart = bytes({0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00});
// A start-of-frame segment of the given marker for 64 x 32 pixels.
QByteArray frame(int marker)
{
    // The length 0x11 is 17: two length bytes, precision, height, width, component count and three
    // components of three bytes. Height (0x0020) comes before width (0x0040), so a reader that
    // swaps them reports 32 x 64.
    return bytes({0xFF, marker, 0x00, 0x11, 0x08, 0x00, 0x20, 0x00, 0x40, 0x03,
                  1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1});
}
// A scan header of length 8 for one component. Compressed data would follow it, so a reader
// looking for the frame has to stop here.
const QByteArray startOfScan = bytes({0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00});

const QByteArray pngSignature = bytes({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A});
// Lays out the signature and a first chunk of the given type, with a declared length of 13. The
// type is a parameter so that a row can put the size fields into a chunk that is not IHDR. The
// checksum stays zero.
QByteArray pngHeader(const char *chunk, quint32 width, quint32 height)
{
    QByteArray data = pngSignature + bytes({0, 0, 0, 13}) + QByteArray(chunk, 4) + QByteArray(8, '\0')
        + bytes({8, 2, 0, 0, 0}) + QByteArray(4, '\0');
    // Signature (8), chunk length (4) and chunk type (4) put the width at offset 16 and the height
    // at 20, both big-endian.
    qToBigEndian<quint32>(width, data.data() + 16);
    qToBigEndian<quint32>(height, data.data() + 20);
    return data;
}

// A bare 14-byte GIF with no image data. The size follows the six-byte signature as two
// little-endian 16-bit numbers, at offsets 6 and 8.
QByteArray gifHeader(quint16 width, quint16 height)
{
    QByteArray data = QByteArray("GIF89a") + QByteArray(4, '\0') + bytes({0, 0, 0, 0x3B});
    qToLittleEndian<quint16>(width, data.data() + 6);
    qToLittleEndian<quint16>(height, data.data() + 8);
    return data;
}

// The prologue goes before the root element, which lets a row add a declaration, a comment or a
// DOCTYPE. The caller supplies its own quotes in rootAttributes.
QByteArray svg(const QByteArray &rootAttributes, const QByteArray &prologue = QByteArray())
{
    return prologue + "<svg xmlns=\"http://www.w3.org/2000/svg\" " + rootAttributes + "><rect/></svg>";
}

// Entities that would expand to a billion characters.
QByteArray entityBomb()
{
    QByteArray declarations = "<!ENTITY e0 \"aaaaaaaaaa\">";
    // Each entity names the one below it ten times: e0 is 10 characters, e1 is 100, and e9 would
    // reach 10^10 from a declaration of a few hundred bytes.
    for (int i = 1; i <= 9; ++i) {
        declarations += "<!ENTITY e" + QByteArray::number(i) + " \"";
        for (int j = 0; j < 10; ++j)
            declarations += "&e" + QByteArray::number(i - 1) + ";";
        declarations += "\">";
    }
    return "<?xml version=\"1.0\"?><!DOCTYPE svg [" + declarations + "]>";
}

// While it lives, a process running as root acts with the permissions of
// the unprivileged user "nobody" (uid and gid 65534); otherwise it does nothing.
class UnprivilegedScope
{
public:
    UnprivilegedScope()
    {
        if (::geteuid() != 0)
            return;
        // The group has to change first: once the effective user is no longer root, the process
        // may not switch its group.
        m_dropped = ::setegid(nobody) == 0 && ::seteuid(nobody) == 0;
        m_valid = m_dropped;
    }
    ~UnprivilegedScope()
    {
        // The reverse order of the constructor, since root must be regained before the group can
        // be set back. Failure aborts, as the remaining tests would otherwise run as the wrong
        // user.
        if (m_dropped && (::seteuid(0) != 0 || ::setegid(0) != 0))
            qFatal("cannot return to root");
    }
    UnprivilegedScope(const UnprivilegedScope &) = delete;
    UnprivilegedScope &operator=(const UnprivilegedScope &) = delete;

    bool isValid() const { return m_valid; }

private:
    static constexpr uid_t nobody = 65534;
    bool m_dropped = false;
    // Evaluated before the constructor body. A process that is not root is valid at once; a root
    // process becomes valid only when both switches succeed.
    bool m_valid = ::geteuid() != 0;
};

} // namespace

// Holds the test slots and the directory they share. QtTest runs private slots as tests, so the
// helper write() is declared outside that section.
class tst_ImageInfo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void imageType_data();
    void imageType();
    void imageTypeOfMissingFiles_data();
    void imageTypeOfMissingFiles();
    void imageTypeReadsLocalEncoding();
    void imageSize_data();
    void imageSize();
    void imageSizeWithoutFile_data();
    void imageSizeWithoutFile();
    void svgSize_data();
    void svgSize();
    void readersOfUnopenableFiles();
    void readOnlyFileIsMeasured();
    void fileFacts();
    void fileFactsOfMissingFiles_data();
    void fileFactsOfMissingFiles();

private:
    QString write(const QString &name, const QByteArray &data);

    // Created with the test object and removed with it. Files stay between rows and tests, and a
    // later write under the same name replaces the earlier content.
    QTemporaryDir m_dir;
};

void tst_ImageInfo::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

// Returns the full path of the written file. An existing file is truncated, so rows can reuse a
// name, but a subdirectory in the name must already exist. Errors abort, because this helper
// returns a value and cannot use QVERIFY.
QString tst_ImageInfo::write(const QString &name, const QByteArray &data)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        qFatal("cannot write fixture %s", qPrintable(path));
    return path;
}

// The expected codes are 0 for BMP, 1 for JPEG, 2 for GIF, 3 for PNG, 5 for SVG and 4 for anything
// not recognised.
void tst_ImageInfo::imageType_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("expected");

    const QImage image = sample(8, 6);
    QTest::newRow("bmp") << "a.bmp" << encoded(image, "BMP") << 0;
    QTest::newRow("jpeg jfif") << "a.jpg" << encoded(image, "JPEG") << 1;
    QTest::newRow("png") << "a.png" << encoded(image, "PNG") << 3;
    QTest::newRow("gif87a") << "a.gif" << QByteArray("GIF87a") << 2;
    QTest::newRow("gif89a") << "b.gif" << gifHeader(1, 1) << 2;
    // Three bytes are shared by these JPEG files, and the fourth decides. The values here are
    // accepted, while 0xEE below gives 4.
    for (int fourth : {0xDB, 0xE1, 0xE2, 0xE3, 0xE8})
        QTest::addRow("jpeg %X", fourth) << "j.jpg" << bytes({0xFF, 0xD8, 0xFF, fourth}) << 1;
    QTest::newRow("jpeg adobe EE") << "j.jpg" << bytes({0xFF, 0xD8, 0xFF, 0xEE}) << 4;
    // Two bytes are enough for BMP, and the content wins over the .png extension.
    QTest::newRow("BM whatever the extension") << "a.png" << QByteArray("BMxxxx") << 0;
    // For SVG the extension wins over the content: a real PNG signature and plain junk both give
    // 5, in either letter case.
    QTest::newRow("png signature named .svg") << "p.svg" << encoded(image, "PNG") << 5;
    QTest::newRow("svg upper case") << "P.SVG" << QByteArray("junk") << 5;
    // The extension must come from the file name alone. A search for ".svg" in the whole path
    // would wrongly match the directory.
    QTest::newRow("dot in directory only") << "d.svg.dir/none" << QByteArray() << 4;
    QTest::newRow("text") << "t.txt" << QByteArray("hello world") << 4;
    QTest::newRow("empty file") << "e.png" << QByteArray() << 4;
    // From here on, signatures that are cut short or nearly right must give 4 and not match on the
    // part that is present.
    QTest::newRow("one byte") << "b.bmp" << QByteArray("B") << 4;
    QTest::newRow("jpeg cut after 3 bytes") << "c.jpg" << bytes({0xFF, 0xD8, 0xFF}) << 4;
    QTest::newRow("png cut after 3 bytes") << "c.png" << bytes({0x89, 'P', 'N'}) << 4;
    QTest::newRow("gif cut after 5 bytes") << "c.gif" << QByteArray("GIF89") << 4;
    QTest::newRow("gif wrong version") << "v.gif" << QByteArray("GIF90a") << 4;
}

void tst_ImageInfo::imageType()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, data);
    QFETCH(int, expected);
    // write() does not create directories, so the one in the "dot in directory only" row is made
    // first.
    if (name.contains(QLatin1Char('/')))
        QVERIFY(QDir(m_dir.path()).mkpath(QFileInfo(name).path()));
    const QString path = write(name, data);
    QCOMPARE(ImageInfo::imageType(QFile::encodeName(path).toStdString()), expected);
}

// The .svg rows give 5 even though nothing can be opened, which shows that the extension alone
// decides. The other names need content and fall back to 4.
void tst_ImageInfo::imageTypeOfMissingFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("expected");
    QTest::newRow("missing .svg") << "missing.svg" << 5;
    QTest::newRow("missing .SVG") << "missing.SVG" << 5;
    QTest::newRow("missing .png") << "missing.png" << 4;
    QTest::newRow("no extension") << "missing" << 4;
    QTest::newRow("directory") << "." << 4;
}

void tst_ImageInfo::imageTypeOfMissingFiles()
{
    QFETCH(QString, name);
    QFETCH(int, expected);
    QCOMPARE(ImageInfo::imageType(QFile::encodeName(m_dir.filePath(name)).toStdString()), expected);
}

// The std::string functions take the name as encoded for the local file system, while imageSize
// takes a QString. A name with non-ASCII letters shows that both routes reach the same file.
void tst_ImageInfo::imageTypeReadsLocalEncoding()
{
    const QString path = write(QStringLiteral("bild-\u00e4\u00f6.png"), encoded(sample(5, 4), "PNG"));
    const std::string local = QFile::encodeName(path).toStdString();
    QCOMPARE(ImageInfo::imageType(local), 3);
    QCOMPARE(ImageInfo::pngSize(local), QSize(5, 4));
    QCOMPARE(ImageInfo::imageSize(path), QSize(5, 4));
}

// Two failures are kept apart: QSize(0, 0) means the format was recognised but no size could be
// read, and QSize(), which is -1 x -1, means the format was not recognised.
void tst_ImageInfo::imageSize_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QSize>("expected");

    QTest::newRow("png") << "a.png" << encoded(sample(37, 23), "PNG") << QSize(37, 23);
    // 70000 does not fit in 16 bits; a reader that kept only the low half would report 4464.
    QTest::newRow("png wider than 16 bits") << "w.png" << encoded(sample(70000, 2), "PNG") << QSize(70000, 2);
    QTest::newRow("png without IHDR") << "n.png" << pngHeader("tEXt", 37, 23) << QSize(0, 0);
    // 0x80000000 is one more than the largest int. The whole size is refused, including the height
    // of 5 that would fit.
    QTest::newRow("png size beyond int") << "h.png" << pngHeader("IHDR", 0x80000000u, 5) << QSize(0, 0);
    // The height occupies bytes 20 to 23, so a cut at 22 leaves half of it.
    QTest::newRow("png cut mid-field") << "c.png" << pngHeader("IHDR", 37, 23).left(22) << QSize(0, 0);
    QTest::newRow("png signature only") << "s.png" << pngSignature << QSize(0, 0);

    QTest::newRow("bmp") << "a.bmp" << encoded(sample(64, 48), "BMP") << QSize(64, 48);
    // A negative height marks rows stored from the top down, and the size is reported without the
    // sign.
    QTest::newRow("bmp top-down") << "t.bmp" << bmpWithHeight(-48) << QSize(64, 48);
    // -2147483648 has no positive counterpart in 32 bits, so taking its absolute value would
    // overflow.
    QTest::newRow("bmp lowest height") << "m.bmp" << bmpWithHeight(std::numeric_limits<qint32>::min())
                                       << QSize(0, 0);
    // Width complete, height (bytes 22 to 25) cut after two bytes: no partial size is returned.
    QTest::newRow("bmp cut mid-field") << "c.bmp" << encoded(sample(64, 48), "BMP").left(24) << QSize(0, 0);
    QTest::newRow("bmp signature only") << "s.bmp" << QByteArray("BM") << QSize(0, 0);

    QTest::newRow("gif") << "a.gif" << gifHeader(200, 150) << QSize(200, 150);
    QTest::newRow("gif cut mid-field") << "c.gif" << gifHeader(200, 150).left(9) << QSize(0, 0);

    QTest::newRow("jpeg") << "a.jpg" << encoded(sample(50, 30), "JPEG") << QSize(50, 30);
    QTest::newRow("jpeg progressive") << "p.jpg" << encoded(sample(50, 30), "JPEG", true) << QSize(50, 30);
    // Start-of-frame markers run from C0 to CF, except C4, C8 and CC. Those three follow in the
    // next loop with the same body, so only the marker can make the result differ.
    for (int marker : {0xC0, 0xC1, 0xC2, 0xC3, 0xC5, 0xC6, 0xC7, 0xC9, 0xCA, 0xCB, 0xCD, 0xCE, 0xCF})
        QTest::addRow("jpeg frame %X", marker) << "f.jpg" << jpegStart + frame(marker) + startOfScan
                                               << QSize(64, 32);
    for (int marker : {0xC4, 0xC8, 0xCC})
        QTest::addRow("jpeg %X is no frame", marker) << "n.jpg" << jpegStart + frame(marker) + startOfScan
                                                     << QSize(0, 0);
    // The size must be found behind an Exif segment as well as behind JFIF. Length 6 is two length
    // bytes plus the four letters.
    QTest::newRow("jpeg exif") << "e.jpg"
                               << bytes({0xFF, 0xD8, 0xFF, 0xE1, 0x00, 0x06, 'E', 'x', 'i', 'f'}) + frame(0xC0)
                               << QSize(64, 32);
    // Extra FF bytes may pad a marker, and D3 and 01 stand alone without a length. Reading a
    // length after them would skip into the frame and lose the size.
    QTest::newRow("jpeg fill bytes and restart markers")
        << "r.jpg" << jpegStart + bytes({0xFF, 0xFF, 0xFF, 0xD3, 0xFF, 0x01}) + frame(0xC2) << QSize(64, 32);
    QTest::newRow("jpeg frame after scan is not read") << "s.jpg" << jpegStart + startOfScan + frame(0xC0)
                                                       << QSize(0, 0);
    // The segment claims 0x1000 (4096) bytes, but two follow its length field.
    QTest::newRow("jpeg segment runs past end") << "x.jpg"
                                                << bytes({0xFF, 0xD8, 0xFF, 0xE0, 0x10, 0x00, 'J', 'F'})
                                                << QSize(0, 0);
    QTest::newRow("jpeg frame cut mid-field") << "c.jpg" << jpegStart + frame(0xC0).left(8) << QSize(0, 0);
    // Length 6 leaves four bytes of payload: precision, height and only the first half of the
    // width.
    QTest::newRow("jpeg frame too short") << "t.jpg" << jpegStart + bytes({0xFF, 0xC0, 0x00, 0x06, 8, 0, 0x20, 0})
                                          << QSize(0, 0);
    // A length counts its own two bytes, so anything below 2 is malformed. The valid frame behind
    // it must not be used.
    QTest::newRow("jpeg zero-length segment") << "z.jpg" << bytes({0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x00})
                                                  + frame(0xC0) << QSize(0, 0);
    // These two rows show that the marker search ends at the end of the file, both when every byte
    // could start a marker and when none can.
    QTest::newRow("jpeg only fill bytes") << "o.jpg" << jpegStart + QByteArray(4096, '\xFF') << QSize(0, 0);
    QTest::newRow("jpeg no marker at all") << "m.jpg" << jpegStart + QByteArray(4096, '\x7F') << QSize(0, 0);

    QTest::newRow("not recognised") << "u.dat" << QByteArray("plain text") << QSize();
    QTest::newRow("empty file") << "e.png" << QByteArray() << QSize();
    QTest::newRow("one byte") << "o.bmp" << QByteArray("B") << QSize();
}

void tst_ImageInfo::imageSize()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, data);
    QFETCH(QSize, expected);
    QCOMPARE(ImageInfo::imageSize(write(name, data)), expected);
}

// The missing .svg matters here: imageType gives 5 for it, yet imageSize must still return the
// invalid size and not the 0 x 0 that svgSize returns.
void tst_ImageInfo::imageSizeWithoutFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("empty path") << QString();
    QTest::newRow("missing png") << m_dir.filePath(QStringLiteral("missing.png"));
    QTest::newRow("missing svg") << m_dir.filePath(QStringLiteral("missing.svg"));
    QTest::newRow("directory") << m_dir.path();
}

void tst_ImageInfo::imageSizeWithoutFile()
{
    QFETCH(QString, path);
    const QSize size = ImageInfo::imageSize(path);
    QCOMPARE(size, QSize());
    QVERIFY(!size.isValid());
}

void tst_ImageInfo::svgSize_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QSize>("expected");

    // Millimetres are scaled and then cut to whole pixels. A factor of 3.77 fits the rows: 210
    // gives 791.7, so 791, and 297 gives 1119.69, so 1119. At 96 dots per inch the width would be
    // 793.
    QTest::newRow("millimetres") << svg("width=\"210mm\" height=\"297mm\"") << QSize(791, 1119);
    QTest::newRow("pixels") << svg("width=\"100px\" height=\"50px\"") << QSize(100, 50);
    QTest::newRow("fractional pixels") << svg("width=\"100.9px\" height=\"50.2px\"") << QSize(100, 50);
    QTest::newRow("user units") << svg("width=\"100\" height=\"50.5\"") << QSize(100, 50);
    QTest::newRow("width unit decides") << svg("width=\"100px\" height=\"50\"") << QSize(100, 50);
    // Percentages and centimetres give 0 x 0. The viewBox is no fallback when width and height are
    // both present but unusable.
    QTest::newRow("percent") << svg("width=\"100%\" height=\"100%\" viewBox=\"0 0 5 6\"") << QSize(0, 0);
    QTest::newRow("centimetres") << svg("width=\"21cm\" height=\"29cm\"") << QSize(0, 0);
    // Each side is converted by itself, so an overflowing width becomes 0 and the height is kept.
    QTest::newRow("number beyond int") << svg("width=\"1e300px\" height=\"5px\"") << QSize(0, 5);
    QTest::newRow("viewBox only") << svg("viewBox=\"0 0 595 842\"") << QSize(595, 842);
    // One of the two attributes is not enough: without a height, both numbers come from the
    // viewBox.
    QTest::newRow("viewBox with width alone") << svg("width=\"9px\" viewBox=\"0 0 595 842\"") << QSize(595, 842);
    // A fraction in the viewBox makes that side 0, unlike in width and height, where it is cut
    // off.
    QTest::newRow("viewBox fraction") << svg("viewBox=\"0 0 595.5 842\"") << QSize(0, 842);
    QTest::newRow("viewBox short") << svg("viewBox=\"0 0 595\"") << QSize(595, 0);
    QTest::newRow("no size") << svg("id=\"x\"") << QSize(0, 0);
    QTest::newRow("xml declaration and comment")
        << svg("width=\"10mm\" height=\"20mm\"", "<?xml version=\"1.0\"?><!-- made by hand -->") << QSize(37, 75);
    QTest::newRow("entity in attribute")
        << svg("width=\"&w;px\" height=\"30px\"", "<!DOCTYPE svg [<!ENTITY w \"120\">]>") << QSize(120, 30);
    // The test must finish quickly with 0 x 0. Expanding the entity would exhaust memory.
    QTest::newRow("entity expansion bomb") << svg("width=\"&e9;px\" height=\"30px\"", entityBomb()) << QSize(0, 0);
    // An external entity must not be loaded. The root element is then unusable as a whole, so the
    // readable height of 30px is dropped as well.
    QTest::newRow("external entity")
        << svg("width=\"&x;\" height=\"30px\"", "<!DOCTYPE svg [<!ENTITY x SYSTEM \"/etc/hostname\">]>")
        << QSize(0, 0);
    // The two prologue rows bracket the limit on what is read before the root element: 200 KiB
    // passes, 2 MiB does not.
    QTest::newRow("long prologue")
        << svg("width=\"7px\" height=\"9px\"", "<!--" + QByteArray(200 * 1024, 'c') + "-->") << QSize(7, 9);
    QTest::newRow("prologue beyond limit")
        << svg("width=\"7px\" height=\"9px\"", "<!--" + QByteArray(2 * 1024 * 1024, 'c') + "-->") << QSize(0, 0);
    // 200000 unclosed elements after the root tag: the size must be taken from the root tag
    // without parsing what follows.
    QTest::newRow("deep document") << "<svg width=\"7px\" height=\"9px\">" + QByteArray("<g>").repeated(200000)
                                   << QSize(7, 9);
    QTest::newRow("svg below another root") << QByteArray("<html><svg width=\"7px\" height=\"9px\"/></html>")
                                            << QSize(0, 0);
    // The width is already complete here, but a root tag that never closes yields nothing.
    QTest::newRow("cut in the root tag") << QByteArray("<svg width=\"7px\" hei") << QSize(0, 0);
    QTest::newRow("not xml") << QByteArray("\x89PNG\r\n\x1a\n") << QSize(0, 0);
    QTest::newRow("empty file") << QByteArray() << QSize(0, 0);
}

// The fixed .svg name makes imageSize choose the SVG reader for every row, even for empty data and
// the PNG signature, so both functions must agree.
void tst_ImageInfo::svgSize()
{
    QFETCH(QByteArray, data);
    QFETCH(QSize, expected);
    const QString path = write(QStringLiteral("image.svg"), data);
    QCOMPARE(ImageInfo::svgSize(path), expected);
    QCOMPARE(ImageInfo::imageSize(path), expected);
}

// Called directly, the format readers answer 0 x 0 for a file they cannot open, while imageSize
// answers QSize() for such paths.
void tst_ImageInfo::readersOfUnopenableFiles()
{
    const std::string missing = QFile::encodeName(m_dir.filePath(QStringLiteral("missing"))).toStdString();
    QCOMPARE(ImageInfo::bmpSize(missing), QSize(0, 0));
    QCOMPARE(ImageInfo::pngSize(missing), QSize(0, 0));
    QCOMPARE(ImageInfo::jpegSize(missing), QSize(0, 0));
    QCOMPARE(ImageInfo::gifSize(missing), QSize(0, 0));
    QCOMPARE(ImageInfo::svgSize(m_dir.filePath(QStringLiteral("missing.svg"))), QSize(0, 0));
    QCOMPARE(ImageInfo::svgSize(QString()), QSize(0, 0));
}

void tst_ImageInfo::readOnlyFileIsMeasured()
{
    // A file that no one may write (0444). Permission bits do not bind root,
    // so a root run measures as an unprivileged user; the directory must then
    // let that user through.
    const QString path = write(QStringLiteral("readonly.jpg"), encoded(sample(21, 13), "JPEG"));
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    QVERIFY(QFile::setPermissions(m_dir.path(), QFile::permissions(m_dir.path()) | QFile::ExeGroup
                                      | QFile::ExeOther));
    // Declared after the fixture is written and its permissions are set, since the unprivileged
    // user could do neither. The destructor restores root even when a failing check returns early.
    UnprivilegedScope unprivileged;
    QVERIFY(unprivileged.isValid());

    QFile probe(path);
    // Guards the test itself: if the file could be opened for writing, the checks below would pass
    // without showing that read access is enough.
    QVERIFY2(!probe.open(QIODevice::ReadWrite), "the fixture must really deny writing");
    QCOMPARE(ImageInfo::imageSize(path), QSize(21, 13));
    QCOMPARE(ImageInfo::imageType(QFile::encodeName(path).toStdString()), 1);
}

void tst_ImageInfo::fileFacts()
{
    const QByteArray bmp = encoded(sample(10, 10), "BMP");
    const QString bmpPath = write(QStringLiteral("facts.image.bmp"), bmp);
    const QString bmpUrl = QUrl::fromLocalFile(bmpPath).toString();
    QCOMPARE(ImageInfo::formatName(bmpUrl), QStringLiteral("BMP"));
    QCOMPARE(ImageInfo::fileSizeText(bmpUrl), QString::number(bmp.size()));
    QCOMPARE(ImageInfo::lastModifiedDate(bmpUrl), QFileInfo(bmpPath).lastModified().date());
    // The base name ends at the first dot, so "facts.image.bmp" gives "facts" and not
    // "facts.image".
    QCOMPARE(ImageInfo::baseName(bmpUrl), QStringLiteral("facts"));
    const std::string local = QFile::encodeName(bmpPath).toStdString();
    // bmpFileSize and fileLength agree for a whole BMP. They differ for the three-byte file at the
    // end, where bmpFileSize gives 0 because it is too short for the header's size field.
    QCOMPARE(ImageInfo::bmpFileSize(local), quint32(bmp.size()));
    QCOMPARE(ImageInfo::fileLength(local), qint64(bmp.size()));

    const auto urlOf = [this](const QString &name, const QByteArray &data) {
        return QUrl::fromLocalFile(write(name, data)).toString();
    };
    QCOMPARE(ImageInfo::formatName(urlOf(QStringLiteral("f.jpg"), encoded(sample(4, 4), "JPEG"))),
             QStringLiteral("JPG"));
    QCOMPARE(ImageInfo::formatName(urlOf(QStringLiteral("f.png"), encoded(sample(4, 4), "PNG"))),
             QStringLiteral("PNG"));
    QCOMPARE(ImageInfo::formatName(urlOf(QStringLiteral("f.gif"), gifHeader(4, 4))), QStringLiteral("GIF"));
    // SVG has no format name here, although imageType knows it: it reports "NA", just like plain
    // text.
    QCOMPARE(ImageInfo::formatName(urlOf(QStringLiteral("f.svg"), svg("width=\"1px\" height=\"1px\""))),
             QStringLiteral("NA"));
    QCOMPARE(ImageInfo::formatName(urlOf(QStringLiteral("f.txt"), "text")), QStringLiteral("NA"));
    QCOMPARE(ImageInfo::bmpFileSize(QFile::encodeName(write(QStringLiteral("short.bmp"), "BM\x01"))
                                        .toStdString()),
             0u);
}

void tst_ImageInfo::fileFactsOfMissingFiles_data()
{
    QTest::addColumn<QString>("url");
    QTest::newRow("empty") << QString();
    QTest::newRow("missing file") << QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("missing.png"))).toString();
    // This file exists and is a valid PNG, so only the absent file scheme can make the functions
    // treat it as missing.
    QTest::newRow("plain path is no URL") << write(QStringLiteral("plain.png"), encoded(sample(2, 2), "PNG"));
}

// Failure has a fixed value in each function: "NA", the text "0", a null date, an empty name or
// the number 0.
void tst_ImageInfo::fileFactsOfMissingFiles()
{
    QFETCH(QString, url);
    QCOMPARE(ImageInfo::formatName(url), QStringLiteral("NA"));
    QCOMPARE(ImageInfo::fileSizeText(url), QStringLiteral("0"));
    QVERIFY(ImageInfo::lastModifiedDate(url).isNull());
    QCOMPARE(ImageInfo::baseName(url), QStringLiteral(""));
    const std::string missing = QFile::encodeName(m_dir.filePath(QStringLiteral("missing.bmp"))).toStdString();
    QCOMPARE(ImageInfo::bmpFileSize(missing), 0u);
    QCOMPARE(ImageInfo::fileLength(missing), qint64(0));
}

QTEST_MAIN(tst_ImageInfo)
#include "tst_imageinfo.moc"
