#include "randomreport.h"

#include "interface/velmodeldataset.h"
#include "interface/velreportcore.h"
#include "model/textfragment.h"
#include "model/velbandcontent.h"
#include "model/velbandfooter.h"
#include "model/velbandheader.h"
#include "model/velcell.h"
#include "model/velcolumnbottom.h"
#include "model/velcolumncontent.h"
#include "model/velcolumnheader.h"
#include "model/velglobals.h"
#include "model/velparagraph.h"
#include "model/velrendertablecell.h"
#include "model/velreport.h"
#include "model/velsubtable.h"
#include "model/veltabledynamic.h"
#include "model/veltablefix.h"
#include "model/veltabletype.h"
#include "model/veltext.h"
#include "model/veltextwraptype.h"

#include <QtCore/QMargins>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSet>
#include <QtCore/QVariant>
#include <QtGui/QFontMetricsF>

#include <algorithm>
#include <cmath>

using namespace VEL_Report;

namespace TestSupport {

struct RandomReport::Data
{
    quint32 seed = 0;
    std::unique_ptr<VELReport> report;
    QList<RandomStream> streams;
    QStringList shape;
    // The records by table name, in registration order; owned here.
    QList<QPair<QString, QList<VELModelDataSet *>>> tables;
};

namespace {

// Letters of the codes after their first: no "f", "i" or "l", so that no
// ligature ever joins two of them, and no "o" beside "0".
const char CodeLetters[] = "0123456789abcdeghjkmnpqrstuvwxyz";
constexpr int CodeBase = 32;

const QSize PortraitPage(2479, 3508);
constexpr int JoinField = 25; // z
constexpr int MinColumnPixels = 130;

QString fieldName(int field)
{
    return QString(QLatin1Char(char('a' + field)));
}

// Pixels of a column width percent, as the geometry rule gives them.
struct TableGeometry
{
    double realWidth = 0.0;

    double pixels(double percent) const { return percent * realWidth / 100.0; }
    // The smallest whole percent that gives a column MinColumnPixels.
    int minPercent() const { return int(std::ceil(MinColumnPixels * 100.0 / realWidth)); }
};

// Stream i draws its texts in colour i + 1 of 64 x 64 x 64 near blacks;
// black itself (a text without colour) belongs to none.
QColor streamColor(int stream)
{
    const int id = stream + 1;
    return QColor(id % 64, id / 64 % 64, id / 4096 % 64);
}

int streamOfColor(const QColor &color)
{
    if (!color.isValid() || color.red() >= 64 || color.green() >= 64 || color.blue() >= 64)
        return -1;
    return color.red() + color.green() * 64 + color.blue() * 4096 - 1;
}

QString joinWidths(const QList<int> &widths)
{
    QStringList texts;
    for (int width : widths)
        texts << QString::number(width);
    return texts.join(QLatin1Char(','));
}

} // namespace

// Makes one random report: the tables, their texts and records, and the
// stream of words a reader must find of each text.
class RandomReportBuilder
{
public:
    RandomReportBuilder(RandomReport::Data &data, quint32 seed)
        : d(data), random(seed)
    {
    }

    void build();

private:
    enum Wrap { Cut = VELTextWrapType::Cut, Letter = VELTextWrapType::Letter, Word = VELTextWrapType::Word };

    // How the texts of one cell (or of one content column) are written.
    struct TextStyle
    {
        QFont font;
        int wrap = Letter;
    };

    // A whole number from low to high; low when high is below it.
    int bounded(int low, int high) { return high <= low ? low : int(random.bounded(low, high + 1)); }
    bool chance(int percent) { return int(random.bounded(100)) < percent; }

    QString nextWord();
    QStringList words(int count);
    int cellWordCount();
    int stream(RandomStream::Kind kind, const QString &where, int copies, int orientation);

    TableGeometry geometry(int orientation, int marginLeft, int marginRight, int tableWidth) const;
    QList<int> columnWidths(int count, int total, int minimum);
    int tableColumnsTotal(int least);
    double claimSlots(int row, int col, int colEnd, int rowEnd, int &colspan, int &rowspan,
                      QSet<QPair<int, int>> &taken, const QList<int> &widths, const TableGeometry &geometry);
    TextStyle textStyle(double width);
    QString joined(const QStringList &words, int wrap);
    QString lineEnd();
    VELParagraph *paragraph(VELCell *cell);
    void addText(VELParagraph *paragraph, const QString &text, const TextStyle &style, int stream);
    void fillCell(VELCell *cell, int stream, double width, const QStringList &words);
    void cellLook(VELCell *cell);
    void addPageNumber(VELCell *cell, int stream, double width);

