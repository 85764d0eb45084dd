// The Word export as a user sees it: the example report written as a Word
// document through the C functions and through VELReportCore, opened by
// LibreOffice and python-docx and compared with the PDF of the same report.
#include "automation/automationobject.h"
#include "export/velexportword.h"
#include "interface/velmodeldataset.h"
#include "interface/velreportc.h"
#include "interface/velreportcore.h"
#include "model/textlayout.h"
#include "model/velrendergrid.h"
#include "model/velrendertable.h"
#include "model/velrendertablecell.h"
#include "model/velreport.h"
#include "word/qword.h"
#include "word/wordtableformat.h"

#include "../wordserver/platformtestsupport.h"
#include "logcapture.h"
#include "model/velbandcontent.h"
#include "model/velbanddirectory.h"
#include "model/velcell.h"
#include "model/velcolumncontent.h"
#include "model/velcolumnheader.h"
#include "model/velparagraph.h"
#include "model/veltabledynamic.h"
#include "model/veltablefix.h"
#include "model/veltext.h"
#include "officereadback.h"
#include "packagecheck.h"
#include "pdfreadback.h"
#include "placeholderreport.h"
#include "velexporttype.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtTest/QtTest>

#include <memory>
#include <vector>

namespace {

// Built from the path the compiler saw, so the source tree with its examples directory has to be
// present when the tests run.
QString examplesDir()
{
    return QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../../examples");
}

// The example records as the C host packs them.
struct ExampleRecords
{
    // One flat list over all tables, in file order; counts tells how many consecutive records
    // belong to each name.
    std::vector<FieldRecord> records;
    // Owns the bytes of the table names. The export helpers pass pointers into these arrays, so
    // the struct must outlive the call that uses them.
    std::vector<QByteArray> names;
    // Runs parallel to names, and its entries add up to records.size().
    std::vector<int> counts;

    bool load()
    {
        QFile file(examplesDir() + QStringLiteral("/records.tsv"));
        if (!file.open(QIODevice::ReadOnly))
            return false;
        for (const QByteArray &raw : file.readAll().split('\n')) {
            // Only the blank test uses the trimmed text. Trimming the line itself would drop tabs
            // at its ends and with them empty columns, so just the carriage return is removed.
            const QByteArray line = raw.trimmed().isEmpty() ? QByteArray() : QByteArray(raw).replace('\r', "");
            if (line.isEmpty() || line.startsWith('#'))
                continue;
            const QList<QByteArray> fields = line.split('\t');
            // A new table starts when the first column differs from the previous line's. Rows
            // named A, A, B give names {A, B} and counts {2, 1}; a name that came back later would
            // get a second entry, so rows of one table must stand together.
            if (names.empty() || names.back() != fields.first()) {
                names.push_back(fields.first());
                counts.push_back(0);
            }
            FieldRecord record;
            // The copy below writes at most VELREPORT_FIELD_SIZE - 1 bytes, so the zeroed last
            // byte ends a text that was cut. Columns missing from the line stay empty strings.
            memset(&record, 0, sizeof record);
            // Column 0 is the table name, so column f lands in field f - 1. Columns beyond
            // VELREPORT_FIELD_COUNT are ignored.
            for (int f = 1; f < fields.size() && f <= VELREPORT_FIELD_COUNT; ++f)
                strncpy(record.fields[f - 1], fields.at(f).constData(), VELREPORT_FIELD_SIZE - 1);
            records.push_back(record);
            ++counts.back();
        }
        return !records.empty();
    }
};

// Writes the example report at base (+ ".doc" or ".pdf"); the C result.
int exportExample(const QString &base, int type)
{
    ExampleRecords data;
    // -100 comes from this helper, before the C function is reached, and tells unread records from
    // a failed export.
    if (!data.load())
        return -100;
    // Only pointers are collected here and for the templates; the arrays they point into must stay
    // alive and unchanged until CreateReport_s_64 returns.
    std::vector<const char *> names;
    for (const QByteArray &name : data.names)
        names.push_back(name.constData());
    QList<QByteArray> templates;
    for (const char *band : {"cover.xml", "directory.xml", "content.xml", "water.xml"})
        templates.append(QFile::encodeName(examplesDir() + QStringLiteral("/templates/") + QLatin1String(band)));
    std::vector<const char *> templatePointers;
    for (const QByteArray &path : templates)
        templatePointers.push_back(path.constData());
    const QByteArray baseName = QFile::encodeName(base);
    return CreateReport_s_64(data.records.data(), data.counts.data(), names.data(), int(names.size()),
                             templatePointers.data(), int(templatePointers.size()), baseName.constData(), type);
}

// The text of each page as Poppler reads it.
QStringList pdfPageTexts(const QString &pdf)
{
    QStringList pages;
    for (const TestSupport::PdfPage &page : TestSupport::readPdf(pdf).pages)
        pages.append(page.text);
    return pages;
}

// The example report through VELReportCore, as the Qt host does it.
bool exportExampleWithCore(const QString &path, VEL_Report::VELExportType::ExportTypeFlag type)
{
    ExampleRecords data;
    if (!data.load())
        return false;
    // Keeps the records alive, as tables holds bare pointers to them. It is declared before core
    // and so destroyed after it.
    std::vector<std::unique_ptr<VEL_Report::VELModelDataSet>> owned;
    QHash<QString, QList<QObject *>> tables;
    // Runs on through the flat record list and is not reset per table: with counts {2, 1} the
    // second table reads record 2.
    size_t next = 0;
    for (size_t t = 0; t < data.names.size(); ++t) {
        for (int r = 0; r < data.counts.at(t); ++r, ++next) {
            auto record = std::make_unique<VEL_Report::VELModelDataSet>();
            for (int f = 0; f < VELREPORT_FIELD_COUNT; ++f)
                record->SetValue(f, QString::fromUtf8(data.records.at(next).fields[f]));
            // The pointer is taken before the move below, which leaves record null. Keying by name
            // joins groups of the same name into one list.
            tables[QString::fromUtf8(data.names.at(t))].append(record.get());
            owned.push_back(std::move(record));
        }
    }
    VEL_Report::VELReportCore core;
    QList<QString> templates;
    for (const char *band : {"cover.xml", "directory.xml", "content.xml", "water.xml"})
        templates.append(examplesDir() + QStringLiteral("/templates/") + QLatin1String(band));
    // The order of calls is templates, then data, then export; a template that fails to load ends
    // the helper before any file is written.
    if (!core.loadReportFromFiles(templates))
        return false;
    core.LoadData(tables);
    return core.Export(path, type);
}

QString simplifiedPdfText(const QString &pdf)
{
    // Line breaks and page ends become single spaces, so a text that wraps in the PDF can still be
    // found as one string.
    return pdfPageTexts(pdf).join(QLatin1Char(' ')).simplified();
}

// The x of the first word drawn as text on the pages, or -1.
double wordX(const QString &pdf, const QString &text)
{
    for (const TestSupport::PdfPage &page : TestSupport::readPdf(pdf).pages)
        for (const TestSupport::PdfWord &word : page.words)
            if (word.letters == text)
                return word.box.left();
    return -1;
}

QByteArray documentXml(const QString &docx)
{
    // Serves the .doc exports as well as the .docx ones: both are read as packages with this part
    // inside.
    return PlatformTest::part(docx, QStringLiteral("word/document.xml"));
}

// A grid of text cells, 300 px wide each, from the left content margin x0.
VEL_Report::VELRenderGrid *textGrid(VEL_Report::VELRenderTable &table, const QList<QStringList> &rows,
                                    int pixelSize = 40, double x0 = 236, int width = 300)
{
    using namespace VEL_Report;
    // The first row sets the number of columns, so no later row may be longer.
    table.buildHeadGrids(rows.size(), rows.value(0).size(), {}, 0);
    // The grid remains among the table's head grids; callers keep the table alive for as long as
    // they use the returned pointer.
    VELRenderGrid *grid = table.headGrids().value(0);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows.at(r).size(); ++c) {
            // Each cell is one fragment, which is freed at the end of the iteration, after the
            // layout and setCell have used it.
            std::unique_ptr<TextFragment> run(
                makeTextFragment(rows.at(r).at(c), QFont(QStringLiteral("DejaVu Sans")), QPen(), 132, 0, pixelSize, 0, 0));
            QList<int> heights;
            const TextLineMap lines = layoutRichText(width, heights, {run.get()});
            // Cells stand edge to edge: with the defaults the third column starts at 236 + 300 * 2
            // = 836.
            grid->setCell(r, c, width, x0 + width * c, Qt::AlignLeft, 15, 0, 0, 20, lines, heights);
        }
    }
    // Has to follow the last setCell, since the cells bring the line heights it works from.
    grid->calculateHeights(0);
    return grid;
}

