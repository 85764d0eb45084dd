// Pictures as readers of both outputs see them: a cell of texts and a
// picture, vector pictures in the Word document, the pixels the PDF stores,
// and a picture whose file is missing.
#include "../wordserver/platformtestsupport.h"
#include "logcapture.h"
#include "officereadback.h"
#include "packagecheck.h"
#include "pdfreadback.h"

#include "model/velbandcontent.h"
#include "model/velbandcover.h"
#include "model/velbandheader.h"
#include "model/velbandwater.h"
#include "model/velcell.h"
#include "model/velcolumnheader.h"
#include "model/velimage.h"
#include "model/velimagetype.h"
#include "model/velparagraph.h"
#include "model/velreport.h"
#include "model/veltablefix.h"
#include "model/veltext.h"
#include "velexporttype.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QRandomGenerator>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

#include <memory>

using namespace VEL_Report;
using namespace TestSupport;

namespace {

QFont pixelFont(int pixelSize)
{
    QFont font;
    font.setPixelSize(pixelSize);
    return font;
}

// A directory name longer than a cell is wide in the text of a picture's path.
QString longName()
{
    return QStringLiteral("pictures-of-the-quarterly-report-for-the-northern-and-southern-regions-%1")
        .arg(QString(60, QLatin1Char('x')));
}

// A picture that compresses like a photograph: smooth shades under noise.
QImage photoLikeImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int noise = random.bounded(-24, 25);
            image.setPixel(x, y, qRgb(qBound(0, x * 255 / width + noise, 255), qBound(0, y * 255 / height + noise, 255),
                                      qBound(0, 128 + noise, 255)));
        }
    }
    return image;
}

// Writes image as a GIF file (Qt reads GIF but writes none): 256 colours, each
// pixel one code of 9 bits, a clear code before the table would grow.
bool writeGif(const QImage &source, const QString &path)
{
    const QImage image = source.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    QByteArray data("GIF89a");
    const auto word = [&data](int value) {
        data.append(char(value & 0xFF));
        data.append(char(value >> 8));
    };
    word(image.width());
    word(image.height());
    data.append(char(0xF7)); // a global table of 256 colours
    data.append(char(0));
    data.append(char(0));
    for (int i = 0; i < 256; ++i) {
        const QRgb colour = i < image.colorCount() ? image.color(i) : 0;
        data.append(char(qRed(colour)));
        data.append(char(qGreen(colour)));
        data.append(char(qBlue(colour)));
    }
    data.append(',');
    word(0);
    word(0);
    word(image.width());
    word(image.height());
    data.append(char(0));
    data.append(char(8)); // the smallest code size

    QByteArray codes;
    quint32 bits = 0;
    int count = 0;
    const auto put = [&](int code) {
        bits |= quint32(code) << count;
        for (count += 9; count >= 8; count -= 8, bits >>= 8)
            codes.append(char(bits & 0xFF));
    };
    int sinceClear = 0;
    put(256);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (sinceClear == 254) {
                put(256);
                sinceClear = 0;
            }
            put(image.pixelIndex(x, y));
            ++sinceClear;
        }
    }
    put(257);
    if (count > 0)
        codes.append(char(bits & 0xFF));
    for (int at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        data.append(char(block.size()));
        data.append(block);
    }
    data.append(char(0));
    data.append(';');
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// A vector picture of 200 x 100 pixels: a red left half and a blue right half.
bool writeSvg(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly)
           && file.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200px\" height=\"100px\" "
                         "viewBox=\"0 0 200 100\"><rect width=\"100\" height=\"100\" fill=\"#ff0000\"/>"
                         "<rect x=\"100\" width=\"100\" height=\"100\" fill=\"#0000ff\"/></svg>")
                  > 0;
}

// A report of one page: content, and on request cover, page header and
// watermark bands.
struct PictureReport
{
    PictureReport()
    {
        report.setPageMargins(QMargins(10, 5, 10, 5));
        content = new VELBandContent(&report);
    }

    VELBaseItemInterface *band(const QString &where)
    {
        if (where == QLatin1String("cover"))
            return cover ? cover : cover = new VELBandCover(&report);
        if (where == QLatin1String("header")) {
            if (!header) {
                header = new VELBandHeader(content);
                header->setMargins(QMargins(10, 1, 10, 90));
            }
            return header;
        }
        if (where == QLatin1String("watermark"))
            return water ? water : water = new VELBandWater(&report);
        return content;
    }

