#include "pdfreadback.h"

#ifdef VELREPORT_HAVE_POPPLER
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <poppler-qt5.h>
#pragma GCC diagnostic pop
#endif

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <memory>

namespace TestSupport {

QString PdfDocument::simplifiedText(int page) const
{
    return page >= 0 && page < pages.size() ? pages.at(page).text.simplified() : QString();
}

#ifdef VELREPORT_HAVE_POPPLER
namespace {

QList<PdfWord> wordsOf(const Poppler::Page &page)
{
    QList<PdfWord> words;
    for (Poppler::TextBox *box : page.textList()) {
        PdfWord word{box->text().normalized(QString::NormalizationForm_KC), box->boundingBox(), box->text(), {}};
        for (int i = 0; i < word.letters.size(); ++i)
            word.letterBoxes.append(box->charBoundingBox(i));
        words.append(word);
        delete box;
    }
    return words;
}

} // namespace
#endif

PdfDocument readPdf(const QString &path)
{
    PdfDocument document;
#ifdef VELREPORT_HAVE_POPPLER
    std::unique_ptr<Poppler::Document> pdf(Poppler::Document::load(path));
    if (!pdf || pdf->isLocked())
        return document;
    document.valid = true;
    for (int i = 0; i < pdf->numPages(); ++i) {
        std::unique_ptr<Poppler::Page> page(pdf->page(i));
        PdfPage read;
        if (page) {
            read.size = page->pageSizeF();
            read.landscape = read.size.width() > read.size.height();
            // Ligature glyphs ("fi") read back as their letters, as a reader's search sees them.
            read.text = page->text(QRectF()).normalized(QString::NormalizationForm_KC);
            read.words = wordsOf(*page);
        }
        document.pages.append(read);
    }
    const QList<Poppler::FontInfo> fonts = pdf->fonts();
    document.allFontsEmbedded = !fonts.isEmpty();
    for (const Poppler::FontInfo &font : fonts) {
        document.fonts.append(font.name());
        document.allFontsEmbedded = document.allFontsEmbedded && font.isEmbedded();
    }
#endif
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        document.imageObjects = file.readAll().count("/Subtype /Image");
    return document;
}

int readPdfPageCount(const QString &path)
{
#ifdef VELREPORT_HAVE_POPPLER
    std::unique_ptr<Poppler::Document> pdf(Poppler::Document::load(path));
    if (pdf && !pdf->isLocked())
        return pdf->numPages();
#else
    Q_UNUSED(path)
#endif
    return -1;
}

QList<PdfImage> listPdfImages(const QString &path)
{
    QList<PdfImage> images;
    QProcess process;
    process.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return images;
    // page num type width height color comp bpc enc ...; two heading lines.
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString &line : lines.mid(2)) {
        const QStringList columns = line.simplified().split(QLatin1Char(' '));
        if (columns.size() < 9)
            continue;
        PdfImage image;
        image.page = columns.at(0).toInt();
        image.type = columns.at(2);
        image.pixels = QSize(columns.at(3).toInt(), columns.at(4).toInt());
        image.encoding = columns.at(8);
        images.append(image);
    }
    return images;
}

QList<QImage> extractPdfImages(const QString &path, bool withMasks)
{
    QList<QImage> images;
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("image"));
    if (QProcess::execute(QStringLiteral("pdfimages"), {QStringLiteral("-png"), path, root}) != 0)
        return images;
    const QList<PdfImage> listed = listPdfImages(path);
    const QStringList files = QDir(dir.path()).entryList({QStringLiteral("image-*.png")}, QDir::Files, QDir::Name);
    for (int i = 0; i < files.size() && i < listed.size(); ++i) {
        if (withMasks || !listed.at(i).isMask())
            images.append(QImage(dir.filePath(files.at(i))));
    }
    return images;
}

QImage renderPdfPage(const QString &path, int page, double dpi, const QRect &region, bool antialiased)
{
#ifdef VELREPORT_HAVE_POPPLER
    std::unique_ptr<Poppler::Document> pdf(Poppler::Document::load(path));
    if (!pdf)
        return QImage();
    pdf->setRenderHint(Poppler::Document::Antialiasing, antialiased);
    pdf->setRenderHint(Poppler::Document::TextAntialiasing, antialiased);
    std::unique_ptr<Poppler::Page> read(pdf->page(page));
    if (!read)
        return QImage();
    if (region.isEmpty())
        return read->renderToImage(dpi, dpi);
    return read->renderToImage(dpi, dpi, region.x(), region.y(), region.width(), region.height());
#else
    Q_UNUSED(path)
    Q_UNUSED(page)
    Q_UNUSED(dpi)
    Q_UNUSED(region)
    Q_UNUSED(antialiased)
    return QImage();
#endif
}

bool isA4(const QSizeF &size, bool landscape)
{
    const QSizeF a4 = landscape ? QSizeF(842, 595) : QSizeF(595, 842);
    // The tolerance absorbs rounding: exact A4 is about 595.28 by 841.89 points, off by 0.28 and
    // 0.11 here.
    return qAbs(size.width() - a4.width()) < 1.5 && qAbs(size.height() - a4.height()) < 1.5;
}

QList<PdfWord> readPageWords(const QString &path, int page)
{
#ifdef VELREPORT_HAVE_POPPLER
    std::unique_ptr<Poppler::Document> pdf(Poppler::Document::load(path));
    std::unique_ptr<Poppler::Page> read(pdf && !pdf->isLocked() ? pdf->page(page) : nullptr);
    if (read)
        return wordsOf(*read);
#else
    Q_UNUSED(path)
    Q_UNUSED(page)
#endif
    return {};
}

QList<PdfPage> readDrawnPages(const QString &path)
{
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-bbox"),
                                               QStringLiteral("-enc"), QStringLiteral("UTF-8"), path,
                                               QStringLiteral("-")});
    if (!reader.waitForFinished(120000) || reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0)
        return {};
    static const QRegularExpression element(
        QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\"|<word xMin=\"([-0-9.]+)\" "
                       "yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">([^<]*)</word>"));
    QList<PdfPage> pages;
    const QString output = QString::fromUtf8(reader.readAllStandardOutput());
    auto it = element.globalMatch(output);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        if (match.captured(0).startsWith(QLatin1String("<page"))) {
            PdfPage page;
            page.size = QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble());
            page.landscape = page.size.width() > page.size.height();
            pages.append(page);
            continue;
        }
        if (pages.isEmpty())
            continue;
        QString letters = match.captured(7);
        letters.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&apos;"), QLatin1String("'"))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        const QRectF box(QPointF(match.captured(3).toDouble(), match.captured(4).toDouble()),
                         QPointF(match.captured(5).toDouble(), match.captured(6).toDouble()));
        PdfWord word{letters.normalized(QString::NormalizationForm_KC), box, letters, {}};
        const double share = letters.isEmpty() ? 0.0 : box.width() / letters.size();
        for (int i = 0; i < letters.size(); ++i)
            word.letterBoxes.append(QRectF(box.x() + i * share, box.y(), share, box.height()));
        pages.last().words.append(word);
    }
    return pages;
}

} // namespace TestSupport
