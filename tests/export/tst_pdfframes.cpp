#include "pdfreadback.h"

#include "model/velbandcontent.h"
#include "model/velcell.h"
#include "model/velcolumnheader.h"
#include "model/velframe.h"
#include "model/velpageinterface.h"
#include "model/velparagraph.h"
#include "model/velrendertablecell.h"
#include "model/velreport.h"
#include "model/veltablefix.h"
#include "model/veltext.h"
#include "velexporttype.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <algorithm>

using namespace VEL_Report;
using namespace TestSupport;

namespace {

const double PointsPerPixel = 72.0 / 300.0;

// The letters of the first column's texts, and of the second's: a reader
// joins the end of a line that fills its cell with the start of the line in
// the next cell into one word, and the letters tell the two apart.
const QString Alphabets[2] = {QStringLiteral("abcdefghijklm"), QStringLiteral("nopqrstuvwxyz")};

// Words of 2 to 9 letters of an alphabet, count of them, joined by blanks.
QString randomWords(int count, const QString &alphabet, QRandomGenerator &random)
{
    QStringList words;
    for (int i = 0; i < count; ++i) {
        QString word;
        for (int length = random.bounded(2, 10); length > 0; --length)
            word += alphabet.at(random.bounded(alphabet.size()));
        words.append(word);
    }
    return words.join(QLatin1Char(' '));
}

QString lettersOf(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

// A framed table of two columns: each row a text in the second column, and
// in the first either a text of its own or a share of a cell spanning rows.
struct FramedTable
{
    int rows = 24;
    int spanRows = 1;       // rows each cell of the first column spans
    double padding = 0;
    int lineSpacing = 0;
    int pixelSize = 40;
    int firstWidth = 50;    // percent
    QStringList texts[2];   // by column, top to bottom

    // Texts of first to last words, a spanning cell's of span times as many.
    void fill(QRandomGenerator &random, int first, int last)
    {
        for (int r = 0; r < rows; ++r) {
            if (r % spanRows == 0)
                texts[0].append(randomWords(random.bounded(first, last + 1) * spanRows, Alphabets[0], random));
            texts[1].append(randomWords(spanRows > 1 ? random.bounded(1, 15) : random.bounded(first, last + 1),
                                        Alphabets[1], random));
        }
    }

    void addTo(QObject *band) const
    {
        auto *table = new VELTableFix(band);
        table->setRownum(rows);
        table->setColnum(2);
        table->setTablewidth(100);
        for (int c = 0; c < 2; ++c) {
            auto *column = new VELColumnHeader(table);
            column->setWidth(c == 0 ? firstWidth : 100 - firstWidth);
            for (int i = 0; i < texts[c].size(); ++i) {
                const int span = c == 0 ? spanRows : 1;
                auto *cell = new VELCell(i * span, c, column);
                cell->setRowspan(qMin(span, rows - i * span));
                cell->setCellframe(VELFrame::FrameAll);
                cell->setPadding(padding);
                auto *paragraph = new VELParagraph(cell);
                paragraph->setLinespace(lineSpacing);
                auto *text = new VELText(paragraph);
                text->setText(texts[c].at(i));
                text->setWrapflag(0); // letter wrap: every letter shown, lines cut anywhere
                QFont font;
                font.setPixelSize(pixelSize);
                text->setFont(font);
            }
        }
    }
};

QRectF inPoints(const VELRenderTableCell *cell)
{
    return QRectF(cell->x() * PointsPerPixel, cell->y() * PointsPerPixel, cell->width() * PointsPerPixel,
                  cell->height() * PointsPerPixel);
}

QString describe(const QRectF &rect)
{
    return QStringLiteral("(%1, %2, %3 x %4 pt)")
        .arg(rect.x(), 0, 'f', 1)
        .arg(rect.y(), 0, 'f', 1)
        .arg(rect.width(), 0, 'f', 1)
        .arg(rect.height(), 0, 'f', 1);
}

// The words in reading order: lines top to bottom, each left to right.
QList<PdfWord> readingOrder(QList<PdfWord> words)
{
    std::sort(words.begin(), words.end(),
              [](const PdfWord &a, const PdfWord &b) { return a.box.center().y() < b.box.center().y(); });
    for (int first = 0; first < words.size();) {
        int end = first + 1;
        while (end < words.size() && words.at(end).box.center().y() - words.at(first).box.center().y() < 2.0)
            ++end;
        std::sort(words.begin() + first, words.begin() + end,
                  [](const PdfWord &a, const PdfWord &b) { return a.box.x() < b.box.x(); });
        first = end;
    }
    return words;
}

// What a reader finds wrong with the frames of one page: a frame line through
// a word, a word outside every cell or outside its cell's frame, cells over
// one another, a framed box that holds no word beside no box that does.
// Letters are appended to the column's reading, in order.
QStringList frameFaults(const QList<VELRenderTableCell *> &cells, const QList<PdfWord> &words, int page,
                        QString columnLetters[2])
{
    QStringList faults;
    const QString where = QStringLiteral("page %1").arg(page);
    // Poppler's word boxes take the whole line height: a frame line counts
    // as crossing a word only well inside its box.
    const double tolerance = 1.0;
    QHash<const VELRenderTableCell *, QList<PdfWord>> held;
    for (const PdfWord &word : readingOrder(words)) {
        const auto cell = std::find_if(cells.cbegin(), cells.cend(), [&word](const VELRenderTableCell *cell) {
            return inPoints(cell).contains(word.box.center());
        });
        if (cell == cells.cend()) {
            faults << QStringLiteral("%1: \"%2\" %3 lies in no cell").arg(where, word.text, describe(word.box));
            continue;
        }
        held[*cell].append(word);
        const QRectF frame = inPoints(*cell).adjusted(0, -tolerance, 0, tolerance);
        if (word.box.top() < frame.top() || word.box.bottom() > frame.bottom())
            faults << QStringLiteral("%1: \"%2\" %3 reaches out of its cell %4")
                          .arg(where, word.text, describe(word.box), describe(inPoints(*cell)));
    }
    for (int i = 0; i < cells.size(); ++i) {
        const VELRenderTableCell *cell = cells.at(i);
        const QRectF rect = inPoints(cell);
        for (int j = i + 1; j < cells.size(); ++j) {
            const QRectF both = rect.intersected(inPoints(cells.at(j)));
            if (both.width() > tolerance && both.height() > tolerance)
                faults << QStringLiteral("%1: cells %2 and %3 overlap")
                              .arg(where, describe(rect), describe(inPoints(cells.at(j))));
        }
        // The top and bottom lines: a reader joins the last letters of a
        // line that fills its cell with the first of the next cell into one
        // word, which the line between the two columns would seem to cross.
        QList<double> lines;
        if (cell->frame() & VELFrame::FrameTop)
            lines << rect.top();
        if (cell->frame() & VELFrame::FrameBottom)
            lines << rect.bottom();
        for (double y : qAsConst(lines)) {
            for (const PdfWord &word : words) {
                const QRectF inner = word.box.adjusted(tolerance, tolerance, -tolerance, -tolerance);
                if (inner.top() < y && y < inner.bottom() && rect.left() < inner.right() && inner.left() < rect.right())
                    faults << QStringLiteral("%1: a frame line of cell %2 crosses \"%3\" %4")
                                  .arg(where, describe(rect), word.text, describe(word.box));
            }
        }
        if (held.value(cell).isEmpty()) {
            const bool beside = std::any_of(cells.cbegin(), cells.cend(), [&](const VELRenderTableCell *other) {
                return !held.value(other).isEmpty() && qAbs(other->y() - cell->y()) < 1.0;
            });
            if (!beside)
                faults << QStringLiteral("%1: an empty framed strip %2").arg(where, describe(rect));
        }
    }
    // The columns read top to bottom, cell by cell: a word's letters of a
    // column stand in that column's cell at the word's end on that side.
    double left = 1e9;
    for (const VELRenderTableCell *cell : cells)
        left = qMin(left, cell->x());
    QHash<const VELRenderTableCell *, QString> letters;
    for (const PdfWord &word : readingOrder(words)) {
        for (int c = 0; c < 2; ++c) {
            QString own;
            for (QChar letter : word.text)
                if (Alphabets[c].contains(letter))
                    own += letter;
            const QPointF end(c == 0 ? word.box.left() + 0.5 : word.box.right() - 0.5, word.box.center().y());
            for (const VELRenderTableCell *cell : cells)
                if (!own.isEmpty() && inPoints(cell).contains(end))
                    letters[cell] += own;
        }
    }
    QList<VELRenderTableCell *> sorted = cells;
    std::sort(sorted.begin(), sorted.end(),
              [](const VELRenderTableCell *a, const VELRenderTableCell *b) { return a->y() < b->y(); });
    for (const VELRenderTableCell *cell : qAsConst(sorted))
        columnLetters[cell->x() < left + 1.0 ? 0 : 1] += letters.value(cell);
    return faults;
}

// Each cell of the first column on a page stands beside second-column cells
// that fill it exactly: a spanning cell cut by a page is one box as tall as
// the rows it spans there.
QStringList spanFaults(const QList<VELRenderTableCell *> &cells, int page)
{
    QStringList faults;
    double left = 1e9;
    for (const VELRenderTableCell *cell : cells)
        left = qMin(left, cell->x());
    QList<const VELRenderTableCell *> spans;
    QList<const VELRenderTableCell *> rows;
    for (const VELRenderTableCell *cell : cells)
        (cell->x() < left + 1.0 ? spans : rows).append(cell);
    std::sort(rows.begin(), rows.end(),
              [](const VELRenderTableCell *a, const VELRenderTableCell *b) { return a->y() < b->y(); });
    for (const VELRenderTableCell *span : qAsConst(spans)) {
        double y = span->y();
        for (const VELRenderTableCell *row : qAsConst(rows)) {
            const double middle = row->y() + row->height() / 2;
            if (middle < span->y() || middle > span->y() + span->height())
                continue;
            if (qAbs(row->y() - y) > 1.0)
                faults << QStringLiteral("page %1: beside the span %2 a row starts at %3 pt, not %4 pt")
                              .arg(page)
                              .arg(describe(inPoints(span)))
                              .arg(row->y() * PointsPerPixel)
                              .arg(y * PointsPerPixel);
            y = row->y() + row->height();
        }
        if (qAbs(span->y() + span->height() - y) > 1.0)
            faults << QStringLiteral("page %1: the span %2 ends at %3 pt, the rows beside it at %4 pt")
                          .arg(page)
                          .arg(describe(inPoints(span)))
                          .arg((span->y() + span->height()) * PointsPerPixel)
                          .arg(y * PointsPerPixel);
    }
    return faults;
}

} // namespace

class tst_PdfFrames : public QObject
{
    Q_OBJECT

private slots:
    void cutCellsKeepOneFrame_data();
    void cutCellsKeepOneFrame();
};

void tst_PdfFrames::cutCellsKeepOneFrame_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("spanRows");
    QTest::addColumn<double>("padding");
    QTest::addColumn<int>("lineSpacing");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("firstWidth");