    VELReport report;
    VELBandContent *content = nullptr;
    VELBandCover *cover = nullptr;
    VELBandHeader *header = nullptr;
    VELBandWater *water = nullptr;
};

// A fixed table of one cell, half the content wide, whose paragraph holds the
// items in order: texts, and pictures for items that start with "@" (the
// rest is the file's path). Pictures drawn at the cell's width with their
// proportions when wide is set, else at their own size.
VELTableFix *addItemTable(VELBaseItemInterface *band, const QStringList &items, bool wide = false,
                          const QColor &colour = Qt::black)
{
    auto *table = new VELTableFix(band);
    table->setRownum(1);
    table->setColnum(1);
    table->setTablewidth(100);
    auto *column = new VELColumnHeader(table);
    column->setWidth(50);
    auto *paragraph = new VELParagraph(new VELCell(0, 0, column));
    for (const QString &item : items) {
        if (item.startsWith(QLatin1Char('@'))) {
            auto *image = new VELImage(paragraph);
            image->setText(item.mid(1));
            if (wide) {
                image->setWidthmode(VELImageType::DefinedWidth);
                image->setHeightmode(VELImageType::CalHeight);
            }
        } else {
            auto *text = new VELText(paragraph);
            text->setText(item);
            text->setFont(pixelFont(colour == Qt::black ? 40 : 200));
            text->setTextcolor(colour);
        }
    }
    return table;
}

QJsonObject readDocx(const QString &doc)
{
    return OfficeReadback::readDocx(doc).object();
}

// The cells of every table of the document, in order.
QList<QJsonObject> docxCells(const QJsonObject &read)
{
    QList<QJsonObject> cells;
    for (const QJsonValue &table : read.value(QStringLiteral("tables")).toArray())
        for (const QJsonValue &row : table.toArray())
            for (const QJsonValue &cell : row.toArray())
                cells.append(cell.toObject());
    return cells;
}

// A cell's texts and pictures in order, joined, a picture as "<picture>".
QString cellItems(const QJsonObject &cell)
{
    QString joined;
    for (const QJsonValue &item : cell.value(QStringLiteral("items")).toArray())
        joined += item.toString();
    return joined;
}

QJsonArray picturesOf(const QJsonObject &read, const QString &story)
{
    QJsonArray found;
    for (const QJsonValue &picture : read.value(QStringLiteral("pictures")).toArray())
        if (picture.toObject().value(QStringLiteral("story")).toString() == story)
            found.append(picture);
    return found;
}

// The pixels the package holds for a picture that python-docx listed.
QImage packagePicture(const QString &doc, const QJsonObject &picture)
{
    const QString part = picture.value(QStringLiteral("part")).toString().mid(1);
    return QImage::fromData(PlatformTest::part(doc, part));
}

int colouredPixels(const QImage &image, QRgb wanted)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            count += qAlpha(pixel) > 200 && qAbs(qRed(pixel) - qRed(wanted)) < 40
                     && qAbs(qGreen(pixel) - qGreen(wanted)) < 40 && qAbs(qBlue(pixel) - qBlue(wanted)) < 40;
        }
    }
    return count;
}

// Two images with the same pixels, transparency aside.
bool samePixels(const QImage &a, const QImage &b)
{
    return a.size() == b.size() && a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

} // namespace

class tst_ExportPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cellOfTextsAndPicture_data();
    void cellOfTextsAndPicture();
    void vectorPicturesAsSharpAsThePage_data();
    void vectorPicturesAsSharpAsThePage();
    void pdfKeepsPicturePixels_data();
    void pdfKeepsPicturePixels();
    void missingPictureKeepsTheText_data();
    void missingPictureKeepsTheText();

private:
    QString picture(const QString &name) const { return m_pictures.filePath(name); }

    QTemporaryDir m_pictures;
    CheckedTemporaryDir m_dir;
};

void tst_ExportPictures::initTestCase()
{
    QVERIFY(m_pictures.isValid());
    QVERIFY(m_dir.isValid());
    QImage logo(300, 150, QImage::Format_RGB32);
    logo.fill(QColor(0, 90, 200));
    QPainter(&logo).fillRect(20, 20, 100, 100, Qt::yellow);
    QVERIFY(logo.save(picture(QStringLiteral("logo.png"))));
    QVERIFY(QDir(m_pictures.path()).mkdir(longName()));
    QVERIFY(logo.save(picture(longName() + QStringLiteral("/logo.png"))));
    const QImage photo = photoLikeImage(480, 320);
    QVERIFY(photo.save(picture(QStringLiteral("photo.png"))));
    QVERIFY(photo.save(picture(QStringLiteral("photo.bmp"))));
    QVERIFY(photo.save(picture(QStringLiteral("photo.jpg")), "JPEG", 90));
    QVERIFY(writeGif(photo, picture(QStringLiteral("photo.gif"))));
    QVERIFY(!QImage(picture(QStringLiteral("photo.gif"))).isNull());
    QVERIFY(writeSvg(picture(QStringLiteral("chart.svg"))));
}

