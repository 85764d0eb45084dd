#include "inkreadback.h"
#include "logcapture.h"
#include "pdfreadback.h"
#include "placeholderreport.h"

#include "bindingfixtures.h"
#include "reportfixtures.h"

#include "export/velexportpdf.h"
#include "model/directorynode.h"
#include "model/velframe.h"
#include "model/directorytree.h"
#include "model/textfragment.h"
#include "model/textlayout.h"
#include "model/velbandcontent.h"
#include "model/velbandcover.h"
#include "model/velbanddirectory.h"
#include "model/velbandfooter.h"
#include "model/velbandheader.h"
#include "model/velbandwater.h"
#include "model/velcell.h"
#include "model/velcolumncontent.h"
#include "model/velcolumnheader.h"
#include "model/velglobals.h"
#include "model/velimage.h"
#include "model/velpageinterface.h"
#include "model/velparagraph.h"
#include "model/velrendergrid.h"
#include "model/velrendertable.h"
#include "model/velrendertablecell.h"
#include "model/velreport.h"
#include "model/velsubtable.h"
#include "model/veltabledynamic.h"
#include "model/veltablefix.h"
#include "model/veltext.h"
#include "model/veltextwraptype.h"
#include "velexporttype.h"

#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QtTest>

#include <csignal>
#include <functional>
#include <memory>

#include <sys/resource.h>

using namespace VEL_Report;
using namespace TestSupport;

namespace {

// Collects the messages of the engine's and the exporters' logging categories.
struct Log : CategoryLog
{
    Log() : CategoryLog({QByteArrayLiteral("velreport.engine"), QByteArrayLiteral("velreport.export")}) {}
};

// The size is set in pixels, so text widths don't depend on the dpi of the device that paints or
// measures it.
QFont pixelFont(int pixelSize)
{
    QFont font;
    font.setPixelSize(pixelSize);
    return font;
}

// A paragraph of one text per run.
VELParagraph *addParagraph(VELCell *cell, const QStringList &runs, int pixelSize = 40)
{
    // The paragraph belongs to the cell and the texts to the paragraph, so nobody has to delete
    // them. The order in which the texts are created is the order of the runs. An empty list gives
    // a paragraph without any text.
    auto *paragraph = new VELParagraph(cell);
    for (const QString &run : runs) {
        auto *text = new VELText(paragraph);
        text->setText(run);
        text->setFont(pixelFont(pixelSize));
    }
    return paragraph;
}

// A fixed table of one column, one row per entry, each cell holding the
// entry's runs.
VELTableFix *addFixedTable(QObject *parent, const QList<QStringList> &rows, int orientation = 0)
{
    // The row count comes from the list, so it can't drift from the number of cells added below.
    // The single column takes the full width, and the cells hang below the column rather than
    // directly below the table.
    auto *table = new VELTableFix(parent);
    table->setRownum(rows.size());
    table->setColnum(1);
    table->setTablewidth(100);
    table->setOrientation(orientation);
    auto *column = new VELColumnHeader(table);
    column->setWidth(100);
    for (int r = 0; r < rows.size(); ++r)
        addParagraph(new VELCell(r, 0, column), rows.at(r));
    return table;
}

// The braces make one row with one run. Many tests rely on this: the table has exactly one cell,
// one paragraph and one text, which findChild can then pick out without doubt.
VELTableFix *addTextTable(QObject *parent, const QString &text, int orientation = 0)
{
    return addFixedTable(parent, {{text}}, orientation);
}

// A table of one numbered heading.
VELTableFix *addHeading(QObject *parent, const QString &text, int grade, bool newPage)
{
    // The text passed in carries no number. The grade and the showgrade flag make the engine put
    // one in front, so "Overview" with grade 1 reads "1 Overview" in the export.
    VELTableFix *table = addTextTable(parent, text);
    table->setNewpage(newPage);
    auto *paragraph = table->findChild<VELParagraph *>();
    paragraph->setGrade(grade);
    paragraph->setShowgrade(true);
    return table;
}

// A dynamic table over table t: a title row "Name" | "Value" and a record row
// of the fields name and v.
VELTableDynamic *addDynamicTable(QObject *parent)
{
    // Headers and contents are created in pairs, and both kinds use the cell position (0, i). The
    // title row and the record row are told apart by the column class, not by the row number.
    auto *table = new VELTableDynamic(parent);
    table->setTablenames({QStringLiteral("t")});
    table->setRownum(1);
    table->setColnum(2);
    table->setTablewidth(100);
    const QStringList titles = {QStringLiteral("Name"), QStringLiteral("Value")};
    const QStringList fields = {QStringLiteral("name"), QStringLiteral("v")};
    for (int i = 0; i < 2; ++i) {
        auto *header = new VELColumnHeader(table);
        header->setWidth(50);
        addParagraph(new VELCell(0, i, header), {titles.at(i)});
        auto *content = new VELColumnContent(table);
        content->setWidth(50);
        // The field reference is put together from the table and field name: for i = 1 it reads
        // $F{t.v}. The records registered under "t" must therefore have the fields name and v.
        addParagraph(new VELCell(0, i, content), {QStringLiteral("$F{t.%1}").arg(fields.at(i))});
    }
    return table;
}

// A report with page margins, a content band and, on request, page header
// and footer bands.
struct ReportFixture
{
    ReportFixture()
    {
        // Margins are percentages in the order left, top, right, bottom. The content band is
        // created here because every test needs one; cover, directory and watermark bands are
        // added below the report by the test itself.
        report.setPageMargins(QMargins(10, 5, 10, 5));
        content = new VELBandContent(&report);
    }

    // A bottom margin of 96 % puts the lower edge of the header 4 % below the top of the page.
    // That is above the content, which starts at 5 %, so the two don't overlap.
    VELBandHeader *addHeader()
    {
        header = new VELBandHeader(content);
        header->setMargins(QMargins(10, 1, 10, 96));
        return header;
    }

    // This mirrors the header: the footer lies between 96 % and 99 % of the page height, below the
    // content that ends at 95 %.
    VELBandFooter *addFooter()
    {
        footer = new VELBandFooter(content);
        footer->setMargins(QMargins(10, 96, 10, 1));
        return footer;
    }

    // The band's name is the title printed above the entries, and an empty name gives no title.
    // The band alone is not enough for a directory, so the report's flag is set along with it. A
    // test that wants a band without a directory has to clear the flag afterwards.
    VELBandDirectory *addDirectory(const QString &title)
    {
        auto *directory = new VELBandDirectory(&report);
        directory->setName(title);
        report.setHasdirectory(true);
        return directory;
    }

    // The whole export to a PDF file, read back.
    PdfDocument exportPdf()
    {
        path = dir.filePath(QStringLiteral("report.pdf"));
        // The result is kept in a member rather than checked here, because QVERIFY returns only
        // from the function it stands in. Callers check it before they look at the document.
        written = report.exportReport(path, VELExportType::PDF);
        return readPdf(path);
    }

    // Members are destroyed in reverse order, so the directory with the exported file goes after
    // the report. It also has to live while a test renders pages from path.
    QTemporaryDir dir;
    VELReport report;
    // These pointers don't own anything: the bands are children of the report or of the content
    // band. Header and footer stay null until they are asked for.
    VELBandContent *content = nullptr;
    VELBandHeader *header = nullptr;
    VELBandFooter *footer = nullptr;
    QString path;
    bool written = false;
};

// The report's render tables made by running the export stages without an
// exporter, for an exporter the test drives itself.
void transformOnly(VELReport &report)
{
    // The tables are left as children of the report, where a test or an exporter finds them by
    // object name, such as "WATER". Only this side effect matters, so the result is dropped.
    report.exportReport(QString(), VELExportType::TXT);
}

// Pieces are joined without a separator, also across line ends, so a wrapped text reads as if it
// stood on one line. A null cell gives an empty string, which makes a missing cell show up as a
// failed comparison rather than a crash.
QString cellText(const VELRenderTableCell *cell)
{
    QString text;
    if (cell)
        for (const auto &line : cell->lines())
            for (const TextFragment *piece : line)
                text += piece->text;
    return text;
}

// A pixel counts as ink when its grey value is below 160, so faint edges left by smoothing are
// ignored. The area is cut to the image first, and an area outside it gives 0. So does a null
// image.
int inkedPixels(const QImage &image, const QRect &area)
{
    int count = 0;
    const QRect rect = area.intersected(image.rect());
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (qGray(image.pixel(x, y)) < 160)
                ++count;
    return count;
}

// The text without any white space: the letters in reading order.
QString lettersOf(const QString &text)
{
    return QString(text).remove(QRegularExpression(QStringLiteral("\\s")));
}

// Words of 2 to 9 letters drawn from a seed, count of them, joined by blanks.
QString randomWords(int count, quint32 seed)
{
    QRandomGenerator random(seed);
    QStringList words;
    for (int i = 0; i < count; ++i) {
        QString word;
        for (int length = random.bounded(2, 10); length > 0; --length)
            word += QChar(QLatin1Char('a').unicode() + random.bounded(26));
        words.append(word);
    }
    return words.join(QLatin1Char(' '));
}

// The smallest rectangle holding every pixel that passes.
QRect boundingBox(const QImage &image, const std::function<bool(QRgb)> &passes)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (passes(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

bool isRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 120 && qBlue(pixel) < 120;
}

// A watermark table of one red text.
VELTableFix *addWatermark(VELReport *report, const QString &text, int pixelSize)
{
    VELTableFix *mark = addTextTable(new VELBandWater(report), text);
    for (VELText *item : mark->findChildren<VELText *>()) {
        item->setFont(pixelFont(pixelSize));
        item->setTextcolor(Qt::red);
    }
    return mark;
}

// Looks at every second pixel in both directions, which is a quarter of them: about 2.2 million of
// the 8.7 million in a full page. A result of 100 therefore stands for some 400 pixels.
// Half-transparent pixels count too.
int opaquePixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (qAlpha(image.pixel(x, y)) > 0)
                ++count;
    return count;
}

} // namespace

