// The sections of a Word export as LibreOffice lays them out: landscape
// tables in sections of their own, the directory where the report has one,
// the page numbers of the content.
#include "../wordserver/platformtestsupport.h"
#include "logcapture.h"
#include "officereadback.h"
#include "packagecheck.h"
#include "pdfreadback.h"

#include "bindingfixtures.h"
#include "model/velbandcontent.h"
#include "model/velbandcover.h"
#include "model/velbanddirectory.h"
#include "model/velbandfooter.h"
#include "model/velbandheader.h"
#include "model/velcell.h"
#include "model/velcolumncontent.h"
#include "model/velcolumnheader.h"
#include "model/velparagraph.h"
#include "model/velreport.h"
#include "model/veltabledynamic.h"
#include "model/veltablefix.h"
#include "model/veltabletype.h"
#include "model/veltext.h"
#include "model/veltextwraptype.h"
#include "velexporttype.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtTest/QtTest>

#include <memory>

using namespace VEL_Report;
using namespace TestSupport;

namespace {

// A fixed table of one row under a band, a column of equal width for each text.
VELTableFix *addRowTable(QObject *band, const QStringList &texts, int orientation = 0)
{
    auto *table = new VELTableFix(band);
    table->setRownum(1);
    table->setColnum(texts.size());
    table->setTablewidth(100);
    table->setOrientation(orientation);
    for (int column = 0; column < texts.size(); ++column) {
        auto *header = new VELColumnHeader(table);
        header->setWidth(100 / texts.size());
        auto *paragraph = new VELParagraph(new VELCell(0, column, header));
        (new VELText(paragraph))->setText(texts.at(column));
    }
    return table;
}

} // namespace

class tst_ExportWordSections : public QObject
{
    Q_OBJECT

private slots:
    void contentSectionsFollowTheTables_data();
    void contentSectionsFollowTheTables();
    void directoryAsThePdfHasIt_data();
    void directoryAsThePdfHasIt();
    void pageNumbersAsInThePdf_data();
    void pageNumbersAsInThePdf();
    void coverTablesOnPagesOfTheirOrientation_data();
    void coverTablesOnPagesOfTheirOrientation();
    void pageFieldsWhateverTheWrap_data();
    void pageFieldsWhateverTheWrap();
};

void tst_ExportWordSections::contentSectionsFollowTheTables_data()
{
    QTest::addColumn<QList<int>>("tables"); // each content table: 0 portrait, 1 landscape, 2 landscape on a new page
    QTest::addColumn<bool>("directory");
    QTest::addColumn<QString>("pages"); // LibreOffice's pages: P portrait, L landscape
    QTest::newRow("portrait, landscape, portrait") << QList<int> { 0, 1, 0 } << false << "PPLP";
    QTest::newRow("landscape first, after the directory") << QList<int> { 1, 0 } << true << "PPLP";
    QTest::newRow("landscape last") << QList<int> { 0, 1 } << false << "PPL";
    QTest::newRow("landscape on a new page") << QList<int> { 0, 2, 1 } << false << "PPL";
}