    QTest::newRow("padding 0") << 7u << 1 << 0.0 << 0 << 40 << 50;
    QTest::newRow("padding 80, line spacing 40") << 7u << 1 << 80.0 << 40 << 40 << 50;
    QTest::newRow("odd line spacing") << 3u << 1 << 10.0 << 7 << 40 << 20;
    QTest::newRow("spans of 12 rows") << 7u << 12 << 0.0 << 0 << 40 << 50;
    QTest::newRow("spans of 12 rows, padding 80, line spacing 40") << 7u << 12 << 80.0 << 40 << 40 << 50;
    QTest::newRow("spans of 5 rows, odd line spacing") << 11u << 5 << 33.0 << 7 << 60 << 50;
    // Tables drawn from seeds: spans, paddings, line spacings, font sizes
    // and column widths.
    for (quint32 seed : {3u, 6u, 18u, 31u, 97u, 252u}) {
        QRandomGenerator random(seed);
        const int spanRows = random.bounded(2) ? 1 : random.bounded(2, 13);
        const double padding = QList<double>{0, 10, 80, 33}.at(random.bounded(4));
        const int lineSpacing = QList<int>{0, 10, 40, 7}.at(random.bounded(4));
        const int pixelSize = QList<int>{20, 40, 60, 100}.at(random.bounded(4));
        const int firstWidth = QList<int>{50, 20, 70}.at(random.bounded(3));
        QTest::addRow("seed %u", seed) << seed << spanRows << padding << lineSpacing << pixelSize << firstWidth;
    }
}