// Makes the cell at (row, column) span rows x columns, as a template's span
// is laid out: the slots it covers hold default cells (no width, not
// masters), and the grid's heights are worked out again.
void spanCell(VEL_Report::VELRenderGrid *grid, int row, int column, int rows, int columns)
{
    using namespace VEL_Report;
    VELRenderTableCell *master = grid->cell(row, column);
    double width = master->width();
    for (int c = column + 1; c < column + columns; ++c)
        width += grid->cell(row, c)->width();
    for (int r = row; r < row + rows; ++r)
        for (int c = column; c < column + columns; ++c)
            if (r != row || c != column)
                grid->cells[r][c] = new VELRenderTableCell;
    master->setWidth(width);
    master->setRowSpan(rows);
    master->setColSpan(columns);
    grid->calculateHeights(0);
}

// The w:trHeight of every row of the first table, in points (0 for none).
QList<double> rowHeights(const QByteArray &documentXml)
{
    QList<double> heights;
    const QString xml = QString::fromUtf8(documentXml);
    const QString table = xml.mid(xml.indexOf(QLatin1String("<w:tbl>")));
    const QStringList rows = table.left(table.indexOf(QLatin1String("</w:tbl>"))).split(QStringLiteral("<w:tr>")).mid(1);
    const QRegularExpression height(QStringLiteral("<w:trHeight w:val=\"(\\d+)\""));
    for (const QString &row : rows) {
        const QRegularExpressionMatch match = height.match(row);
        heights.append(match.hasMatch() ? match.captured(1).toDouble() / 20 : 0.0);
    }
    return heights;
}

// Templates of the example report but the listed ones; the C result.
int exportExampleBands(const QString &base, const QStringList &bands)
{
    // All example records are passed whichever bands are chosen, so a test varies only the
    // templates.
    ExampleRecords data;
    if (!data.load())
        return -100;
    std::vector<const char *> names;
    for (const QByteArray &name : data.names)
        names.push_back(name.constData());
    QList<QByteArray> templates;
    for (const QString &band : bands)
        templates.append(QFile::encodeName(examplesDir() + QStringLiteral("/templates/") + band));
    std::vector<const char *> pointers;
    for (const QByteArray &path : templates)
        pointers.push_back(path.constData());
    const QByteArray baseName = QFile::encodeName(base);
    return CreateReport_s_64(data.records.data(), data.counts.data(), names.data(), int(names.size()),
                             pointers.data(), int(pointers.size()), baseName.constData(), VELREPORT_EXPORT_WORD);
}

// A paragraph of one text in cell; a heading of that grade when grade > 0.
VEL_Report::VELParagraph *addCellText(VEL_Report::VELCell *cell, const QString &text, int grade = 0)
{
    using namespace VEL_Report;
    QFont font;
    font.setPixelSize(40);
    auto *paragraph = new VELParagraph(cell);
    paragraph->setGrade(grade);
    paragraph->setShowgrade(grade > 0);
    paragraph->setFont(font);
    auto *run = new VELText(paragraph);
    run->setText(text);
    run->setFont(font);
    return paragraph;
}

// A report with a directory: a grade-1 heading "Regions", then a table of five
// grade-2 headings in its first column (Alpha to Echo) beside their values:
// a dynamic table over the records of table t, or a fixed table.
void addHeadingCellsReport(VEL_Report::VELReport &report, bool dynamic)
{
    using namespace VEL_Report;
    report.setPageMargins(QMargins(10, 5, 10, 5));
    auto *content = new VELBandContent(&report);
    (new VELBandDirectory(&report))->setName(QStringLiteral("Contents"));
    report.setHasdirectory(true);

    auto *heading = new VELTableFix(content);
    heading->setRownum(1);
    heading->setColnum(1);
    auto *headingColumn = new VELColumnHeader(heading);
    headingColumn->setWidth(100);
    addCellText(new VELCell(0, 0, headingColumn), QStringLiteral("Regions"), 1);

    const QStringList names = {"Alpha", "Bravo", "Charlie", "Delta", "Echo"};
    if (dynamic) {
        auto *table = new VELTableDynamic(content);
        table->setTablenames({QStringLiteral("t")});
        table->setRownum(1);
        table->setColnum(2);
        const QStringList titles = {QStringLiteral("Region"), QStringLiteral("Value")};
        const QStringList fields = {QStringLiteral("$F{t.name}"), QStringLiteral("$F{t.v}")};
        for (int i = 0; i < 2; ++i) {
            auto *header = new VELColumnHeader(table);
            header->setWidth(50);
            addCellText(new VELCell(0, i, header), titles.at(i));
            auto *column = new VELColumnContent(table);
            column->setWidth(50);
            addCellText(new VELCell(0, i, column), fields.at(i), i == 0 ? 2 : 0);
        }
        return;
    }
    auto *table = new VELTableFix(content);
    table->setRownum(names.size());
    table->setColnum(2);
    auto *first = new VELColumnHeader(table);
    first->setWidth(50);
    auto *second = new VELColumnHeader(table);
    second->setWidth(50);
    for (int r = 0; r < names.size(); ++r) {
        addCellText(new VELCell(r, 0, first), names.at(r), 2);
        addCellText(new VELCell(r, 1, second), QString::number(r + 1));
    }
}

} // namespace

class tst_ExportWord : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void exampleMatchesPdf_data();
    void exampleMatchesPdf();
    void sectionsWithoutDirectory();
    void noDirectoryFromBandFilesWithoutOne();
    void watermarkLeavesWorkingDirectoryAlone();
    void unsavableFileAnswersFalse();
    void successfulExportLogsNoWarning_data();
    void successfulExportLogsNoWarning();
    void documentThatCannotBeCreated();
    void mergedRanges();
    void headingParagraph_data();
    void headingParagraph();
    void mismatchedTitleGridIsLeftOut();
    void pageFieldsInTailsAndHeadings_data();
    void pageFieldsInTailsAndHeadings();
    void fontSizeAndMargins();
    void automationObjectsReleased();
    void titleRowsAndTail_data();
    void titleRowsAndTail();
    void pagePlaceholdersBecomeFields_data();
    void pagePlaceholdersBecomeFields();
    void columnWidthsFromColumnsNotCoveredCells_data();
    void columnWidthsFromColumnsNotCoveredCells();
    void rowHeightsFromOneRowCells();
    void alignmentFromItsHorizontalAndVerticalParts_data();
    void alignmentFromItsHorizontalAndVerticalParts();
    void tailCellsKeepTheirSpans();
    void tailCellsOfTextsPicturesAndHeadings();
    void headingsInCellsAreHeadings_data();
    void headingsInCellsAreHeadings();