void tst_ExportWordSections::contentSectionsFollowTheTables()
{
    if (!OfficeReadback::haveOffice() || !OfficeReadback::havePythonDocx())
        QSKIP("LibreOffice or python-docx is missing");
#ifndef VELREPORT_HAVE_POPPLER
    QSKIP("Poppler is missing");
#endif
    QFETCH(QList<int>, tables);
    QFETCH(bool, directory);
    QFETCH(QString, pages);
    // Each table stands in a section of its orientation, one page break
    // where it changes, none after the last table; the directory stays
    // portrait; the page header carries on into every content section.
    VELReport report;
    report.setMarginleft(10);
    report.setMarginright(10);
    report.setMargintop(5);
    report.setMarginbottom(5);
    auto *content = new VELBandContent(&report);
    auto *header = new VELBandHeader(content);
    header->setMargins(QMargins(10, 1, 10, 96));
    addRowTable(header, {QStringLiteral("Page $D{PAGENO} of $D{PAGETOTAL}")});
    for (int i = 0; i < tables.size(); ++i) {
        VELTableFix *table = addRowTable(content, {QStringLiteral("Table%1").arg(i + 1)}, tables.at(i) != 0);
        table->setNewpage(tables.at(i) == 2);
        if (i == 0 && directory)
            table->findChild<VELParagraph *>()->setGrade(1);
    }
    if (directory) {
        (new VELBandDirectory(&report))->setName(QStringLiteral("Contents"));
        report.setHasdirectory(true);
    }
    CheckedTemporaryDir dir;
    const QString doc = dir.filePath(QStringLiteral("sections.doc"));
    QVERIFY(report.exportReport(doc, VELExportType::WORD));

    const QJsonArray sections = OfficeReadback::readDocx(doc).object().value(QStringLiteral("sections")).toArray();
    const QJsonObject first = sections.at(directory ? 2 : 1).toObject();
    for (int s = directory ? 2 : 1; s < sections.size(); ++s) {
        const QJsonObject section = sections.at(s).toObject();
        QCOMPARE(section.value(QStringLiteral("header")).toString(), first.value(QStringLiteral("header")).toString());
        QCOMPARE(section.value(QStringLiteral("margins")), first.value(QStringLiteral("margins")));
    }
    const QString pdf = OfficeReadback::convert(doc, QStringLiteral("pdf"), QStringLiteral("pdf"), dir.path());
    const PdfDocument read = readPdf(pdf);
    QString orientations;
    QStringList numbers;
    for (const PdfPage &page : read.pages) {
        orientations += page.landscape ? QLatin1Char('L') : QLatin1Char('P');
        const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("Page \\d+ of \\d+")).match(page.text);
        if (match.hasMatch())
            numbers << match.captured();
    }
    QCOMPARE(orientations, pages);
    // Each table on a page of its orientation (the directory's entry aside),
    // the page numbers running on.
    for (int i = 0; i < tables.size(); ++i) {
        const int page = [&] {
            for (int p = 0; p < read.pageCount(); ++p) {
                const QString &text = read.pages.at(p).text;
                if (text.contains(QStringLiteral("Table%1").arg(i + 1)) && !text.contains(QLatin1String("Contents")))
                    return p;
            }
            return -1;
        }();
        QVERIFY(page >= 0);
        QCOMPARE(read.pages.at(page).landscape, tables.at(i) != 0);
    }
    QStringList expected;
    const int numbered = pages.size() - (directory ? 2 : 1);
    for (int n = 1; n <= numbered; ++n)
        expected << QStringLiteral("Page %1 of %2").arg(n).arg(numbered);
    QCOMPARE(numbers, expected);
}

void tst_ExportWordSections::directoryAsThePdfHasIt_data()
{
    QTest::addColumn<int>("directory"); // 0 no directory band, 1 a band, 2 a band the report does not ask for
    QTest::addColumn<QStringList>("pages"); // the pages LibreOffice lays out
    QTest::newRow("title without headings") << 1 << QStringList { "", "Contents", "North 18,400.00" };
    QTest::newRow("no directory band") << 0 << QStringList { "", "North 18,400.00" };
    QTest::newRow("a band, no directory asked for") << 2 << QStringList { "", "North 18,400.00" };
}

