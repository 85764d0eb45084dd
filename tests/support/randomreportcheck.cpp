#include "randomreportcheck.h"

#include "pdfreadback.h"
#include "randomreport.h"

#include "model/textfragment.h"
#include "model/velpageinterface.h"
#include "model/velrendertablecell.h"
#include "model/velreport.h"

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QVector>

#include <algorithm>

using namespace VEL_Report;

namespace TestSupport {

namespace {

// Poppler gives points; the layout works in pixels of 1/300 inch.
constexpr double PixelsPerPoint = 300.0 / 72.0;
// The two empty pages before the content: no cover, no directory.
constexpr int PagesBeforeContent = 2;
constexpr double Tolerance = 1.0;

QString withoutBlanks(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text)
        if (!c.isSpace())
            kept += c;
    return kept;
}

QString rectText(const VELRenderTableCell *cell)
{
    return QStringLiteral("(%1, %2, %3 x %4)")
        .arg(cell->x(), 0, 'f', 1)
        .arg(cell->y(), 0, 'f', 1)
        .arg(cell->width(), 0, 'f', 1)
        .arg(cell->height(), 0, 'f', 1);
}

QString lineText(const QList<TextFragment *> &line)
{
    QString text;
    for (const TextFragment *fragment : line)
        if (fragment)
            text += fragment->text;
    return text;
}

struct Letter
{
    QChar character;
    QRectF box; // pixels
};

// One placed cell: what its laid-out lines hold and what a reader finds there.
struct Piece
{
    int page = 0;
    const VELRenderTableCell *cell = nullptr;
    int stream = -1;
    QString laidOut;
    QString read;
};

// A stream's text as found: the pieces' texts joined, and which piece each
// character came from.
struct FoundText
{
    QString text;
    QList<int> pieceAt; // index into the pieces, per character

    void append(const QString &part, int piece)
    {
        text += part;
        for (int i = 0; i < part.size(); ++i)
            pieceAt.append(piece);
    }
};

struct Token
{
    QString word;
    int offset;
};

const QRegularExpression &codePattern()
{
    static const QRegularExpression pattern(QStringLiteral("[A-Z][0-9a-z]{3}"));
    return pattern;
}

QList<Token> tokens(const QString &text)
{
    QList<Token> found;
    auto it = codePattern().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        found.append({match.captured(), int(match.capturedStart())});
    }
    return found;
}

class Reader
{
public:
    Reader(const RandomReport &report, const QString &pdfPath, int faultsPerKind)
        : report(report), streams(report.streams()), pdfPath(pdfPath), faultsPerKind(faultsPerKind)
    {
    }

    QList<ReadingFault> read();

private:
    void add(ReadingFault::Kind kind, bool inLayout, const QString &text);
    void readPage(int index, const VELPageInterface *page, const PdfPage &pdf);
    void readCell(Piece &piece, const QList<Letter> &letters);
    void checkGeometry(int index, const VELPageInterface *page, const QList<VELRenderTableCell *> &cells);
    void checkStream(int stream);
    void checkPageNumbers(int stream);
    bool compare(int stream, int copies, const FoundText &found, bool inLayout);
    QString placeOf(const FoundText &found, int offset) const;
    QString wordName(int stream, const QString &word) const;

    const RandomReport &report;
    const QList<RandomStream> &streams;
    const QString pdfPath;
    const int faultsPerKind;
    QList<const VELPageInterface *> pages;
    QList<Piece> pieces;
    QMap<int, QList<int>> piecesOfStream;
    QList<ReadingFault> faults;
    QMap<ReadingFault::Kind, int> counts;
};

void Reader::add(ReadingFault::Kind kind, bool inLayout, const QString &text)
{
    if (++counts[kind] <= faultsPerKind)
        faults.append({kind, inLayout, text});
}