    void addPageHeader(VELBandContent *content);
    void addPageFooter(VELBandContent *content);
    void addFixedTable(VELBandContent *content, int number);
    void addDynamicTable(VELBandContent *content, int number);
    void addSubTable(VELTableDynamic *parent, int number, const QList<VELModelDataSet *> &parents, int orientation,
                     QString &shape);
    QList<VELModelDataSet *> addRecords(const QString &table, int count);

    RandomReport::Data &d;
    QRandomGenerator random;
    int lineEnds = 0; // line ends written so far
    QMarginsF contentMargins;
    int wordCount = 0;
};

QString RandomReportBuilder::nextWord()
{
    const int number = wordCount++;
    QString word(QLatin1Char(char('A' + number % 26)));
    for (int rest = number / 26, k = 0; k < 3; ++k, rest /= CodeBase)
        word += QLatin1Char(CodeLetters[rest % CodeBase]);
    return word;
}

QStringList RandomReportBuilder::words(int count)
{
    QStringList made;
    for (int i = 0; i < count; ++i)
        made << nextWord();
    return made;
}

// Mostly short texts, some long ones, now and then none.
int RandomReportBuilder::cellWordCount()
{
    const int kind = bounded(0, 99);
    if (kind < 8)
        return 0;
    if (kind < 50)
        return bounded(1, 10);
    if (kind < 88)
        return bounded(11, 60);
    return bounded(61, 500);
}

int RandomReportBuilder::stream(RandomStream::Kind kind, const QString &where, int copies, int orientation)
{
    RandomStream made;
    made.kind = kind;
    made.where = where;
    made.copies = copies;
    made.orientation = orientation;
    d.streams.append(made);
    return d.streams.size() - 1;
}

TableGeometry RandomReportBuilder::geometry(int orientation, int marginLeft, int marginRight, int tableWidth) const
{
    const double width = orientation == 0 ? PortraitPage.width() : PortraitPage.height();
    TableGeometry made;
    made.realWidth = (width - contentMargins.left() - contentMargins.right() - marginLeft * width / 100.0
                      - marginRight * width / 100.0)
                     * tableWidth / 100.0;
    return made;
}

// count whole percents of at least minimum adding up to total.
QList<int> RandomReportBuilder::columnWidths(int count, int total, int minimum)
{
    QList<int> widths;
    int left = total;
    for (int i = 0; i < count; ++i) {
        const int others = count - i - 1;
        const int most = left - others * minimum;
        const int width = i + 1 == count ? left : bounded(minimum, qMax(minimum, qMin(most, 2 * total / count)));
        widths << width;
        left -= width;
    }
    return widths;
}

// The slots of a cell at (row, col) with the spans asked for, cut short at
// colEnd and rowEnd and before slots other cells took: marks them taken and
// gives the cell's width in pixels.
double RandomReportBuilder::claimSlots(int row, int col, int colEnd, int rowEnd, int &colspan, int &rowspan,
                                       QSet<QPair<int, int>> &taken, const QList<int> &widths,
                                       const TableGeometry &geometry)
{
    colspan = qMin(colspan, colEnd - col);
    rowspan = qMin(rowspan, rowEnd - row);
    for (int k = 1; k < colspan; ++k)
        if (taken.contains({row, col + k}))
            colspan = k;
    double width = 0;
    for (int k = 0; k < colspan; ++k) {
        width += geometry.pixels(widths.at(col + k));
        for (int j = 0; j < rowspan; ++j)
            taken.insert({row + j, col + k});
    }
    return width;
}

// What a table's columns add up to, in percent of its width: mostly all of
// it, now and then less (but at least least).
int RandomReportBuilder::tableColumnsTotal(int least)
{
    return chance(60) ? 100 : bounded(qMax(60, least), 100);
}

// A font of 20 to 60 pixels and a wrap mode that loses nothing in a cell of
// that width: a Word run or a Cut line holds one word, which must fit.
RandomReportBuilder::TextStyle RandomReportBuilder::textStyle(double width)
{
    static const QStringList families = {QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Serif"),
                                         QStringLiteral("DejaVu Sans Mono")};
    TextStyle style;
    style.font = QFont(families.at(bounded(0, families.size() - 1)));
    style.font.setBold(chance(20));
    style.font.setItalic(chance(15));
    int size = bounded(20, 60);
    const int kind = bounded(0, 9);
    style.wrap = kind < 6 ? Letter : kind < 8 ? Word : Cut;
    // The widest code there can be, and room for a character in Letter mode.
    const QString widest = style.wrap == Letter ? QStringLiteral("WW") : QStringLiteral("Wwmw");
    for (;; --size) {
        style.font.setPixelSize(size);
        if (QFontMetricsF(style.font).horizontalAdvance(widest) + 2 <= width)
            break;
        if (size == 20) {
            style.wrap = Letter;
            break;
        }
    }
    return style;
}

// The words as the text of one run: Letter mode breaks lines anywhere (now and
// then a line end stands between two words), Cut mode keeps one word a line.
QString RandomReportBuilder::joined(const QStringList &words, int wrap)
{
    QString text;
    for (int i = 0; i < words.size(); ++i) {
        if (i > 0)
            text += wrap == Cut || chance(4) ? lineEnd() : QStringLiteral(" ");
        text += words.at(i);
    }
    return text;
}

// Line ends as hosts send them, "\r\n", "\n" and "\r" in turn: taking no draw,
// they leave every seed its report.
QString RandomReportBuilder::lineEnd()
{
    static const QString ends[] = {QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r")};
    return ends[lineEnds++ % 3];
}

VELParagraph *RandomReportBuilder::paragraph(VELCell *cell)
{
    auto *made = new VELParagraph(cell);
    if (chance(40))
        made->setLinespace(bounded(1, 24));
    if (chance(30))
        made->setDistancebefore(bounded(1, 30));
    if (chance(30))
        made->setDistanceafter(bounded(1, 30));
    if (chance(10))
        made->setFirstident(bounded(1, 4));
    return made;
}

void RandomReportBuilder::addText(VELParagraph *paragraph, const QString &text, const TextStyle &style, int stream)
{
    auto *item = new VELText(paragraph);
    item->setText(text);
    item->setFont(style.font);
    item->setWrapflag(style.wrap);
    item->setTextcolor(streamColor(stream));
}

// Padding, alignment and frame of a cell.
void RandomReportBuilder::cellLook(VELCell *cell)
{
    static const QList<int> alignments = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter, Qt::AlignCenter,
                                          Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignRight | Qt::AlignBottom,
                                          Qt::AlignLeft | Qt::AlignTop};
    cell->setAlign(Qt::Alignment(alignments.at(bounded(0, alignments.size() - 1))));
    if (chance(40))
        cell->setPadding(bounded(1, 30));
    if (chance(20))
        cell->setCellframe(bounded(0, 15));
}

// A cell's words in one to three runs (Letter), one run a word (Word) or one
// run of one word a line (Cut).
void RandomReportBuilder::fillCell(VELCell *cell, int stream, double width, const QStringList &words)
{
    cellLook(cell);
    VELParagraph *made = paragraph(cell);
    d.streams[stream].words += words;
    TextStyle style = textStyle(width - 2 * int(cell->padding()));
    if (style.wrap == Word) {
        for (const QString &word : words)
            addText(made, word + QLatin1Char(' '), style, stream);
        if (words.isEmpty())
            addText(made, QString(), style, stream);
        return;
    }
    if (style.wrap == Cut || words.size() < 2) {
        addText(made, joined(words, style.wrap), style, stream);
        return;
    }
    // Runs of their own fonts; each but the last ends with a blank, so that
    // no two words of different runs join.
    const int runs = bounded(1, qMin(3, int(words.size())));
    int from = 0;
    for (int r = 0; r < runs; ++r) {
        const int to = r + 1 == runs ? words.size() : bounded(from + 1, words.size() - (runs - r - 1));
        QString text = joined(words.mid(from, to - from), Letter);
        if (r + 1 < runs)
            text += QLatin1Char(' ');
        addText(made, text, style, stream);
        from = to;
        style.font.setPixelSize(qMax(20, style.font.pixelSize() - bounded(0, 12)));
    }
}

// "Page N of M" in four runs: a page placeholder takes the whole text of its run.
void RandomReportBuilder::addPageNumber(VELCell *cell, int stream, double width)
{
    cellLook(cell);
    VELParagraph *made = paragraph(cell);
    TextStyle style = textStyle(width);
    style.wrap = Letter;
    style.font.setPixelSize(qMin(style.font.pixelSize(), 40));
    for (const QString &run : {QStringLiteral("Page "), QStringLiteral("$D{PAGENO}"), QStringLiteral(" of "),
                               QStringLiteral("$D{PAGETOTAL}")})
        addText(made, run, style, stream);
}

void RandomReportBuilder::build()
{
    d.report.reset(new VELReport);
    VELReport *report = d.report.get();
    const QMargins margins(bounded(3, 12), bounded(3, 8), bounded(3, 12), bounded(3, 8));
    report->setPageMargins(margins);
    contentMargins = VELReport::percentMarginsToPixels(margins, PortraitPage);
    auto *content = new VELBandContent(report);
    if (chance(35))
        addPageHeader(content);
    const int tables = bounded(1, 4);
    for (int t = 1; t <= tables; ++t) {
        if (chance(35))
            addFixedTable(content, t);
        else
            addDynamicTable(content, t);
    }
    // Drawn last, so that the tables of a seed are those drawn before.
    if (chance(25))
        addPageFooter(content);
}

void RandomReportBuilder::addPageHeader(VELBandContent *content)
{
    auto *header = new VELBandHeader(content);
    header->setMargins(QMargins(contentMargins.left() / 24.79, 1, contentMargins.right() / 24.79, 96));
    auto *table = new VELTableFix(header);
    const bool words = chance(50);
    table->setRownum(1);
    table->setColnum(words ? 2 : 1);
    const QList<int> widths = words ? QList<int>{40, 60} : QList<int>{100};
    const TableGeometry page = geometry(0, 0, 0, 100);
    for (int c = 0; c < widths.size(); ++c) {
        auto *column = new VELColumnHeader(table);
        column->setWidth(widths.at(c));
        auto *cell = new VELCell(0, c, column);
        if (c == 0) {
            addPageNumber(cell, stream(RandomStream::PageNumberCell, QStringLiteral("page header, page number"),
                                       RandomStream::PerPage, -1),
                          page.pixels(widths.at(c)));
        } else {
            const int id = stream(RandomStream::HeaderCell, QStringLiteral("page header, words"),
                                  RandomStream::PerPage, -1);
            fillCell(cell, id, page.pixels(widths.at(c)), this->words(bounded(1, 6)));
        }
    }
    d.shape << QStringLiteral("page header: page number%1").arg(words ? QStringLiteral(" and words") : QString());
}

// A footer of words at 1 to 8 % from the page's bottom, its area starting
// anywhere from the page's top to 96 %: its text may reach into the content's
// margin, and the content must end above it.
void RandomReportBuilder::addPageFooter(VELBandContent *content)
{
    auto *footer = new VELBandFooter(content);
    footer->setMargins(
        QMargins(contentMargins.left() / 24.79, bounded(0, 96), contentMargins.right() / 24.79, bounded(1, 8)));
    auto *table = new VELTableFix(footer);
    table->setRownum(1);
    table->setColnum(1);
    auto *column = new VELColumnHeader(table);
    column->setWidth(100);
    const int id = stream(RandomStream::FooterCell, QStringLiteral("page footer, words"), RandomStream::PerPage, -1);
    fillCell(new VELCell(0, 0, column), id, geometry(0, 0, 0, 100).pixels(100), words(bounded(1, 6)));
}

void RandomReportBuilder::addFixedTable(VELBandContent *content, int number)
{
    auto *table = new VELTableFix(content);
    const int orientation = chance(15) ? 1 : 0;
    const int marginLeft = chance(30) ? bounded(1, 5) : 0;
    const int marginRight = chance(30) ? bounded(1, 5) : 0;
    const int tableWidth = chance(50) ? 100 : bounded(60, 99);
    table->setOrientation(orientation);
    table->setNewpage(chance(15));
    table->setMarginleft(marginLeft);
    table->setMarginright(marginRight);
    table->setTablewidth(tableWidth);
    const TableGeometry geometry = this->geometry(orientation, marginLeft, marginRight, tableWidth);
    const int minimum = geometry.minPercent();
    const int cols = qMin(bounded(1, 5), 100 / minimum);
    const int rows = bounded(1, 6);
    table->setRownum(rows);
    table->setColnum(cols);
    const QList<int> widths = columnWidths(cols, tableColumnsTotal(cols * minimum), minimum);
    QList<VELColumnHeader *> columns;
    for (int c = 0; c < cols; ++c) {
        columns << new VELColumnHeader(table);
        columns.last()->setWidth(widths.at(c));
    }
    const QString where = QStringLiteral("table %1 (fixed)").arg(number);
    QSet<QPair<int, int>> taken;
    bool pageNumber = chance(10);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            if (taken.contains({r, c}) || chance(8))
                continue;
            int colspan = chance(25) ? bounded(2, 3) : 1;
            int rowspan = chance(25) ? bounded(2, 3) : 1;
            const double width = claimSlots(r, c, cols, rows, colspan, rowspan, taken, widths, geometry);
            auto *cell = new VELCell(r, c, columns.at(c));
            cell->setRowspan(rowspan);
            cell->setColspan(colspan);
            const QString place = QStringLiteral("%1, row %2 column %3").arg(where).arg(r).arg(c);
            if (pageNumber) {
                pageNumber = false;
                addPageNumber(cell, stream(RandomStream::PageNumberCell, place + QStringLiteral(", page number"), 1,
                                           orientation),
                              width);
                continue;
            }
            fillCell(cell, stream(RandomStream::FixedCell, place, 1, orientation), width, words(cellWordCount()));
        }
    }
    d.shape << QStringLiteral("table %1: fixed %2, %3 x %4, widths %5 of %6%, margins %7/%8%%9")
                   .arg(number)
                   .arg(orientation ? QStringLiteral("landscape") : QStringLiteral("portrait"))
                   .arg(rows)
                   .arg(cols)
                   .arg(joinWidths(widths))
                   .arg(tableWidth)
                   .arg(marginLeft)
                   .arg(marginRight)
                   .arg(table->newpage() ? QStringLiteral(", new page") : QString());
}