void tst_ExportWordSections::directoryAsThePdfHasIt()
{
    if (!OfficeReadback::haveOffice())
        QSKIP("LibreOffice is missing");
#ifndef VELREPORT_HAVE_POPPLER
    QSKIP("Poppler is missing");
#endif
    QFETCH(int, directory);
    QFETCH(QStringList, pages);
    // A directory title without headings stands on a page of its own, with
    // no empty table of contents; without a directory band, or when the
    // report asks for none, there is no directory at all.
    VELReport report;
    addRowTable(new VELBandContent(&report), {QStringLiteral("North"), QStringLiteral("18,400.00")});
    if (directory > 0) {
        (new VELBandDirectory(&report))->setName(QStringLiteral("Contents"));
        report.setHasdirectory(directory == 1);
    }
    CheckedTemporaryDir dir;
    const QString doc = dir.filePath(QStringLiteral("directory.doc"));
    QVERIFY(report.exportReport(doc, VELExportType::WORD));
    QVERIFY(!PlatformTest::part(doc, QStringLiteral("word/document.xml")).contains("TOC \\o"));
    const PdfDocument read = readPdf(OfficeReadback::convert(doc, QStringLiteral("pdf"), QStringLiteral("pdf"), dir.path()));
    QVERIFY(read.valid);
    QStringList texts;
    for (int page = 0; page < read.pageCount(); ++page)
        texts.append(read.simplifiedText(page));
    QCOMPARE(texts, pages);
}

namespace {

// Three content tables on pages of their own, each reading its page number,
// under a numbered heading when the report has a directory; a page header
// and footer reading theirs where asked for.
void buildNumberedReport(VELReport &report, bool header, bool footer, bool directory)
{
    auto *content = new VELBandContent(&report);
    if (header) {
        auto *band = new VELBandHeader(content);
        band->setMargins(QMargins(10, 1, 10, 96));
        addRowTable(band, {QStringLiteral("Header $D{PAGENO} of $D{PAGETOTAL}")});
    }
    if (footer) {
        auto *band = new VELBandFooter(content);
        band->setMargins(QMargins(10, 96, 10, 1));
        addRowTable(band, {QStringLiteral("Footer $D{PAGENO} of $D{PAGETOTAL}")});
    }
    if (directory) {
        addRowTable(content, {QStringLiteral("Regions")})->findChild<VELParagraph *>()->setGrade(1);
        (new VELBandDirectory(&report))->setName(QStringLiteral("Contents"));
        report.setHasdirectory(true);
    }
    for (int i = 0; i < 3; ++i)
        addRowTable(content, {QStringLiteral("Page $D{PAGENO} of $D{PAGETOTAL}")})->setNewpage(i > 0);
}

// The "<word> N of M" texts of each page that shows any, in order.
QStringList pageNumbers(const PdfDocument &pdf)
{
    QStringList pages;
    const QRegularExpression number(QStringLiteral("(Header|Page|Footer) \\d+ of \\d+"));
    for (int page = 0; page < pdf.pageCount(); ++page) {
        QStringList found;
        QRegularExpressionMatchIterator it = number.globalMatch(pdf.simplifiedText(page));
        while (it.hasNext())
            found << it.next().captured();
        if (!found.isEmpty())
            pages << found.join(QLatin1String(", "));
    }
    return pages;
}

} // namespace

void tst_ExportWordSections::pageNumbersAsInThePdf_data()
{
    QTest::addColumn<bool>("header");
    QTest::addColumn<bool>("footer");
    QTest::addColumn<bool>("directory");
    QTest::newRow("no header or footer") << false << false << false;
    QTest::newRow("no header or footer, directory") << false << false << true;
    QTest::newRow("header") << true << false << false;
    QTest::newRow("footer, directory") << false << true << true;
    QTest::newRow("header and footer, directory") << true << true << true;
}

