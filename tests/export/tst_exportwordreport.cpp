// A larger report (tests/data/wordreport: a few hundred rows over several
// pages, numbered headings, spans and merged blocks, a dynamic table with
// sub-tables and a spanning tail cell, a ten-column landscape table, markup)
// exported as a Word document and as a PDF, and the document read as its
// readers show it: LibreOffice's PDF of it beside the library's own PDF, and
// python-docx.
#include "officereadback.h"
#include "packagecheck.h"
#include "pdfreadback.h"
#include "testsupport.h"

#include "interface/velmodeldataset.h"
#include "interface/velreportcore.h"
#include "velexporttype.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtTest/QtTest>

#include <algorithm>
#include <memory>
#include <vector>

using namespace TestSupport;

namespace {

// The records of records.tsv, one VELModelDataSet a line, by table name.
struct Records
{
    std::vector<std::unique_ptr<VEL_Report::VELModelDataSet>> owned;
    QHash<QString, QList<QObject *>> tables;

    bool load(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return false;
        for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const QStringList fields = line.split(QLatin1Char('\t'));
            auto record = std::make_unique<VEL_Report::VELModelDataSet>();
            for (int f = 1; f < fields.size(); ++f)
                record->SetValue(f - 1, fields.at(f));
            tables[fields.first()].append(record.get());
            owned.push_back(std::move(record));
        }
        return !owned.empty();
    }
};

bool exportReport(const QString &path, VEL_Report::VELExportType::ExportTypeFlag type)
{
    Records records;
    if (!records.load(dataPath(QStringLiteral("wordreport/records.tsv"))))
        return false;
    VEL_Report::VELReportCore core;
    if (!core.loadReportFromFiles({ dataPath(QStringLiteral("wordreport/report.xml")) }))
        return false;
    core.LoadData(records.tables);
    return core.Export(path, type);
}

// The words of a page in reading order, line by line from the top and left
// to right in a line, without those of the page header and footer bands (the
// top and bottom 6 % of the page, the report's margins).
QStringList contentWords(const PdfPage &page)
{
    QList<PdfWord> words;
    const double top = page.size.height() * 0.06;
    const double bottom = page.size.height() * 0.94;
    for (const PdfWord &word : page.words) {
        if (word.box.center().y() > top && word.box.center().y() < bottom)
            words.append(word);
    }
    // Words whose middles lie within 3 points stand on one line.
    std::sort(words.begin(), words.end(), [](const PdfWord &a, const PdfWord &b) {
        return a.box.center().y() < b.box.center().y();
    });
    QList<QList<PdfWord>> lines;
    for (const PdfWord &word : words) {
        if (lines.isEmpty() || word.box.center().y() - lines.last().first().box.center().y() > 3)
            lines.append(QList<PdfWord>());
        lines.last().append(word);
    }
    QStringList texts;
    for (QList<PdfWord> &line : lines) {
        std::sort(line.begin(), line.end(), [](const PdfWord &a, const PdfWord &b) { return a.box.left() < b.box.left(); });
        for (const PdfWord &word : line)
            texts.append(word.text);
    }
    return texts;
}

// The words without the repeats of a table's title row after its first
// occurrence: readers repeat it at the top of each page they break the table at.
QStringList withoutRepeatedTitle(const QStringList &words, const QStringList &title)
{
    QStringList kept;
    bool seen = false;
    for (int i = 0; i < words.size(); ++i) {
        if (words.mid(i, title.size()) == title) {
            if (seen) {
                i += title.size() - 1;
                continue;
            }
            seen = true;
        }
        kept.append(words.at(i));
    }
    return kept;
}

QStringList withoutRepeatedTitles(QStringList words)
{
    const auto numbered = [](const QString &word, int from, int to) {
        QStringList title;
        for (int n = from; n <= to; ++n)
            title << word << QString::number(n);
        return title;
    };
    // The order lines, the ten-column table and the two pieces of the stock table.
    for (const QStringList &title : { QStringList { "Line", "Item", "Note", "Amount" }, numbered("Col", 1, 10),
                                      QStringList { "Item" } + numbered("Store", 1, 9), numbered("Store", 10, 11) })
        words = withoutRepeatedTitle(words, title);
    return words;
}