private:
    // A fresh document of a detached exporter at path, for the table writers.
    bool openDocument(VEL_Report::VELExportWORD &exporter, const QString &path);
    CheckedTemporaryDir m_dir;
};

// Qt Test runs this first, and a failure here keeps the test functions from running without a
// directory.
void tst_ExportWord::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void tst_ExportWord::cleanup()
{
    VERIFY_NEW_PACKAGES(m_dir);
}

bool tst_ExportWord::openDocument(VEL_Report::VELExportWORD &exporter, const QString &path)
{
    // Goes straight to the exporter's QWord and past VELExportWORD::openDocument, so a test that
    // depends on the report's page setup must call that one instead.
    return exporter.word()->createNewWord(path);
}

void tst_ExportWord::exampleMatchesPdf_data()
{
    QTest::addColumn<bool>("throughCore");
    QTest::newRow("CreateReport_s_64") << false;
    QTest::newRow("VELReportCore") << true;
}

void tst_ExportWord::exampleMatchesPdf()
{
    QFETCH(bool, throughCore);
    if (!OfficeReadback::haveOffice() || !OfficeReadback::havePythonDocx())
        QSKIP("LibreOffice or python-docx is missing");
#ifndef VELREPORT_HAVE_POPPLER
    QSKIP("Poppler is missing");
#endif
    CheckedTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("example"));
    const QString doc = base + QStringLiteral(".doc");
    const QString pdf = base + QStringLiteral(".pdf");
    if (throughCore) {
        QVERIFY(exportExampleWithCore(doc, VEL_Report::VELExportType::WORD));
        QVERIFY(exportExampleWithCore(pdf, VEL_Report::VELExportType::PDF));
    } else {
        QCOMPARE(exportExample(base, VELREPORT_EXPORT_WORD), VELREPORT_RESULT_OK);
        QCOMPARE(exportExample(base, VELREPORT_EXPORT_PDF), VELREPORT_RESULT_OK);
    }

    // The cell and heading texts of the document appear in the PDF in the same order.
    const QString text = OfficeReadback::plainText(doc, dir.path());
    QVERIFY2(!text.isEmpty(), "LibreOffice did not convert the document to text");
    const QString pdfText = simplifiedPdfText(pdf);
    const QStringList lines = text.split(QLatin1Char('\n'));
    int at = 0;
    int compared = 0;
    for (QString line : lines) {
        line = line.simplified();
        // The table of contents stands without page numbers before LibreOffice updates it.
        line.remove(QRegularExpression(QStringLiteral("[\\s.]*\\d*$")));
        if (line.isEmpty())
            continue;
        const int found = pdfText.indexOf(line, at);
        QVERIFY2(found >= 0, qPrintable(QStringLiteral("\"%1\" not found after %2 in the PDF: %3")
                                            .arg(line).arg(at).arg(pdfText.mid(at, 200))));
        at = found + line.size();
        ++compared;
    }
    QVERIFY(compared >= 40);

    // Sections: cover, directory, content with the page header and footer.
    const QJsonObject read = OfficeReadback::readDocx(doc).object();
    const QJsonArray sections = read.value(QStringLiteral("sections")).toArray();
    QCOMPARE(sections.size(), 3);
    for (const QJsonValue &section : sections)
        QCOMPARE(section.toObject().value(QStringLiteral("orientation")).toString(), QStringLiteral("portrait"));
    const QJsonObject content = sections.last().toObject();
    QVERIFY(content.value(QStringLiteral("header")).toString().contains(QLatin1String("Northwind Traders - Quarterly sales report")));
    QVERIFY(content.value(QStringLiteral("footer")).toString().contains(QLatin1String("Made with velreport from per-band templates")));

    // Cover (2), directory title, summary, regions with their orders as one table each.
    const QJsonArray tables = read.value(QStringLiteral("tables")).toArray();
    QCOMPARE(tables.size(), 7);

    // Headings as heading paragraphs, and the table of contents lists them.
    QStringList headings;
    for (const QJsonValue &paragraph : read.value(QStringLiteral("paragraphs")).toArray()) {
        const QJsonObject p = paragraph.toObject();
        if (p.value(QStringLiteral("style")).toString().startsWith(QLatin1String("Heading"))
            && !p.value(QStringLiteral("text")).toString().isEmpty())
            headings.append(p.value(QStringLiteral("style")).toString() + QLatin1Char(':') + p.value(QStringLiteral("text")).toString());
    }
    QCOMPARE(headings, QStringList({"Heading 1:1 Summary", "Heading 1:2 Orders by region", "Heading 1:3 Notes",
                                    "Heading 2:3.1 Method", "Heading 2:3.2 Sources"}));
    const QByteArray xml = documentXml(doc);
    QVERIFY(xml.contains("TOC \\o"));

    // The region table repeats its title row on every page.
    QVERIFY(xml.count("<w:tblHeader") >= 1);

    // LibreOffice lays it out: header with page numbers as numbers, the directory entries.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("office")));
    const QString officePdf = OfficeReadback::convert(doc, QStringLiteral("pdf"), QStringLiteral("pdf"),
                                                      dir.filePath(QStringLiteral("office")));
    QVERIFY(!officePdf.isEmpty());
    const QStringList officePages = pdfPageTexts(officePdf);
    QVERIFY(officePages.size() >= 3);
    const QString contentPage = officePages.at(2).simplified();
    QVERIFY2(QRegularExpression(QStringLiteral("Page \\d+ of \\d+")).match(contentPage).hasMatch(), qPrintable(contentPage));
    QVERIFY(!officePages.join(QString()).contains(QLatin1String("$D{")));
    for (const char *entry : {"1 Summary", "2 Orders by region", "3 Notes", "3.1 Method", "3.2 Sources"})
        QVERIFY2(officePages.at(1).contains(QLatin1String(entry)), entry);

    // Tables stand where the PDF has them: indents count from the left margin.
    const double pdfX = wordX(pdf, QStringLiteral("Measure"));
    const double officeX = wordX(officePdf, QStringLiteral("Measure"));
    QVERIFY(pdfX > 0 && officeX > 0);
    QVERIFY2(qAbs(pdfX - officeX) < 6, qPrintable(QStringLiteral("%1 vs %2").arg(pdfX).arg(officeX)));
}

void tst_ExportWord::sectionsWithoutDirectory()
{
    if (!OfficeReadback::havePythonDocx())
        QSKIP("python-docx is missing");
    using namespace VEL_Report;
    // Without a directory the content is the second and last section; the
    // page header and footer go there.
    VELReport report;
    report.setPortraitPageSize(QSize(2479, 3508));
    report.setContentMargins(QMarginsF(236, 236, 236, 236));
    textGrid(*new VELRenderTable(&report, QStringLiteral("CONTENT")), {{"Region", "Sales"}, {"North", "18,400.00"}});
    textGrid(*new VELRenderTable(&report, QStringLiteral("HEADER-P")), {{"Quarterly report"}}, 40, 236, 600);
    textGrid(*new VELRenderTable(&report, QStringLiteral("FOOTER-P")), {{"Made here"}});
    const QString doc = m_dir.filePath(QStringLiteral("nodirectory.doc"));
    {
        VELExportWORD exporter(&report);
        QVERIFY(exporter.exportFile(doc));
    }
    const QJsonArray sections = OfficeReadback::readDocx(doc).object().value(QStringLiteral("sections")).toArray();
    QCOMPARE(sections.size(), 2);
    const QJsonObject content = sections.last().toObject();
    QCOMPARE(content.value(QStringLiteral("header")).toString(), QStringLiteral("Quarterly report"));
    QCOMPARE(content.value(QStringLiteral("footer")).toString(), QStringLiteral("Made here"));
}

