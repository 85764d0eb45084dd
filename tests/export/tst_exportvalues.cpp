// Record values as a reader finds them in both outputs: the PDF read with
// Poppler, the Word document read with python-docx and, converted by
// LibreOffice, with Poppler again. Every value reaches both, whole, with its
// line ends as lines and its text as given.
#include "../wordserver/platformtestsupport.h"
#include "bindingfixtures.h"
#include "officereadback.h"
#include "packagecheck.h"
#include "pdfreadback.h"
#include "valuereport.h"

#include "model/velbandcontent.h"
#include "model/velcell.h"
#include "model/velcolumncontent.h"
#include "model/velcolumnheader.h"
#include "model/velreport.h"
#include "model/veltabledynamic.h"
#include "model/veltablefix.h"
#include "model/veltabletype.h"
#include "velexporttype.h"

#include <QtTest/QtTest>

#include <functional>

using namespace VEL_Report;
using namespace TestSupport;
using BindingFixtures::addColumn;

namespace {

using ReportBuilder = std::function<void(VELBandContent *, BindingFixtures::Registry &)>;

// Builds a report afresh (an export changes its report) and writes it.
bool exportReport(const ReportBuilder &build, const QString &path, int type)
{
    BindingFixtures::Registry registry;
    VELReport report;
    report.setPageMargins(QMargins(10, 5, 10, 5));
    build(new VELBandContent(&report), registry);
    return report.exportReport(path, type);
}

// The Word document converted by LibreOffice, read back as a PDF.
PdfDocument officePdf(const QString &document, const QString &dir)
{
    return readPdf(OfficeReadback::convert(document, QStringLiteral("pdf"), QStringLiteral("pdf"), dir));
}

// The kinds whose cell (or heading paragraph, after its number) python-docx
// does not read as expectedOf(kind), with what it read.
QStringList missingCells(const QStringList &texts, const std::function<QString(const QString &)> &expectedOf)
{
    QStringList missing;
    for (const QString &kind : valueCellKinds()) {
        const QString value = expectedOf(kind);
        if (!texts.contains(kind == QLatin1String("heading") ? QStringLiteral("1 ") + value : value))
            missing.append(kind + QLatin1String(": ") + value);
    }
    if (!missing.isEmpty())
        missing.append(QLatin1String("read: ") + texts.join(QLatin1String(" | ")));
    return missing;
}

QString joinedText(const PdfDocument &pdf)
{
    QString text;
    for (const PdfPage &page : pdf.pages)
        text += page.text;
    return text;
}

// The words of the list that the text read (or the list of words read)
// does not hold exactly once.
template <typename Read>
QStringList notOnce(const Read &read, const QStringList &words)
{
    QStringList missing;
    for (const QString &word : words)
        if (read.count(word) != 1)
            missing.append(QStringLiteral("%1 (%2 times)").arg(word).arg(read.count(word)));
    return missing;
}

// Letters small enough for a key of four characters to fit a column of one
// percent.
constexpr int SmallLetters = 7;

// A cross-tab over its records (row key id, key k, value v): a title
// column of 40 % and a key column of 60 %, each column piece in a table of
// its own.
void addCrossTab(VELBandContent *content, BindingFixtures::Registry &registry, const QList<QStringList> &sales)
{
    QList<QObject *> records;
    for (const QStringList &sale : sales)
        records.append(BindingFixtures::record({{"id", sale.at(0)}, {"k", sale.at(1)}, {"v", sale.at(2)}}));
    registry.add(QStringLiteral("t"), records);
    auto *table = new VELTableDynamic(content);
    table->setTablenames({QStringLiteral("t")});
    table->setRownum(2);
    table->setColnum(2);
    table->setTablewidth(100);
    table->setBreaktype(VELTableType::RecordBreak);
    addValueCell(addColumn<VELColumnHeader>(table, 40), 0, 0, QStringLiteral("Name"), SmallLetters)->setRowspan(2);
    auto *keys = addColumn<VELColumnHeader>(table, 60, true);
    addValueCell(keys, 0, 1, QStringLiteral("Sales"), SmallLetters);
    addValueCell(keys, 1, 1, QStringLiteral("$F{t.k}"), SmallLetters)->setDynamic(true);
    addValueCell(addColumn<VELColumnContent>(table, 40), 0, 0, QStringLiteral("$F{t.id}"), SmallLetters);
    addValueCell(addColumn<VELColumnContent>(table, 60), 0, 1, QStringLiteral("$F{t.v}"), SmallLetters);
}

// A transposed table of its records: a title column of 20 %, then a column
// per record holding its value v.
void addTransposed(VELBandContent *content, BindingFixtures::Registry &registry, const QStringList &values)
{
    QList<QObject *> records;
    for (const QString &value : values)
        records.append(BindingFixtures::record({{"v", value}}));
    registry.add(QStringLiteral("t"), records);
    auto *table = new VELTableDynamic(content);
    table->setTablenames({QStringLiteral("t")});
    table->setTranspose(true);
    table->setRownum(1);
    table->setColnum(1);
    table->setTablewidth(100);
    addValueCell(addColumn<VELColumnHeader>(table, 20), 0, 0, QStringLiteral("Item"), SmallLetters);
    addValueCell(addColumn<VELColumnContent>(table, 20), 0, 0, QStringLiteral("$F{t.v}"), SmallLetters);
}

// Four-character words: prefix and a three-digit number.
QStringList numbered(const QString &prefix, int count)
{
    QStringList words;
    for (int i = 0; i < count; ++i)
        words.append(prefix + QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')));
    return words;
}

} // namespace

class tst_ExportValues : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void lineEndsAreLines_data();
    void lineEndsAreLines();
    void valuesArePrintedAsGiven_data();
    void valuesArePrintedAsGiven();
    void templateLinesKeepTheirPageFields_data();
    void templateLinesKeepTheirPageFields();
    void everyKeyAndValueIsShown_data();
    void everyKeyAndValueIsShown();

private:
    // What a reader finds of the value tables in both outputs.
    struct Outputs
    {
        PdfDocument pdf;
        bool word = false; // the Word document was read (its readers are here)
        QStringList docxTexts;
        QByteArray documentXml;
        PdfDocument officePdf;
    };
    // The value tables with valueOf's values, written as a PDF file and as a
    // Word document, read back; false when an export fails.
    bool exportValues(const std::function<QString(const QString &)> &valueOf, Outputs &outputs);