class tst_ExportPDF : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void groupsStartOnTheirOwnPages_data();
    void groupsStartOnTheirOwnPages();
    void pagePlaceholdersAndHeaderFooter_data();
    void pagePlaceholdersAndHeaderFooter();
    void pagePlaceholdersWhateverTheWrap_data();
    void pagePlaceholdersWhateverTheWrap();
    void titlesRepeatOnContinuationPages_data();
    void titlesRepeatOnContinuationPages();
    void pagesTakeTheirTablesOrientation_data();
    void pagesTakeTheirTablesOrientation();
    void headerLineWithoutHeaderTables();
    void watermarkOnEveryPage_data();
    void watermarkOnEveryPage();
    void watermarkPassLeavesTablesWhole();
    void watermarkInkedPartAtItsPlace_data();
    void watermarkInkedPartAtItsPlace();
    void watermarkInThePagesOrientations_data();
    void watermarkInThePagesOrientations();
    void watermarkStoredAsPainted_data();
    void watermarkStoredAsPainted();
    void directoryShowsHeadingPages();
    void directoryTables_data();
    void directoryTables();
    void directoryIndentation_data();
    void directoryIndentation();
    void dotLeaderNeedsRoom();
    void equalNumberTextsNumberTheLater();
    void directoryEntriesGoWithTheExporter();
    void failureIsReported_data();
    void failureIsReported();
    void textIsSearchableAndImagesEmbeddedOnce();
    void wholeReport();
    void laidOutLinesReachThePdf_data();
    void laidOutLinesReachThePdf();
    void directoryEntriesKeepEveryLetter();
    void watermarkKeepsLineWhole();
    void framesAreDrawnAsLines();
    void pagePlaceholdersInEveryPlacedCell_data();
    void pagePlaceholdersInEveryPlacedCell();
    void contentKeepsClearOfHeaderAndFooter_data();
    void contentKeepsClearOfHeaderAndFooter();
};

// A skip raised here applies to the whole class, so a build without the PDF reader runs none of
// the tests, including those that look only at render tables or images.
void tst_ExportPDF::initTestCase()
{
#ifndef VELREPORT_HAVE_POPPLER
    QSKIP("the PDF files are read back with poppler-qt5");
#endif
}

// Runs after each test and after each data row, even when a check has ended the test early. The
// registry is global, so records left in it would be visible to the next report.
void tst_ExportPDF::cleanup()
{
    dataRegistry.clear();
}

// The lists name the expected text by page, and an empty string stands for a page without text.
// The list's length is also the expected page count, three in every row.
void tst_ExportPDF::groupsStartOnTheirOwnPages_data()
{
    QTest::addColumn<bool>("cover");
    QTest::addColumn<int>("directory"); // 0 none, 1 band, 2 band but hasdirectory false
    QTest::addColumn<QStringList>("pageTexts");

    const QString coverText = QStringLiteral("Annual Report");
    const QString directoryText = QStringLiteral("Contents 1 Overview");
    const QString contentText = QStringLiteral("1 Overview");
    QTest::newRow("cover, directory, content") << true << 1 << QStringList{coverText, directoryText, contentText};
    // An empty group still costs its page.
    QTest::newRow("no cover: empty first page") << false << 1 << QStringList{QString(), directoryText, contentText};
    QTest::newRow("no directory band: empty page before the content")
        << true << 0 << QStringList{coverText, QString(), contentText};
    QTest::newRow("directory not asked for") << true << 2 << QStringList{coverText, QString(), contentText};
    QTest::newRow("content alone") << false << 0 << QStringList{QString(), QString(), contentText};
}

void tst_ExportPDF::groupsStartOnTheirOwnPages()
{
    QFETCH(bool, cover);
    QFETCH(int, directory);
    QFETCH(QStringList, pageTexts);

    ReportFixture fixture;
    if (cover)
        addTextTable(new VELBandCover(&fixture.report), QStringLiteral("Annual Report"));
    if (directory) {
        fixture.addDirectory(QStringLiteral("Contents"));
        // addDirectory has just set the flag, so this only matters for the value 2: the band
        // exists, but the report doesn't ask for it. The page then stays empty, as if there were
        // no band.
        fixture.report.setHasdirectory(directory == 1);
    }
    addHeading(fixture.content, QStringLiteral("Overview"), 1, false);

    const PdfDocument pdf = fixture.exportPdf();
    QVERIFY(fixture.written);
    QVERIFY(pdf.valid);
    QCOMPARE(pdf.pageCount(), pageTexts.size());
    for (int i = 0; i < pageTexts.size(); ++i) {
        QVERIFY2(isA4(pdf.pages.at(i).size, false), qPrintable(QString::number(i)));
        // Empty pages need a comparison of their own, since startsWith is true for an empty string
        // whatever the page holds. On the other pages the dots are removed first, so "Contents 1
        // Overview ..... 1" becomes "Contents 1 Overview 1" and matches its expected start.
        if (pageTexts.at(i).isEmpty())
            QCOMPARE(pdf.simplifiedText(i), QString());
        else
            QVERIFY2(pdf.simplifiedText(i).remove(QLatin1Char('.')).simplified().startsWith(pageTexts.at(i)),
                     qPrintable(pdf.simplifiedText(i)));
    }
}

void tst_ExportPDF::pagePlaceholdersAndHeaderFooter_data()
{
    QTest::addColumn<int>("numberStyle");
    QTest::newRow("arabic numbers") << 0;
    QTest::newRow("number style 1 empties the page number") << 1;
}