// The first word of that text on the pages: its box and page, or a null box.
QPair<int, QRectF> findWord(const PdfDocument &document, const QString &text)
{
    for (int p = 0; p < document.pageCount(); ++p)
        for (const PdfWord &word : document.pages.at(p).words)
            if (word.text == text)
                return qMakePair(p, word.box);
    return qMakePair(-1, QRectF());
}

// The width of the report's tables in points: 80 % of the page's 2479 pixels.
const double contentWidth = 2479 * 0.8 * 72 / 300;

QString text(const QJsonValue &value, const char *key)
{
    return value.toObject().value(QLatin1String(key)).toString();
}

} // namespace

class tst_ExportWordReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void landscapePagesWhereThePdfHasThem();
    void noWordPastAPageEdge();
    void everyTextOfThePdfInTheSameOrder();
    void pageTotalsCountTheNumberedPages();
    void paragraphsAndMergedCellsAsWritten();
    void columnsAndAlignmentAtTheirPdfPlaces();

private:
    CheckedTemporaryDir m_dir;
    QString m_doc;
    PdfDocument m_pdf;    // the library's own PDF
    PdfDocument m_office; // LibreOffice's PDF of the Word document
    QJsonObject m_read;   // what python-docx reads
};

void tst_ExportWordReport::initTestCase()
{
    if (!OfficeReadback::haveOffice() || !OfficeReadback::havePythonDocx())
        QSKIP("LibreOffice or python-docx is missing");
#ifndef VELREPORT_HAVE_POPPLER
    QSKIP("Poppler is missing");
#endif
    QVERIFY(m_dir.isValid());
    m_doc = m_dir.filePath(QStringLiteral("report.doc"));
    const QString pdf = m_dir.filePath(QStringLiteral("report.pdf"));
    QVERIFY(exportReport(m_doc, VEL_Report::VELExportType::WORD));
    QVERIFY(exportReport(pdf, VEL_Report::VELExportType::PDF));
    VERIFY_PACKAGE(m_doc);
    m_pdf = readPdf(pdf);
    QVERIFY(m_pdf.valid);
    QVERIFY(m_pdf.pageCount() > 8);
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("office")));
    const QString office = OfficeReadback::convert(m_doc, QStringLiteral("pdf"), QStringLiteral("pdf"),
                                                   m_dir.filePath(QStringLiteral("office")));
    QVERIFY(!office.isEmpty());
    m_office = readPdf(office);
    QVERIFY(m_office.valid);
    m_read = OfficeReadback::readDocx(m_doc).object();
    QVERIFY(!m_read.isEmpty());
}