void tst_ExportWord::noDirectoryFromBandFilesWithoutOne()
{
    if (!OfficeReadback::havePythonDocx())
        QSKIP("python-docx is missing");
    // Band files without a directory file: the report asks for no directory
    // (its default band's title stays out), as in the PDF, also with headings.
    const QString base = m_dir.filePath(QStringLiteral("nodirectoryband"));
    QCOMPARE(exportExampleBands(base, {"cover.xml", "content.xml"}), VELREPORT_RESULT_OK);
    const QString doc = base + QStringLiteral(".doc");
    const QJsonObject read = OfficeReadback::readDocx(doc).object();
    QCOMPARE(read.value(QStringLiteral("sections")).toArray().size(), 2);
    const QByteArray xml = documentXml(doc);
    QVERIFY(!xml.contains("TOC \\o"));
    QVERIFY(!QString::fromUtf8(xml).contains(QString::fromUtf16(u"\u76EE\u5F55")));
    QVERIFY(xml.contains("Orders by region"));
}

void tst_ExportWord::watermarkLeavesWorkingDirectoryAlone()
{
    // The watermark picture goes through a directory of its own: a user's
    // "watermask2.png" in the working directory stays as it was.
    QTemporaryDir work;
    QFile mine(work.filePath(QStringLiteral("watermask2.png")));
    QVERIFY(mine.open(QIODevice::WriteOnly));
    mine.write("mine");
    mine.close();
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work.path()));
    const QString base = m_dir.filePath(QStringLiteral("watermark"));
    const int result = exportExampleBands(base, {"cover.xml", "content.xml", "water.xml"});
    QDir::setCurrent(previous);
    QCOMPARE(result, VELREPORT_RESULT_OK);
    QVERIFY(mine.open(QIODevice::ReadOnly));
    QCOMPARE(mine.readAll(), QByteArray("mine"));
    QCOMPARE(QDir(work.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{"watermask2.png"});
    // The picture is in the document.
    const QStringList parts = PlatformTest::partNames(base + QStringLiteral(".doc"));
    const auto media = std::find_if(parts.begin(), parts.end(),
                                    [](const QString &part) { return part.startsWith(QLatin1String("word/media/")); });
    QVERIFY2(media != parts.end(), qPrintable(parts.join(' ')));
    // A picture of the whole portrait page, the watermark at its place on it.
    const QImage picture = QImage::fromData(PlatformTest::part(base + QStringLiteral(".doc"), *media));
    QCOMPARE(picture.size(), QSize(2479, 3508));
    int inked = 0;
    for (int y = 0; y < picture.height(); y += 4)
        for (int x = 0; x < picture.width(); x += 4)
            inked += qAlpha(picture.pixel(x, y)) > 0;
    QVERIFY(inked > 100);
}

void tst_ExportWord::unsavableFileAnswersFalse()
{
    // A directory that does not exist: the document cannot be saved and the
    // C function says no file was written. The failed save is reported once.
    const QString base = m_dir.filePath(QStringLiteral("missing/dir/report"));
    const TestSupport::CategoryLog log({"velreport.platform"});
    QCOMPARE(exportExampleBands(base, {"cover.xml", "content.xml"}), VELREPORT_RESULT_FAILED);
    QVERIFY(!QFileInfo::exists(base + QStringLiteral(".doc")));
    const QStringList warnings = log.texts(QtWarningMsg);
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.first().startsWith(QStringLiteral("Document member SaveAs(const QString&) cannot write \"%1.doc\"")
                                             .arg(base)),
             qPrintable(warnings.first()));
}

void tst_ExportWord::successfulExportLogsNoWarning_data()
{
    QTest::addColumn<QStringList>("bands");

    QTest::newRow("no headings: no table of contents") << QStringList{"cover.xml", "directory.xml"};
    QTest::newRow("the example report") << QStringList{"cover.xml", "directory.xml", "content.xml", "water.xml"};
}

void tst_ExportWord::successfulExportLogsNoWarning()
{
    QFETCH(QStringList, bands);

    // A document that was written leaves nothing in the log a host would
    // take for an error.
    const QString base = m_dir.filePath(QStringLiteral("quiet-%1").arg(bands.size()));
    const TestSupport::CategoryLog log({"velreport.platform", "velreport.word", "velreport.export",
                                        "velreport.interface", "velreport.engine", "velreport.render", "default"});
    QCOMPARE(exportExampleBands(base, bands), VELREPORT_RESULT_OK);
    QVERIFY(!PlatformTest::partNames(base + QStringLiteral(".doc")).isEmpty());
    for (QtMsgType type : {QtWarningMsg, QtCriticalMsg})
        QVERIFY2(log.texts(type).isEmpty(), qPrintable(log.texts(type).join('\n')));
}

void tst_ExportWord::documentThatCannotBeCreated()
{
    // Without anyone to answer a message box the failure is logged.
    VEL_Report::VELReport report;
    VEL_Report::VELExportWORD exporter(&report);
    // Must be set before the call. The text has to match exactly, and the test also fails if the
    // message never comes, so this checks the logging too. The empty path is what makes the
    // creation fail.
    QTest::ignoreMessage(QtWarningMsg, "Error Failed to create word file!");
    QVERIFY(!exporter.exportFile(QString()));
}

void tst_ExportWord::mergedRanges()
{
    if (!OfficeReadback::havePythonDocx())
        QSKIP("python-docx is missing");
    using namespace VEL_Report;
    // Two merges in one row, and a range over three rows beside a range
    // to its left: each merges the cells it names.
    VELExportWORD exporter;
    const QString doc = m_dir.filePath(QStringLiteral("merges.docx"));
    QVERIFY(openDocument(exporter, doc));
    QWord *word = exporter.word();
    word->insertTable(5, 5);
    AutomationObject *table = word->currentTable();
    QVERIFY(table);
    WordTableFormat format;
    // The first four values are row, column, number of rows and number of columns, counted from 1:
    // (2, 1, 1, 2) joins columns 1 and 2 of row 2, and (3, 4, 3, 2) joins columns 4 and 5 over
    // rows 3 to 5.
    format.merges.append(WordMergeRange(2, 1, 1, 2, 63, 1));
    format.merges.append(WordMergeRange(2, 4, 1, 2, 63, 1));
    format.merges.append(WordMergeRange(3, 1, 3, 2, 63, 1));
    format.merges.append(WordMergeRange(3, 4, 3, 2, 63, 1));
    // A range of one cell between the two blocks: there is nothing to merge, and the cell must
    // stay its own origin.
    format.merges.append(WordMergeRange(4, 3, 1, 1, 63, 1));
    exporter.applyMergesAndBorders(table, format);
    // The ranges are used up by the call, so a format cannot be applied a second time with the
    // same merges.
    QVERIFY(format.merges.isEmpty());
    // Deleting the parent object deletes table as its child, so table must not be used after this
    // line.
    delete table->parent();
    word->saveAs();
    const QJsonArray grid = OfficeReadback::readDocx(doc).object().value(QStringLiteral("tables")).toArray().at(0).toArray();
    QCOMPARE(grid.size(), 5);
    // Takes row and column from 0 and gives the top-left cell of the merge that covers them. The
    // file reader lists row first; the point holds the column as x and the row as y, so QPoint(3,
    // 1) is row 2, column 4.
    const auto origin = [&grid](int row, int column) {
        const QJsonArray at = grid.at(row).toArray().at(column).toObject().value(QStringLiteral("origin")).toArray();
        return QPoint(at.at(1).toInt(), at.at(0).toInt());
    };
    // Row 2: columns 1-2 and 4-5.
    QCOMPARE(origin(1, 1), QPoint(0, 1));
    QCOMPARE(origin(1, 2), QPoint(2, 1));
    QCOMPARE(origin(1, 4), QPoint(3, 1));
    // Rows 3 to 5: columns 1-2 and 4-5, the middle row included.
    for (int row = 2; row <= 4; ++row) {
        // Each row of the block has to point to the block's first row, index 2, while the column
        // between the blocks keeps its own cell in every row.
        QCOMPARE(origin(row, 1), QPoint(0, 2));
        QCOMPARE(origin(row, 2), QPoint(2, row));
        QCOMPARE(origin(row, 4), QPoint(3, 2));
    }
}