void tst_ExportPictures::cleanup()
{
    VERIFY_NEW_PACKAGES(m_dir);
}

void tst_ExportPictures::cellOfTextsAndPicture_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("wordCell"); // texts and "<picture>" in order
    QTest::addColumn<QString>("pdfText");
    QTest::addColumn<int>("pdfImages");

    QTest::newRow("text then PNG picture") << QStringList{"Label", "@logo.png"} << "Label<picture>" << "Label" << 1;
    QTest::newRow("two texts then PNG picture")
        << QStringList{"Part ", "one", "@logo.png"} << "Part one<picture>" << "Part one" << 1;
    QTest::newRow("text then SVG picture") << QStringList{"Chart", "@chart.svg"} << "Chart<picture>" << "Chart" << 0;
    QTest::newRow("page number then picture")
        << QStringList{"Page $D{PAGENO}", "@logo.png"} << "Page 1<picture>" << "Page 1" << 1;
    QTest::newRow("page number then picture of a long path")
        << QStringList{"Page $D{PAGENO}", "@" + longName() + "/logo.png"} << "Page 1<picture>" << "Page 1" << 1;
    QTest::newRow("picture alone") << QStringList{"@logo.png"} << "<picture>" << "" << 1;
    QTest::newRow("a text after the picture stays out")
        << QStringList{"Shown", "@logo.png", "Hidden"} << "Shown<picture>" << "Shown" << 1;
}

void tst_ExportPictures::cellOfTextsAndPicture()
{
    QFETCH(QStringList, items);
    QFETCH(QString, wordCell);
    QFETCH(QString, pdfText);
    QFETCH(int, pdfImages);
    if (!OfficeReadback::havePythonDocx())
        QSKIP("python-docx is missing");
    for (QString &item : items)
        if (item.startsWith(QLatin1Char('@')))
            item = QLatin1Char('@') + picture(item.mid(1));

    const QString pdf = m_dir.filePath(QStringLiteral("cell.pdf"));
    const QString doc = m_dir.filePath(QStringLiteral("cell.doc"));
    for (const QString &path : {pdf, doc}) {
        PictureReport built;
        addItemTable(built.content, items);
        QVERIFY(built.report.exportReport(path, path == pdf ? VELExportType::PDF : VELExportType::WORD));
    }

    // The PDF shows the texts before the picture, where a reader sees them
    // (in ink, not under the picture), and the picture.
    const PdfDocument read = readPdf(pdf);
    QCOMPARE(read.simplifiedText(2), pdfText);
    QCOMPARE(listPdfImages(pdf).size(), pdfImages);
    const QImage page = renderPdfPage(pdf, 2, 100);
    for (const PdfWord &word : read.pages.at(2).words) {
        // The middle of the word's box, clear of the cell's frame lines.
        const QRectF box(word.box.left() * 100 / 72, word.box.center().y() * 100 / 72 - 5, word.box.width() * 100 / 72, 10);
        QVERIFY2(colouredPixels(page.copy(box.toAlignedRect()), qRgb(0, 0, 0)) > 10, qPrintable(word.text));
    }

    // The Word cell holds the same, the picture where it stands and as large
    // as the PDF draws it (300 layout pixels are 72 points).
    const QJsonObject docx = readDocx(doc);
    const QList<QJsonObject> cells = docxCells(docx);
    QCOMPARE(cells.size(), 1);
    QCOMPARE(cellItems(cells.first()), wordCell);
    const QJsonArray pictures = picturesOf(docx, QStringLiteral("body"));
    QCOMPARE(pictures.size(), 1);
    if (items.last().endsWith(QLatin1String(".png")))
        QCOMPARE(pictures.at(0).toObject().value(QStringLiteral("width")).toDouble(), 72.0);
    // In the package the texts come before the drawing in the cell's paragraph.
    const QByteArray xml = PlatformTest::part(doc, QStringLiteral("word/document.xml"));
    const QByteArray cell = xml.mid(xml.indexOf("<w:tc>"), xml.indexOf("</w:tc>") - xml.indexOf("<w:tc>"));
    QCOMPARE(cell.count("<w:drawing>"), 1);
    if (!pdfText.isEmpty())
        QVERIFY2(cell.indexOf(items.first().left(4).toUtf8()) < cell.indexOf("<w:drawing>"), cell.constData());
}