QList<ReadingFault> Reader::read()
{
    const VELReport *root = report.report();
    for (const VELPageInterface *page :
         root->findChildren<VELPageInterface *>(QStringLiteral("CONTENT"), Qt::FindDirectChildrenOnly))
        pages.append(page);
    const QList<PdfPage> pdf = readDrawnPages(pdfPath);
    if (pdf.isEmpty()) {
        add(ReadingFault::Unreadable, false, QStringLiteral("Poppler cannot read %1").arg(pdfPath));
        return faults;
    }
    // Without content pages the content still starts a page of its own: an
    // empty one.
    if (pdf.size() != qMax(1, int(pages.size())) + PagesBeforeContent) {
        add(ReadingFault::Unreadable, false,
            QStringLiteral("the PDF has %1 pages for %2 content pages").arg(pdf.size()).arg(pages.size()));
        return faults;
    }
    if (pages.isEmpty() && !pdf.last().words.isEmpty())
        add(ReadingFault::TextOutsideCells, false,
            QStringLiteral("'%1' on the page of a report without content pages").arg(pdf.last().text.left(40)));
    for (int i = 0; i < pages.size(); ++i)
        readPage(i, pages.at(i), pdf.at(i + PagesBeforeContent));
    for (int s = 0; s < streams.size(); ++s) {
        if (streams.at(s).kind == RandomStream::PageNumberCell)
            checkPageNumbers(s);
        else
            checkStream(s);
    }
    return faults;
}

// The words as drawn, each letter in its own box where the reading order
// found the same word in the same place (the drawing order gives shares of
// the word's width only).
QList<PdfWord> withLetterBoxes(const QList<PdfWord> &drawn, const QList<PdfWord> &read)
{
    const auto key = [](const PdfWord &word) {
        return QStringLiteral("%1@%2,%3")
            .arg(word.letters)
            .arg(qRound(word.box.x() * 10))
            .arg(qRound(word.box.y() * 10));
    };
    QHash<QString, QList<QRectF>> boxes;
    for (const PdfWord &word : read)
        if (word.letterBoxes.size() == word.letters.size())
            boxes.insert(key(word), word.letterBoxes);
    QList<PdfWord> words = drawn;
    for (PdfWord &word : words) {
        const auto found = boxes.constFind(key(word));
        if (found != boxes.constEnd())
            word.letterBoxes = found.value();
    }
    return words;
}

// The cell whose frame holds the point, the smallest of them, or -1.
int cellAt(const QList<VELRenderTableCell *> &cells, const QPointF &point)
{
    int best = -1;
    for (int i = 0; i < cells.size(); ++i) {
        const VELRenderTableCell *cell = cells.at(i);
        if (QRectF(cell->x(), cell->y(), cell->width(), cell->height()).contains(point)
            && (best < 0 || cell->width() * cell->height() < cells.at(best)->width() * cells.at(best)->height()))
            best = i;
    }
    return best;
}

QRectF pixels(const QRectF &points)
{
    return QRectF(points.topLeft() * PixelsPerPoint, points.size() * PixelsPerPoint);
}

void Reader::readPage(int index, const VELPageInterface *page, const PdfPage &pdf)
{
    const bool landscape = page->orientation() != 0;
    if (pdf.landscape != landscape || !isA4(pdf.size, landscape))
        add(ReadingFault::Unreadable, false,
            QStringLiteral("page %1: a %2 x %3 point page for a %4 page")
                .arg(index + 1)
                .arg(pdf.size.width())
                .arg(pdf.size.height())
                .arg(landscape ? QStringLiteral("landscape") : QStringLiteral("portrait")));

    // A word that reaches over two cells (the end of one cell's line touching
    // the start of the next one's) is split where its letters really stand.
    const QList<VELRenderTableCell *> cells = findDirectCellChildren(page);
    QList<PdfWord> words = pdf.words;
    for (const PdfWord &word : pdf.words) {
        QSet<int> holders;
        for (const QRectF &box : word.letterBoxes)
            holders.insert(cellAt(cells, pixels(box).center()));
        if (holders.size() > 1) {
            words = withLetterBoxes(pdf.words, readPageWords(pdfPath, index + PagesBeforeContent));
            break;
        }
    }

    QVector<QList<Letter>> lettersOfCell(cells.size());
    QStringList outside;
    for (const PdfWord &word : qAsConst(words)) {
        QString lost;
        for (int k = 0; k < word.letters.size() && k < word.letterBoxes.size(); ++k) {
            const QChar c = word.letters.at(k);
            if (c.isSpace())
                continue;
            const QRectF box = pixels(word.letterBoxes.at(k));
            const int holder = cellAt(cells, box.center());
            if (holder < 0)
                lost += c;
            else
                lettersOfCell[holder].append({c, box});
        }
        if (!lost.isEmpty())
            outside << QStringLiteral("'%1' at (%2, %3)")
                           .arg(lost)
                           .arg(word.box.x() * PixelsPerPoint, 0, 'f', 0)
                           .arg(word.box.y() * PixelsPerPoint, 0, 'f', 0);
    }
    if (!outside.isEmpty())
        add(ReadingFault::TextOutsideCells, false,
            QStringLiteral("page %1: %2 in no cell").arg(index + 1).arg(outside.mid(0, 4).join(QStringLiteral(", "))));

    for (int i = 0; i < cells.size(); ++i) {
        Piece piece;
        piece.page = index;
        piece.cell = cells.at(i);
        piece.stream = RandomReport::streamOfCell(cells.at(i));
        readCell(piece, lettersOfCell.at(i));
        if (piece.stream < 0 || piece.stream >= streams.size()) {
            if (!piece.read.isEmpty())
                add(ReadingFault::TextOutsideCells, false,
                    QStringLiteral("page %1: '%2' in a cell %3 that holds no text")
                        .arg(index + 1)
                        .arg(piece.read.left(40))
                        .arg(rectText(cells.at(i))));
            continue;
        }
        const RandomStream &stream = streams.at(piece.stream);
        if (stream.orientation >= 0 && stream.orientation != page->orientation())
            add(ReadingFault::WrongOrientation, true,
                QStringLiteral("page %1 (%2): a cell of %3")
                    .arg(index + 1)
                    .arg(page->orientation() ? QStringLiteral("landscape") : QStringLiteral("portrait"))
                    .arg(stream.where));
        piecesOfStream[piece.stream].append(pieces.size());
        pieces.append(piece);
    }
    checkGeometry(index, page, cells);
}