void tst_ExportWordSections::pageNumbersAsInThePdf()
{
    if (!OfficeReadback::haveOffice())
        QSKIP("LibreOffice is missing");
#ifndef VELREPORT_HAVE_POPPLER
    QSKIP("Poppler is missing");
#endif
    QFETCH(bool, header);
    QFETCH(bool, footer);
    QFETCH(bool, directory);
    // The content's pages count from 1, whatever bands the report has, in
    // the page header, the page footer and the content's own cells; the
    // total is the number of content pages.
    QStringList expected;
    for (int n = 1; n <= 3; ++n) {
        QStringList page;
        if (header)
            page << QStringLiteral("Header %1 of 3").arg(n);
        page << QStringLiteral("Page %1 of 3").arg(n);
        if (footer)
            page << QStringLiteral("Footer %1 of 3").arg(n);
        expected << page.join(QLatin1String(", "));
    }
    CheckedTemporaryDir dir;
    VELReport pdfReport;
    buildNumberedReport(pdfReport, header, footer, directory);
    const QString pdf = dir.filePath(QStringLiteral("numbers.pdf"));
    QVERIFY(pdfReport.exportReport(pdf, VELExportType::PDF));
    QCOMPARE(pageNumbers(readPdf(pdf)), expected);

    VELReport wordReport;
    buildNumberedReport(wordReport, header, footer, directory);
    const QString doc = dir.filePath(QStringLiteral("numbers.doc"));
    {
        // Every member call the exporter makes is one the server takes.
        const TestSupport::CategoryLog serverLog({ QByteArrayLiteral("velreport.platform") });
        QVERIFY(wordReport.exportReport(doc, VELExportType::WORD));
        QCOMPARE(serverLog.texts(QtWarningMsg), QStringList());
    }
    const PdfDocument office = readPdf(OfficeReadback::convert(doc, QStringLiteral("pdf"), QStringLiteral("pdf"), dir.path()));
    QVERIFY(office.valid);
    QCOMPARE(pageNumbers(office), expected);
}

namespace {

// Cover tables by kind: 0 a portrait row of three texts, 1 a fixed table of
// ten columns laid out landscape, 2 a dynamic table whose four columns of
// 40 % switch it to landscape. Each word of table t starts with "C<t>"; the
// content is a page header and, with withContent, one portrait table, both
// reading their page numbers.
struct CoverReport
{
    CoverReport(const QList<int> &covers, bool withContent, bool directory)
    {
        auto *cover = new VELBandCover(&report);
        for (int t = 0; t < covers.size(); ++t) {
            const QString prefix = QStringLiteral("C%1").arg(t + 1);
            if (covers.at(t) == 2) {
                addSwitchedTable(cover, prefix);
                continue;
            }
            QStringList texts;
            for (int column = 0; column < (covers.at(t) == 1 ? 10 : 3); ++column)
                texts << prefix + QStringLiteral("x%1").arg(column);
            addRowTable(cover, texts, covers.at(t));
            words << texts;
        }
        auto *content = new VELBandContent(&report);
        auto *header = new VELBandHeader(content);
        header->setMargins(QMargins(10, 1, 10, 96));
        addRowTable(header, {QStringLiteral("Header $D{PAGENO} of $D{PAGETOTAL}")});
        if (!withContent)
            return;
        VELTableFix *table = addRowTable(content, {QStringLiteral("Page $D{PAGENO} of $D{PAGETOTAL}")});
        if (directory) {
            table->findChild<VELParagraph *>()->setGrade(1);
            (new VELBandDirectory(&report))->setName(QStringLiteral("Contents"));
            report.setHasdirectory(true);
        }
    }

    void addSwitchedTable(QObject *band, const QString &prefix)
    {
        using BindingFixtures::record;
        const QStringList fields = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("k"), QStringLiteral("v")};
        const QString name = prefix.toLower();
        auto *table = new VELTableDynamic(band);
        table->setTablenames({name});
        table->setRownum(1);
        table->setColnum(fields.size());
        table->setTablewidth(100);
        table->setDynamic(true);
        table->setBreaktype(VELTableType::NoBreakAndTile);
        for (int column = 0; column < fields.size(); ++column) {
            const QString title = prefix + QStringLiteral("h%1").arg(column);
            BindingFixtures::addCell(BindingFixtures::addColumn<VELColumnHeader>(table, 40), title, 0, column);
            BindingFixtures::addCell(BindingFixtures::addColumn<VELColumnContent>(table, 40),
                                     QStringLiteral("$F{%1.%2}").arg(name, fields.at(column)), 0, column);
            words << title;
        }
        QList<QObject *> records;
        for (int r = 1; r <= 2; ++r) {
            QVariantMap values;
            for (int column = 0; column < fields.size(); ++column) {
                values.insert(fields.at(column), prefix + QStringLiteral("r%1x%2").arg(r).arg(column));
                words << values.value(fields.at(column)).toString();
            }
            records << record(values);
        }
        registry.add(name, records);
    }