void tst_ExportPictures::vectorPicturesAsSharpAsThePage_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("story");

    QTest::newRow("content cell") << "content" << "body";
    QTest::newRow("page header") << "header" << "header";
    QTest::newRow("watermark") << "watermark" << "header";
}

void tst_ExportPictures::vectorPicturesAsSharpAsThePage()
{
    QFETCH(QString, where);
    QFETCH(QString, story);
    if (!OfficeReadback::havePythonDocx())
        QSKIP("python-docx is missing");

    // A picture of 200 x 100 pixels drawn about 3.3 inches wide.
    PictureReport built;
    addItemTable(built.band(where), {QLatin1Char('@') + picture(QStringLiteral("chart.svg"))}, true);
    if (where != QLatin1String("content"))
        addItemTable(built.content, {QStringLiteral("Body")});
    const QString doc = m_dir.filePath(QStringLiteral("vector-%1.doc").arg(where));
    QVERIFY(built.report.exportReport(doc, VELExportType::WORD));

    const QJsonObject read = readDocx(doc);
    const QJsonArray pictures = picturesOf(read, story);
    QCOMPARE(pictures.size(), 1);
    const QJsonObject shown = pictures.at(0).toObject();
    const double inches = shown.value(QStringLiteral("width")).toDouble() / 72.0;
    QVERIFY(inches > 3.0);
    const double perInch = shown.value(QStringLiteral("px_width")).toDouble() / inches;
    QVERIFY2(perInch >= 300.0, qPrintable(QStringLiteral("%1 pixels per inch").arg(perInch)));
    // The raster shows the picture: both halves in their colours.
    const QImage raster = packagePicture(doc, shown);
    QVERIFY(!raster.isNull());
    QVERIFY(colouredPixels(raster, qRgb(255, 0, 0)) > 10000);
    QVERIFY(colouredPixels(raster, qRgb(0, 0, 255)) > 10000);
}

void tst_ExportPictures::pdfKeepsPicturePixels_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("encoding");

    QTest::newRow("PNG") << "content" << "photo.png" << "image";
    QTest::newRow("BMP") << "content" << "photo.bmp" << "image";
    QTest::newRow("GIF") << "content" << "photo.gif" << "image";
    QTest::newRow("JPEG") << "content" << "photo.jpg" << "jpeg";
    QTest::newRow("PNG in the page header") << "header" << "photo.png" << "image";
    QTest::newRow("watermark of a PNG") << "watermark" << "photo.png" << "image";
    QTest::newRow("watermark of a JPEG") << "watermark" << "photo.jpg" << "image";
}

void tst_ExportPictures::pdfKeepsPicturePixels()
{
    QFETCH(QString, where);
    QFETCH(QString, file);
    QFETCH(QString, encoding);

    PictureReport built;
    addItemTable(built.band(where), {QLatin1Char('@') + picture(file)});
    addItemTable(built.content, {QStringLiteral("Body")});
    const QString pdf = m_dir.filePath(QStringLiteral("pixels.pdf"));
    QVERIFY(built.report.exportReport(pdf, VELExportType::PDF));

    QList<PdfImage> images;
    for (const PdfImage &image : listPdfImages(pdf))
        if (!image.isMask())
            images.append(image);
    QCOMPARE(images.size(), 1);
    QCOMPARE(images.first().encoding, encoding);
    // The file's own pixels; a JPEG file's are stored as JPEG, as they came.
    // The watermark is one picture of what it inks, the file's among it.
    const QImage source(picture(file));
    if (where == QLatin1String("watermark")) {
        QVERIFY(images.first().pixels.width() >= source.width() && images.first().pixels.height() >= source.height());
        return;
    }
    QCOMPARE(images.first().pixels, source.size());
    if (encoding == QLatin1String("image")) {
        const QList<QImage> stored = extractPdfImages(pdf);
        QCOMPARE(stored.size(), 1);
        QVERIFY(samePixels(stored.first(), source));
    }
}

void tst_ExportPictures::missingPictureKeepsTheText_data()
{
    QTest::addColumn<QString>("where");

    QTest::newRow("cover") << "cover";
    QTest::newRow("content") << "content";
    QTest::newRow("page header") << "header";
    QTest::newRow("watermark") << "watermark";
}