void tst_ExportPDF::pagePlaceholdersAndHeaderFooter()
{
    QFETCH(int, numberStyle);
    ReportFixture fixture;
    fixture.report.setNumberstyle(numberStyle);
    addTextTable(new VELBandCover(&fixture.report), QStringLiteral("Cover"));
    // The four texts are runs of a single paragraph, so the header reads as one line. Each
    // placeholder fills a run by itself.
    addFixedTable(fixture.addHeader(), {{QStringLiteral("page "), QStringLiteral("$D{PAGENO}"), QStringLiteral(" of "),
                                         QStringLiteral("$D{PAGETOTAL}")}});
    addTextTable(fixture.addFooter(), QStringLiteral("Confidential footer"));
    // Twelve content pages: every table after the first starts a page.
    for (int i = 1; i <= 12; ++i)
        addTextTable(fixture.content, QStringLiteral("Section%1").arg(i))->setNewpage(i > 1);

    const PdfDocument pdf = fixture.exportPdf();
    QVERIFY(fixture.written);
    // One cover page, one empty directory page and twelve sections make 14. The placeholders count
    // the content pages alone: the third page of the file is "page 1 of 12" and the last one "page
    // 12 of 12".
    QCOMPARE(pdf.pageCount(), 14);
    // Cover and (empty) directory pages have no header or footer.
    QCOMPARE(pdf.simplifiedText(0), QStringLiteral("Cover"));
    QCOMPARE(pdf.simplifiedText(1), QString());
    for (int page = 1; page <= 12; ++page) {
        const QString text = pdf.simplifiedText(page + 1);
        // With style 1 the number's run is empty and the blanks around it meet. The page text is
        // compared with its white space collapsed, which leaves "page of 12". The total is not
        // affected by the style.
        const QString header = numberStyle == 0 ? QStringLiteral("page %1 of 12").arg(page)
                                                : QStringLiteral("page of 12");
        QVERIFY2(text.startsWith(header), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Section%1").arg(page)), qPrintable(text));
        QVERIFY2(text.endsWith(QStringLiteral("Confidential footer")), qPrintable(text));
    }
}

void tst_ExportPDF::pagePlaceholdersWhateverTheWrap_data()
{
    QTest::addColumn<int>("wrap");
    QTest::addColumn<int>("headerWidth");
    QTest::newRow("letter wrap, the total on a line of its own") << int(VELTextWrapType::Letter) << 25;
    QTest::newRow("cut wrap, the total on a line of its own") << int(VELTextWrapType::Cut) << 25;
    // "$D{PAGETOTAL}" is wider than the cell; its value is not.
    QTest::newRow("letter wrap, placeholders wider than the cell") << int(VELTextWrapType::Letter) << 10;
    QTest::newRow("cut wrap, placeholders wider than the cell") << int(VELTextWrapType::Cut) << 10;
    QTest::newRow("word wrap, placeholders wider than the cell") << int(VELTextWrapType::Word) << 10;
}

// A page header cell too narrow for its line: the lines break between the
// placeholders, never inside one, and each page reads its number.
void tst_ExportPDF::pagePlaceholdersWhateverTheWrap()
{
    QFETCH(int, wrap);
    QFETCH(int, headerWidth);
    ReportFixture fixture;
    VELTableFix *header = addFixedTable(fixture.addHeader(), {{QStringLiteral("Page "), QStringLiteral("$D{PAGENO}"),
                                                               QStringLiteral(" of "), QStringLiteral("$D{PAGETOTAL}")}});
    header->setTablewidth(headerWidth);
    for (VELText *text : header->findChildren<VELText *>())
        text->setWrapflag(wrap);
    for (int i = 1; i <= 12; ++i)
        addTextTable(fixture.content, QStringLiteral("Section%1").arg(i))->setNewpage(i > 1);

    const PdfDocument pdf = fixture.exportPdf();
    QVERIFY(fixture.written);
    QCOMPARE(pdf.pageCount(), 14);
    for (int page = 1; page <= 12; ++page) {
        const QString text = pdf.simplifiedText(page + 1);
        QVERIFY2(text.startsWith(QStringLiteral("Page %1 of 12 Section%1").arg(page)), qPrintable(text));
    }
}

// Both rows expect the same result, so the test holds for either value of the flag.
void tst_ExportPDF::titlesRepeatOnContinuationPages_data()
{
    QTest::addColumn<bool>("titleRepeat");
    QTest::newRow("titlerepeat") << true;
    QTest::newRow("titles repeat without titlerepeat too") << false;
}

void tst_ExportPDF::titlesRepeatOnContinuationPages()
{
    QFETCH(bool, titleRepeat);
    // Declared before the fixture and so destroyed after it: the registry outlives the report that
    // is bound to its records.
    BindingFixtures::Registry registry;
    QList<QObject *> records;
    const int count = 300;
    // Name and value of a record carry the same number, as in rec17 and val17. The check below
    // uses this to see that a row's two cells belong together.
    for (int i = 1; i <= count; ++i)
        records.append(BindingFixtures::record({{QStringLiteral("name"), QStringLiteral("rec%1").arg(i)},
                                                {QStringLiteral("v"), QStringLiteral("val%1").arg(i)}}));
    registry.add(QStringLiteral("t"), records);

    ReportFixture fixture;
    addDynamicTable(fixture.content)->setTitlerepeat(titleRepeat);
    const PdfDocument pdf = fixture.exportPdf();
    QVERIFY(fixture.written);
    // Cover and directory take two pages, so four pages mean at least two of content. With fewer
    // there would be no continuation page to check.
    QVERIFY2(pdf.pageCount() >= 4, qPrintable(QString::number(pdf.pageCount())));

    // Every content page opens with the titles; every record stands once, in order.
    QStringList seen;
    for (int page = 2; page < pdf.pageCount(); ++page) {
        // A page reads "Name Value rec1 val1 rec2 val2 ...", so after the two titles the words
        // come in pairs. This works because none of the texts contains a blank.
        const QStringList words = pdf.simplifiedText(page).split(QLatin1Char(' '));
        QCOMPARE(words.mid(0, 2), QStringList({QStringLiteral("Name"), QStringLiteral("Value")}));
        QCOMPARE(words.count(QStringLiteral("Name")), 1);
        for (int w = 2; w + 1 < words.size(); w += 2) {
            // Dropping the first three letters turns rec17 and val17 both into 17. The words are
            // copied into new strings because remove changes the string it is called on.
            QCOMPARE(QString(words.at(w + 1)).remove(0, 3), QString(words.at(w)).remove(0, 3));
            seen.append(words.at(w));
        }
    }
    QStringList expected;
    for (int i = 1; i <= count; ++i)
        expected.append(QStringLiteral("rec%1").arg(i));
    // Comparing the whole list at once finds a record that is lost, doubled or out of order at a
    // page break.
    QCOMPARE(seen, expected);
}

void tst_ExportPDF::pagesTakeTheirTablesOrientation_data()
{
    QTest::addColumn<int>("coverOrientation");
    QTest::addColumn<QList<int>>("contentOrientations");
    QTest::addColumn<QList<bool>>("landscapePages");
    QTest::addColumn<QStringList>("pageTexts");

    // None of these tables asks for a new page. The change of orientation alone has to start one,
    // because a page can have only one orientation.
    QTest::newRow("landscape content after portrait")
        << 0 << QList<int>{0, 1} << QList<bool>{false, false, false, true}
        << QStringList{QStringLiteral("Cover"), QString(), QStringLiteral("Content0"), QStringLiteral("Content1")};
    // The content group opens directly with its landscape page, without an empty portrait page
    // before it. A landscape cover behaves differently, as the last rows show.
    QTest::newRow("portrait after landscape")
        << 0 << QList<int>{1, 0} << QList<bool>{false, false, true, false}
        << QStringList{QStringLiteral("Cover"), QString(), QStringLiteral("Content0"), QStringLiteral("Content1")};
    // Orientations other than 0 and 1 are landscape, not dropped.
    QTest::newRow("orientation 2 is landscape")
        << 0 << QList<int>{2} << QList<bool>{false, false, true}
        << QStringList{QStringLiteral("Cover"), QString(), QStringLiteral("Content0")};
    // The cover group starts portrait; its landscape page is painted landscape.
    QTest::newRow("landscape cover")
        << 1 << QList<int>{0} << QList<bool>{false, true, false, false}
        << QStringList{QString(), QStringLiteral("Cover"), QString(), QStringLiteral("Content0")};
    // The four pages are an empty portrait page, the landscape cover, the empty directory page and
    // the content.
    QTest::newRow("cover of orientation 3")
        << 3 << QList<int>{0} << QList<bool>{false, true, false, false}
        << QStringList{QString(), QStringLiteral("Cover"), QString(), QStringLiteral("Content0")};
}

void tst_ExportPDF::pagesTakeTheirTablesOrientation()
{
    QFETCH(int, coverOrientation);
    QFETCH(QList<int>, contentOrientations);
    QFETCH(QList<bool>, landscapePages);
    QFETCH(QStringList, pageTexts);

    ReportFixture fixture;
    addTextTable(new VELBandCover(&fixture.report), QStringLiteral("Cover"), coverOrientation);
    for (int i = 0; i < contentOrientations.size(); ++i)
        addTextTable(fixture.content, QStringLiteral("Content%1").arg(i), contentOrientations.at(i));

    const PdfDocument pdf = fixture.exportPdf();
    QVERIFY(fixture.written);
    // This comes before the loop because the loop reads the expected lists by page index, and at()
    // must not go past their end.
    QCOMPARE(pdf.pageCount(), landscapePages.size());
    for (int i = 0; i < pdf.pageCount(); ++i) {
        QCOMPARE(pdf.pages.at(i).landscape, landscapePages.at(i));
        QVERIFY(isA4(pdf.pages.at(i).size, landscapePages.at(i)));
        QCOMPARE(pdf.simplifiedText(i), pageTexts.at(i));
    }
    // The text of a landscape page lies within it: nothing is cut off.
    for (int i = 0; i < pdf.pageCount(); ++i)
        for (const PdfWord &word : pdf.pages.at(i).words)
            QVERIFY(QRectF(QPointF(0, 0), pdf.pages.at(i).size).contains(word.box));
}

void tst_ExportPDF::headerLineWithoutHeaderTables()
{
    ReportFixture fixture;
    // The band gets a line but no tables, so whatever is painted in the header can only be the
    // line.
    fixture.addHeader()->setShowline(QPen(Qt::black, 6));
    addTextTable(fixture.content, QStringLiteral("Body"));
    const PdfDocument pdf = fixture.exportPdf();
    QVERIFY(fixture.written);
    QCOMPARE(pdf.pageCount(), 3);

    // The line lies at the header margin's bottom edge: 96 % above the page's foot.
    const int lineY = int(3508 - 3508 * 0.96);
    // lineY is int(3508 - 3367.68) = 140, counted from the top at 300 dpi. The strip covers rows
    // 120 to 159, which puts the line near row 20 of the image.
    const QImage strip = renderPdfPage(fixture.path, 2, 300, QRect(0, lineY - 20, 2479, 40));
    QVERIFY(!strip.isNull());
    // The header's side margins of 10 % give x = 247 and x = 2231. The checks stay 5 pixels away
    // from both ends, so rounding and smoothing there don't matter.
    const int left = int(2479 * 0.10);
    const int right = int(2479 * 0.90);
    // The area is 1974 pixels wide and 5 rows high, 9870 pixels in all, and more than 1984 * 3 =
    // 5952 must be dark. That takes a line at least three rows thick over nearly the full width; a
    // hairline would fail.
    QVERIFY(inkedPixels(strip, QRect(left + 5, 18, right - left - 10, 5)) > (right - left) * 3);
    QCOMPARE(inkedPixels(strip, QRect(0, 18, left - 5, 5)), 0);
    QCOMPARE(inkedPixels(strip, QRect(right + 5, 18, 2479 - right - 5, 5)), 0);
    QCOMPARE(inkedPixels(strip, QRect(0, 0, 2479, 10)), 0);
    // Cover and directory pages draw no header line.
    QCOMPARE(inkedPixels(renderPdfPage(fixture.path, 0, 300, QRect(0, lineY - 20, 2479, 40)), QRect(0, 0, 2479, 40)),
             0);
}

void tst_ExportPDF::watermarkOnEveryPage_data()
{
    QTest::addColumn<bool>("watermark");
    QTest::newRow("watermark") << true;
    QTest::newRow("no WATER tables: no watermark") << false;
}

void tst_ExportPDF::watermarkOnEveryPage()
{
    QFETCH(bool, watermark);
    ReportFixture fixture;
    // The orientations alternate, so each table gets its own page: portrait at index 2 and 4,
    // landscape at 3 and 5. Every orientation occurs twice, which is what shows whether its
    // picture is used again.
    addTextTable(fixture.content, QStringLiteral("Portrait"), 0);
    addTextTable(fixture.content, QStringLiteral("Landscape"), 1);
    addTextTable(fixture.content, QStringLiteral("Portrait again"), 0);
    addTextTable(fixture.content, QStringLiteral("Landscape again"), 1);
    if (watermark) {
        VELTableFix *mark = addTextTable(new VELBandWater(&fixture.report), QStringLiteral("DRAFT"));
        // A glyph size of 400 pixels and a colour found nowhere else in the report let the mark be
        // recognised even in a coarse rendering.
        for (VELText *text : mark->findChildren<VELText *>()) {
            text->setFont(pixelFont(400));
            text->setTextcolor(Qt::red);
        }
    }
    const PdfDocument pdf = fixture.exportPdf();
    QVERIFY(fixture.written);
    QCOMPARE(pdf.pageCount(), 6);
    for (int page = 2; page < 6; ++page)
        QCOMPARE(pdf.pages.at(page).landscape, page % 2 == 1);
    // The watermark is a picture, not text.
    QCOMPARE(pdf.simplifiedText(2), QStringLiteral("Portrait"));
    // One picture with its transparency mask per orientation, however many pages show it.
    QCOMPARE(pdf.imageObjects, watermark ? 4 : 0);

    for (int page = 2; page < 6; ++page) {
        const QImage image = renderPdfPage(fixture.path, page, 30).convertToFormat(QImage::Format_RGB32);
        int red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // The comparison adds 1 or 0. White paper fails on its high green and blue, black
                // text on its low red, so what is counted is the mark. The row without a watermark
                // proves that nothing else is red.
                red += c.red() > 200 && c.green() < 120 && c.blue() < 120;
            }
        if (watermark)
            QVERIFY2(red > 50, qPrintable(QStringLiteral("page %1: %2 red pixels").arg(page).arg(red)));
        else
            QCOMPARE(red, 0);
    }
}