void tst_ExportWord::headingParagraph_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("read"); // as python-docx reads the paragraph
    QTest::newRow("one line") << QStringLiteral("1.2 Regions") << QStringLiteral("1.2 Regions");
    QTest::newRow("two lines") << QStringLiteral("1.2 Regions\nNorth") << QStringLiteral("1.2 Regions\nNorth");
}

void tst_ExportWord::headingParagraph()
{
    if (!OfficeReadback::havePythonDocx())
        QSKIP("python-docx is missing");
    using namespace VEL_Report;
    QFETCH(QString, text);
    QFETCH(QString, read);
    // A one-cell grid numbered 1.2 is a level-2 heading paragraph, its lines
    // parted by line breaks; with an image it would be a table.
    VELExportWORD exporter;
    const QString doc = m_dir.filePath(QStringLiteral("heading.docx"));
    QVERIFY(openDocument(exporter, doc));
    VELRenderTable table;
    VELRenderGrid *grid = textGrid(table, {{text}}, 40, 236, 1500);
    grid->cell(0, 0)->setNumberText(QStringLiteral("1.2 "));
    exporter.writeGrid(grid);
    QCOMPARE(exporter.word()->tableCount(), 0);
    exporter.word()->saveAs();
    const QJsonArray paragraphs = OfficeReadback::readDocx(doc).object().value(QStringLiteral("paragraphs")).toArray();
    QStringList headings;
    for (const QJsonValue &paragraph : paragraphs)
        if (paragraph.toObject().value(QStringLiteral("style")).toString() == QLatin1String("Heading 2"))
            headings << paragraph.toObject().value(QStringLiteral("text")).toString();
    QCOMPARE(headings, QStringList{read});
}

void tst_ExportWord::mismatchedTitleGridIsLeftOut()
{
    using namespace VEL_Report;
    VELExportWORD exporter;
    QVERIFY(openDocument(exporter, m_dir.filePath(QStringLiteral("mismatch.docx"))));
    VELRenderTable headTable;
    VELRenderTable bodyTable;
    VELRenderGrid *head = textGrid(headTable, {{"a", "b", "c", "d"}});
    VELRenderGrid *body = textGrid(bodyTable, {{"1", "2", "3", "4", "5"}});
    // The missing space after the 4 belongs to the message; the text must equal the logged one
    // character for character.
    QTest::ignoreMessage(QtDebugMsg, "headcolNum != contentColNum!!,headcolNum = 4contentColNum = 5");
    exporter.writeWordTable(head, body, nullptr);
    // With 4 title columns against 5 content columns nothing is written at all, so the body is
    // left out along with the title.
    QCOMPARE(exporter.word()->tableCount(), 0);
}

void tst_ExportWord::pageFieldsInTailsAndHeadings_data()
{
    QTest::addColumn<bool>("heading"); // written as the content's heading paragraph, else as a tail row
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("read"); // the page as LibreOffice lays it out
    // Placeholders typed through the selection become page fields, as in grid cells.
    QTest::newRow("tail cell") << false << QStringLiteral("Page $D{PAGENO} of $D{PAGETOTAL} pages")
                               << QStringLiteral("Page 1 of 1 pages");
    // A heading paragraph's placeholders become page fields too.
    QTest::newRow("heading") << true << QStringLiteral("1 Page $D{PAGENO} of $D{PAGETOTAL}")
                             << QStringLiteral("1 Page 1 of 1");
}

void tst_ExportWord::pageFieldsInTailsAndHeadings()
{
    QFETCH(bool, heading);
    QFETCH(QString, text);
    QFETCH(QString, read);
    if (!OfficeReadback::haveOffice())
        QSKIP("LibreOffice is missing");
    using namespace VEL_Report;
    CheckedTemporaryDir dir;
    VELReport report;
    VELExportWORD exporter(heading ? &report : nullptr);
    const QString doc = dir.filePath(QStringLiteral("fields.docx"));
    QVERIFY(openDocument(exporter, doc));
    VELRenderTable tail;
    if (heading) {
        VELRenderGrid *grid = textGrid(*new VELRenderTable(&report, QStringLiteral("CONTENT")), {{text}}, 40, 236, 1500);
        grid->cell(0, 0)->setNumberText(QStringLiteral("1 "));
        exporter.writeContent();
    } else {
        exporter.writeTailRows(textGrid(tail, {{text}}, 40, 236, 1500), 0);
        exporter.word()->moveToEnd();
        exporter.word()->markContentEnd();
    }
    exporter.word()->saveAs();
    const QString pdf = OfficeReadback::convert(doc, QStringLiteral("pdf"), QStringLiteral("pdf"), dir.path());
    QVERIFY(!pdf.isEmpty());
    QCOMPARE(simplifiedPdfText(pdf), read);
}

void tst_ExportWord::fontSizeAndMargins()
{
    using namespace VEL_Report;
    // 40 px text is set at 9 points; 236 px margins are 56.64 points.
    VELReport report;
    report.setContentMargins(QMarginsF(236, 236, 236, 236));
    VELExportWORD exporter(&report);
    const QString doc = m_dir.filePath(QStringLiteral("sizes.docx"));
    // The exporter's own openDocument is needed here, as the margins come from the report it was
    // built with.
    QVERIFY(exporter.openDocument(doc));
    VELRenderTable table;
    exporter.writeGrid(textGrid(table, {{QStringLiteral("nine points")}}));
    exporter.word()->saveAs();
    // w:sz counts half points: 40 px are 9.6 points, set as 9, hence 18. The margin is 56.64 * 20
    // = 1132.8 twentieths, so the check accepts it rounded to 1133 or cut to 1132.
    const QByteArray xml = documentXml(doc);
    QVERIFY2(xml.contains("<w:sz w:val=\"18\"/>"), xml.constData());
    // 56.64 points in twentieths.
    QVERIFY2(xml.contains("w:left=\"1133\"") || xml.contains("w:left=\"1132\""), xml.constData());
}