QList<VELModelDataSet *> RandomReportBuilder::addRecords(const QString &table, int count)
{
    QList<VELModelDataSet *> records;
    for (int i = 0; i < count; ++i)
        records << new VELModelDataSet;
    d.tables.append({table, records});
    return records;
}

void RandomReportBuilder::addDynamicTable(VELBandContent *content, int number)
{
    const QString name = QStringLiteral("t%1").arg(number);
    const QString where = QStringLiteral("table %1 (dynamic)").arg(number);
    auto *table = new VELTableDynamic(content);
    table->setTablenames({name});
    int orientation = chance(15) ? 1 : 0;
    int breakType = bounded(0, 3);
    const int marginLeft = chance(30) ? bounded(1, 5) : 0;
    const int marginRight = chance(30) ? bounded(1, 5) : 0;
    const int tableWidth = chance(50) ? 100 : bounded(60, 99);
    table->setNewpage(chance(15));
    table->setMarginleft(marginLeft);
    table->setMarginright(marginRight);
    table->setTablewidth(tableWidth);
    table->setTitlerepeat(chance(50));
    table->setTablebordertype(bounded(0, 5));
    table->setShownorecord(chance(80));
    table->setColshow(chance(92));

    // Columns, breaks and repeated columns, in percent of the table width.
    // Marked breaks start a piece where the template says; automatic breaks
    // come from the widths, and with break type 1 a table too wide for a
    // portrait page turns to landscape with record break.
    const int scheme = bounded(0, 3); // 0, 1 no breaks, 2 marked, 3 automatic
    const bool automatic = scheme == 3;
    int repeats = 0;
    QList<int> widths;
    QList<int> breaks;
    const int minimumPortrait = geometry(orientation, marginLeft, marginRight, tableWidth).minPercent();
    if (scheme <= 1) {
        const int cols = qMin(bounded(1, 6), 100 / minimumPortrait);
        widths = columnWidths(cols, tableColumnsTotal(cols * minimumPortrait), minimumPortrait);
    } else {
        const int pieces = bounded(2, 3);
        repeats = chance(50) ? bounded(1, 2) : 0;
        const int minimum = qMax(minimumPortrait, 8);
        QList<int> repeatWidths = columnWidths(repeats, repeats * minimum, minimum);
        if (repeats > 0)
            repeatWidths = columnWidths(repeats, bounded(repeats * minimum, qMin(40, repeats * 20)), minimum);
        int repeatWidth = 0;
        for (int w : repeatWidths)
            repeatWidth += w;
        widths = repeatWidths;
        for (int p = 0; p < pieces; ++p) {
            const int room = 100 - repeatWidth;
            const int cols = qMax(1, qMin(bounded(1, 3), room / minimum));
            if (p > 0)
                breaks << widths.size();
            // Automatic breaks come from widths adding up to more than 100.
            const int total = automatic ? room - bounded(0, qMin(20, room - cols * minimum))
                                        : bounded(qMax(cols * minimum, room / 2), room);
            widths += columnWidths(cols, total, minimum);
        }
        if (automatic) {
            // The breaks the widths give.
            breaks.clear();
            double sum = 0;
            for (int i = 0; i < widths.size(); ++i) {
                if (i > 0 && sum + widths.at(i) > 100.0) {
                    breaks << i;
                    sum = repeatWidth + widths.at(i);
                } else {
                    sum += widths.at(i);
                }
            }
            if (breaks.isEmpty())
                repeats = 0;
        }
    }
    const int cols = widths.size();
    int total = 0;
    for (int w : widths)
        total += w;
    const bool switched = automatic && orientation == 0 && breakType == VELTableType::NoBreakAndTile && total > 100;
    if (switched) {
        orientation = 1;
        breakType = VELTableType::RecordBreak;
    }
    table->setOrientation(switched ? 0 : orientation);
    table->setBreaktype(switched ? int(VELTableType::NoBreakAndTile) : breakType);
    table->setDynamic(automatic);
    table->setColnum(cols);
    const TableGeometry geometry = this->geometry(orientation, marginLeft, marginRight, tableWidth);
    const bool recordBreak = breakType == VELTableType::RecordBreak && !breaks.isEmpty();

    // Title rows: spans stay inside a piece, repeated columns span nothing.
    const int titleRows = bounded(1, 3);
    table->setRownum(titleRows);
    const int records = chance(10) ? 0 : chance(45) ? bounded(1, 5) : chance(80) ? bounded(6, 30) : bounded(31, 80);
    const bool shown = table->colshow() && (records > 0 || table->shownorecord());
    const bool kept = records > 0 || table->shownorecord();
    QList<VELColumnHeader *> headers;
    QList<int> pieceEnds = breaks;
    pieceEnds << cols;
    for (int c = 0; c < cols; ++c) {
        headers << new VELColumnHeader(table);
        headers.last()->setWidth(widths.at(c));
        headers.last()->setColrepeatbreak(c < repeats);
        headers.last()->setBreakrow(!automatic && breaks.contains(c));
    }
    QSet<QPair<int, int>> taken;
    for (int r = 0; r < titleRows; ++r) {
        for (int c = 0; c < cols; ++c) {
            if (taken.contains({r, c}) || chance(8))
                continue;
            const int pieceEnd = *std::upper_bound(pieceEnds.cbegin(), pieceEnds.cend(), c);
            int colspan = c >= repeats && chance(25) ? bounded(2, 3) : 1;
            int rowspan = chance(20) ? bounded(2, 3) : 1;
            const double width = claimSlots(r, c, pieceEnd, titleRows, colspan, rowspan, taken, widths, geometry);
            auto *cell = new VELCell(r, c, headers.at(c));
            cell->setRowspan(rowspan);
            cell->setColspan(colspan);
            const int id = stream(RandomStream::TitleCell,
                                  QStringLiteral("%1, title row %2 column %3").arg(where).arg(r).arg(c),
                                  shown ? int(RandomStream::AnyCopies) : 0, orientation);
            fillCell(cell, id, width, words(bounded(0, 6)));
        }
    }

    // One content column per header column, each cell naming its field.
    const QList<VELModelDataSet *> rows = addRecords(name, records);
    for (int i = 0; i < records; ++i)
        rows.at(i)->SetValue(JoinField, QStringLiteral("k%1").arg(i));
    for (int c = 0; c < cols; ++c) {
        auto *column = new VELColumnContent(table);
        column->setWidth(widths.at(c));
        auto *cell = new VELCell(0, c, column);
        const double width = geometry.pixels(widths.at(c));
        const int copies = c < repeats && recordBreak ? breaks.size() + 1 : 1;
        const int id = stream(RandomStream::ContentColumn, QStringLiteral("%1, content column %2").arg(where).arg(c),
                              copies, orientation);
        cellLook(cell);
        VELParagraph *made = paragraph(cell);
        const TextStyle style = textStyle(width - 2 * int(cell->padding()));
        addText(made, QStringLiteral("$F{%1.%2}").arg(name, fieldName(c)), style, id);
        RandomStream &texts = d.streams[id];
        for (VELModelDataSet *row : rows) {
            const QStringList given = words(style.wrap == Word ? bounded(0, 1) : cellWordCount());
            texts.recordStarts << texts.words.size();
            texts.words += given;
            row->SetValue(c, joined(given, style.wrap));
        }
    }

    QString extra;
    if (chance(25)) {
        const int bottomRows = bounded(1, 2);
        for (int c = 0; c < cols; ++c) {
            auto *column = new VELColumnBottom(table);
            column->setWidth(widths.at(c));
            for (int r = 0; r < bottomRows; ++r) {
                if (chance(20))
                    continue;
                auto *cell = new VELCell(r, c, column);
                const int copies = records == 0 ? 0 : c < repeats ? int(RandomStream::AnyCopies) : 1;
                const int id = stream(RandomStream::BottomCell,
                                      QStringLiteral("%1, bottom row %2 column %3").arg(where).arg(r).arg(c), copies,
                                      orientation);
                fillCell(cell, id, geometry.pixels(widths.at(c)), words(bounded(0, 20)));
            }
        }
        extra += QStringLiteral(", %1 bottom rows").arg(bottomRows);
    }
    if (kept && chance(30))
        addSubTable(table, number, rows, orientation, extra);

    static const char *const breakNames[] = {"no break", "no break and tile", "table break", "record break"};
    d.shape << QStringLiteral("table %1: dynamic %2%3, %4, %5 columns, widths %6 of %7%, margins %8/%9%, "
                              "%10breaks [%11], %12 repeated, %13 title rows, %14 records%15%16%17%18")
                   .arg(number)
                   .arg(orientation ? QStringLiteral("landscape") : QStringLiteral("portrait"))
                   .arg(switched ? QStringLiteral(" (switched)") : QString())
                   .arg(QLatin1String(breakNames[breakType]))
                   .arg(cols)
                   .arg(joinWidths(widths))
                   .arg(tableWidth)
                   .arg(marginLeft)
                   .arg(marginRight)
                   .arg(automatic        ? QStringLiteral("automatic ")
                        : breaks.isEmpty() ? QString()
                                           : QStringLiteral("marked "))
                   .arg(joinWidths(breaks))
                   .arg(repeats)
                   .arg(titleRows)
                   .arg(records)
                   .arg(table->shownorecord() ? QString() : QStringLiteral(", no title without records"))
                   .arg(table->colshow() ? QString() : QStringLiteral(", titles hidden"))
                   .arg(table->newpage() ? QStringLiteral(", new page") : QString())
                   .arg(extra);
}