void tst_ExportPDF::watermarkPassLeavesTablesWhole()
{
    ReportFixture fixture;
    addTextTable(fixture.content, QStringLiteral("Body"));
    auto *water = new VELBandWater(&fixture.report);
    addTextTable(water, QStringLiteral("DRAFT"));
    addTextTable(water, QStringLiteral("COPY"))->setNewpage(true);
    transformOnly(fixture.report);

    const auto waterTables = [&] {
        return fixture.report.findChildren<VELRenderTable *>(QStringLiteral("WATER"), Qt::FindDirectChildrenOnly);
    };
    QCOMPARE(waterTables().size(), 2);
    VELExportPDF exporter(&fixture.report);
    QVERIFY(exporter.watermarkImages().isEmpty());
    exporter.renderWatermarkImages();
    const QMap<int, QImage> images = exporter.watermarkImages();
    QCOMPARE(images.keys(), QList<int>({0, 1}));
    for (const int orientation : {0, 1}) {
        // Each image is the part of its page that the watermark inks, placed
        // on the page by its offset, with ink on each of its edges.
        const QImage image = images.value(orientation);
        QCOMPARE(image.format(), QImage::Format_ARGB32);
        const QRect page(QPoint(0, 0), orientation == 0 ? QSize(2479, 3508) : QSize(3508, 2479));
        QVERIFY(page.contains(QRect(image.offset(), image.size())));
        QCOMPARE(boundingBox(image, [](QRgb pixel) { return qAlpha(pixel) > 0; }), image.rect());
        // Both images show the watermark, though each pass lays it out anew.
        QVERIFY(opaquePixels(image) > 100);
    }

    for (VELRenderTable *table : waterTables()) {
        QCOMPARE(table->orientation(), 1);
        QVERIFY(!table->newPage());
        // The report's own tables keep their cells, placed on no page.
        const VELRenderTableCell *cell = table->headGrids().value(0)->cell(0, 0);
        QVERIFY(cell);
        QVERIFY(!cell->parent());
    }
    QCOMPARE(cellText(waterTables().at(1)->headGrids().value(0)->cell(0, 0)), QStringLiteral("COPY"));
    // No page of the pass is left behind.
    QVERIFY(fixture.report.findChildren<VELPageInterface *>().isEmpty());

    // Painting again gives the same images.
    exporter.renderWatermarkImages();
    QCOMPARE(exporter.watermarkImages().value(1), images.value(1));
}

void tst_ExportPDF::watermarkInkedPartAtItsPlace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("distanceBefore");
    QTest::addColumn<double>("angle");

    QTest::newRow("top of the page") << QStringLiteral("DRAFT") << 200 << 0 << 0.0;
    QTest::newRow("middle of the page") << QStringLiteral("DRAFT") << 200 << 1600 << 0.0;
    QTest::newRow("taller than a band of the painting") << QStringLiteral("DRAFT") << 700 << 900 << 0.0;
    QTest::newRow("rotated") << QStringLiteral("DRAFT COPY") << 200 << 1600 << 35.0;
    QTest::newRow("at the foot of the page") << QStringLiteral("DRAFT") << 200 << 3200 << 0.0;
    // A blank without frame lines.
    QTest::newRow("no ink") << QStringLiteral(" ") << 200 << 0 << 0.0;
}

// The watermark reaches the PDF as a picture of the part of the page it
// inks, drawn where that part lies on the page.
void tst_ExportPDF::watermarkInkedPartAtItsPlace()
{
    QFETCH(QString, text);
    QFETCH(int, pixelSize);
    QFETCH(int, distanceBefore);
    QFETCH(double, angle);

    ReportFixture fixture;
    addTextTable(fixture.content, QStringLiteral("Body"));
    VELTableFix *mark = addWatermark(&fixture.report, text, pixelSize);
    mark->findChild<VELParagraph *>()->setDistancebefore(distanceBefore);
    mark->findChild<VELText *>()->setAngle(angle);
    if (text.trimmed().isEmpty())
        mark->findChild<VELCell *>()->setCellframe(0);
    transformOnly(fixture.report);
    const QString path = fixture.dir.filePath(QStringLiteral("watermark.pdf"));
    VELExportPDF exporter(&fixture.report);
    QVERIFY(exporter.exportFile(path));
    const PdfDocument pdf = readPdf(path);
    QCOMPARE(pdf.pageCount(), 3);

    const QImage image = exporter.watermarkImages().value(0);
    if (text.trimmed().isEmpty()) {
        QVERIFY(exporter.watermarkImages().isEmpty());
        QCOMPARE(pdf.imageObjects, 0);
        return;
    }
    QCOMPARE(pdf.imageObjects, 2); // the picture and its transparency mask
    const QRect placed(image.offset(), image.size());
    QVERIFY(QRect(0, 0, 2479, 3508).contains(placed));
    QCOMPARE(boundingBox(image, [](QRgb pixel) { return qAlpha(pixel) > 0; }), image.rect());
    // Rendered at the layout's resolution, the red ink lies where the
    // picture says, to the reader's resampling of its edge pixels.
    const QRect shown = boundingBox(renderPdfPage(path, 2, 300), isRed);
    const QRect red = boundingBox(image, [](QRgb pixel) { return qAlpha(pixel) > 200 && isRed(pixel); });
    QVERIFY2(qAbs(shown.left() - placed.left() - red.left()) <= 2 && qAbs(shown.top() - placed.top() - red.top()) <= 2
                 && qAbs(shown.right() - placed.left() - red.right()) <= 2
                 && qAbs(shown.bottom() - placed.top() - red.bottom()) <= 2,
             qPrintable(QStringLiteral("shown %1,%2 %3x%4, picture %5,%6 %7x%8")
                            .arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())
                            .arg(placed.x() + red.x()).arg(placed.y() + red.y()).arg(red.width()).arg(red.height())));
}

void tst_ExportPDF::watermarkStoredAsPainted_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("framed");
    QTest::addColumn<QString>("encoding");

    QTest::newRow("one grey") << QColor(210, 210, 210) << false << "jpeg";
    QTest::newRow("black") << QColor(Qt::black) << false << "jpeg";
    QTest::newRow("a colour") << QColor(Qt::red) << false << "image";
    QTest::newRow("grey in a black frame: two greys") << QColor(210, 210, 210) << true << "image";
    QTest::newRow("see-through grey") << QColor(128, 128, 128, 120) << false << "image";
}

// The watermark's picture reaches the PDF as painted: its transparency mask
// stored without loss, and its colours without loss, or, for a watermark in
// one grey, as a plane of that grey, which JPEG keeps exactly.
void tst_ExportPDF::watermarkStoredAsPainted()
{
    QFETCH(QColor, colour);
    QFETCH(bool, framed);
    QFETCH(QString, encoding);

    ReportFixture fixture;
    addTextTable(fixture.content, QStringLiteral("Body"));
    VELTableFix *mark = addWatermark(&fixture.report, QStringLiteral("SAMPLE"), 300);
    mark->findChild<VELText *>()->setTextcolor(colour);
    mark->findChild<VELText *>()->setAngle(35.0);
    mark->findChild<VELCell *>()->setCellframe(framed ? VELFrame::FrameAll : 0);
    transformOnly(fixture.report);
    const QString path = fixture.dir.filePath(QStringLiteral("watermark.pdf"));
    VELExportPDF exporter(&fixture.report);
    QVERIFY(exporter.exportFile(path));

    const QImage inked = exporter.watermarkImages().value(0);
    QVERIFY(!inked.isNull());
    const QList<PdfImage> listed = listPdfImages(path);
    QCOMPARE(listed.size(), 2);
    QCOMPARE(listed.at(0).encoding, encoding);
    QCOMPARE(listed.at(1).type, QStringLiteral("smask"));
    QCOMPARE(listed.at(1).encoding, QStringLiteral("image"));
    const QList<QImage> stored = extractPdfImages(path, true);
    QCOMPARE(stored.size(), 2);
    QCOMPARE(stored.at(0).size(), inked.size());
    QCOMPARE(stored.at(1).size(), inked.size());
    for (int y = 0; y < inked.height(); ++y) {
        for (int x = 0; x < inked.width(); ++x) {
            const QRgb painted = inked.pixel(x, y);
            QCOMPARE(qGray(stored.at(1).pixel(x, y)), qAlpha(painted));
            if (encoding == QLatin1String("jpeg"))
                QCOMPARE(stored.at(0).pixel(x, y) & RGB_MASK, colour.rgb() & RGB_MASK);
            else if (qAlpha(painted) > 0)
                QCOMPARE(stored.at(0).pixel(x, y) & RGB_MASK, painted & RGB_MASK);
        }
    }
}

void tst_ExportPDF::watermarkInThePagesOrientations_data()
{
    QTest::addColumn<QList<int>>("tableOrientations");
    QTest::addColumn<QList<int>>("watermarks");

    QTest::newRow("portrait pages") << QList<int>{0, 0} << QList<int>{0};
    QTest::newRow("landscape pages") << QList<int>{1} << QList<int>{1};
    QTest::newRow("both") << QList<int>{1, 0} << QList<int>{0, 1};
}

// Only the orientations that pages have get a watermark picture.
void tst_ExportPDF::watermarkInThePagesOrientations()
{
    QFETCH(QList<int>, tableOrientations);
    QFETCH(QList<int>, watermarks);

    ReportFixture fixture;
    for (const int orientation : tableOrientations)
        addTextTable(fixture.content, QStringLiteral("Body"), orientation)->setNewpage(true);
    addWatermark(&fixture.report, QStringLiteral("DRAFT"), 200);
    transformOnly(fixture.report);
    const QString path = fixture.dir.filePath(QStringLiteral("watermark.pdf"));
    VELExportPDF exporter(&fixture.report);
    QVERIFY(exporter.exportFile(path));
    QCOMPARE(exporter.watermarkImages().keys(), watermarks);
    const PdfDocument pdf = readPdf(path);
    QCOMPARE(pdf.imageObjects, 2 * watermarks.size());
    for (int page = 2; page < pdf.pageCount(); ++page)
        QVERIFY(!boundingBox(renderPdfPage(path, page, 30), isRed).isEmpty());
}

void tst_ExportPDF::directoryShowsHeadingPages()
{
    ReportFixture fixture;
    fixture.addDirectory(QStringLiteral("Contents"));
    // Grades 1, 2, 3, 1 give the numbers 1, 1.1, 1.1.1 and 2. Only Details and Results ask for a
    // new page, so Deeper shares content page 2 with Details and Results comes on page 3.
    addHeading(fixture.content, QStringLiteral("Intro"), 1, false);
    addHeading(fixture.content, QStringLiteral("Details"), 2, true);
    addHeading(fixture.content, QStringLiteral("Deeper"), 3, false);
    addHeading(fixture.content, QStringLiteral("Results"), 1, true);

    const PdfDocument pdf = fixture.exportPdf();
    QVERIFY(fixture.written);
    QCOMPARE(pdf.pageCount(), 5);
    const QString directory = pdf.simplifiedText(1);
    QVERIFY2(directory.startsWith(QStringLiteral("Contents ")), qPrintable(directory));
    // Each entry: its number and text, a dot leader, its content page.
    const QStringList entries = {QStringLiteral("1 Intro"), QStringLiteral("1.1 Details"),
                                 QStringLiteral("1.1.1 Deeper"), QStringLiteral("2 Results")};
    const QStringList pages = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("3")};
    QString pattern = QStringLiteral("^Contents");
    // The dots in a number such as 1.1.1 are escaped, or they would match any character. The blank
    // before the leader is optional, because text extraction may or may not see a gap there.
    // Twenty dots tell a leader from other punctuation.
    for (int i = 0; i < entries.size(); ++i)
        pattern += QStringLiteral(" %1 ?\\.{20,} %2").arg(QRegularExpression::escape(entries.at(i)), pages.at(i));
    // The pattern is anchored at both ends, so an additional entry or a wrong order fails as well.
    QVERIFY2(QRegularExpression(pattern + QLatin1Char('$')).match(directory).hasMatch(), qPrintable(directory));
    QVERIFY(pdf.simplifiedText(2).startsWith(QStringLiteral("1 Intro")));
    QVERIFY(pdf.simplifiedText(3).startsWith(QStringLiteral("1.1 Details 1.1.1 Deeper")));
}

