#include "pdfreadback.h"

#ifdef VELREPORT_HAVE_POPPLER
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <poppler-qt5.h>
#pragma GCC diagnostic pop
#endif

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>

#include <memory>

namespace TestSupport {

QString PdfDocument::simplifiedText(int page) const
{
    return page >= 0 && page < pages.size() ? pages.at(page).text.simplified() : QString();
}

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
            for (Poppler::TextBox *box : page->textList()) {
                PdfWord word{box->text().normalized(QString::NormalizationForm_KC), box->boundingBox(), box->text(),
                             {}};
                for (int i = 0; i < word.letters.size(); ++i)
                    word.letterBoxes.append(box->charBoundingBox(i));
                read.words.append(word);
                delete box;
            }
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

QImage renderPdfPage(const QString &path, int page, double dpi, const QRect &region)
{
#ifdef VELREPORT_HAVE_POPPLER
    std::unique_ptr<Poppler::Document> pdf(Poppler::Document::load(path));
    if (!pdf)
        return QImage();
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
    return QImage();
#endif
}

bool isA4(const QSizeF &size, bool landscape)
{
    const QSizeF a4 = landscape ? QSizeF(842, 595) : QSizeF(595, 842);
    return qAbs(size.width() - a4.width()) < 1.5 && qAbs(size.height() - a4.height()) < 1.5;
}

} // namespace TestSupport