    CheckedTemporaryDir m_dir;
};

void tst_ExportValues::cleanup()
{
    VERIFY_NEW_PACKAGES(m_dir);
}

void tst_ExportValues::lineEndsAreLines_data()
{
    QTest::addColumn<QString>("lineEnd");
    QTest::newRow("line feed") << QStringLiteral("\n");
    QTest::newRow("carriage return and line feed") << QStringLiteral("\r\n");
    QTest::newRow("carriage return") << QStringLiteral("\r");
}

// A value of two lines shows two lines in every kind of cell, in both outputs.
void tst_ExportValues::lineEndsAreLines()
{
    QFETCH(QString, lineEnd);
    Outputs outputs;
    QVERIFY(exportValues([&](const QString &kind) { return valueLineWords(kind).join(lineEnd); }, outputs));
    const QStringList pdfProblems = valueLineProblems(outputs.pdf);
    QVERIFY2(pdfProblems.isEmpty(), qPrintable(pdfProblems.join(QLatin1Char('\n'))));

    if (!outputs.word)
        QSKIP("python-docx or LibreOffice is missing");
    const QStringList missing = missingCells(outputs.docxTexts, [](const QString &kind) {
        return valueLineWords(kind).join(QLatin1Char('\n'));
    });
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    const QStringList officeProblems = valueLineProblems(outputs.officePdf);
    QVERIFY2(officeProblems.isEmpty(), qPrintable(officeProblems.join(QLatin1Char('\n'))));
}