void tst_ExportPDF::directoryTables_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("headings");
    QTest::addColumn<QStringList>("tableTexts"); // first cell of each table

    QTest::newRow("title and entries") << QStringLiteral("Contents") << true
                                       << QStringList{QStringLiteral("Contents"), QStringLiteral("1 Intro")};
    QTest::newRow("empty title: entries only") << QString() << true << QStringList{QStringLiteral("1 Intro")};
    QTest::newRow("no headings: title only") << QStringLiteral("Contents") << false
                                             << QStringList{QStringLiteral("Contents")};
    QTest::newRow("neither") << QString() << false << QStringList();
}

void tst_ExportPDF::directoryTables()
{
    QFETCH(QString, title);
    QFETCH(bool, headings);
    QFETCH(QStringList, tableTexts);

    ReportFixture fixture;
    fixture.addDirectory(title);
    addTextTable(fixture.content, QStringLiteral("Body"));
    transformOnly(fixture.report);
    // The content has no headings, so the tree is filled by hand. It starts after transformOnly
    // has run, which keeps the export stages from touching the nodes added here.
    startDirectoryTree();
    if (headings) {
        auto *node = new DirectoryNode(QString(), QStringLiteral("1"), QStringLiteral("1 "));
        // The node is given the run's pointer, yet the run is gone at the end of this block. That
        // works because appendRuns makes copies; the node's text doesn't depend on this object.
        std::unique_ptr<TextFragment> run(makeTextFragment(QStringLiteral("1 Intro"), QFont(), QPen(), 132, 0, 20, 0, 0));
        node->appendRuns({run.get()});
        QVERIFY(directoryTree->appendChild(node, directoryRoot));
    }

    VELExportPDF exporter(&fixture.report);
    const QList<VELRenderTable *> tables = exporter.buildDirectoryTables();
    // The tree goes before the tables are read, so the checks also show that the cells keep their
    // own text and don't reach into the nodes.
    releaseDirectoryTree();
    QCOMPARE(tables.size(), tableTexts.size());
    for (int i = 0; i < tables.size(); ++i) {
        QCOMPARE(tables.at(i)->objectName(), QStringLiteral("DIR"));
        QVERIFY(cellText(tables.at(i)->headGrids().value(0)->cell(0, 0)).startsWith(tableTexts.at(i)));
    }
    // The title belongs to the report, the entries to the exporter.
    for (VELRenderTable *table : tables) {
        // The entries' table is recognised by its three columns. The cast gives both branches of
        // the conditional a common type, as an exporter pointer and a report pointer have none by
        // themselves.
        const bool entries = table->headGrids().value(0)->cols == 3;
        QCOMPARE(table->parent(), entries ? static_cast<QObject *>(&exporter) : &fixture.report);
    }
    // The directory stands 10 % into the content width and takes 80 % of it.
    if (!tables.isEmpty()) {
        const VELRenderTableCell *first = tables.first()->headGrids().value(0)->cell(0, 0);
        // The page margin is 10 % of 2479, or 247.9. The content is about 1983 wide, and 10 % of
        // that adds 198.3, which makes 446.2.
        QCOMPARE(first->x(), 446.2);
    }
}

void tst_ExportPDF::directoryIndentation_data()
{
    QTest::addColumn<int>("grade");
    QTest::addColumn<QStringList>("runs"); // texts of the heading's runs; "@image" for a picture
    QTest::addColumn<QString>("firstText");
    QTest::addColumn<int>("runCount");     // the node's runs afterwards, dot leader included

    // The indentation is two blanks for each grade below the first: none for grade 1, two for
    // grade 2, four for grade 3. It goes into the first text run, so the count of 2 is that run
    // and the leader.
    QTest::newRow("grade 1: no blanks") << 1 << QStringList{QStringLiteral("1 Intro")} << QStringLiteral("1 Intro") << 2;
    QTest::newRow("grade 3: four blanks")
        << 3 << QStringList{QStringLiteral("1.1.1 Deep")} << QStringLiteral("    1.1.1 Deep") << 2;
    // A heading without a text run still gets its indentation, as a run of its own.
    QTest::newRow("grade 2 without runs") << 2 << QStringList() << QStringLiteral("  ") << 2;
    // Blanks can't be put into a picture, so they become a run in front of it. With the picture,
    // the text and the leader that makes 4.
    QTest::newRow("grade 2 opening with a picture")
        << 2 << QStringList{QStringLiteral("@image"), QStringLiteral("Figure")} << QStringLiteral("  ") << 4;
}

void tst_ExportPDF::directoryIndentation()
{
    QFETCH(int, grade);
    QFETCH(QStringList, runs);
    QFETCH(QString, firstText);
    QFETCH(int, runCount);

    ReportFixture fixture;
    // With an empty title the entries' table is the only one built, so tables.first() below is
    // sure to be it.
    fixture.addDirectory(QString());
    transformOnly(fixture.report);
    startDirectoryTree();
    auto *node = new DirectoryNode(QString(), QString::number(grade), QStringLiteral("1 "));
    QList<TextFragment *> fragments;
    for (const QString &run : runs)
        fragments.append(run == QStringLiteral("@image")
                             ? makeImageFragment(QStringLiteral("/nonexistent/figure.png"), QSize(10, 10), QSize(10, 10), 10)
                             : makeTextFragment(run, QFont(), QPen(), 132, 0, 20, 0, 0));
    node->appendRuns(fragments);
    // The node works with copies, so the originals are deleted at once. Unlike the single run in
    // the other tests, they sit in a plain list that owns nothing.
    deleteFragments(fragments);
    QVERIFY(directoryTree->appendChild(node, directoryRoot));

    VELExportPDF exporter(&fixture.report);
    const QList<VELRenderTable *> tables = exporter.buildDirectoryTables();
    QCOMPARE(tables.size(), 1);
    const VELRenderTableCell *entry = tables.first()->headGrids().value(0)->cell(0, 0);
    const TextFragment *first = entry->lines().first().first();
    // Only the start is compared, because a laid out piece may hold more text than the
    // indentation.
    QCOMPARE(first->text.left(firstText.size()), firstText);
    QVERIFY(firstText.startsWith(QLatin1Char(' ')) || !first->text.startsWith(QLatin1Char(' ')));
    // The node's own runs keep the changes: indentation, size 40 and bold, the leader last.
    QCOMPARE(node->runs.size(), runCount);
    // The runs went in with size 20 and a plain font, so size 40 and bold can only come from
    // buildDirectoryTables. It works on the node's own runs, not on copies of them.
    QCOMPARE(node->runs.first()->pixelSize, 40);
    QVERIFY(node->runs.first()->font.bold());
    QVERIFY(node->runs.last()->text.startsWith(QStringLiteral("....")));
    // The node is read up to this point, so here the tree is released last.
    releaseDirectoryTree();
}

void tst_ExportPDF::dotLeaderNeedsRoom()
{
    ReportFixture fixture;
    fixture.addDirectory(QString());
    transformOnly(fixture.report);

    // The first column is 90 % of the directory width; an entry that ends
    // within 10 pixels of its end has no room for a leader, one that ends
    // 11 pixels before it has.
    double left = 10;
    // The directory takes 80 % of the content width and its first column 90 % of that, roughly
    // 1430 pixels. The entries below are measured against this limit.
    const int c0 = int(fixture.report.percentToContentX(left, 10) * 90 / 100);
    // Measures a text as the exporter will set it, in size 40 and bold; a plain font would give
    // other widths. The limit of 100000 pixels keeps the text on one line, so endX is its full
    // width. The pieces are new fragments and are deleted here.
    const auto endOf = [](const QString &text) {
        std::unique_ptr<TextFragment> run(makeTextFragment(text, QFont(), QPen(), 132, 0, 40, 0, 0));
        run->font.setBold(true);
        int endX = 0;
        QList<int> heights;
        QList<TextFragment *> pieces;
        layoutBlock(100000, endX, {run.get()}, heights, pieces);
        deleteFragments(pieces);
        return endX;
    };
    // Entries ending 10 or fewer, 11 to 19, and 40 to 59 pixels before the end.
    QString tight;
    QString just;
    QString roomy;
    for (int wide = 0; wide < 200 && (tight.isEmpty() || just.isEmpty() || roomy.isEmpty()); ++wide)
        for (int narrow = 0; narrow < 40; ++narrow) {
            // Font widths differ between systems, so fitting texts are searched for rather than
            // written down. The wide letter moves the end in large steps and the narrow one in
            // small steps.
            const QString text = QString(wide, QLatin1Char('m')) + QString(narrow, QLatin1Char('i'));
            const int rest = c0 - endOf(text);
            // The first text found for each range is kept. A negative rest means the text is wider
            // than the column and fits none of the ranges, nor does a rest from 20 to 39, which
            // keeps the cases well apart.
            if (rest >= 0 && rest <= 10 && tight.isEmpty())
                tight = text;
            if (rest > 10 && rest < 20 && just.isEmpty())
                just = text;
            if (rest >= 40 && rest < 60 && roomy.isEmpty())
                roomy = text;
        }
    // If the fonts at hand give no text for one of the ranges, the test stops here instead of
    // failing later for a reason hard to see.
    QVERIFY(!tight.isEmpty());
    QVERIFY(!just.isEmpty());
    QVERIFY(!roomy.isEmpty());

    startDirectoryTree();
    for (const QString &text : {tight, just, roomy}) {
        auto *node = new DirectoryNode(QString(), QStringLiteral("1"), text);
        // The fragment has size 20 although it was measured in size 40, because the exporter
        // changes size and weight itself.
        std::unique_ptr<TextFragment> run(makeTextFragment(text, QFont(), QPen(), 132, 0, 20, 0, 0));
        node->appendRuns({run.get()});
        QVERIFY(directoryTree->appendChild(node, directoryRoot));
    }
    // The nodes come in the order they were appended, so node 0, 1 and 2 belong to grid row 0, 1
    // and 2. The pointers are used until the tree is released at the end.
    const QList<DirectoryNode *> nodes = directoryTree->preorderNodes();
    VELExportPDF exporter(&fixture.report);
    const QList<VELRenderTable *> tables = exporter.buildDirectoryTables();
    QCOMPARE(tables.size(), 1);
    const VELRenderGrid *grid = tables.first()->headGrids().value(0);
    // One run means that no leader was added, and the cell text must be the bare entry.
    QCOMPARE(nodes.at(0)->runs.size(), 1);
    QCOMPARE(cellText(grid->cell(0, 0)), tight);
    // A leader as wide as the rest: too narrow for a dot, but there.
    QCOMPARE(nodes.at(1)->runs.size(), 2);
    QVERIFY(cellText(grid->cell(1, 0)).startsWith(just));
    // Here the rest of 40 to 59 pixels has room for real dots, so at least two are expected right
    // after the text.
    QCOMPARE(nodes.at(2)->runs.size(), 2);
    QVERIFY(cellText(grid->cell(2, 0)).startsWith(roomy + QStringLiteral("..")));
    // The entries keep one line each.
    for (int row = 0; row < 3; ++row)
        QCOMPARE(grid->cell(row, 0)->lines().size(), 1);
    releaseDirectoryTree();
}