// Reads a cell's letters line by line, the lines as a reader sees them
// (letters beside each other, top to bottom), and holds them against the
// laid-out lines that hold text, in order.
void Reader::readCell(Piece &piece, const QList<Letter> &letters)
{
    const VELRenderTableCell *cell = piece.cell;
    const bool known = piece.stream >= 0 && piece.stream < streams.size();
    const QString where = known ? streams.at(piece.stream).where : QStringLiteral("an empty cell");
    QStringList expected;
    for (const auto &line : cell->lines()) {
        const QString text = withoutBlanks(lineText(line));
        piece.laidOut += text;
        if (!text.isEmpty())
            expected.append(text);
    }
    int lineHeights = 0;
    for (int h : cell->lineHeights())
        lineHeights += h;
    if (known && !piece.laidOut.isEmpty() && lineHeights > cell->height() + Tolerance)
        add(ReadingFault::LineOutsideCell, true,
            QStringLiteral("page %1, %2, cell %3: %4 pixels of lines in its frame")
                .arg(piece.page + 1)
                .arg(where, rectText(cell))
                .arg(lineHeights));

    // Lines: letters whose boxes stand beside each other.
    QList<Letter> sorted = letters;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Letter &a, const Letter &b) { return a.box.center().y() < b.box.center().y(); });
    QList<QList<Letter>> lines;
    double top = 0;
    double bottom = 0;
    for (const Letter &letter : sorted) {
        const double overlap = qMin(bottom, letter.box.bottom()) - qMax(top, letter.box.top());
        if (lines.isEmpty() || overlap < 0.5 * qMin(bottom - top, letter.box.height())) {
            lines.append(QList<Letter>());
            top = letter.box.top();
            bottom = letter.box.bottom();
        }
        lines.last().append(letter);
        top = qMin(top, letter.box.top());
        bottom = qMax(bottom, letter.box.bottom());
    }
    const QRectF frame(cell->x(), cell->y(), cell->width(), cell->height());
    bool outside = false;
    QStringList found;
    for (QList<Letter> &line : lines) {
        std::stable_sort(line.begin(), line.end(),
                         [](const Letter &a, const Letter &b) { return a.box.center().x() < b.box.center().x(); });
        QString text;
        for (const Letter &letter : line) {
            text += letter.character;
            if (!outside && !frame.adjusted(-2 * Tolerance, -2 * Tolerance, 2 * Tolerance, 2 * Tolerance)
                                 .contains(letter.box)) {
                outside = true;
                add(ReadingFault::LineOutsideCell, false,
                    QStringLiteral("page %1, %2, cell %3: '%4' drawn at (%5, %6, %7 x %8), past its frame "
                                   "(line spacing %9)")
                        .arg(piece.page + 1)
                        .arg(where, rectText(cell))
                        .arg(letter.character)
                        .arg(letter.box.x(), 0, 'f', 1)
                        .arg(letter.box.y(), 0, 'f', 1)
                        .arg(letter.box.width(), 0, 'f', 1)
                        .arg(letter.box.height(), 0, 'f', 1)
                        .arg(cell->lineSpacing()));
            }
        }
        found.append(text);
        piece.read += text;
    }
    if (!known)
        return;
    for (int k = 0; k < qMax(found.size(), expected.size()); ++k) {
        if (found.value(k) != expected.value(k)) {
            add(ReadingFault::LineNotWhole, false,
                QStringLiteral("page %1, %2, cell %3: line %4 of %5 reads '%6' for '%7'")
                    .arg(piece.page + 1)
                    .arg(where, rectText(cell))
                    .arg(k + 1)
                    .arg(expected.size())
                    .arg(found.value(k), expected.value(k)));
            return;
        }
    }
}

