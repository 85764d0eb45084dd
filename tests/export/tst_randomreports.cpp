#include "randomreport.h"
#include "randomreportcheck.h"

#include "textfragment.h"
#include "velexportpdf.h"
#include "velexporttype.h"
#include "velpageinterface.h"
#include "velrendertablecell.h"
#include "velreport.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <memory>

using namespace VEL_Report;
using namespace TestSupport;

class tst_RandomReports : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readsBackWhole_data();
    void readsBackWhole();
    void readerFindsFaults_data();
    void readerFindsFaults();
};

namespace {

// The seeds CI runs; any other seed: ./build/bench/random_reports --seeds N.
const QList<quint32> &ciSeeds()
{
    static const QList<quint32> seeds = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    return seeds;
}

QList<VELPageInterface *> contentPages(const RandomReport &report)
{
    return report.report()->findChildren<VELPageInterface *>(QStringLiteral("CONTENT"), Qt::FindDirectChildrenOnly);
}

int streamOf(const VELRenderTableCell *cell)
{
    for (const auto &line : cell->lines())
        for (const TextFragment *fragment : line)
            if (fragment && !fragment->text.trimmed().isEmpty())
                return RandomReport::streamOfColor(fragment->pen.color());
    return -1;
}

// The placed cells of a content column holding a text, page after page.
QList<VELRenderTableCell *> contentCells(const RandomReport &report)
{
    QList<VELRenderTableCell *> cells;
    for (VELPageInterface *page : contentPages(report))
        for (VELRenderTableCell *cell : findDirectCellChildren(page)) {
            const int stream = streamOf(cell);
            if (stream >= 0 && report.streams().at(stream).kind == RandomStream::ContentColumn)
                cells.append(cell);
        }
    return cells;
}

// A change made to an exported report before it is read again: it names the
// PDF to read (the export's, or one painted anew) and says whether it could
// be made.
using Tamper = bool (*)(RandomReport &report, const QString &pdf, QString &readPdf);

bool dropCell(RandomReport &report, const QString &pdf, QString &read)
{
    const QList<VELRenderTableCell *> cells = contentCells(report);
    if (cells.isEmpty())
        return false;
    delete cells.first();
    read = pdf;
    return true;
}

bool pushBelowBand(RandomReport &report, const QString &pdf, QString &read)
{
    const QList<VELRenderTableCell *> cells = contentCells(report);
    if (cells.isEmpty())
        return false;
    auto *page = static_cast<VELPageInterface *>(cells.last()->parent());
    cells.last()->setY(page->contentBottom() - cells.last()->height() / 2);
    read = pdf;
    return true;
}

bool pushPastEdge(RandomReport &report, const QString &pdf, QString &read)
{
    const QList<VELRenderTableCell *> cells = contentCells(report);
    if (cells.isEmpty())
        return false;
    auto *page = static_cast<VELPageInterface *>(cells.first()->parent());
    cells.first()->setX(page->pageSize().width() - cells.first()->width() / 2);
    read = pdf;
    return true;
}

// Two cells of one content column, on one page, trade places: the layout
// shows the records in another order.
bool swapRecords(RandomReport &report, const QString &pdf, QString &read)
{
    const QList<VELRenderTableCell *> cells = contentCells(report);
    for (int i = 0; i + 1 < cells.size(); ++i) {
        VELRenderTableCell *a = cells.at(i);
        VELRenderTableCell *b = cells.at(i + 1);
        if (a->parent() == b->parent() && streamOf(a) == streamOf(b)) {
            const double y = a->y();
            a->setY(b->y());
            b->setY(y);
            read = pdf;
            return true;
        }
    }
    return false;
}

// A line painted without its last run: the layout holds it, the PDF not.
bool paintWithoutRun(RandomReport &report, const QString &pdf, QString &read)
{
    const QList<VELRenderTableCell *> cells = contentCells(report);
    for (VELRenderTableCell *cell : cells) {
        for (auto &line : cell->lines()) {
            TextFragment *last = line.isEmpty() ? nullptr : line.last();
            if (!last || last->text.trimmed().isEmpty())
                continue;
            const QString text = last->text;
            last->text.clear();
            read = pdf + QStringLiteral(".tampered.pdf");
            VELExportPDF exporter(report.report());
            const bool painted = exporter.paintDocument(read);
            last->text = text;
            return painted;
        }
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(Tamper)

void tst_RandomReports::initTestCase()
{
    // The library's progress lines would drown the findings.
    QLoggingCategory::setFilterRules(QStringLiteral("velreport.*.debug=false"));
}

void tst_RandomReports::readsBackWhole_data()
{
    QTest::addColumn<quint32>("seed");
    for (const quint32 seed : ciSeeds())
        QTest::addRow("seed %u", seed) << seed;
}

// Every word given is found in the PDF as often as given and in order,
// every laid-out line whole, every cell inside its band and the content's
// edges, none over another, "Page N of M" right on every page.
void tst_RandomReports::readsBackWhole()
{
    QFETCH(quint32, seed);
    QTemporaryDir dir;
    RandomReport report(seed);
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    QVERIFY(report.report()->exportReport(pdf, VELExportType::PDF));
    const QList<ReadingFault> faults = readExportedReport(report, pdf);
    if (!faults.isEmpty()) {
        const QStringList lines = QStringList{QStringLiteral("the report:")} + report.shape()
                                  + QStringList{QStringLiteral("what a reader finds:")} + faultLines(faults)
                                  + QStringList{QStringLiteral("its template, records and PDF: "
                                                               "./build/bench/random_reports --seeds %1 --keep DIR")
                                                    .arg(seed)};
        QFAIL(qPrintable(lines.join(QStringLiteral("\n   "))));
    }
}

void tst_RandomReports::readerFindsFaults_data()
{
    QTest::addColumn<Tamper>("tamper");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("inLayout");

    QTest::newRow("cell dropped") << Tamper(dropCell) << int(ReadingFault::WordsLost) << true;
    QTest::newRow("cell dropped, its text in no cell") << Tamper(dropCell) << int(ReadingFault::TextOutsideCells)
                                                       << false;
    QTest::newRow("cell below the band") << Tamper(pushBelowBand) << int(ReadingFault::CellOutsideBand) << true;
    QTest::newRow("cell past the edge") << Tamper(pushPastEdge) << int(ReadingFault::CellPastEdge) << true;
    QTest::newRow("records swapped") << Tamper(swapRecords) << int(ReadingFault::WordsOutOfOrder) << true;
    QTest::newRow("run not painted") << Tamper(paintWithoutRun) << int(ReadingFault::WordsLost) << false;
    QTest::newRow("run not painted, line not whole") << Tamper(paintWithoutRun) << int(ReadingFault::LineNotWhole)
                                                     << false;
}

// The reader sees what goes wrong: a report that reads back whole, changed
// after its export, reads back with the fault the change makes.
void tst_RandomReports::readerFindsFaults()
{
    QFETCH(Tamper, tamper);
    QFETCH(int, kind);
    QFETCH(bool, inLayout);

    for (quint32 seed = 0; seed < 100; ++seed) {
        QTemporaryDir dir;
        RandomReport report(seed);
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        QVERIFY(report.report()->exportReport(pdf, VELExportType::PDF));
        if (!readExportedReport(report, pdf).isEmpty())
            continue;
        QString read;
        if (!tamper(report, pdf, read))
            continue;
        const QList<ReadingFault> faults = readExportedReport(report, read);
        const bool found = std::any_of(faults.cbegin(), faults.cend(), [&](const ReadingFault &fault) {
            return fault.kind == kind && fault.inLayout == inLayout;
        });
        QVERIFY2(found, qPrintable(QStringLiteral("seed %1: %2").arg(seed).arg(faultLines(faults).join(
                                                                              QStringLiteral("; ")))));
        return;
    }
    QFAIL("no seed below 100 reads back whole with something to change");
}

QTEST_MAIN(tst_RandomReports)
#include "tst_randomreports.moc"