void tst_ExportWordReport::landscapePagesWhereThePdfHasThem()
{
    // The same runs of portrait and landscape pages, the ten-column table's
    // cells and those of the table that turns landscape by itself on
    // landscape pages only, the order lines on portrait ones.
    const auto runs = [](const PdfDocument &document) {
        QList<bool> result;
        for (const PdfPage &page : document.pages)
            if (result.isEmpty() || result.last() != page.landscape)
                result.append(page.landscape);
        return result;
    };
    QCOMPARE(runs(m_pdf), QList<bool>({false, true, false, true, false}));
    QCOMPARE(runs(m_office), runs(m_pdf));
    const QRegularExpression wideCell(QStringLiteral("^W\\d\\d-[a-j]$|^S\\d\\d$"));
    const QRegularExpression line(QStringLiteral("^L\\d\\d\\d$"));
    for (const PdfDocument *document : {&m_pdf, &m_office}) {
        int wide = 0;
        int lines = 0;
        for (const PdfPage &page : document->pages) {
            for (const PdfWord &word : page.words) {
                if (wideCell.match(word.text).hasMatch()) {
                    QVERIFY2(page.landscape, qPrintable(word.text));
                    ++wide;
                } else if (line.match(word.text).hasMatch()) {
                    QVERIFY2(!page.landscape, qPrintable(word.text));
                    ++lines;
                }
            }
        }
        // 40 rows of 10 cells, 20 items.
        QCOMPARE(wide, 420);
        QCOMPARE(lines, 300);
    }
    // The landscape section has the report's margins, turned with the page.
    const QJsonArray sections = m_read.value(QStringLiteral("sections")).toArray();
    QJsonArray portraitMargins;
    for (const QJsonValue &section : sections) {
        const QJsonObject s = section.toObject();
        const bool landscape = s.value(QStringLiteral("orientation")).toString() == QLatin1String("landscape");
        QCOMPARE(s.value(QStringLiteral("width")).toDouble() > s.value(QStringLiteral("height")).toDouble(), landscape);
        if (!landscape && portraitMargins.isEmpty())
            portraitMargins = s.value(QStringLiteral("margins")).toArray();
        QCOMPARE(s.value(QStringLiteral("margins")).toArray(), portraitMargins);
    }
}

void tst_ExportWordReport::noWordPastAPageEdge()
{
    int words = 0;
    for (int p = 0; p < m_office.pageCount(); ++p) {
        const PdfPage &page = m_office.pages.at(p);
        const QRectF edges(QPointF(0, 0), page.size);
        for (const PdfWord &word : page.words) {
            QVERIFY2(edges.contains(word.box),
                     qPrintable(QStringLiteral("\"%1\" on page %2 at %3, %4 - %5, %6")
                                    .arg(word.text).arg(p + 1).arg(word.box.left()).arg(word.box.top())
                                    .arg(word.box.right()).arg(word.box.bottom())));
            ++words;
        }
    }
    QVERIFY2(words > 2500, qPrintable(QString::number(words)));
}

void tst_ExportWordReport::everyTextOfThePdfInTheSameOrder()
{
    // The words of the library's PDF, page after page (page header, footer
    // and the directory's page numbers aside), stand in LibreOffice's PDF of
    // the document in the same order.
    // The directory's entries (with the page numbers the word processor
    // fills in) aside.
    const auto words = [](const PdfDocument &document) {
        QStringList all;
        for (const PdfPage &page : document.pages)
            if (!page.text.contains(QLatin1String("Contents")))
                all += contentWords(page);
        return withoutRepeatedTitles(all);
    };
    const QStringList officeWords = words(m_office);
    int at = 0;
    int compared = 0;
    for (const QString &word : words(m_pdf)) {
        const int found = officeWords.indexOf(word, at);
        QVERIFY2(found >= 0, qPrintable(QStringLiteral("\"%1\" not found after \"%2\"")
                                            .arg(word, officeWords.mid(at - 5, 10).join(' '))));
        at = found + 1;
        ++compared;
    }
    QVERIFY2(compared > 2500, qPrintable(QString::number(compared)));
}

void tst_ExportWordReport::pageTotalsCountTheNumberedPages()
{
    // "Page N of M" on every content page, N counting from 1, M the number
    // of those pages, in the document as in the PDF.
    for (const PdfDocument *document : {&m_pdf, &m_office}) {
        QList<QPair<int, int>> numbers;
        for (const PdfPage &page : document->pages) {
            const QRegularExpressionMatch match
                = QRegularExpression(QStringLiteral("Page (\\d+) of (\\d+)")).match(page.text);
            if (match.hasMatch())
                numbers.append(qMakePair(match.captured(1).toInt(), match.captured(2).toInt()));
        }
        QVERIFY(numbers.size() > 8);
        for (int i = 0; i < numbers.size(); ++i)
            QCOMPARE(numbers.at(i), qMakePair(i + 1, int(numbers.size())));
    }
}