bool isHeader(const RandomStream &stream)
{
    return stream.copies == RandomStream::PerPage;
}

void Reader::checkGeometry(int index, const VELPageInterface *page, const QList<VELRenderTableCell *> &cells)
{
    const QMarginsF margins = page->contentMargins();
    const double right = page->pageSize().width() - margins.right();
    for (int i = 0; i < cells.size(); ++i) {
        const VELRenderTableCell *cell = cells.at(i);
        const int s = RandomReport::streamOfCell(cell);
        const bool band = s >= 0 && s < streams.size() && isHeader(streams.at(s));
        const bool footer = band && streams.at(s).kind == RandomStream::FooterCell;
        const QString what = s >= 0 && s < streams.size() ? streams.at(s).where : QStringLiteral("an empty cell");
        // The page header stands above the content, the page footer below it.
        const double top = footer ? page->contentBottom() : band ? page->headerTop() : page->contentTop();
        const double bottom = footer ? page->footerBottom() : band ? page->contentTop() : page->contentBottom();
        if (cell->y() < top - Tolerance || cell->y() + cell->height() > bottom + Tolerance)
            add(ReadingFault::CellOutsideBand, true,
                QStringLiteral("page %1: %2, cell %3, outside the band %4 to %5")
                    .arg(index + 1)
                    .arg(what)
                    .arg(rectText(cell))
                    .arg(top)
                    .arg(bottom));
        if (cell->x() < margins.left() - Tolerance || cell->x() + cell->width() > right + Tolerance)
            add(ReadingFault::CellPastEdge, true,
                QStringLiteral("page %1: %2, cell %3, past the content's edges %4 to %5 (page width %6)")
                    .arg(index + 1)
                    .arg(what)
                    .arg(rectText(cell))
                    .arg(margins.left(), 0, 'f', 1)
                    .arg(right, 0, 'f', 1)
                    .arg(page->pageSize().width()));
        for (int j = i + 1; j < cells.size(); ++j) {
            const VELRenderTableCell *other = cells.at(j);
            const double across = qMin(cell->x() + cell->width(), other->x() + other->width())
                                  - qMax(cell->x(), other->x());
            const double down = qMin(cell->y() + cell->height(), other->y() + other->height())
                                - qMax(cell->y(), other->y());
            if (across > 1.0 && down > 1.0) {
                const int t = RandomReport::streamOfCell(other);
                add(ReadingFault::CellsOverlap, true,
                    QStringLiteral("page %1: %2, cell %3, lies over %4, cell %5")
                        .arg(index + 1)
                        .arg(what)
                        .arg(rectText(cell))
                        .arg(t >= 0 && t < streams.size() ? streams.at(t).where : QStringLiteral("an empty cell"))
                        .arg(rectText(other)));
            }
        }
    }
}

QString Reader::wordName(int stream, const QString &word) const
{
    const RandomStream &s = streams.at(stream);
    const int index = s.words.indexOf(word);
    if (s.recordStarts.isEmpty() || index < 0)
        return QStringLiteral("'%1' (word %2 of %3)").arg(word).arg(index + 1).arg(s.words.size());
    const int record = int(std::upper_bound(s.recordStarts.cbegin(), s.recordStarts.cend(), index)
                           - s.recordStarts.cbegin())
                       - 1;
    return QStringLiteral("'%1' (record %2, word %3)").arg(word).arg(record).arg(index - s.recordStarts.at(record) + 1);
}