void tst_ExportWord::automationObjectsReleased()
{
    using namespace VEL_Report;
    // Every table, cell and range object the writers obtain is given back:
    // none stays behind below the connection.
    VELExportWORD exporter;
    QVERIFY(openDocument(exporter, m_dir.filePath(QStringLiteral("released.docx"))));
    // findChildren searches the whole object tree below the connection, so objects nested in other
    // objects count as well.
    const auto objects = [&exporter] { return exporter.word()->findChildren<AutomationObject *>().size(); };
    // Counted after the document is open, so objects that live as long as the connection are part
    // of the baseline.
    const int before = objects();
    VELRenderTable headTable;
    VELRenderTable bodyTable;
    VELRenderTable tailTable;
    VELRenderGrid *head = textGrid(headTable, {{"Region", "Manager", "Sales"}});
    VELRenderGrid *body = textGrid(bodyTable, {{"North", "Anna Berg", "Page $D{PAGENO}"}, {"South", "Carlos Diaz", "1"}});
    // The first cell spans two columns and the one it covers is marked with state -1, so the
    // writers also run through their merging steps.
    body->cell(0, 0)->setColSpan(2);
    body->cell(0, 1)->setState(-1);
    VELRenderGrid *tail = textGrid(tailTable, {{"Total", "", "$D{PAGETOTAL}"}});
    exporter.writeWordTable(head, body, tail);
    exporter.word()->typeParagraph();
    // The same body goes out a second time through the plain grid writer, so both ways of writing
    // a table are covered by one count.
    exporter.writeGrid(body);
    QCOMPARE(objects(), before);
}

void tst_ExportWord::titleRowsAndTail_data()
{
    QTest::addColumn<bool>("withTail");
    QTest::newRow("three title rows, ten records, a tail row") << true;
    QTest::newRow("three title rows, ten records") << false;
}

void tst_ExportWord::titleRowsAndTail()
{
    if (!OfficeReadback::havePythonDocx())
        QSKIP("python-docx is missing");
    using namespace VEL_Report;
    QFETCH(bool, withTail);
    // One Word table: the title rows repeat on every page, the tail follows
    // the records; the title rows are set also without a tail.
    VELExportWORD exporter;
    // A bool is formatted as 1 or 0, so the two data rows write titles1.docx and titles0.docx and
    // do not overwrite each other.
    const QString doc = m_dir.filePath(QStringLiteral("titles%1.docx").arg(withTail));
    QVERIFY(openDocument(exporter, doc));
    VELRenderTable headTable;
    VELRenderTable bodyTable;
    VELRenderTable tailTable;
    QList<QStringList> titles;
    for (int r = 1; r <= 3; ++r)
        titles.append({QStringLiteral("Title %1").arg(r), QStringLiteral("Amount")});
    QList<QStringList> records;
    for (int r = 1; r <= 10; ++r)
        records.append({QStringLiteral("Record %1").arg(r), QString::number(r * 100)});
    VELRenderGrid *head = textGrid(headTable, titles);
    VELRenderGrid *body = textGrid(bodyTable, records);
    // A null tail stands for a table without tail rows.
    VELRenderGrid *tail = withTail ? textGrid(tailTable, {{"Total", "5500"}}) : nullptr;
    exporter.writeWordTable(head, body, tail);
    exporter.word()->saveAs();

    // The rows as the package holds them (the tail keeps column widths of
    // its own, which python-docx does not follow in a joined table).
    const QByteArray xml = documentXml(doc);
    QCOMPARE(xml.count("<w:tbl>"), 1);
    QStringList rows;
    // The part before the first row is dropped by mid(1), so index 0 is the first row of the
    // table.
    const QStringList pieces = QString::fromUtf8(xml).split(QStringLiteral("<w:tr>")).mid(1);
    for (QString row : pieces)
        rows.append(row.remove(QRegularExpression(QStringLiteral("<[^>]*>"))).simplified());
    // 3 title rows and 10 records make 13; the tail adds one.
    QCOMPARE(rows.size(), withTail ? 14 : 13);
    QCOMPARE(rows.at(0), QStringLiteral("Title 1Amount"));
    // Removing the tags joins the cells without a space: "Record 1" and "100" read "Record 1100",
    // and the tenth record, at index 3 + 9 = 12, reads "Record 101000".
    QCOMPARE(rows.at(3), QStringLiteral("Record 1100"));
    QCOMPARE(rows.at(12), QStringLiteral("Record 101000"));
    if (withTail)
        QCOMPARE(rows.at(13), QStringLiteral("Total5500"));
    // One mark for each title row, with or without a tail, so neither the records nor the tail
    // repeat on later pages.
    QCOMPARE(documentXml(doc).count("<w:tblHeader"), 3);
}

void tst_ExportWord::pagePlaceholdersBecomeFields_data()
{
    TestSupport::addPlaceholderRows();
}

void tst_ExportWord::pagePlaceholdersBecomeFields()
{
    QFETCH(QString, where);
    QFETCH(bool, everyPage);
    if (!OfficeReadback::haveOffice())
        QSKIP("LibreOffice is missing");
#ifndef VELREPORT_HAVE_POPPLER
    QSKIP("Poppler is missing");
#endif
    using namespace VEL_Report;
    QTemporaryDir dir;
    const QString doc = dir.filePath(QStringLiteral("placeholders.doc"));
    {
        BindingFixtures::Registry registry;
        VELReport report;
        report.setPageMargins(QMargins(10, 5, 10, 5));
        TestSupport::addPlaceholderTables(new VELBandContent(&report), registry, where, 150);
        QVERIFY(report.exportReport(doc, VELExportType::WORD));
    }
    const QByteArray xml = documentXml(doc);
    QVERIFY(!xml.contains("$D{"));
    QVERIFY(xml.contains("> PAGE <")); // a page number field

    // LibreOffice numbers the pages: each cell reads the page it stands on,
    // the content counting from 1 after the empty cover page, as in the PDF.
    const QString pdf = OfficeReadback::convert(doc, QStringLiteral("pdf"), QStringLiteral("pdf"), dir.path());
    QVERIFY(!pdf.isEmpty());
    const QStringList pages = pdfPageTexts(pdf);
    QVERIFY(pages.size() > 1);
    QVERIFY2(pages.first().simplified().isEmpty(), qPrintable(pages.first()));
    const QRegularExpression pageOf(QStringLiteral("Page (\\S*) of (\\S*)"));
    int pagesWithFields = 0;
    for (int page = 0; page < pages.size(); ++page) {
        const QString text = pages.at(page).simplified();
        QVERIFY2(!text.contains(QStringLiteral("$D{")), qPrintable(text));
        bool found = false;
        for (auto match = pageOf.globalMatch(text); match.hasNext(); found = true) {
            const QRegularExpressionMatch read = match.next();
            QCOMPARE(read.captured(1), QString::number(page));
            QCOMPARE(read.captured(2), QString::number(pages.size() - 1));
        }
        pagesWithFields += found;
    }
    if (everyPage)
        QVERIFY2(pagesWithFields >= 3, qPrintable(QString::number(pagesWithFields)));
    else
        QCOMPARE(pagesWithFields, 1);
}

void tst_ExportWord::columnWidthsFromColumnsNotCoveredCells_data()
{
    QTest::addColumn<QList<QPoint>>("spans");       // (column, row) of cells spanning two columns
    QTest::addColumn<QList<QList<double>>>("widths"); // each row's cells, in points
    QTest::newRow("blocks of two columns in every row") << QList<QPoint> { {0, 0}, {2, 0}, {0, 1}, {2, 1} }
                                                        << QList<QList<double>> { {144, 144}, {144, 144} };
    QTest::newRow("first column covered in every row") << QList<QPoint> { {0, 0}, {0, 1} }
                                                       << QList<QList<double>> { {144, 72, 72}, {144, 72, 72} };
    QTest::newRow("one block, single cells below") << QList<QPoint> { {1, 0} }
                                                   << QList<QList<double>> { {72, 144, 72}, {72, 72, 72, 72} };
}