void tst_ExportValues::valuesArePrintedAsGiven_data()
{
    QTest::addColumn<QString>("given");
    QTest::newRow("page number placeholder") << QStringLiteral("$D{PAGENO}");
    QTest::newRow("page total placeholder") << QStringLiteral("$D{PAGETOTAL}");
    QTest::newRow("field reference") << QStringLiteral("$F{plain.v}");
}

// A value that reads like a placeholder or a field reference is data: every
// cell prints it as given, in both outputs; no page field is made of it.
void tst_ExportValues::valuesArePrintedAsGiven()
{
    QFETCH(QString, given);
    const auto valueOf = [&](const QString &kind) { return kind + QLatin1Char(':') + given; };
    QStringList expected;
    for (const QString &kind : valueCellKinds())
        expected.append(valueOf(kind));
    Outputs outputs;
    QVERIFY(exportValues(valueOf, outputs));
    const QStringList pdfMissing = notOnce(pdfWords(outputs.pdf), expected);
    QVERIFY2(pdfMissing.isEmpty(), qPrintable(pdfMissing.join(QLatin1String(", "))));

    if (!outputs.word)
        QSKIP("python-docx or LibreOffice is missing");
    QVERIFY(!outputs.documentXml.contains("instrText"));
    const QStringList missing = missingCells(outputs.docxTexts, valueOf);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    const QStringList officeMissing = notOnce(pdfWords(outputs.officePdf), expected);
    QVERIFY2(officeMissing.isEmpty(), qPrintable(officeMissing.join(QLatin1String(", "))));
}

void tst_ExportValues::templateLinesKeepTheirPageFields_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("a page number ends the first line")
        << QStringLiteral("Page $D{PAGENO}\nnext") << QStringList{"Page 1", "next"};
    QTest::newRow("a page number starts the second line")
        << QStringLiteral("Page\n$D{PAGENO} next") << QStringList{"Page", "1 next"};
}

// A template text of two lines holding a page placeholder: both outputs show
// the two lines, the page number filled in.
void tst_ExportValues::templateLinesKeepTheirPageFields()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    const ReportBuilder build = [&](VELBandContent *content, BindingFixtures::Registry &) {
        auto *table = new VELTableFix(content);
        table->setRownum(1);
        table->setColnum(1);
        table->setTablewidth(100);
        addValueCell(addColumn<VELColumnHeader>(table, 100), 0, 0, text);
    };
    const auto linesOf = [](const PdfDocument &pdf) {
        QStringList read = joinedText(pdf).split(QLatin1Char('\n'));
        for (QString &line : read)
            line = line.trimmed();
        read.removeAll(QString());
        return read;
    };
    const QString pdf = m_dir.filePath(QStringLiteral("template.pdf"));
    QVERIFY(exportReport(build, pdf, VELExportType::PDF));
    QCOMPARE(linesOf(readPdf(pdf)), lines);

    if (!OfficeReadback::haveOffice())
        QSKIP("LibreOffice is missing");
    const QString doc = m_dir.filePath(QStringLiteral("template-word.doc"));
    QVERIFY(exportReport(build, doc, VELExportType::WORD));
    // The word processor numbers the pages itself (from the document's
    // first page here): the lines are compared, not the number.
    const QRegularExpression number(QStringLiteral("\\d+"));
    QCOMPARE(linesOf(officePdf(doc, m_dir.path())).replaceInStrings(number, QStringLiteral("#")),
             QStringList(lines).replaceInStrings(number, QStringLiteral("#")));
}