void tst_ExportWordReport::paragraphsAndMergedCellsAsWritten()
{
    // No heading paragraph without text: nothing of a heading's style stays
    // behind the tables that follow headings.
    QStringList headings;
    for (const QJsonValue &paragraph : m_read.value(QStringLiteral("paragraphs")).toArray()) {
        if (!text(paragraph, "style").startsWith(QLatin1String("Heading")))
            continue;
        QVERIFY2(!text(paragraph, "text").trimmed().isEmpty(), qPrintable(text(paragraph, "style")));
        headings.append(text(paragraph, "text"));
    }
    QCOMPARE(headings, QStringList({"1 Summary", "2 Orders by region", "2.1 Order lines", "3 Wide register",
                                    "4 Stock by warehouse", "5 Closing notes"}));

    // The tail cell of the region table is one cell over its first two
    // columns (40 % and 35 % of the table), the total beside it.
    bool tailFound = false;
    for (const QJsonValue &table : m_read.value(QStringLiteral("tables")).toArray()) {
        const QJsonArray last = table.toArray().last().toArray();
        if (text(last.at(0), "text") != QLatin1String("Total of all regions"))
            continue;
        tailFound = true;
        QCOMPARE(text(last.last(), "text"), QStringLiteral("41,250.00"));
        for (int place = 0; place + 1 < last.size(); ++place) {
            const QJsonObject cell = last.at(place).toObject();
            QCOMPARE(cell.value(QStringLiteral("origin")), last.at(0).toObject().value(QStringLiteral("origin")));
            QVERIFY(qAbs(cell.value(QStringLiteral("width")).toDouble() - contentWidth * 0.75) < 0.1);
        }
    }
    QVERIFY(tailFound);
}

void tst_ExportWordReport::columnsAndAlignmentAtTheirPdfPlaces()
{
    // Words of the merged blocks, of cells aligned left (129) and right (130)
    // and of a sub-table's rows with columns of their own stand where the PDF
    // has them: the columns keep their widths.
    for (const char *word : {"Region", "Totals", "Measure", "Value", "Regions", "300", "West", "Mei", "18,400.00",
                             "North", "Customer", "Vins", "L001", "106.78"}) {
        const QPair<int, QRectF> pdf = findWord(m_pdf, QLatin1String(word));
        const QPair<int, QRectF> office = findWord(m_office, QLatin1String(word));
        QVERIFY2(pdf.first >= 0 && office.first >= 0, word);
        QVERIFY2(qAbs(pdf.second.left() - office.second.left()) < 6,
                 qPrintable(QStringLiteral("%1: %2 in the PDF, %3 in the document")
                                .arg(QLatin1String(word)).arg(pdf.second.left()).arg(office.second.left())));
    }
    // The blocks table: two cells of half the table's width in every row.
    const QJsonArray tables = m_read.value(QStringLiteral("tables")).toArray();
    bool blocksFound = false;
    for (int t = 0; t < tables.size(); ++t) {
        const QJsonArray rows = tables.at(t).toArray();
        if (text(rows.at(0).toArray().at(0), "text") != QLatin1String("Measure"))
            continue;
        blocksFound = true;
        double total = 0;
        for (const QJsonValue &width : m_read.value(QStringLiteral("columns")).toArray().at(t).toArray())
            total += width.toDouble();
        QVERIFY2(qAbs(total - contentWidth) < 0.1, qPrintable(QString::number(total)));
        for (const QJsonValue &row : rows) {
            const QJsonArray cells = row.toArray();
            // Twentieths of a point, as the document stores widths.
            QVERIFY(qAbs(cells.first().toObject().value(QStringLiteral("width")).toDouble() - total / 2) < 0.1);
            QVERIFY(qAbs(cells.last().toObject().value(QStringLiteral("width")).toDouble() - total / 2) < 0.1);
        }
    }
    QVERIFY(blocksFound);
}

QTEST_MAIN(tst_ExportWordReport)
#include "tst_exportwordreport.moc"