// A sub-table joined on field z: a portrait template of up to four columns
// without breaks, mostly as wide as its parent; each parent record gets 0 to
// 4 records of its own.
void RandomReportBuilder::addSubTable(VELTableDynamic *parent, int number, const QList<VELModelDataSet *> &parents,
                                      int orientation, QString &shape)
{
    const QString name = QStringLiteral("t%1s").arg(number);
    auto *sub = new VELSubTable(parent);
    sub->setFieldkeys({fieldName(JoinField)});
    auto *table = new VELTableDynamic(sub);
    table->setTablenames({name});
    table->setShownorecord(chance(50));
    table->setTablebordertype(bounded(0, 5));
    const bool likeParent = chance(80);
    table->setTablewidth(likeParent ? parent->tablewidth() : bounded(60, 100));
    table->setMarginleft(likeParent ? parent->marginleft() : 0);
    table->setMarginright(likeParent ? parent->marginright() : 0);
    table->setRownum(1);
    const TableGeometry geometry =
        this->geometry(orientation, table->marginleft(), table->marginright(), table->tablewidth());
    const int minimum = geometry.minPercent();
    const int cols = qMin(bounded(1, 4), 100 / minimum);
    table->setColnum(cols);
    const QList<int> widths = columnWidths(cols, tableColumnsTotal(cols * minimum), minimum);

    // Each parent's records, in parent order.
    QList<VELModelDataSet *> children;
    QList<int> counts;
    for (int p = 0; p < parents.size(); ++p) {
        counts << (chance(30) ? 0 : bounded(1, 4));
        const QList<VELModelDataSet *> made = addRecords(QString(), counts.last());
        d.tables.removeLast();
        for (VELModelDataSet *child : made)
            child->SetValue(JoinField, QStringLiteral("k%1").arg(p));
        children += made;
    }
    d.tables.append({name, children});
    bool titled = false;
    for (int count : counts)
        titled = titled || count > 0 || table->shownorecord();

    const QString prefix = QStringLiteral("table %1 (dynamic), sub-table").arg(number);
    for (int c = 0; c < cols; ++c) {
        auto *header = new VELColumnHeader(table);
        header->setWidth(widths.at(c));
        auto *title = new VELCell(0, c, header);
        const int titleId = stream(RandomStream::TitleCell, QStringLiteral("%1 title column %2").arg(prefix).arg(c),
                                   titled ? int(RandomStream::AnyCopies) : 0, orientation);
        fillCell(title, titleId, geometry.pixels(widths.at(c)), words(bounded(0, 4)));

        auto *column = new VELColumnContent(table);
        column->setWidth(widths.at(c));
        auto *cell = new VELCell(0, c, column);
        const int id = stream(RandomStream::ContentColumn, QStringLiteral("%1 content column %2").arg(prefix).arg(c),
                              1, orientation);
        cellLook(cell);
        VELParagraph *made = paragraph(cell);
        const TextStyle style = textStyle(geometry.pixels(widths.at(c)) - 2 * int(cell->padding()));
        addText(made, QStringLiteral("$F{%1.%2}").arg(name, fieldName(c)), style, id);
        RandomStream &texts = d.streams[id];
        for (VELModelDataSet *child : qAsConst(children)) {
            const QStringList given = words(style.wrap == Word ? bounded(0, 1) : bounded(0, 40));
            texts.recordStarts << texts.words.size();
            texts.words += given;
            child->SetValue(c, joined(given, style.wrap));
        }
    }
    shape += QStringLiteral(", sub-table of %1 columns, widths %2 of %3%, margins %4/%5%, %6 records")
                 .arg(cols)
                 .arg(joinWidths(widths))
                 .arg(table->tablewidth())
                 .arg(table->marginleft())
                 .arg(table->marginright())
                 .arg(children.size());
}

