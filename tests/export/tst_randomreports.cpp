#include "randomreport.h"
#include "randomreportcheck.h"

#include "export/velexportpdf.h"
#include "model/textfragment.h"
#include "model/velpageinterface.h"
#include "model/velrendertablecell.h"
#include "model/velreport.h"
#include "velexporttype.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <algorithm>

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

// The seeds CI runs: reports that between them hold every kind of table,
// break, column piece and page of the generator, and reports that show one
// known fault each (besides lines painted shorter than laid out), named by
// it. Any other seed: ./build/bench/random_reports --seeds N.
struct CiSeed
{
    quint32 seed;
    const char *shows;
};

const QList<CiSeed> &ciSeeds()
{
    static const QList<CiSeed> seeds = {
        {4, nullptr}, {10, nullptr}, {11, nullptr}, {23, nullptr}, {48, nullptr}, {51, nullptr},
        {119, nullptr}, {123, nullptr}, {283, nullptr}, {304, nullptr}, {308, nullptr}, {315, nullptr},
        {325, nullptr}, {342, nullptr}, {361, nullptr}, {366, nullptr}, {367, nullptr}, {436, nullptr},
        {441, nullptr}, {484, nullptr}, {492, nullptr}, {493, nullptr},
        {9, "laid-out lines painted whole"},
        {67, "a repeated column beside stacked pieces with sub-tables"},
        {264, "column pieces stretched to their own edge for sub-tables"},
        {268, "the sub-tables of a landscape table"},
        {106, "bottom rows under column pieces"},
        {475, "a page number in a body cell"},
        {33, "a page footer whose area starts above its text"},
        {1, "title rows spanning stacked pieces"},
        {516, "a report without content pages"},
        {207, "a page placeholder that starts a line of its own"},
        {650, "a page number cell split over two pages"},
    };
    return seeds;
}

QList<VELPageInterface *> contentPages(const RandomReport &report)
{
    return report.report()->findChildren<VELPageInterface *>(QStringLiteral("CONTENT"), Qt::FindDirectChildrenOnly);
}

bool holdsWords(const VELRenderTableCell *cell)
{
    for (const auto &line : cell->lines())
        for (const TextFragment *fragment : line)
            if (fragment && !fragment->text.trimmed().isEmpty())
                return true;
    return false;
}

// The placed cells of content columns that show words, page after page.
QList<VELRenderTableCell *> contentCells(const RandomReport &report)
{
    QList<VELRenderTableCell *> cells;
    for (VELPageInterface *page : contentPages(report))
        for (VELRenderTableCell *cell : findDirectCellChildren(page)) {
            const int stream = RandomReport::streamOfCell(cell);
            if (stream >= 0 && report.streams().at(stream).kind == RandomStream::ContentColumn && holdsWords(cell))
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

// A cell moved onto the one beside it.
bool overlap(RandomReport &report, const QString &pdf, QString &read)
{
    const QList<VELRenderTableCell *> cells = contentCells(report);
    for (int i = 0; i + 1 < cells.size(); ++i) {
        VELRenderTableCell *a = cells.at(i);
        VELRenderTableCell *b = cells.at(i + 1);
        if (a->parent() == b->parent() && a->x() != b->x()) {
            b->setX(a->x() + a->width() / 2);
            b->setY(a->y());
            read = pdf;
            return true;
        }
    }
    return false;
}

// The page header of the first page reads the second page's number.
bool wrongPageNumber(RandomReport &report, const QString &pdf, QString &read)
{
    const QList<VELPageInterface *> pages = contentPages(report);
    if (pages.size() < 2)
        return false;
    for (VELRenderTableCell *cell : findDirectCellChildren(pages.first())) {
        const int stream = RandomReport::streamOfCell(cell);
        if (stream < 0 || report.streams().at(stream).copies != RandomStream::PerPage)
            continue;
        for (auto &line : cell->lines())
            for (TextFragment *fragment : line)
                if (fragment->text == QLatin1String("1")) {
                    fragment->text = QStringLiteral("2");
                    read = pdf;
                    return true;
                }
    }
    return false;
}

// Two cells of one content column, on one page, trade places: the layout
// shows the records in another order.
bool swapRecords(RandomReport &report, const QString &pdf, QString &read)
{
    const QList<VELRenderTableCell *> cells = contentCells(report);
    for (int i = 0; i + 1 < cells.size(); ++i) {
        VELRenderTableCell *a = cells.at(i);
        VELRenderTableCell *b = cells.at(i + 1);
        if (a->parent() == b->parent() && RandomReport::streamOfCell(a) == RandomReport::streamOfCell(b)) {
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
    for (const CiSeed &row : ciSeeds()) {
        if (row.shows)
            QTest::addRow("seed %u: %s", row.seed, row.shows) << row.seed;
        else
            QTest::addRow("seed %u", row.seed) << row.seed;
    }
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
    QTest::newRow("cells overlap") << Tamper(overlap) << int(ReadingFault::CellsOverlap) << true;
    QTest::newRow("page number") << Tamper(wrongPageNumber) << int(ReadingFault::PageNumberWrong) << true;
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

    // The CI seeds found to read back with faults, for the rows after the first.
    static QSet<quint32> faulty;
    for (const CiSeed &row : ciSeeds()) {
        const quint32 seed = row.seed;
        if (faulty.contains(seed))
            continue;
        QTemporaryDir dir;
        RandomReport report(seed);
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        QVERIFY(report.report()->exportReport(pdf, VELExportType::PDF));
        if (!readExportedReport(report, pdf).isEmpty()) {
            faulty.insert(seed);
            continue;
        }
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
    QFAIL("no CI seed reads back whole with something to change");
}

QTEST_MAIN(tst_RandomReports)
#include "tst_randomreports.moc"