void tst_ExportPDF::equalNumberTextsNumberTheLater()
{
    ReportFixture fixture;
    VELExportPDF exporter(&fixture.report);
    // Content pages 1 and 2, each holding a numbered heading cell.
    const QStringList numbers = {QStringLiteral("1 "), QStringLiteral("2 ")};
    for (int i = 0; i < numbers.size(); ++i) {
        // The pages are built by hand, without any export. Names, page numbers and number texts
        // are set here because they are what the exporter has to go by.
        auto *page = new VELPageInterface(&fixture.report);
        page->setObjectName(QStringLiteral("CONTENT"));
        page->setPageNumber(i + 1);
        auto *cell = new VELRenderTableCell(page);
        cell->setObjectName(QStringLiteral("CONST"));
        cell->setNumberText(numbers.at(i));
        // A placeholder cell without a number is no heading.
        (new VELRenderTableCell(page))->setObjectName(QStringLiteral("CONST"));
    }
    // These nodes live on the stack and join no tree; the function takes a plain list. The order
    // of the list matters, since two of them have the same number text.
    DirectoryNode earlier(QString(), QStringLiteral("1"), QStringLiteral("1 "));
    DirectoryNode later(QString(), QStringLiteral("1"), QStringLiteral("1 "));
    DirectoryNode second(QString(), QStringLiteral("1"), QStringLiteral("2 "));
    DirectoryNode missing(QString(), QStringLiteral("1"), QStringLiteral("3 "));
    // One heading cell reads "1 " while two nodes do, and the page goes to the later one. The
    // earlier node stays empty, and so does "3 ", which no cell carries.
    exporter.fillDirectoryPageNumbers({&earlier, &later, &second, &missing});
    QCOMPARE(earlier.pageText, QString());
    QCOMPARE(later.pageText, QStringLiteral("1"));
    QCOMPARE(second.pageText, QStringLiteral("2"));
    QCOMPARE(missing.pageText, QString());
}

void tst_ExportPDF::directoryEntriesGoWithTheExporter()
{
    ReportFixture fixture;
    fixture.addDirectory(QStringLiteral("Contents"));
    addHeading(fixture.content, QStringLiteral("Intro"), 1, false);
    transformOnly(fixture.report);
    startDirectoryTree();
    // The node gets no runs, so its entry shows neither number nor text. The number text "1 "
    // serves only to find the page of the heading.
    auto *node = new DirectoryNode(QString(), QStringLiteral("1"), QStringLiteral("1 "));
    QVERIFY(directoryTree->appendChild(node, directoryRoot));

    const QString path = fixture.dir.filePath(QStringLiteral("entries.pdf"));
    // Created with new so that it can be deleted in the middle of the test, while the report lives
    // on.
    auto *exporter = new VELExportPDF(&fixture.report);
    QVERIFY(exporter->exportFile(path));
    releaseDirectoryTree();
    const auto entries = exporter->findChildren<VELRenderTable *>(QStringLiteral("DIR"), Qt::FindDirectChildrenOnly);
    QCOMPARE(entries.size(), 1);
    // QPointer turns null when its object is destroyed, so the table's end can be checked without
    // touching freed memory.
    QPointer<VELRenderTable> table(entries.first());
    delete exporter;
    QVERIFY(!table);

    // Painted while the table lived; the directory page keeps its cells.
    const PdfDocument pdf = readPdf(path);
    QCOMPARE(pdf.pageCount(), 3);
    // The entry has just its leader and its page number, and grade 1 adds no blanks. The page
    // therefore reads "Contents", the dots and 1.
    QVERIFY2(pdf.simplifiedText(1).contains(QRegularExpression(QStringLiteral("^Contents \\.{20,} 1$"))),
             qPrintable(pdf.simplifiedText(1)));
    const auto pages = fixture.report.findChildren<VELPageInterface *>(QStringLiteral("DIR"), Qt::FindDirectChildrenOnly);
    QCOMPARE(pages.size(), 1);
    // One cell comes from the title and three from the single entry row. They hang below the page
    // now, so deleting the exporter's table didn't take them along.
    QCOMPARE(findDirectCellChildren(pages.first()).size(), 4);
    // The report's pages point at no template of the deleted exporter.
    for (const VELPageInterface *page : fixture.report.findChildren<VELPageInterface *>())
        QVERIFY(page->pageTemplates().isEmpty());
}

void tst_ExportPDF::failureIsReported_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("sizeLimit"); // bytes a file may grow to during the export; 0 no limit
    QTest::addColumn<bool>("written");
    QTest::newRow("writable") << QStringLiteral("out.pdf") << 0 << true;
    QTest::newRow("directory missing") << QStringLiteral("missing/out.pdf") << 0 << false;
    QTest::newRow("path is a directory") << QStringLiteral(".") << 0 << false;
    // As a full disk behaves: the old file stays as it was.
    QTest::newRow("over an old file, disk full after 4 KiB") << QStringLiteral("out.pdf") << 4096 << false;
    QTest::newRow("over an old file, room for all") << QStringLiteral("out.pdf") << (1 << 24) << true;
}

void tst_ExportPDF::failureIsReported()
{
    QFETCH(QString, path);
    QFETCH(int, sizeLimit);
    QFETCH(bool, written);
    ReportFixture fixture;
    addTextTable(fixture.content, QStringLiteral("Body"));
    const QString fullPath = fixture.dir.filePath(path);
    const QByteArray old("%PDF-1.4 the report the host had");
    if (sizeLimit > 0) {
        QFile file(fullPath);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
    }

    Log log;
    rlimit saved;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    if (sizeLimit > 0)
        limited.rlim_cur = rlim_t(sizeLimit);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const bool exported = fixture.report.exportReport(fullPath, VELExportType::PDF);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    QCOMPARE(exported, written);
    if (sizeLimit > 0 && !written) {
        QFile kept(fullPath);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), old);
    }
    const QStringList debug = log.texts(QtDebugMsg);
    QCOMPARE(debug.contains(QStringLiteral("ExportFile: Success")), written);
    const QStringList warnings = log.texts(QtWarningMsg);
    if (written) {
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
        QCOMPARE(readPdf(fullPath).pageCount(), 3);
    } else {
        // The exporter names the path, and so does the pipeline.
        QVERIFY2(warnings.size() >= 2, qPrintable(warnings.join('\n')));
        for (const QString &warning : warnings)
            QVERIFY2(warning.contains(fullPath), qPrintable(warning));
    }
}

void tst_ExportPDF::textIsSearchableAndImagesEmbeddedOnce()
{
    ReportFixture fixture;
    // A picture too large for Qt's own pixmap cache, in the header of every page.
    QImage picture(2000, 1500, QImage::Format_RGB32);
    // At 4 bytes a pixel the picture takes 12,000,000 bytes, more than the 10240 KB Qt's pixmap
    // cache holds by default. The format has no alpha channel, so no mask is added to the count of
    // image objects.
    picture.fill(QColor(0, 90, 200));
    const QString picturePath = fixture.dir.filePath(QStringLiteral("logo.png"));
    QVERIFY(picture.save(picturePath));
    VELTableFix *header = addTextTable(fixture.addHeader(), QString());
    auto *paragraph = header->findChild<VELParagraph *>();
    // The empty text is removed so that the picture is alone in its paragraph. findChildren
    // returns a list of its own, so deleting the texts doesn't disturb the loop over them.
    qDeleteAll(paragraph->findChildren<VELText *>());
    auto *image = makeImage(picturePath, paragraph);
    image->setSize(QSize(200, 150));
    for (int i = 1; i <= 5; ++i)
        addTextTable(fixture.content, QStringLiteral("Searchable words on page %1").arg(i))->setNewpage(i > 1);

    const PdfDocument pdf = fixture.exportPdf();
    QVERIFY(fixture.written);
    QCOMPARE(pdf.pageCount(), 7);
    // An exact comparison: the picture in the header must add no text to the page.
    for (int i = 1; i <= 5; ++i)
        QCOMPARE(pdf.simplifiedText(i + 1), QStringLiteral("Searchable words on page %1").arg(i));
    QVERIFY(!pdf.fonts.isEmpty());
    QVERIFY2(pdf.allFontsEmbedded, qPrintable(pdf.fonts.join(", ")));
    // Five pages show the picture, but the file holds it once and the pages refer to it.
    QCOMPARE(pdf.imageObjects, 1);
    // Every content page shows the picture.
    for (int page = 2; page < 7; ++page) {
        const QImage shown = renderPdfPage(fixture.path, page, 30).convertToFormat(QImage::Format_RGB32);
        int blue = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                blue += shown.pixelColor(x, y).blue() > 150 && shown.pixelColor(x, y).red() < 50;
        QVERIFY2(blue > 10, qPrintable(QString::number(page)));
    }
}