QString Reader::placeOf(const FoundText &found, int offset) const
{
    if (offset < 0 || offset >= found.pieceAt.size())
        return QString();
    const Piece &piece = pieces.at(found.pieceAt.at(offset));
    return QStringLiteral("page %1, cell %2").arg(piece.page + 1).arg(rectText(piece.cell));
}

// Holds what was found against copies of the stream's words; says how the
// first difference looks to a reader.
bool Reader::compare(int stream, int copies, const FoundText &found, bool inLayout)
{
    const RandomStream &s = streams.at(stream);
    const QString unit = s.words.join(QString());
    if (copies == RandomStream::AnyCopies)
        copies = unit.isEmpty() ? 0 : qMax(1, int(found.text.size() / unit.size()));
    if (found.text == unit.repeated(copies) && (copies > 0 || found.text.isEmpty()))
        return true;

    const QString level = inLayout ? QStringLiteral("laid-out pages") : QStringLiteral("PDF");
    const QList<Token> read = tokens(found.text);
    QHash<QString, QList<int>> at;
    for (const Token &token : read)
        at[token.word].append(token.offset);
    const QString given = copies == 1 ? QString() : QStringLiteral(" (%1 copies)").arg(copies);
    for (const QString &word : s.words) {
        const QList<int> offsets = at.value(word);
        if (offsets.size() < copies) {
            // Where the layout put it, when only the PDF lost it.
            QString placed;
            if (!inLayout)
                for (int p : piecesOfStream.value(stream))
                    if (pieces.at(p).laidOut.contains(word))
                        placed = QStringLiteral("; laid out on page %1, cell %2")
                                     .arg(pieces.at(p).page + 1)
                                     .arg(rectText(pieces.at(p).cell));
            add(ReadingFault::WordsLost, inLayout,
                QStringLiteral("%1: word %2 found %3 times of %4 in the %5%6")
                    .arg(s.where, wordName(stream, word))
                    .arg(offsets.size())
                    .arg(copies)
                    .arg(level, placed));
            return false;
        }
        if (offsets.size() > copies) {
            add(ReadingFault::WordsDuplicated, inLayout,
                QStringLiteral("%1: word %2 found %3 times of %4 in the %5: %6 and %7")
                    .arg(s.where, wordName(stream, word))
                    .arg(offsets.size())
                    .arg(copies)
                    .arg(level, placeOf(found, offsets.at(0)), placeOf(found, offsets.at(1))));
            return false;
        }
    }
    // Every word as often as given: in another order, or with letters of no
    // word of its own among them.
    const QString expected = unit.repeated(copies);
    const QList<Token> want = tokens(expected);
    for (int j = 0; j < want.size() && j < read.size(); ++j) {
        if (want.at(j).word != read.at(j).word) {
            add(ReadingFault::WordsOutOfOrder, inLayout,
                QStringLiteral("%1%2: %3 found where %4 was given, at %5 of the %6")
                    .arg(s.where, given, wordName(stream, read.at(j).word), wordName(stream, want.at(j).word),
                         placeOf(found, read.at(j).offset), level));
            return false;
        }
    }
    int i = 0;
    while (i < expected.size() && i < found.text.size() && expected.at(i) == found.text.at(i))
        ++i;
    add(ReadingFault::TextOutsideCells, inLayout,
        QStringLiteral("%1%2: '%3' found for '%4' at %5 of the %6")
            .arg(s.where, given, found.text.mid(qMax(0, i - 8), 24), expected.mid(qMax(0, i - 8), 24),
                 placeOf(found, i), level));
    return false;
}

void Reader::checkStream(int stream)
{
    QList<int> ordered = piecesOfStream.value(stream);
    std::stable_sort(ordered.begin(), ordered.end(), [this](int a, int b) {
        const Piece &p = pieces.at(a);
        const Piece &q = pieces.at(b);
        if (p.page != q.page)
            return p.page < q.page;
        if (p.cell->y() != q.cell->y())
            return p.cell->y() < q.cell->y();
        return p.cell->x() < q.cell->x();
    });
    FoundText laidOut;
    FoundText read;
    for (int p : ordered) {
        laidOut.append(pieces.at(p).laidOut, p);
        read.append(pieces.at(p).read, p);
    }
    const int copies = streams.at(stream).copies == RandomStream::PerPage ? pages.size() : streams.at(stream).copies;
    if (compare(stream, copies, laidOut, true))
        compare(stream, copies, read, false);
}