    BindingFixtures::Registry registry;
    VELReport report;
    QStringList words; // every word of the cover
};

// How often each word stands in the document.
QHash<QString, int> wordCounts(const PdfDocument &pdf)
{
    QHash<QString, int> counts;
    for (const PdfPage &page : pdf.pages)
        for (const PdfWord &word : page.words)
            ++counts[word.text];
    return counts;
}

// For each cover table, whether the page that holds its first word is
// landscape; a page of the document that does not show a table's word reads
// as -1.
QList<int> coverOrientations(const PdfDocument &pdf, int tables)
{
    QList<int> orientations;
    for (int t = 1; t <= tables; ++t) {
        int orientation = -1;
        const QString prefix = QStringLiteral("C%1").arg(t);
        for (const PdfPage &page : pdf.pages)
            for (const PdfWord &word : page.words)
                if (orientation < 0 && word.text.startsWith(prefix) && !word.text.at(prefix.size()).isDigit())
                    orientation = page.landscape ? 1 : 0;
        orientations << orientation;
    }
    return orientations;
}

} // namespace

void tst_ExportWordSections::coverTablesOnPagesOfTheirOrientation_data()
{
    QTest::addColumn<QList<int>>("covers"); // by kind, as CoverReport makes them
    QTest::addColumn<bool>("content"); // a content table under the page header
    QTest::addColumn<bool>("directory");
    QTest::newRow("landscape cover table") << QList<int> {1} << true << false;
    QTest::newRow("switched to landscape") << QList<int> {2} << true << false;
    QTest::newRow("landscape cover, no content table") << QList<int> {1} << false << false;
    QTest::newRow("portrait, landscape, portrait, directory") << QList<int> {0, 1, 0} << true << true;
    QTest::newRow("switched, then landscape, directory") << QList<int> {2, 1} << true << true;
}

void tst_ExportWordSections::coverTablesOnPagesOfTheirOrientation()
{
    if (!OfficeReadback::haveOffice())
        QSKIP("LibreOffice is missing");
#ifndef VELREPORT_HAVE_POPPLER
    QSKIP("Poppler is missing");
#endif
    QFETCH(QList<int>, covers);
    QFETCH(bool, content);
    QFETCH(bool, directory);
    // A landscape cover table stands on landscape pages as in the PDF, none
    // of its words past a page edge; the content after it stands portrait,
    // keeps its page header and counts its pages from 1.
    QList<int> expected;
    for (int kind : covers)
        expected << (kind != 0 ? 1 : 0);
    CheckedTemporaryDir dir;
    // The records of both reports stand in the one data registry: the PDF's
    // go before the Word report registers its own.
    auto pdfReport = std::make_unique<CoverReport>(covers, content, directory);
    const QString pdf = dir.filePath(QStringLiteral("cover.pdf"));
    QVERIFY(pdfReport->report.exportReport(pdf, VELExportType::PDF));
    pdfReport.reset();
    const PdfDocument painted = readPdf(pdf);
    QCOMPARE(coverOrientations(painted, covers.size()), expected);

    CoverReport wordReport(covers, content, directory);
    const QString doc = dir.filePath(QStringLiteral("cover.doc"));
    QVERIFY(wordReport.report.exportReport(doc, VELExportType::WORD));
    const PdfDocument office = readPdf(OfficeReadback::convert(doc, QStringLiteral("pdf"), QStringLiteral("pdf"), dir.path()));
    QVERIFY(office.valid);
    QCOMPARE(coverOrientations(office, covers.size()), expected);
    QStringList numbers;
    for (int p = 0; p < office.pageCount(); ++p) {
        const PdfPage &page = office.pages.at(p);
        for (const PdfWord &word : page.words) {
            QVERIFY2(word.box.left() >= -0.5 && word.box.right() <= page.size.width() + 0.5
                         && word.box.top() >= -0.5 && word.box.bottom() <= page.size.height() + 0.5,
                     qPrintable(QStringLiteral("\"%1\" on page %2 at %3, %4 - %5, %6 of %7 x %8")
                                    .arg(word.text).arg(p + 1)
                                    .arg(word.box.left()).arg(word.box.top()).arg(word.box.right())
                                    .arg(word.box.bottom()).arg(page.size.width()).arg(page.size.height())));
        }
        const QRegularExpression number(QStringLiteral("(Header|Page) \\d+ of \\d+"));
        QRegularExpressionMatchIterator it = number.globalMatch(office.simplifiedText(p));
        while (it.hasNext())
            numbers << it.next().captured() + (page.landscape ? QStringLiteral(" (landscape)") : QString());
    }
    // Every word of the cover as often as the PDF shows it.
    const QHash<QString, int> shown = wordCounts(painted);
    const QHash<QString, int> found = wordCounts(office);
    for (const QString &word : qAsConst(wordReport.words)) {
        QVERIFY2(shown.value(word) > 0, qPrintable(word));
        QVERIFY2(found.value(word) == shown.value(word),
                 qPrintable(QStringLiteral("%1 x%2, in the PDF x%3").arg(word).arg(found.value(word)).arg(shown.value(word))));
    }
    QStringList expectedNumbers = {QStringLiteral("Header 1 of 1")};
    if (content)
        expectedNumbers << QStringLiteral("Page 1 of 1");
    QCOMPARE(numbers, expectedNumbers);
}