void tst_ExportWord::columnWidthsFromColumnsNotCoveredCells()
{
    if (!OfficeReadback::havePythonDocx())
        QSKIP("python-docx is missing");
    using namespace VEL_Report;
    QFETCH(QList<QPoint>, spans);
    QFETCH(QList<QList<double>>, widths);
    // Four columns of 300 px (72 pt): merged blocks keep every column at
    // its width, whichever slots their spans cover.
    VELExportWORD exporter;
    const QString doc = m_dir.filePath(QStringLiteral("widths-%1.docx").arg(QTest::currentDataTag()).replace(' ', '-'));
    QVERIFY(openDocument(exporter, doc));
    VELRenderTable table;
    VELRenderGrid *grid = textGrid(table, {{"a", "b", "c", "d"}, {"e", "f", "g", "h"}});
    for (const QPoint &span : spans)
        spanCell(grid, span.y(), span.x(), 1, 2);
    exporter.writeGrid(grid);
    exporter.word()->saveAs();
    const QJsonObject read = OfficeReadback::readDocx(doc).object();
    double total = 0;
    for (const QJsonValue &width : read.value(QStringLiteral("columns")).toArray().at(0).toArray())
        total += width.toDouble();
    QCOMPARE(total, 288.0);
    const QJsonArray rows = read.value(QStringLiteral("tables")).toArray().at(0).toArray();
    QList<QList<double>> found;
    for (const QJsonValue &row : rows) {
        QList<double> cells;
        QJsonArray origin;
        for (const QJsonValue &cell : row.toArray()) {
            if (cell.toObject().value(QStringLiteral("origin")).toArray() != origin)
                cells.append(cell.toObject().value(QStringLiteral("width")).toDouble());
            origin = cell.toObject().value(QStringLiteral("origin")).toArray();
        }
        found.append(cells);
    }
    QCOMPARE(found, widths);
}

void tst_ExportWord::rowHeightsFromOneRowCells()
{
    using namespace VEL_Report;
    // A cell spanning two rows stands first in its row: the row still takes
    // the height of the cells of one row beside it; a row of covered slots
    // and spanning cells only keeps the height its grid gives it.
    VELExportWORD exporter;
    const QString doc = m_dir.filePath(QStringLiteral("row-heights.docx"));
    QVERIFY(openDocument(exporter, doc));
    VELRenderTable table;
    VELRenderGrid *grid = textGrid(table, {{"spans two rows", "one"}, {"", "two"}, {"spans", "spans"}, {"", ""},
                                           {"last", "last"}});
    spanCell(grid, 0, 0, 2, 1);
    spanCell(grid, 2, 0, 2, 1);
    spanCell(grid, 2, 1, 2, 1);
    exporter.writeGrid(grid);
    exporter.word()->saveAs();
    QList<double> expected;
    for (int row = 0; row < grid->rows; ++row)
        expected.append(qRound(grid->rowHeights.at(row) * 72 / 300 * 20) / 20.0);
    QVERIFY(expected.at(0) > 0 && expected.at(3) == 0);
    const QList<double> heights = rowHeights(documentXml(doc));
    QCOMPARE(heights.size(), 5);
    // Rows of no height are written at the least height there is.
    expected[3] = 1.0;
    QCOMPARE(heights, expected);
}

void tst_ExportWord::alignmentFromItsHorizontalAndVerticalParts_data()
{
    QTest::addColumn<int>("align");
    QTest::addColumn<QString>("horizontal"); // as python-docx names the paragraph alignment
    QTest::addColumn<QString>("vertical");   // and the cell's vertical alignment
    QTest::newRow("129 left, centred") << 129 << "LEFT" << "CENTER";
    QTest::newRow("130 right, centred") << 130 << "RIGHT" << "CENTER";
    QTest::newRow("132 centred") << 132 << "CENTER" << "CENTER";
    QTest::newRow("1 left") << 1 << "LEFT" << "CENTER";
    QTest::newRow("2 right") << 2 << "RIGHT" << "CENTER";
    QTest::newRow("36 centre, top") << 36 << "CENTER" << "TOP";
    QTest::newRow("65 left, bottom") << 65 << "LEFT" << "BOTTOM";
    QTest::newRow("136 justified") << 136 << "JUSTIFY" << "CENTER";
}

void tst_ExportWord::alignmentFromItsHorizontalAndVerticalParts()
{
    if (!OfficeReadback::havePythonDocx())
        QSKIP("python-docx is missing");
    using namespace VEL_Report;
    QFETCH(int, align);
    QFETCH(QString, horizontal);
    QFETCH(QString, vertical);
    // The horizontal part aligns the paragraphs, the vertical part the cell:
    // in a grid cell, a merged range, a tail cell and a heading paragraph.
    VELExportWORD exporter;
    const QString doc = m_dir.filePath(QStringLiteral("align-%1.docx").arg(align));
    QVERIFY(openDocument(exporter, doc));
    VELRenderTable headingTable;
    VELRenderGrid *heading = textGrid(headingTable, {{"1 Heading"}});
    heading->cell(0, 0)->setNumberText(QStringLiteral("1 "));
    heading->cell(0, 0)->setAlignment(align);
    exporter.writeGrid(heading);
    VELRenderTable bodyTable;
    VELRenderTable tailTable;
    VELRenderGrid *body = textGrid(bodyTable, {{"cell", "merged", ""}});
    spanCell(body, 0, 1, 1, 2);
    VELRenderGrid *tail = textGrid(tailTable, {{"tail", "total", "sum"}});
    for (VELRenderGrid *grid : {body, tail})
        for (int column = 0; column < 3; ++column)
            if (VELRenderTableCell *cell = grid->cell(0, column))
                cell->setAlignment(align);
    exporter.writeWordTable(nullptr, body, tail);
    exporter.word()->saveAs();

    const QJsonObject read = OfficeReadback::readDocx(doc).object();
    const QJsonArray paragraphs = read.value(QStringLiteral("paragraphs")).toArray();
    QCOMPARE(paragraphs.at(0).toObject().value(QStringLiteral("text")).toString(), QStringLiteral("1 Heading"));
    QCOMPARE(paragraphs.at(0).toObject().value(QStringLiteral("alignment")).toString(), horizontal);
    const QJsonArray rows = read.value(QStringLiteral("tables")).toArray().at(0).toArray();
    QCOMPARE(rows.size(), 2);
    const QStringList places { "grid cell", "merged range", "tail cell" };
    const QList<QJsonObject> cells { rows.at(0).toArray().at(0).toObject(), rows.at(0).toArray().at(1).toObject(),
                                     rows.at(1).toArray().at(0).toObject() };
    for (int i = 0; i < cells.size(); ++i) {
        QVERIFY2(cells.at(i).value(QStringLiteral("alignment")).toString() == horizontal, qPrintable(places.at(i)));
        QVERIFY2(cells.at(i).value(QStringLiteral("vertical")).toString() == vertical, qPrintable(places.at(i)));
    }
}