bool tst_ExportValues::exportValues(const std::function<QString(const QString &)> &valueOf, Outputs &outputs)
{
    const ReportBuilder build = [&](VELBandContent *content, BindingFixtures::Registry &registry) {
        addValueTables(content, registry, valueOf);
    };
    const QString pdf = m_dir.filePath(QStringLiteral("values.pdf"));
    if (!exportReport(build, pdf, VELExportType::PDF))
        return false;
    outputs.pdf = readPdf(pdf);
    outputs.word = OfficeReadback::havePythonDocx() && OfficeReadback::haveOffice();
    if (!outputs.word)
        return true;
    const QString doc = m_dir.filePath(QStringLiteral("values-word.doc"));
    if (!exportReport(build, doc, VELExportType::WORD))
        return false;
    outputs.docxTexts = docxTexts(OfficeReadback::readDocx(doc));
    outputs.documentXml = PlatformTest::part(doc, QStringLiteral("word/document.xml"));
    outputs.officePdf = officePdf(doc, m_dir.path());
    return true;
}

void tst_ExportValues::everyKeyAndValueIsShown_data()
{
    QTest::addColumn<QList<QStringList>>("sales"); // cross-tab records: row key, key, value
    QTest::addColumn<QStringList>("turned");       // transposed records' values, when no cross-tab
    QTest::addColumn<QStringList>("words");        // each to be found once
    QTest::addColumn<bool>("inWord");              // checked in the Word document too

    for (int keys : {61, 1000}) {
        const QStringList names = numbered(QStringLiteral("K"), keys);
        const QStringList values = numbered(QStringLiteral("V"), keys);
        QList<QStringList> sales;
        for (int i = 0; i < keys; ++i)
            sales.append({QStringLiteral("R001"), names.at(i), values.at(i)});
        // A table of 1,000 one-percent columns has pieces wider than the
        // word processor's tables: the PDF alone is read for it.
        QTest::addRow("cross-tab of %d keys", keys)
            << sales << QStringList() << QStringList{QStringLiteral("R001")} + names + values << (keys <= 61);
    }
    QTest::newRow("transposed table of 100 records")
        << QList<QStringList>() << numbered(QStringLiteral("V"), 100) << numbered(QStringLiteral("V"), 100) << false;
    QTest::newRow("empty key") << QList<QStringList>{{"S001", "", "V001"}, {"S001", "K001", "V002"}} << QStringList()
                               << QStringList{"S001", "K001", "V001", "V002"} << true;
}

// However many keys or records: every key and value reaches the outputs once.
void tst_ExportValues::everyKeyAndValueIsShown()
{
    QFETCH(QList<QStringList>, sales);
    QFETCH(QStringList, turned);
    QFETCH(QStringList, words);
    QFETCH(bool, inWord);
    const ReportBuilder build = [&](VELBandContent *content, BindingFixtures::Registry &registry) {
        if (sales.isEmpty())
            addTransposed(content, registry, turned);
        else
            addCrossTab(content, registry, sales);
    };

    const QString pdfPath = m_dir.filePath(QStringLiteral("wide.pdf"));
    QVERIFY(exportReport(build, pdfPath, VELExportType::PDF));
    const QStringList pdfMissing = notOnce(joinedText(readPdf(pdfPath)), words);
    QVERIFY2(pdfMissing.isEmpty(), qPrintable(pdfMissing.join(QLatin1String(", "))));

    if (!inWord)
        return;
    if (!OfficeReadback::havePythonDocx())
        QSKIP("python-docx is missing");
    const QString doc = m_dir.filePath(QStringLiteral("wide.doc"));
    QVERIFY(exportReport(build, doc, VELExportType::WORD));
    const QStringList docxMissing = notOnce(docxTexts(OfficeReadback::readDocx(doc)).join(QLatin1Char(' ')), words);
    QVERIFY2(docxMissing.isEmpty(), qPrintable(docxMissing.join(QLatin1String(", "))));
}

QTEST_MAIN(tst_ExportValues)
#include "tst_exportvalues.moc"