// A report with every part: cover, directory, page header and footer, a
// fixed table, headings, a dynamic table of a few hundred records each
// followed by its sub-table, and a watermark.
void tst_ExportPDF::wholeReport()
{
    BindingFixtures::Registry registry;
    QList<QObject *> parents;
    QList<QObject *> children;
    QStringList expected; // the record texts in reading order
    const int count = 240;
    // Odd records get two sub-records and even ones a single one. The expected order begins rec1,
    // val1, sub1a, sub1b, rec2, val2, sub2a. In all that is 480 record texts and 360 sub-record
    // texts.
    for (int i = 1; i <= count; ++i) {
        const QString id = QString::number(i);
        parents.append(BindingFixtures::record({{QStringLiteral("id"), id},
                                                {QStringLiteral("name"), QStringLiteral("rec%1").arg(i)},
                                                {QStringLiteral("v"), QStringLiteral("val%1").arg(i)}}));
        expected << QStringLiteral("rec%1").arg(i) << QStringLiteral("val%1").arg(i);
        for (int c = 0; c < 1 + i % 2; ++c) {
            const QString name = QStringLiteral("sub%1%2").arg(i).arg(QChar(QLatin1Char(char('a' + c))));
            children.append(BindingFixtures::record({{QStringLiteral("id"), id}, {QStringLiteral("name"), name}}));
            expected << name;
        }
    }
    registry.add(QStringLiteral("t"), parents);
    registry.add(QStringLiteral("c"), children);

    ReportFixture fixture;
    addTextTable(new VELBandCover(&fixture.report), QStringLiteral("Annual Report"));
    fixture.addDirectory(QStringLiteral("Contents"));
    addFixedTable(fixture.addHeader(), {{QStringLiteral("page "), QStringLiteral("$D{PAGENO}"), QStringLiteral(" of "),
                                         QStringLiteral("$D{PAGETOTAL}")}});
    addTextTable(fixture.addFooter(), QStringLiteral("Footer"));
    addHeading(fixture.content, QStringLiteral("Records"), 1, false);
    addTextTable(fixture.content, QStringLiteral("Fixed table"));
    VELTableDynamic *table = addDynamicTable(fixture.content);
    auto *sub = new VELSubTable(table);
    // The shared field id ties a sub-record to its parent. Both carry the same id string, so each
    // parent's sub-table shows its own one or two items.
    sub->setFieldkeys({QStringLiteral("id")});
    auto *subTemplate = new VELTableDynamic(sub);
    subTemplate->setTablenames({QStringLiteral("c")});
    subTemplate->setRownum(1);
    subTemplate->setColnum(1);
    subTemplate->setTablewidth(100);
    auto *title = new VELColumnHeader(subTemplate);
    title->setWidth(100);
    addParagraph(new VELCell(0, 0, title), {QStringLiteral("Item")});
    auto *column = new VELColumnContent(subTemplate);
    column->setWidth(100);
    addParagraph(new VELCell(0, 0, column), {QStringLiteral("$F{c.name}")});
    // The new page leaves this heading alone on the last content page, which the loop below relies
    // on.
    addHeading(fixture.content, QStringLiteral("Summary"), 1, true);
    VELTableFix *mark = addTextTable(new VELBandWater(&fixture.report), QStringLiteral("DRAFT"));
    for (VELText *text : mark->findChildren<VELText *>()) {
        text->setFont(pixelFont(400));
        text->setTextcolor(Qt::red);
    }

    const PdfDocument pdf = fixture.exportPdf();
    QVERIFY(fixture.written);
    // Cover and directory take one page each and the rest is content. How many pages the records
    // need depends on the fonts, so the number is taken from the file and then checked against the
    // directory and the page headers.
    const int contentPages = pdf.pageCount() - 2;
    QVERIFY2(contentPages >= 5, qPrintable(QString::number(pdf.pageCount())));
    QCOMPARE(pdf.simplifiedText(0), QStringLiteral("Annual Report"));
    const QString directory = pdf.simplifiedText(1);
    QVERIFY2(QRegularExpression(QStringLiteral("^Contents 1 Records ?\\.{20,} 1 2 Summary ?\\.{20,} %1$").arg(contentPages))
                 .match(directory)
                 .hasMatch(),
             qPrintable(directory));

    QStringList read;
    for (int page = 1; page <= contentPages; ++page) {
        QVERIFY(isA4(pdf.pages.at(page + 1).size, false));
        QStringList words = pdf.simplifiedText(page + 1).split(QLatin1Char(' '));
        // Header and footer on every content page.
        QCOMPARE(words.mid(0, 4), QStringList({QStringLiteral("page"), QString::number(page), QStringLiteral("of"),
                                               QString::number(contentPages)}));
        QCOMPARE(words.last(), QStringLiteral("Footer"));
        // Cuts off the four header words in front and the footer word at the end, five words in
        // all.
        words = words.mid(4, words.size() - 5);
        // The first content page has the heading and the fixed table before the records. Once
        // these four words are gone, it starts with titles like the pages after it.
        if (page == 1) {
            QCOMPARE(words.mid(0, 4), QStringList({QStringLiteral("1"), QStringLiteral("Records"),
                                                   QStringLiteral("Fixed"), QStringLiteral("table")}));
            words = words.mid(4);
        }
        if (page == contentPages) {
            QCOMPARE(words, QStringList({QStringLiteral("2"), QStringLiteral("Summary")}));
            continue;
        }
        // A continuation page opens with titles: the records' or a sub-table's.
        QVERIFY2(words.first() == QStringLiteral("Name") || words.first() == QStringLiteral("Item"),
                 qPrintable(words.join(' ')));
        // Titles are dropped wherever they stand, since they come again for each sub-table and
        // after page breaks. No record text equals a title, so nothing else is lost.
        for (const QString &word : qAsConst(words))
            if (word != QStringLiteral("Name") && word != QStringLiteral("Value") && word != QStringLiteral("Item"))
                read.append(word);
    }
    // The records of all pages are joined into one list, so a row lost or repeated at any page
    // break shows here.
    QCOMPARE(read, expected);

    // The watermark shows on the content pages.
    const QImage image = renderPdfPage(fixture.path, 3, 30).convertToFormat(QImage::Format_RGB32);
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            red += image.pixelColor(x, y).red() > 200 && image.pixelColor(x, y).green() < 120;
    QVERIFY(red > 50);
}

void tst_ExportPDF::laidOutLinesReachThePdf_data()
{
    QTest::addColumn<int>("tableWidth"); // percent of the content width
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("runPerWord");

    // The content is 1983 px wide: 2 % gives a cell of 39.66 px.
    const int centre = Qt::AlignCenter;
    QTest::newRow("40 px cell, 20 px font, centred") << 2 << 20 << centre << false;
    QTest::newRow("40 px cell, 20 px font, left") << 2 << 20 << int(Qt::AlignLeft) << false;
    QTest::newRow("40 px cell, 20 px font, right and bottom") << 2 << 20 << int(Qt::AlignRight | Qt::AlignBottom)
                                                             << false;
    QTest::newRow("40 px cell, 30 px font") << 2 << 30 << centre << false;
    QTest::newRow("120 px cell, 33 px font") << 6 << 33 << centre << false;
    QTest::newRow("half the page, 57 px font") << 50 << 57 << centre << false;
    QTest::newRow("one run per word, centred") << 6 << 33 << centre << true;
    QTest::newRow("one run per word, right") << 6 << 33 << int(Qt::AlignRight) << true;
}

// Every letter the layout placed reaches the PDF, in order: no laid-out
// line is wrapped again when painted.
void tst_ExportPDF::laidOutLinesReachThePdf()
{
    QFETCH(int, tableWidth);
    QFETCH(int, pixelSize);
    QFETCH(int, alignment);
    QFETCH(bool, runPerWord);

    ReportFixture fixture;
    const QString text = randomWords(600, 21);
    QStringList runs{text};
    if (runPerWord) {
        runs = text.split(QLatin1Char(' '));
        for (int i = 0; i + 1 < runs.size(); ++i)
            runs[i] += QLatin1Char(' ');
    }
    VELTableFix *table = addFixedTable(fixture.content, {runs});
    table->setTablewidth(tableWidth);
    for (VELText *run : table->findChildren<VELText *>()) {
        run->setWrapflag(0);
        run->setFont(pixelFont(pixelSize));
    }
    table->findChild<VELCell *>()->setAlign(Qt::Alignment(alignment));

    const PdfDocument pdf = fixture.exportPdf();
    QVERIFY(fixture.written);
    QVERIFY(pdf.pageCount() > 3);
    QString read;
    for (int page = 2; page < pdf.pageCount(); ++page)
        read += pdf.pages.at(page).text;
    QCOMPARE(lettersOf(read), lettersOf(text));
}

void tst_ExportPDF::directoryEntriesKeepEveryLetter()
{
    ReportFixture fixture;
    fixture.addDirectory(QStringLiteral("Contents"));
    QString headings;
    for (int i = 0; i < 20; ++i) {
        const QString heading = randomWords(45, 100 + i);
        VELTableFix *table = addHeading(fixture.content, heading, 1 + i % 3, false);
        for (VELText *run : table->findChildren<VELText *>())
            run->setWrapflag(0);
        headings += heading;
    }

    const PdfDocument pdf = fixture.exportPdf();
    QVERIFY(fixture.written);
    QString read;
    for (const PdfPage &page : pdf.pages)
        read += page.text;
    // The directory's entries, then the headings themselves; numbers and
    // dot leaders aside.
    read.remove(QRegularExpression(QStringLiteral("[0-9.]")));
    QCOMPARE(lettersOf(read), lettersOf(QStringLiteral("Contents") + headings + headings));
}

