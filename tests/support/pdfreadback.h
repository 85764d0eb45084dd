#ifndef PDFREADBACK_H
#define PDFREADBACK_H

#include <QtCore/QList>
#include <QtCore/QRectF>
#include <QtCore/QSize>
#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QImage>

// A PDF file read back with Poppler, as a reader sees it.
namespace TestSupport {

struct PdfWord
{
    QString text;
    QRectF box; // in points, from the page's top left
    QString letters;            // the word as drawn, before ligatures are read as letters
    QList<QRectF> letterBoxes;  // one box per character of letters, in points
};

struct PdfPage
{
    QSizeF size; // in points
    bool landscape = false;
    QString text;           // ligatures read as their letters
    QList<PdfWord> words;
};

struct PdfDocument
{
    bool valid = false;
    QList<PdfPage> pages;
    QStringList fonts;          // names of the fonts the file uses
    bool allFontsEmbedded = false;
    int imageObjects = 0;       // image objects stored in the file

    int pageCount() const { return pages.size(); }
    // The page's text with line breaks and runs of blanks turned into one blank.
    QString simplifiedText(int page) const;
};

// The whole file; valid is false when Poppler cannot open it.
PdfDocument readPdf(const QString &path);

// The number of pages, without reading their text (which takes Poppler long
// on pages of many thousands of words); -1 when Poppler cannot open the file.
int readPdfPageCount(const QString &path);

// The words of one page (from 0) in reading order, each letter in its own
// box; empty when Poppler cannot open the file or has no such page.
QList<PdfWord> readPageWords(const QString &path, int page);

// The pages with their sizes and their words in the order they are drawn, as
// pdftotext -raw -bbox reads them: unlike the reading order, it never joins a
// one-letter line to the line below it. Each letter's box is the word's share
// of its width; the pages' texts are left empty. Empty when pdftotext cannot
// read the file. It runs in a process of its own, so it costs a host run
// under the sanitizers no more than usual.
QList<PdfPage> readDrawnPages(const QString &path);

// A page rendered at dpi (white background); an empty region renders it whole,
// otherwise the region in pixels at that resolution. antialiased renders as
// screen viewers do, with smoothed lines and text.
QImage renderPdfPage(const QString &path, int page, double dpi, const QRect &region = QRect(),
                     bool antialiased = false);

// One image of a PDF file as `pdfimages -list` (Poppler) lists it.
struct PdfImage
{
    int page = 0;     // from 1
    QString type;     // "image", or "smask" or "mask" for the transparency of the image before it
    QSize pixels;
    QString encoding; // "image" (stored without loss), "jpeg", ...

    bool isMask() const { return type == QLatin1String("smask") || type == QLatin1String("mask"); }
};

// Every image of the file, in the order the pages draw them; empty when pdfimages fails.
QList<PdfImage> listPdfImages(const QString &path);
// The image pictures of the file as `pdfimages -png` writes them out, in
// the same order; their transparency masks left out unless withMasks.
QList<QImage> extractPdfImages(const QString &path, bool withMasks = false);

// A4 in points, as the writer sizes its pages.
bool isA4(const QSizeF &size, bool landscape);

} // namespace TestSupport

#endif // PDFREADBACK_H
