// The sections of a Word export as LibreOffice lays them out: landscape
// tables in sections of their own, the directory where the report has one,
// the page numbers of the content.
#include "officereadback.h"
#include "packagecheck.h"
#include "pdfreadback.h"
#include "../wordserver/platformtestsupport.h"

#include "velbandcontent.h"
#include "velbanddirectory.h"
#include "velbandheader.h"
#include "velcell.h"
#include "velcolumnheader.h"
#include "velexporttype.h"
#include "velparagraph.h"
#include "velreport.h"
#include "veltablefix.h"
#include "veltext.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtTest/QtTest>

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

QTEST_MAIN(tst_ExportWordSections)
#include "tst_exportwordsections.moc"