void tst_ExportPDF::watermarkKeepsLineWhole()
{
    const auto addWatermark = [](ReportFixture &fixture, const QString &text, int pixelSize) {
        VELTableFix *mark = addTextTable(new VELBandWater(&fixture.report), text);
        mark->setTablewidth(10);
        mark->findChild<VELCell *>()->setCellframe(0);
        for (VELText *run : mark->findChildren<VELText *>()) {
            run->setWrapflag(0);
            run->setFont(pixelFont(pixelSize));
        }
    };
    int width = 0;
    {
        ReportFixture probe;
        addWatermark(probe, QStringLiteral("x"), 40);
        transformOnly(probe.report);
        const auto *mark = probe.report.findChild<VELRenderTable *>(QStringLiteral("WATER"));
        QVERIFY(mark);
        width = int(mark->headGrids().value(0)->cell(0, 0)->width());
    }
    // A text and size whose width is a fraction of a pixel past the whole
    // pixels of the watermark cell: the layout keeps it on one line.
    QString text;
    int pixelSize = 0;
    for (const QString &candidate : {QStringLiteral("ab cd"), QStringLiteral("abc de"), QStringLiteral("ab cde"),
                                     QStringLiteral("xy zw"), QStringLiteral("mo nu")}) {
        for (int size = 20; size < 400 && text.isEmpty(); ++size) {
            const qreal advance = QFontMetricsF(pixelFont(size)).horizontalAdvance(candidate);
            if (int(advance) == width && advance - width > 0.1) {
                text = candidate;
                pixelSize = size;
            }
        }
        if (!text.isEmpty())
            break;
    }
    QVERIFY2(!text.isEmpty(), "no text of the width wanted");

    ReportFixture fixture;
    addTextTable(fixture.content, QStringLiteral("Body"));
    addWatermark(fixture, text, pixelSize);
    transformOnly(fixture.report);
    VELExportPDF exporter(&fixture.report);
    exporter.renderWatermarkImages();
    const QImage image = exporter.watermarkImages().value(0);
    QVERIFY(!image.isNull());

    // The one line shows whole: both words, as a plain painter draws them.
    const Ink painted = inkOf(image);
    const Ink expected = plainTextInk(text, pixelFont(pixelSize));
    QVERIFY2(sameTextInk(painted, expected), qPrintable(describeInks(painted, expected)));
}

// A frame line is a line a reader sees at any zoom, not the outline of a
// hairline-thin area that a renderer without antialiasing leaves out.
void tst_ExportPDF::framesAreDrawnAsLines()
{
    ReportFixture fixture;
    // Text in the painter's own pen: painting the cell changes no pen.
    for (VELText *text : addTextTable(fixture.content, QStringLiteral("Framed"))->findChildren<VELText *>()) {
        text->setBorderPen(QPen());
        text->setTextcolor(Qt::black);
    }
    const PdfDocument pdf = fixture.exportPdf();
    QVERIFY(fixture.written);
    QCOMPARE(pdf.simplifiedText(2), QStringLiteral("Framed"));

    // At 50 dpi, smoothed as on screen, the cell's top and bottom lines are
    // rows of 330 dark pixels.
    const QImage page = renderPdfPage(fixture.path, 2, 50, QRect(), true).convertToFormat(QImage::Format_RGB32);
    int lines = 0;
    for (int y = 0; y < page.height(); ++y) {
        int dark = 0;
        for (int x = 0; x < page.width(); ++x)
            dark += qGray(page.pixel(x, y)) < 128;
        lines += dark > 300;
    }
    QVERIFY2(lines >= 2, qPrintable(QString::number(lines)));
}

void tst_ExportPDF::pagePlaceholdersInEveryPlacedCell_data()
{
    addPlaceholderRows();
}

void tst_ExportPDF::pagePlaceholdersInEveryPlacedCell()
{
    QFETCH(QString, where);
    QFETCH(bool, everyPage);

    BindingFixtures::Registry registry;
    ReportFixture fixture;
    addPlaceholderTables(fixture.content, registry, where, 300);
    const PdfDocument pdf = fixture.exportPdf();
    QVERIFY(fixture.written);
    const int total = pdf.pageCount() - 2;
    QVERIFY2(total >= 3, qPrintable(QString::number(pdf.pageCount())));

    // Every placeholder cell reads its own page's number and the total.
    const QRegularExpression pageOf(QStringLiteral("Page (\\S*) of (\\S*)"));
    int read = 0;
    for (int page = 1; page <= total; ++page) {
        const QString text = pdf.simplifiedText(page + 1);
        QVERIFY2(!text.contains(QStringLiteral("$D{")), qPrintable(text));
        int onPage = 0;
        for (auto match = pageOf.globalMatch(text); match.hasNext(); ++onPage) {
            const QRegularExpressionMatch found = match.next();
            QCOMPARE(found.captured(1), QString::number(page));
            QCOMPARE(found.captured(2), QString::number(total));
        }
        if (everyPage)
            QVERIFY2(onPage > 0, qPrintable(QStringLiteral("page %1: %2").arg(page).arg(text)));
        read += onPage;
    }
    if (!everyPage) {
        QCOMPARE(read, 1);
        QVERIFY(pageOf.match(pdf.simplifiedText(total + 1)).hasMatch());
    }
}

void tst_ExportPDF::contentKeepsClearOfHeaderAndFooter_data()
{
    QTest::addColumn<QList<int>>("headerMargins");
    QTest::addColumn<int>("headerWords");
    QTest::addColumn<QList<int>>("footerMargins");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("pageMargin"); // top and bottom, percent
    // Empty when the export succeeds; else what its warning says.
    QTest::addColumn<QStringList>("warning");

    const QList<int> usual{10, 1, 10, 96};
    const QList<int> bottom{10, 96, 10, 1};
    const QList<int> forty{10, 40, 10, 40};
    QTest::newRow("usual bands") << usual << 20 << bottom << 0 << 5 << QStringList();
    QTest::newRow("margins of 40 %, portrait") << forty << 20 << forty << 0 << 5 << QStringList();
    QTest::newRow("margins of 40 %, landscape")
        << forty << 20 << forty << 1 << 5
        << QStringList{QStringLiteral("the page header and the page footer"), QStringLiteral("landscape")};
    QTest::newRow("header taller than the page")
        << usual << 3000 << bottom << 0 << 5
        << QStringList{QStringLiteral("the page header leaves"), QStringLiteral("portrait")};
    QTest::newRow("header taller than a landscape page")
        << usual << 1500 << bottom << 1 << 5
        << QStringList{QStringLiteral("the page header leaves"), QStringLiteral("landscape")};
    // Footers whose text ends at the content's bottom edge.
    QTest::newRow("footer top margin 0") << usual << 20 << QList<int>{10, 0, 10, 5} << 0 << 5 << QStringList();
    QTest::newRow("footer top margin 40 %") << usual << 20 << QList<int>{10, 40, 10, 5} << 0 << 5 << QStringList();
    QTest::newRow("footer top margin 40 %, landscape")
        << usual << 20 << QList<int>{10, 40, 10, 5} << 1 << 5 << QStringList();
    QTest::newRow("page margins of 50 %")
        << usual << 20 << bottom << 0 << 50
        << QStringList{QStringLiteral("the page margins leave"), QStringLiteral("portrait")};
    // Less room between the bands than a line takes.
    QTest::newRow("footer text just below the page top")
        << usual << 1 << QList<int>{10, 0, 10, 93} << 0 << 5
        << QStringList{QStringLiteral("the page footer leaves"), QStringLiteral("portrait")};
    QTest::newRow("footer top margin 90 %") << usual << 20 << QList<int>{10, 90, 10, 5} << 0 << 5 << QStringList();
}

// The content never stands over the page header's or footer's text; where a
// page has no room left between them, the export fails and says why instead
// of leaving the content out.
void tst_ExportPDF::contentKeepsClearOfHeaderAndFooter()
{
    QFETCH(QList<int>, headerMargins);
    QFETCH(int, headerWords);
    QFETCH(QList<int>, footerMargins);
    QFETCH(int, orientation);
    QFETCH(int, pageMargin);
    QFETCH(QStringList, warning);

    ReportFixture fixture;
    fixture.report.setPageMargins(QMargins(10, pageMargin, 10, pageMargin));
    QStringList header;
    for (int i = 0; i < headerWords; ++i)
        header.append(QStringLiteral("HDR%1").arg(QChar('A' + i % 26)));
    // Letter wrap: the texts go on over as many lines as they need.
    const auto wrapWords = [](VELTableFix *table) {
        for (VELText *text : table->findChildren<VELText *>())
            text->setWrapflag(0);
    };
    wrapWords(addTextTable(fixture.addHeader(), header.join(QLatin1Char(' ')), orientation));
    fixture.header->setMargins(QMargins(headerMargins.at(0), headerMargins.at(1), headerMargins.at(2), headerMargins.at(3)));
    wrapWords(addTextTable(fixture.addFooter(), QStringLiteral("FTRA FTRB FTRC"), orientation));
    fixture.footer->setMargins(QMargins(footerMargins.at(0), footerMargins.at(1), footerMargins.at(2), footerMargins.at(3)));
    const QString words = randomWords(2000, 30);
    wrapWords(addTextTable(fixture.content, words, orientation));

    Log log;
    const PdfDocument pdf = fixture.exportPdf();
    const QStringList warnings = log.texts(QtWarningMsg);
    if (!warning.isEmpty()) {
        QVERIFY(!fixture.written);
        QVERIFY(!QFile::exists(fixture.path));
        const QString found = warnings.value(0);
        for (const QString &part : qAsConst(warning))
            QVERIFY2(found.contains(part), qPrintable(warnings.join(QLatin1Char('\n'))));
        return;
    }
    QVERIFY2(fixture.written, qPrintable(warnings.join(QLatin1Char('\n'))));

    // Every content letter once, in order, none over a word of the bands
    // (whose words alone are in capitals).
    const QRegularExpression capitals(QStringLiteral("[A-Z]"));
    QString content;
    for (int page = 2; page < pdf.pageCount(); ++page) {
        QList<QRectF> bands;
        const QList<PdfWord> &onPage = pdf.pages.at(page).words;
        for (const PdfWord &word : onPage)
            if (word.text.contains(capitals))
                bands.append(word.box.adjusted(0.5, 0.5, -0.5, -0.5));
        QVERIFY(!bands.isEmpty());
        for (const PdfWord &word : onPage) {
            if (word.text.contains(capitals))
                continue;
            content += word.text;
            for (const QRectF &band : qAsConst(bands))
                QVERIFY2(!band.intersects(word.box),
                         qPrintable(QStringLiteral("page %1: \"%2\" over the band's text").arg(page).arg(word.text)));
        }
    }
    QCOMPARE(content, lettersOf(words));
}

// The macro supplies main with an application object, which fonts need. The moc file is included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_ExportPDF)
#include "tst_exportpdf.moc"