void tst_ExportWordSections::pageFieldsWhateverTheWrap_data()
{
    QTest::addColumn<int>("wrap");
    QTest::addColumn<int>("headerWidth");
    QTest::newRow("letter wrap, the total on a line of its own") << int(VELTextWrapType::Letter) << 25;
    QTest::newRow("letter wrap, placeholders wider than the cell") << int(VELTextWrapType::Letter) << 10;
}

// A page header cell too narrow for its line: each placeholder stays whole
// on its line, so it becomes a page field and every page reads its number.
void tst_ExportWordSections::pageFieldsWhateverTheWrap()
{
    if (!OfficeReadback::haveOffice())
        QSKIP("LibreOffice is missing");
#ifndef VELREPORT_HAVE_POPPLER
    QSKIP("Poppler is missing");
#endif
    QFETCH(int, wrap);
    QFETCH(int, headerWidth);
    VELReport report;
    auto *content = new VELBandContent(&report);
    VELTableFix *header = addRowTable(new VELBandHeader(content), {QString()});
    header->setTablewidth(headerWidth);
    auto *paragraph = header->findChild<VELParagraph *>();
    qDeleteAll(paragraph->findChildren<VELText *>());
    QFont font;
    font.setPixelSize(40);
    for (const char *run : {"Page ", "$D{PAGENO}", " of ", "$D{PAGETOTAL}"}) {
        auto *text = new VELText(paragraph);
        text->setText(QString::fromLatin1(run));
        text->setFont(font);
        text->setWrapflag(wrap);
    }
    for (int i = 1; i <= 3; ++i)
        addRowTable(content, {QStringLiteral("Table%1").arg(i)})->setNewpage(i > 1);

    CheckedTemporaryDir dir;
    const QString doc = dir.filePath(QStringLiteral("fields.doc"));
    QVERIFY(report.exportReport(doc, VELExportType::WORD));
    const PdfDocument read = readPdf(OfficeReadback::convert(doc, QStringLiteral("pdf"), QStringLiteral("pdf"), dir.path()));
    QVERIFY(read.valid);
    QStringList texts;
    for (int page = 0; page < read.pageCount(); ++page)
        texts.append(read.simplifiedText(page));
    QCOMPARE(texts, QStringList({QString(), QStringLiteral("Page 1 of 3 Table1"), QStringLiteral("Page 2 of 3 Table2"),
                                 QStringLiteral("Page 3 of 3 Table3")}));
}

QTEST_MAIN(tst_ExportWordSections)
#include "tst_exportwordsections.moc"