// Each cell reads its own page and the count of content pages; a page header
// stands on every page once.
void Reader::checkPageNumbers(int stream)
{
    const RandomStream &s = streams.at(stream);
    QList<int> ordered = piecesOfStream.value(stream);
    std::stable_sort(ordered.begin(), ordered.end(), [this](int a, int b) {
        const Piece &p = pieces.at(a);
        const Piece &q = pieces.at(b);
        return p.page != q.page ? p.page < q.page : p.cell->y() < q.cell->y();
    });
    // A page header stands whole on every page. A cell of the content may be
    // split over pages, as any text is: its parts, read one after the other,
    // give the sentence, each showing the numbers of its own page.
    QList<QList<int>> copies;
    for (int p : qAsConst(ordered)) {
        if (!isHeader(s) && !copies.isEmpty() && pieces.at(p).page == pieces.at(copies.last().last()).page + 1)
            copies.last().append(p);
        else
            copies.append({p});
    }
    QMap<int, int> perPage;
    for (const QList<int> &copy : qAsConst(copies)) {
        QString laidOut;
        QString read;
        QStringList expected;
        QStringList lines;
        for (int p : copy) {
            const Piece &piece = pieces.at(p);
            laidOut += piece.laidOut;
            read += piece.read;
            expected << QStringLiteral("Page%1of%2").arg(piece.page + 1).arg(pages.size());
            for (const auto &line : piece.cell->lines())
                lines << lineText(line);
        }
        const Piece &first = pieces.at(copy.first());
        ++perPage[first.page];
        if (!expected.contains(laidOut) || read != laidOut)
            add(ReadingFault::PageNumberWrong, !expected.contains(laidOut),
                QStringLiteral("page %1: %2 reads '%3' for '%4' (laid out as '%5')")
                    .arg(first.page + 1)
                    .arg(s.where, read, expected.join(QStringLiteral("' or '")), lines.join(QStringLiteral("' / '"))));
    }
    const int wanted = isHeader(s) ? pages.size() : s.copies;
    if (copies.size() != wanted || (isHeader(s) && perPage.size() != pages.size()))
        add(ReadingFault::PageNumberWrong, true,
            QStringLiteral("%1 found on %2 of %3 pages, %4 times for %5")
                .arg(s.where)
                .arg(perPage.size())
                .arg(pages.size())
                .arg(copies.size())
                .arg(wanted));
}

} // namespace

QString faultKindName(ReadingFault::Kind kind)
{
    switch (kind) {
    case ReadingFault::Unreadable:
        return QStringLiteral("unreadable");
    case ReadingFault::WordsLost:
        return QStringLiteral("words lost");
    case ReadingFault::WordsDuplicated:
        return QStringLiteral("words duplicated");
    case ReadingFault::WordsOutOfOrder:
        return QStringLiteral("words out of order");
    case ReadingFault::LineNotWhole:
        return QStringLiteral("line not whole");
    case ReadingFault::LineOutsideCell:
        return QStringLiteral("line outside cell");
    case ReadingFault::TextOutsideCells:
        return QStringLiteral("text outside cells");
    case ReadingFault::CellOutsideBand:
        return QStringLiteral("cell outside band");
    case ReadingFault::CellPastEdge:
        return QStringLiteral("cell past edge");
    case ReadingFault::CellsOverlap:
        return QStringLiteral("cells overlap");
    case ReadingFault::PageNumberWrong:
        return QStringLiteral("page number wrong");
    case ReadingFault::WrongOrientation:
        return QStringLiteral("wrong orientation");
    }
    return QString();
}

QList<ReadingFault> readExportedReport(const RandomReport &report, const QString &pdfPath, int faultsPerKind)
{
    return Reader(report, pdfPath, faultsPerKind).read();
}

QStringList faultLines(const QList<ReadingFault> &faults)
{
    QStringList lines;
    for (const ReadingFault &fault : faults)
        lines << QStringLiteral("%1%2: %3")
                     .arg(faultKindName(fault.kind), fault.inLayout ? QStringLiteral(" (layout)") : QString(),
                          fault.text);
    return lines;
}

} // namespace TestSupport