void tst_ExportWord::tailCellsKeepTheirSpans()
{
    if (!OfficeReadback::havePythonDocx())
        QSKIP("python-docx is missing");
    using namespace VEL_Report;
    // A tail cell over three of four columns is one merged cell as wide as
    // those columns, below the body's columns.
    VELExportWORD exporter;
    const QString doc = m_dir.filePath(QStringLiteral("tail-span.docx"));
    QVERIFY(openDocument(exporter, doc));
    VELRenderTable bodyTable;
    VELRenderTable tailTable;
    VELRenderGrid *body = textGrid(bodyTable, {{"North", "Anna", "Q3", "18,400"}, {"South", "Carlos", "Q3", "13,600"}});
    VELRenderGrid *tail = textGrid(tailTable, {{"All regions", "", "", "32,000"}});
    spanCell(tail, 0, 0, 1, 3);
    exporter.writeWordTable(nullptr, body, tail);
    exporter.word()->saveAs();
    const QJsonObject read = OfficeReadback::readDocx(doc).object();
    const QJsonArray rows = read.value(QStringLiteral("tables")).toArray().at(0).toArray();
    QCOMPARE(rows.size(), 3);
    const QJsonArray last = rows.at(2).toArray();
    QCOMPARE(last.size(), 4);
    for (int column = 0; column < 3; ++column) {
        const QJsonObject cell = last.at(column).toObject();
        QCOMPARE(cell.value(QStringLiteral("text")).toString(), QStringLiteral("All regions"));
        QCOMPARE(cell.value(QStringLiteral("origin")).toArray(), QJsonArray({2, 0}));
        QCOMPARE(cell.value(QStringLiteral("width")).toDouble(), 216.0);
    }
    QCOMPARE(last.at(3).toObject().value(QStringLiteral("text")).toString(), QStringLiteral("32,000"));
    QCOMPARE(last.at(3).toObject().value(QStringLiteral("width")).toDouble(), 72.0);
    const QJsonArray columns = read.value(QStringLiteral("columns")).toArray().at(0).toArray();
    QCOMPARE(columns, QJsonArray({72.0, 72.0, 72.0, 72.0}));
}

void tst_ExportWord::tailCellsOfTextsPicturesAndHeadings()
{
    if (!OfficeReadback::havePythonDocx())
        QSKIP("python-docx is missing");
    using namespace VEL_Report;
    // Tail cells are typed at the insertion point: a text then a picture
    // stand in that order, a numbered heading has its heading style.
    VELExportWORD exporter;
    const QString doc = m_dir.filePath(QStringLiteral("tail-pictures.docx"));
    QVERIFY(openDocument(exporter, doc));
    const QString logo = m_dir.filePath(QStringLiteral("tail-logo.png"));
    QImage picture(60, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    QVERIFY(picture.save(logo));
    VELRenderTable bodyTable;
    VELRenderTable tailTable;
    VELRenderGrid *body = textGrid(bodyTable, {{"North", "18,400"}});
    VELRenderGrid *tail = textGrid(tailTable, {{"Signed", "2.1 Totals"}});
    VELRenderTableCell *signature = tail->cell(0, 0);
    signature->setKind(1);
    signature->addLine(0, {makeImageFragment(logo, QSize(60, 30), QSize(60, 30), 30.0)});
    placeInOneLine(signature->lines().value(0));
    tail->cell(0, 1)->setNumberText(QStringLiteral("2.1 "));
    exporter.writeWordTable(nullptr, body, tail);
    exporter.word()->saveAs();

    const QJsonArray rows = OfficeReadback::readDocx(doc).object().value(QStringLiteral("tables")).toArray().at(0).toArray();
    QCOMPARE(rows.size(), 2);
    const QJsonObject signedCell = rows.at(1).toArray().at(0).toObject();
    QCOMPARE(signedCell.value(QStringLiteral("items")).toArray(), QJsonArray({"Signed", "<picture>"}));
    const QJsonObject heading = rows.at(1).toArray().at(1).toObject();
    QCOMPARE(heading.value(QStringLiteral("text")).toString(), QStringLiteral("2.1 Totals"));
    QCOMPARE(heading.value(QStringLiteral("styles")).toArray(), QJsonArray({"Heading 2"}));
}

void tst_ExportWord::headingsInCellsAreHeadings_data()
{
    QTest::addColumn<bool>("dynamic");
    QTest::newRow("dynamic table content column") << true;
    QTest::newRow("fixed table cell") << false;
}

void tst_ExportWord::headingsInCellsAreHeadings()
{
    QFETCH(bool, dynamic);
    if (!OfficeReadback::havePythonDocx())
        QSKIP("python-docx is missing");
#ifndef VELREPORT_HAVE_POPPLER
    QSKIP("Poppler is missing");
#endif
    using namespace VEL_Report;
    BindingFixtures::Registry registry;
    QList<QObject *> records;
    for (const char *name : {"Alpha", "Bravo", "Charlie", "Delta", "Echo"})
        records.append(BindingFixtures::record({{"name", name}, {"v", QString::number(records.size() + 1)}}));
    registry.add(QStringLiteral("t"), records);
    const QString pdf = m_dir.filePath(QStringLiteral("cellheadings.pdf"));
    const QString doc = m_dir.filePath(QStringLiteral("cellheadings.doc"));
    for (const QString &path : {pdf, doc}) {
        VELReport report;
        addHeadingCellsReport(report, dynamic);
        QVERIFY(report.exportReport(path, path == pdf ? VELExportType::PDF : VELExportType::WORD));
    }
    const QStringList entries = {"1 Regions", "1.1 Alpha", "1.2 Bravo", "1.3 Charlie", "1.4 Delta", "1.5 Echo"};

    // The PDF's contents (its second page) lists every heading with its number.
    const TestSupport::PdfDocument read = TestSupport::readPdf(pdf);
    QStringList listed;
    const QRegularExpression entry(QStringLiteral("\\d+(\\.\\d+)* [A-Za-z]+"));
    for (auto match = entry.globalMatch(read.simplifiedText(1)); match.hasNext();)
        listed.append(match.next().captured());
    QCOMPARE(listed, entries);

    // The Word document has the same headings, those in cells with the
    // heading style of their grade inside their cells, in the texts' own
    // weight as in the PDF, and its table of contents lists them all.
    const QJsonObject docx = OfficeReadback::readDocx(doc).object();
    QStringList headings;
    const auto addHeading = [&headings](const QString &style, const QString &text, const QJsonArray &bold) {
        if (!style.startsWith(QLatin1String("Heading")))
            return;
        headings.append(style + QLatin1Char(':') + text);
        QVERIFY2(!bold.isEmpty() && !bold.contains(true), qPrintable(text));
    };
    for (const QJsonValue &paragraph : docx.value(QStringLiteral("paragraphs")).toArray()) {
        const QJsonObject p = paragraph.toObject();
        addHeading(p.value(QStringLiteral("style")).toString(), p.value(QStringLiteral("text")).toString(),
                   p.value(QStringLiteral("bold")).toArray());
    }
    for (const QJsonValue &table : docx.value(QStringLiteral("tables")).toArray()) {
        for (const QJsonValue &row : table.toArray()) {
            const QJsonObject cell = row.toArray().at(0).toObject();
            addHeading(cell.value(QStringLiteral("styles")).toArray().at(0).toString(),
                       cell.value(QStringLiteral("text")).toString(), cell.value(QStringLiteral("bold")).toArray());
        }
    }
    QCOMPARE(headings, QStringList({"Heading 1:1 Regions", "Heading 2:1.1 Alpha", "Heading 2:1.2 Bravo",
                                    "Heading 2:1.3 Charlie", "Heading 2:1.4 Delta", "Heading 2:1.5 Echo"}));
    QStringList contents;
    for (const QJsonValue &paragraph : docx.value(QStringLiteral("paragraphs")).toArray()) {
        const QJsonObject p = paragraph.toObject();
        if (p.value(QStringLiteral("style")).toString().startsWith(QLatin1String("toc"), Qt::CaseInsensitive))
            contents.append(p.value(QStringLiteral("items")).toArray().at(0).toString());
    }
    QCOMPARE(contents, entries);
}

// Also creates the application object, which the fonts used by textGrid need.
QTEST_MAIN(tst_ExportWord)
#include "tst_exportword.moc"
