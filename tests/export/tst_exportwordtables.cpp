// Word tables of any size as a reader sees them: every row of a long table,
// every column of a wide one (consecutive tables of at most 63 columns, each
// with the title rows), read with python-docx; a table that cannot be
// written makes the export answer failure with a log line naming it.
#include "export/velexportword.h"
#include "model/textfragment.h"
#include "model/textlayout.h"
#include "model/velrendergrid.h"
#include "model/velrendertable.h"
#include "model/velreport.h"

#include "../wordserver/platformtestsupport.h"
#include "logcapture.h"
#include "officereadback.h"
#include "packagecheck.h"

#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtTest/QtTest>

#include <memory>

namespace {

// Fills a grid's cells with the texts "<prefix><row>.<column>", each on one
// line, width px wide from the left content margin.
void fillNumberedGrid(VEL_Report::VELRenderGrid *grid, const QString &prefix, int width)
{
    using namespace VEL_Report;
    const QFont font(QStringLiteral("DejaVu Sans"));
    for (int r = 0; r < grid->rows; ++r) {
        for (int c = 0; c < grid->cols; ++c) {
            std::unique_ptr<TextFragment> run(
                makeTextFragment(QStringLiteral("%1%2.%3").arg(prefix).arg(r + 1).arg(c + 1), font, QPen(), 132, 0, 20, 0, 0));
            QList<int> heights;
            const TextLineMap lines = layoutRichText(1000, heights, {run.get()});
            grid->setCell(r, c, width, 236 + width * c, Qt::AlignLeft, 15, 0, 0, 20, lines, heights);
        }
    }
    grid->calculateHeights(0);
}

// The texts "<prefix><row>.<column>" of columns first + 1 .. first + count, row by row.
QStringList numberedTexts(const QString &prefix, int rows, int first, int count)
{
    QStringList texts;
    for (int r = 1; r <= rows; ++r)
        for (int c = first + 1; c <= first + count; ++c)
            texts.append(QStringLiteral("%1%2.%3").arg(prefix).arg(r).arg(c));
    return texts;
}

} // namespace

class tst_ExportWordTables : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void tablesOfAnySize_data();
    void tablesOfAnySize();

private:
    CheckedTemporaryDir m_dir;
};

void tst_ExportWordTables::cleanup()
{
    VERIFY_NEW_PACKAGES(m_dir);
}

void tst_ExportWordTables::tablesOfAnySize_data()
{
    QTest::addColumn<bool>("dynamic");
    QTest::addColumn<int>("titleRows");
    QTest::addColumn<int>("titleColumns");
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("bottomRows");
    QTest::addColumn<int>("columns");
    // The columns of each Word table in reading order; none when the export fails.
    QTest::addColumn<QList<int>>("wordTables");
    QTest::addColumn<QString>("warning");
    QTest::newRow("33,000 records under a title row")
        << true << 1 << 2 << 33000 << 0 << 2 << QList<int> { 2 } << QString();
    QTest::newRow("100 columns: two title rows, records, a bottom row")
        << true << 2 << 100 << 20 << 1 << 100 << QList<int> { 63, 37 } << QString();
    QTest::newRow("a fixed table of 130 columns")
        << false << 0 << 0 << 3 << 0 << 130 << QList<int> { 63, 63, 4 } << QString();
    QTest::newRow("title rows of 4 columns over records of 5")
        << true << 1 << 4 << 3 << 0 << 5 << QList<int>()
        << QStringLiteral("Table 1 of \"CONTENT\" cannot be written into the Word document: "
                          "its title rows have 4 columns, its records 5");
}

void tst_ExportWordTables::tablesOfAnySize()
{
    using namespace VEL_Report;
    QFETCH(bool, dynamic);
    QFETCH(int, titleRows);
    QFETCH(int, titleColumns);
    QFETCH(int, records);
    QFETCH(int, bottomRows);
    QFETCH(int, columns);
    QFETCH(QList<int>, wordTables);
    QFETCH(QString, warning);
    if (!wordTables.isEmpty() && !OfficeReadback::havePythonDocx())
        QSKIP("python-docx is missing");
    VELReport report;
    report.setPortraitPageSize(QSize(2479, 3508));
    report.setContentMargins(QMarginsF(236, 236, 236, 236));
    auto *table = new VELRenderTable(&report, QStringLiteral("CONTENT"));
    const int width = 2000 / columns;
    if (dynamic) {
        table->setIsDynamic(1);
        table->buildHeadGrids(titleRows, titleColumns, {}, 0);
        fillNumberedGrid(table->headGrids().value(0), QStringLiteral("T"), width);
        table->buildBodyGrids(records, columns, {}, 0);
        fillNumberedGrid(table->bodyGrids().value(0), QStringLiteral("R"), width);
        if (bottomRows > 0)
            fillNumberedGrid(table->createTailGrid(bottomRows, columns), QStringLiteral("B"), width);
    } else {
        table->buildHeadGrids(records, columns, {}, 0);
        fillNumberedGrid(table->headGrids().value(0), QStringLiteral("R"), width);
    }
    const QString doc = m_dir.filePath(QStringLiteral("table%1.doc").arg(QTest::currentDataTag()).remove(QLatin1Char(' ')));
    const TestSupport::CategoryLog log({"velreport.export"});
    {
        VELExportWORD exporter(&report);
        QCOMPARE(exporter.exportFile(doc), warning.isEmpty());
    }
    if (!warning.isEmpty()) {
        QCOMPARE(log.texts(QtWarningMsg), QStringList { warning });
        // No document without one of its tables.
        QVERIFY(!QFileInfo::exists(doc));
        return;
    }
    QVERIFY(log.texts(QtWarningMsg).isEmpty());

    const QJsonArray read = OfficeReadback::readDocxTableTexts(doc).object().value(QStringLiteral("tables")).toArray();
    QCOMPARE(read.size(), wordTables.size());
    int first = 0;
    for (int t = 0; t < wordTables.size(); ++t) {
        const int count = wordTables.at(t);
        const QStringList expected = numberedTexts(QStringLiteral("T"), titleRows, first, count)
            + numberedTexts(QStringLiteral("R"), records, first, count)
            + numberedTexts(QStringLiteral("B"), bottomRows, first, count);
        QStringList texts;
        for (const QJsonValue &row : read.at(t).toArray()) {
            const QJsonArray cells = row.toArray();
            QCOMPARE(cells.size(), count);
            for (const QJsonValue &cell : cells)
                texts.append(cell.toString());
        }
        QCOMPARE(texts, expected);
        first += count;
    }
    // The title rows repeat on the pages of every one of the tables.
    QCOMPARE(PlatformTest::part(doc, QStringLiteral("word/document.xml")).count("<w:tblHeader/>"),
             titleRows * wordTables.size());
}

QTEST_MAIN(tst_ExportWordTables)
#include "tst_exportwordtables.moc"