// Rows cut across page breaks: each piece of a cut cell is one frame holding
// exactly its lines, and a frame line never runs through text.
void tst_PdfFrames::cutCellsKeepOneFrame()
{
    QFETCH(quint32, seed);
    QFETCH(int, spanRows);
    QFETCH(double, padding);
    QFETCH(int, lineSpacing);
    QFETCH(int, pixelSize);
    QFETCH(int, firstWidth);

    FramedTable table;
    table.spanRows = spanRows;
    table.padding = padding;
    table.lineSpacing = lineSpacing;
    table.pixelSize = pixelSize;
    table.firstWidth = firstWidth;
    QRandomGenerator random(seed);
    table.fill(random, 25, 70);

    QTemporaryDir dir;
    VELReport report;
    report.setPageMargins(QMargins(10, 5, 10, 5));
    table.addTo(new VELBandContent(&report));
    const QString path = dir.filePath(QStringLiteral("frames.pdf"));
    QVERIFY(report.exportReport(path, VELExportType::PDF));
    const PdfDocument pdf = readPdf(path);
    QVERIFY(pdf.valid);

    const QList<VELPageInterface *> pages
        = report.findChildren<VELPageInterface *>(QStringLiteral("CONTENT"), Qt::FindDirectChildrenOnly);
    QVERIFY(pages.size() >= 2);
    QCOMPARE(pdf.pageCount(), pages.size() + 2);
    QStringList faults;
    QString columnLetters[2];
    for (int p = 0; p < pages.size(); ++p) {
        const QList<VELRenderTableCell *> cells = findDirectCellChildren(pages.at(p));
        faults << frameFaults(cells, pdf.pages.at(p + 2).words, p + 1, columnLetters);
        if (spanRows > 1)
            faults << spanFaults(cells, p + 1);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 10).join(QLatin1Char('\n'))));
    for (int c = 0; c < 2; ++c)
        QCOMPARE(columnLetters[c], lettersOf(table.texts[c].join(QString())));
}

QTEST_MAIN(tst_PdfFrames)
#include "tst_pdfframes.moc"