RandomReport::RandomReport(quint32 seed)
    : d(new Data)
{
    d->seed = seed;
    RandomReportBuilder(*d, seed).build();
    for (const auto &table : qAsConst(d->tables))
        for (VELModelDataSet *record : table.second)
            dataRegistry[table.first].append(record);
}

RandomReport::~RandomReport()
{
    for (const auto &table : qAsConst(d->tables)) {
        dataRegistry.remove(table.first);
        qDeleteAll(table.second);
    }
}

quint32 RandomReport::seed() const
{
    return d->seed;
}

VELReport *RandomReport::report() const
{
    return d->report.get();
}

const QList<RandomStream> &RandomReport::streams() const
{
    return d->streams;
}

int RandomReport::streamOfCell(const VELRenderTableCell *cell)
{
    for (const auto &line : cell->lines())
        for (const TextFragment *fragment : line) {
            const int stream = fragment ? streamOfColor(fragment->pen.color()) : -1;
            if (stream >= 0)
                return stream;
        }
    return -1;
}

QStringList RandomReport::shape() const
{
    return d->shape;
}

bool RandomReport::saveTemplate(const QString &path) const
{
    VELReportCore core;
    QString error;
    return core.saveReport(path, d->report.get(), &error);
}

QByteArray RandomReport::recordsText() const
{
    QByteArray text = "# table, then the fields a to z; \\r and \\n stand for a carriage return and a line feed\n";
    for (const auto &table : qAsConst(d->tables)) {
        for (const VELModelDataSet *record : table.second) {
            QStringList fields{table.first};
            for (int f = 0; f < 26; ++f)
                fields << record->property(fieldName(f).toLatin1().constData())
                              .toString()
                              .replace(QLatin1Char('\r'), QStringLiteral("\\r"))
                              .replace(QLatin1Char('\n'), QStringLiteral("\\n"));
            text += fields.join(QLatin1Char('\t')).toUtf8() + '\n';
        }
    }
    return text;
}

} // namespace TestSupport