void tst_ExportPictures::missingPictureKeepsTheText()
{
    QFETCH(QString, where);
    if (!OfficeReadback::havePythonDocx())
        QSKIP("python-docx is missing");

    // The paragraph with the missing picture, twice in the band, against the
    // same paragraph without the picture: both outputs show the same.
    const QString missing = m_pictures.filePath(QStringLiteral("missing.png"));
    const bool watermark = where == QLatin1String("watermark");
    QStringList pdfs;
    QStringList docs;
    for (const bool withPicture : {true, false}) {
        QStringList items{QStringLiteral("Kept")};
        if (withPicture)
            items.append(QLatin1Char('@') + missing);
        const QString base = m_dir.filePath(withPicture ? QStringLiteral("missing") : QStringLiteral("textonly"));
        pdfs.append(base + QStringLiteral(".pdf"));
        docs.append(base + QStringLiteral(".doc"));
        for (const QString &path : {pdfs.last(), docs.last()}) {
            const CategoryLog log({"velreport.model", "velreport.platform", "velreport.export", "velreport.word"});
            PictureReport built;
            for (int i = 0; i < 2; ++i)
                addItemTable(built.band(where), items, false, watermark ? QColor(Qt::red) : QColor(Qt::black));
            if (where != QLatin1String("content"))
                addItemTable(built.content, {QStringLiteral("Body")});
            QVERIFY(built.report.exportReport(path, path == pdfs.last() ? VELExportType::PDF : VELExportType::WORD));
            // The missing file is reported once per export, naming it.
            const QStringList warnings = log.texts(QtWarningMsg);
            QCOMPARE(warnings.size(), withPicture ? 1 : 0);
            if (withPicture)
                QVERIFY2(warnings.first().contains(QStringLiteral("\"%1\"").arg(missing)), qPrintable(warnings.first()));
        }
    }

    // The PDF: the same words at the same places, the same watermark, no picture.
    const PdfDocument shown = readPdf(pdfs.at(0));
    const PdfDocument textOnly = readPdf(pdfs.at(1));
    QCOMPARE(shown.pageCount(), textOnly.pageCount());
    int kept = 0;
    for (int page = 0; page < shown.pageCount(); ++page) {
        QCOMPARE(shown.pages.at(page).text, textOnly.pages.at(page).text);
        QCOMPARE(shown.pages.at(page).words.size(), textOnly.pages.at(page).words.size());
        for (int w = 0; w < shown.pages.at(page).words.size(); ++w)
            QCOMPARE(shown.pages.at(page).words.at(w).box, textOnly.pages.at(page).words.at(w).box);
        kept += shown.pages.at(page).text.count(QStringLiteral("Kept"));
    }
    if (watermark) {
        const QImage page = renderPdfPage(pdfs.at(0), 2, 30);
        QVERIFY(colouredPixels(page.convertToFormat(QImage::Format_ARGB32), qRgb(255, 0, 0)) > 100);
        QCOMPARE(page, renderPdfPage(pdfs.at(1), 2, 30));
    } else {
        QCOMPARE(kept, 2);
        QCOMPARE(listPdfImages(pdfs.at(0)).size(), 0);
    }

    // The Word document: the same texts in the same cells, the same watermark.
    const QJsonObject docx = readDocx(docs.at(0));
    const QJsonObject docxTextOnly = readDocx(docs.at(1));
    QCOMPARE(docx.value(QStringLiteral("sections")), docxTextOnly.value(QStringLiteral("sections")));
    QCOMPARE(docx.value(QStringLiteral("tables")), docxTextOnly.value(QStringLiteral("tables")));
    const QJsonArray pictures = docx.value(QStringLiteral("pictures")).toArray();
    QCOMPARE(pictures.size(), watermark ? 1 : 0);
    if (watermark) {
        const QImage picture = packagePicture(docs.at(0), pictures.at(0).toObject());
        QVERIFY(colouredPixels(picture, qRgb(255, 0, 0)) > 1000);
        QCOMPARE(picture, packagePicture(docs.at(1), docxTextOnly.value(QStringLiteral("pictures")).toArray().at(0).toObject()));
    } else {
        QString texts;
        for (const QJsonObject &cell : docxCells(docx))
            texts += cellItems(cell);
        texts += docx.value(QStringLiteral("sections")).toArray().last().toObject().value(QStringLiteral("header")).toString();
        QCOMPARE(texts.count(QStringLiteral("Kept")), 2);
    }
}

QTEST_MAIN(tst_ExportPictures)
#include "tst_exportpictures.moc"
