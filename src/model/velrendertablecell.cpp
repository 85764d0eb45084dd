#include "velrendertablecell.h"

#include "bandkeys.h"
#include "modellogging.h"
#include "paintcache.h"
#include "textlayout.h"
#include "velframe.h"

#include <QtCore/QDebug>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtSvg/QSvgRenderer>

#include <algorithm>
#include <iterator>
#include <numeric>

namespace VEL_Report {

namespace {

// The caller owns the new fragments. Null fragments are dropped, but a line left without any still
// gets its entry in the copy; otherwise the lines after it would move up one position and be
// paired with the wrong heights.
TextLineMap copyLineMap(const TextLineMap &lines)
{
    TextLineMap copy;
    for (auto it = lines.cbegin(); it != lines.cend(); ++it) {
        QList<TextFragment *> &line = copy[it.key()];
        for (const TextFragment *fragment : it.value()) {
            if (!fragment)
                continue;
            auto *piece = new TextFragment;
            piece->copyFrom(fragment);
            line.append(piece);
        }
    }
    return copy;
}

int sumOf(const QList<int> &values)
{
    return std::accumulate(values.cbegin(), values.cend(), 0);
}

// One page placeholder: "$D{" and its key up to the next "}".
const QRegularExpression &placeholderPattern()
{
    // Built on the first call and reused afterwards. Capture 1 is the key, which ends at the first
    // closing brace and may be empty.
    static const QRegularExpression pattern(QStringLiteral("\\$D\\{([^}]*)\\}"));
    return pattern;
}

// Replaces each placeholder whose key has a pair; true when the text changed.
bool fillPlaceholders(QString &text, const QList<QPair<QString, QString>> &values)
{
    // Matching runs over the unchanged text while the new one is built beside it, so an inserted
    // value that itself looks like a placeholder is not filled again in this call.
    QString result;
    int copied = 0;
    bool changed = false;
    auto matches = placeholderPattern().globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const QString key = match.captured(1);
        // The first pair wins when a key occurs twice in the list.
        const auto pair = std::find_if(values.cbegin(), values.cend(),
                                       [&key](const QPair<QString, QString> &value) { return value.first == key; });
        if (pair == values.cend())
            continue;
        // copied is the end of the last replaced placeholder; one without a pair does not move it
        // and so is carried over with the plain text. With only A paired to 3, "p $D{A}/$D{B}"
        // gives "p 3" with copied at 7, and the rest from there makes it "p 3/$D{B}".
        result += text.midRef(copied, match.capturedStart() - copied);
        result += pair->second;
        copied = match.capturedEnd();
        changed = true;
    }
    if (changed)
        text = result + text.midRef(copied);
    return changed;
}

// The advance the layout measured for a piece, or its measurement now for
// a piece that did not come from the layout; a picture's is its drawn width.
qreal measuredAdvance(const TextFragment &piece)
{
    if (piece.kind != TextFragment::Text)
        return piece.drawSize.width();
    return piece.advance >= 0.0 ? piece.advance : pieceMetrics(piece).horizontalAdvance(piece.text);
}

// Solid brushes paint alike when their colours come out the same: an
// invalid colour paints opaque black.
bool paintsAlike(const QBrush &a, const QBrush &b)
{
    return a == b
           || (a.style() == Qt::SolidPattern && b.style() == Qt::SolidPattern
               && a.color().rgba64() == b.color().rgba64());
}

// Text shows nothing of its pen but the brush it is filled with: the
// painter's pen takes the text's brush and keeps its width and style, so
// that the pens of text and frame lines differ in colour at most. A pen
// that already paints the text's colour stays: every change of pen costs
// the PDF a new line state.
void setTextBrush(QPainter *painter, const QBrush &brush)
{
    if (paintsAlike(painter->pen().brush(), brush))
        return;
    QPen pen = painter->pen();
    pen.setBrush(brush);
    painter->setPen(pen);
}

void setPainterFont(QPainter *painter, const QFont &font, PaintCache *cache)
{
    if (cache)
        cache->setFont(painter, font);
    else if (painter->font() != font)
        painter->setFont(font);
}

} // namespace

bool hasDataPlaceholder(const QString &text)
{
    // "$D{" with a "}" somewhere after it; every placed cell's text is asked.
    const int open = text.indexOf(QLatin1String("$D{"));
    return open >= 0 && text.indexOf(QLatin1Char('}'), open + 3) >= 0;
}

// Looks only at the braces, not at the "$D" before them. Without an opening brace the result is a
// null string; without a closing one it is everything after the opening brace.
QString placeholderKey(const QString &text)
{
    const int open = text.indexOf(QLatin1Char('{'));
    if (open < 0)
        return QString();
    const int close = text.indexOf(QLatin1Char('}'), open + 1);
    return close < 0 ? text.mid(open + 1) : text.mid(open + 1, close - open - 1);
}

VELRenderTableCell::VELRenderTableCell(QObject *parent)
    : QObject(parent)
{
}

// A "CONST" mark is an object name and so is lost here; markDataPlaceholder has to be called again
// on the copy if it is needed. m_slotHolds is not taken over either and starts at 0.
VELRenderTableCell::VELRenderTableCell(const VELRenderTableCell *other, QObject *parent)
    : QObject(parent)
{
    if (!other)
        return;
    m_state = other->m_state;
    m_kind = other->m_kind;
    m_x = other->m_x;
    m_y = other->m_y;
    m_width = other->m_width;
    m_height = other->m_height;
    m_color = other->m_color;
    m_rowSpan = other->m_rowSpan;
    m_colSpan = other->m_colSpan;
    m_row = other->m_row;
    m_col = other->m_col;
    m_frame = other->m_frame;
    m_alignment = other->m_alignment;
    m_paddingTop = other->m_paddingTop;
    m_paddingBottom = other->m_paddingBottom;
    m_distanceBefore = other->m_distanceBefore;
    m_distanceAfter = other->m_distanceAfter;
    m_lineSpacing = other->m_lineSpacing;
    m_angle = other->m_angle;
    copyContentFrom(other);
}

// Fragments are plain objects without a Qt parent to delete them, so the cell has to do it here.
VELRenderTableCell::~VELRenderTableCell()
{
    deleteLineMap(m_lines);
}

// Overwrites the line map without deleting what it held, so it may only be called on a cell that
// has no lines yet, as its callers do with the cell they have just created.
void VELRenderTableCell::copyContentFrom(const VELRenderTableCell *other)
{
    m_lineHeights = other->m_lineHeights;
    m_lines = copyLineMap(other->m_lines);
}

// Without content the new cell has neither lines nor line heights, yet keeps the paddings,
// distances and height of this one. The object name is not copied, so a "CONST" mark does not pass
// to the clone.
VELRenderTableCell *VELRenderTableCell::clone(bool withContent, QObject *parent) const
{
    auto *cell = new VELRenderTableCell(parent);
    cell->m_state = m_state;
    cell->m_kind = m_kind;
    cell->m_x = m_x;
    cell->m_y = m_y;
    cell->m_width = m_width;
    cell->m_height = m_height;
    cell->m_color = m_color;
    cell->m_rowSpan = m_rowSpan;
    cell->m_colSpan = m_colSpan;
    cell->m_row = m_row;
    cell->m_col = m_col;
    cell->m_frame = m_frame;
    cell->m_alignment = m_alignment;
    cell->m_numberText = m_numberText;
    cell->m_paddingTop = m_paddingTop;
    cell->m_paddingBottom = m_paddingBottom;
    cell->m_distanceBefore = m_distanceBefore;
    cell->m_distanceAfter = m_distanceAfter;
    cell->m_lineSpacing = m_lineSpacing;
    if (withContent)
        cell->copyContentFrom(this);
    return cell;
}

// The clone keeps the initial state of -1 and spans of 1, so growToContent ignores it until it is
// made a master by setup or setState(0). Unlike clone, this copies the angle.
VELRenderTableCell *VELRenderTableCell::cloneAppearance(bool withContent, QObject *parent) const
{
    auto *cell = new VELRenderTableCell(parent);
    cell->m_x = m_x;
    cell->m_y = m_y;
    cell->m_width = m_width;
    cell->m_height = m_height;
    cell->m_color = m_color;
    cell->m_distanceAfter = m_distanceAfter;
    cell->m_lineSpacing = m_lineSpacing;
    cell->m_angle = m_angle;
    cell->m_frame = m_frame;
    cell->m_alignment = m_alignment;
    cell->m_numberText = m_numberText;
    cell->m_kind = m_kind;
    if (withContent) {
        cell->m_paddingTop = m_paddingTop;
        cell->m_paddingBottom = m_paddingBottom;
        cell->m_distanceBefore = m_distanceBefore;
        cell->copyContentFrom(this);
    }
    return cell;
}

int VELRenderTableCell::state() const { return m_state; }
void VELRenderTableCell::setState(int state) { m_state = state; }
int VELRenderTableCell::kind() const { return m_kind; }
void VELRenderTableCell::setKind(int kind) { m_kind = kind; }
double VELRenderTableCell::x() const { return m_x; }
void VELRenderTableCell::setX(double x) { m_x = x; }
double VELRenderTableCell::y() const { return m_y; }
void VELRenderTableCell::setY(double y) { m_y = y; }
double VELRenderTableCell::width() const { return m_width; }
void VELRenderTableCell::setWidth(double width) { m_width = width; }
double VELRenderTableCell::height() const { return m_height; }
void VELRenderTableCell::setHeight(double height) { m_height = height; }
QColor VELRenderTableCell::color() const { return m_color; }
void VELRenderTableCell::setColor(const QColor &color) { m_color = color; }
int VELRenderTableCell::rowSpan() const { return m_rowSpan; }
void VELRenderTableCell::setRowSpan(int rowSpan) { m_rowSpan = rowSpan; }
int VELRenderTableCell::colSpan() const { return m_colSpan; }
void VELRenderTableCell::setColSpan(int colSpan) { m_colSpan = colSpan; }
int VELRenderTableCell::row() const { return m_row; }
void VELRenderTableCell::setRow(int row) { m_row = row; }
int VELRenderTableCell::col() const { return m_col; }
void VELRenderTableCell::setCol(int col) { m_col = col; }
const QList<int> &VELRenderTableCell::lineHeights() const { return m_lineHeights; }
// A second call adds to the heights already there. To replace them, call resetText first, which
// drops the lines as well.
void VELRenderTableCell::setLineHeights(const QList<int> &heights) { m_lineHeights.append(heights); }
const TextLineMap &VELRenderTableCell::lines() const { return m_lines; }
int VELRenderTableCell::frame() const { return m_frame; }
void VELRenderTableCell::setFrame(int frame) { m_frame = frame; }
int VELRenderTableCell::alignment() const { return m_alignment; }
void VELRenderTableCell::setAlignment(int alignment) { m_alignment = alignment; }
QString VELRenderTableCell::numberText() const { return m_numberText; }
void VELRenderTableCell::setNumberText(const QString &numberText) { m_numberText = numberText; }
int VELRenderTableCell::paddingTop() const { return m_paddingTop; }
void VELRenderTableCell::setPaddingTop(int paddingTop) { m_paddingTop = paddingTop; }
int VELRenderTableCell::paddingBottom() const { return m_paddingBottom; }
void VELRenderTableCell::setPaddingBottom(int paddingBottom) { m_paddingBottom = paddingBottom; }
int VELRenderTableCell::distanceBefore() const { return m_distanceBefore; }
void VELRenderTableCell::setDistanceBefore(int distanceBefore) { m_distanceBefore = distanceBefore; }
int VELRenderTableCell::distanceAfter() const { return m_distanceAfter; }
void VELRenderTableCell::setDistanceAfter(int distanceAfter) { m_distanceAfter = distanceAfter; }
int VELRenderTableCell::lineSpacing() const { return m_lineSpacing; }
void VELRenderTableCell::setLineSpacing(int lineSpacing) { m_lineSpacing = lineSpacing; }
double VELRenderTableCell::angle() const { return m_angle; }
void VELRenderTableCell::setAngle(double angle) { m_angle = angle; }

void VELRenderTableCell::setLines(const TextLineMap &lines)
{
    // A fresh cell, as every laid-out cell is, has nothing to free.
    if (m_lines.isEmpty()) {
        m_lines = lines;
        return;
    }
    // A fragment may be in both the old and the new map, for instance when a caller changed the
    // result of linesCopy and hands it back. Those must survive, so only old fragments missing
    // from the new map are deleted.
    QSet<TextFragment *> kept;
    for (const auto &line : lines)
        for (TextFragment *fragment : line)
            kept.insert(fragment);
    for (const auto &line : qAsConst(m_lines))
        for (TextFragment *fragment : line)
            if (!kept.contains(fragment))
                delete fragment;
    m_lines = lines;
}

QList<int> VELRenderTableCell::lineHeightsCopy() const
{
    return m_lineHeights;
}

// The pointers in the result dangle once this cell is destroyed or removes or replaces those
// lines.
TextLineMap VELRenderTableCell::linesCopy() const
{
    return m_lines;
}

// Only the line map grows; the height of a new line has to be added separately through
// setLineHeights.
void VELRenderTableCell::addLine(int line, const QList<TextFragment *> &fragments)
{
    m_lines[line].append(fragments);
}

void VELRenderTableCell::appendToFirstLine(TextFragment *fragment)
{
    if (m_lines.isEmpty())
        m_lines.insert(0, {fragment});
    else
        m_lines.begin().value().append(fragment);
}

// Lines of the cell whose keys are not in the given map stay as they are, and so do all line
// heights.
void VELRenderTableCell::appendLineCopies(const TextLineMap &lines)
{
    // Copy first: the given lines may be this cell's own.
    const TextLineMap copies = copyLineMap(lines);
    for (auto it = copies.cbegin(); it != copies.cend(); ++it) {
        QList<TextFragment *> &line = m_lines[it.key()];
        qDeleteAll(line);
        line = it.value();
    }
}

// The emptied entry stays in the map so that the following lines keep their positions and with
// them their heights.
void VELRenderTableCell::removeLine(int line)
{
    const auto found = m_lines.find(line);
    if (found == m_lines.end())
        return;
    qDeleteAll(found.value());
    found.value().clear();
}

void VELRenderTableCell::clearLines()
{
    deleteLineMap(m_lines);
}

void VELRenderTableCell::resetText()
{
    deleteLineMap(m_lines);
    m_lineHeights.clear();
}

void VELRenderTableCell::removeLinesFrom(int n)
{
    const int keep = qMax(0, n);
    if (m_lineHeights.size() > keep)
        m_lineHeights.erase(m_lineHeights.begin() + keep, m_lineHeights.end());
    if (m_lines.size() <= keep)
        return;
    auto line = std::next(m_lines.begin(), keep);
    while (line != m_lines.end()) {
        qDeleteAll(line.value());
        line = m_lines.erase(line);
    }
}

void VELRenderTableCell::reflowLines()
{
    if (m_kind == ImageCell || m_lines.isEmpty())
        return;
    QList<TextFragment *> pieces;
    for (const auto &line : qAsConst(m_lines))
        for (TextFragment *fragment : line)
            if (fragment)
                pieces.append(fragment);
    QList<int> heights;
    const TextLineMap lines = layoutRichText(int(m_width), heights, pieces);
    deleteLineMap(m_lines);
    m_lines = lines;
    m_lineHeights = heights;
}

int VELRenderTableCell::addFrame(int bits)
{
    m_frame |= bits;
    return m_frame;
}

// State 0 is what marks a master. Height, y, grid place, angle and text are left untouched, so on
// a reused cell they still hold their former values.
void VELRenderTableCell::setup(int rowspan, int colspan, double width, double x, const QColor &color,
                               int alignment, int frame, int distanceBefore, int distanceAfter, int lineSpacing)
{
    m_state = 0;
    m_rowSpan = rowspan;
    m_colSpan = colspan;
    m_width = width;
    m_x = x;
    m_color = color;
    m_alignment = alignment;
    m_frame = frame;
    m_distanceBefore = distanceBefore;
    m_distanceAfter = distanceAfter;
    m_lineSpacing = lineSpacing;
    m_paddingTop = 0;
    m_paddingBottom = 0;
}

void VELRenderTableCell::addHeight(double delta)
{
    m_height += delta;
}

// The bare sum of the line heights, without line spacing, paddings or distances; contentHeight
// includes those.
double VELRenderTableCell::linesHeight() const
{
    return sumOf(m_lineHeights);
}

// Line spacing counts once per line, not just between lines: two lines of 20 with a spacing of 4
// and paddings of 3 and 3 need 40 + 6 + 8 = 54. paint adds up the same parts when it centres the
// text.
double VELRenderTableCell::contentHeight() const
{
    return double(sumOf(m_lineHeights)) + m_paddingBottom + m_paddingTop
           + double(m_lineHeights.size()) * m_lineSpacing + m_distanceAfter + m_distanceBefore;
}

// Covered slots have no content of their own to show, and the height of a cell spanning several
// rows is not the need of a single row, so both leave maximum unchanged.
void VELRenderTableCell::growToContent(double &maximum) const
{
    if (m_state == 0 && m_rowSpan == 1)
        maximum = qMax(maximum, contentHeight());
}

void VELRenderTableCell::markDataPlaceholder()
{
    for (const auto &line : qAsConst(m_lines)) {
        for (const TextFragment *fragment : line) {
            if (fragment && !fragment->recordValue && hasDataPlaceholder(fragment->text)) {
                setObjectName(PlacedCellName);
                return;
            }
        }
    }
}

void VELRenderTableCell::replaceDataPlaceholders(const QList<QPair<QString, QString>> &values)
{
    QSet<int> changedLines;
    for (auto it = m_lines.begin(); it != m_lines.end(); ++it) {
        for (TextFragment *fragment : qAsConst(it.value())) {
            if (fragment && !fragment->recordValue && hasDataPlaceholder(fragment->text)
                && fillPlaceholders(fragment->text, values))
                changedLines.insert(it.key());
        }
    }
    if (changedLines.isEmpty())
        return;

    // Each changed line is laid out again on its own, so the line breaks of
    // the cell stay; a longer text may wrap onto further lines. Lines are
    // numbered afresh from 0 and keep their heights unless laid out again.
    TextLineMap lines;
    QList<int> heights;
    QList<TextFragment *> replaced;
    int position = 0;
    for (auto it = m_lines.cbegin(); it != m_lines.cend(); ++it, ++position) {
        const bool hasHeight = position < m_lineHeights.size();
        if (hasHeight && !changedLines.contains(it.key())) {
            lines.insert(lines.size(), it.value());
            heights.append(m_lineHeights.at(position));
            continue;
        }
        // A picture's line is no text to break: its texts are placed anew
        // in front of the picture, which keeps the line's height.
        if (std::any_of(it.value().cbegin(), it.value().cend(),
                        [](const TextFragment *fragment) { return fragment && fragment->kind != TextFragment::Text; })) {
            placeInOneLine(it.value());
            lines.insert(lines.size(), it.value());
            heights.append(hasHeight ? m_lineHeights.at(position) : 0);
            continue;
        }
        QList<TextFragment *> pieces;
        QList<int> pieceHeights;
        int endX = 0;
        layoutBlock(int(m_width), endX, it.value(), pieceHeights, pieces);
        const TextLineMap grouped = groupByLine(pieces);
        if (grouped.isEmpty()) {
            // Nothing came of the layout (an empty line): keep the line as it
            // is; its texts changed, so the widths measured for them are gone.
            deleteFragments(pieces);
            for (TextFragment *fragment : it.value())
                if (fragment)
                    fragment->advance = -1.0f;
            lines.insert(lines.size(), it.value());
            heights.append(hasHeight ? m_lineHeights.at(position) : 0);
            continue;
        }
        QSet<TextFragment *> placed;
        for (const auto &line : grouped) {
            for (TextFragment *piece : line)
                placed.insert(piece);
            lines.insert(lines.size(), line);
        }
        for (TextFragment *piece : qAsConst(pieces))
            if (!placed.contains(piece))
                delete piece;
        heights.append(pieceHeights.mid(0, grouped.size()));
        replaced.append(it.value());
    }
    qDeleteAll(replaced);
    m_lines = lines;
    m_lineHeights = heights;
}

void VELRenderTableCell::paint(QPainter *painter, int useFragmentPen, PaintCache *cache)
{
    if (!painter)
        return;
    // Nothing is saved and restored wholesale: the text changes the pen and
    // the font only where they differ, and the frame is drawn in the pen the
    // painter came with.
    const QPen framePen = painter->pen();
    const QBrush brush = painter->brush();

    double lineY = m_y;
    const int sum = sumOf(m_lineHeights);
    if (m_height > sum) {
        int total = sum + m_lineHeights.size() * m_lineSpacing + m_paddingTop + m_distanceBefore + m_paddingBottom
                    + m_distanceAfter;
        total = qMin(total, int(m_height));
        lineY = m_y + (m_height - total) / 2 + m_paddingTop + m_distanceBefore + m_lineSpacing / 2;
    }

    int position = 0;
    for (auto it = m_lines.cbegin(); it != m_lines.cend(); ++it, ++position) {
        const QList<TextFragment *> &line = it.value();
        const int lineHeight = m_lineHeights.value(position, 0);
        int alignment = m_alignment;
        double lineX = m_x;
        // A line of several runs is centred or right-aligned as a whole: each
        // run aligned in a box of its own would pile up at the edge. Its runs
        // then stand at the top of the line.
        if (line.size() > 1 && (m_alignment & (Qt::AlignHCenter | Qt::AlignRight)) && line.last()) {
            const TextFragment *last = line.last();
            const double free = m_width - (last->x + measuredAdvance(*last));
            lineX = m_x + ((m_alignment & Qt::AlignRight) ? free : free / 2);
            alignment = Qt::AlignLeft;
        }
        for (TextFragment *fragment : line)
            if (fragment)
                paintFragment(painter, fragment, lineX, lineY, lineHeight, alignment, useFragmentPen != 0, cache);
        lineY += lineHeight + m_lineSpacing;
    }

    painter->setPen(framePen);
    paintFrame(painter);
    painter->setBrush(brush);
}

void VELRenderTableCell::paintFragment(QPainter *painter, TextFragment *fragment, double lineX, double lineY,
                                       int lineHeight, int alignment, bool useFragmentPen, PaintCache *cache)
{
    if (fragment->kind == TextFragment::RasterImage || fragment->kind == TextFragment::VectorImage) {
        // Images are centred in the whole cell; one that follows texts on
        // its line stands after them, where the line puts it.
        const QSize size = fragment->drawSize;
        const double left = fragment->x > 0 ? lineX + fragment->x : m_x + (m_width - size.width()) / 2;
        const double top = m_y + (m_height - size.height()) / 2;
        if (fragment->kind == TextFragment::RasterImage) {
            // Without a cache, regular files only, as the cache loads them.
            QPixmap pixmap;
            if (cache)
                pixmap = cache->pixmap(fragment->text);
            else if (QFileInfo(fragment->text).isFile())
                pixmap = QPixmap(fragment->text);
            // The PDF engine stores pictures as JPEG unless told otherwise;
            // only a JPEG file's pixels may go that way, others keep theirs.
            const bool lossless = !(cache ? cache->isJpeg(fragment->text) : PaintCache::isJpegFile(fragment->text));
            const bool hinted = painter->testRenderHint(QPainter::LosslessImageRendering);
            painter->setRenderHint(QPainter::LosslessImageRendering, lossless);
            painter->drawPixmap(int(left), int(top), size.width(), size.height(), pixmap);
            painter->setRenderHint(QPainter::LosslessImageRendering, hinted);
        } else if (cache) {
            cache->svg(fragment->text)->render(painter, QRectF(left, top, size.width(), size.height()));
        } else if (QFileInfo(fragment->text).isFile()) {
            QSvgRenderer renderer(fragment->text);
            renderer.render(painter, QRectF(left, top, size.width(), size.height()));
        }
        return;
    }
    if (fragment->kind != TextFragment::Text || fragment->text.isEmpty())
        return;

    // A pen that draws nothing draws no text either.
    if (!useFragmentPen && fragment->pen.style() == Qt::NoPen)
        return;

    const int pixelSize = fragment->pixelSize < 1 ? 20 : fragment->pixelSize;
    if (fragment->font.pixelSize() != pixelSize)
        fragment->font.setPixelSize(pixelSize);
    setTextBrush(painter, useFragmentPen ? QBrush(fragment->pen.color()) : fragment->pen.brush());

    if (m_angle > 0.01) {
        // Rotated text stands on the line's bottom edge.
        setPainterFont(painter, fragment->font, cache);
        painter->save();
        painter->translate(lineX, lineY + lineHeight);
        painter->rotate(360 - m_angle);
        painter->drawText(0, 0, fragment->text);
        painter->restore();
        return;
    }

    // The text is drawn at its baseline where a one-line box at the piece's
    // place, as wide as the cell, puts it by the cell's alignment: the piece
    // keeps the advance the layout gave it and is never broken again.
    int top = int(lineY);
    // Raised and lowered runs are drawn at two thirds of their size.
    QFont font = fragment->font;
    if (fragment->valign == TextFragment::Lowered || fragment->valign == TextFragment::Raised)
        font.setPixelSize(qMax(1, pixelSize * 2 / 3));
    if (fragment->valign == TextFragment::Lowered) {
        qCDebug(lcRender) << "old:" << painter->font();
        setPainterFont(painter, font, cache);
        qCDebug(lcRender) << "new:" << painter->font();
        top = int(lineY + lineHeight / 2 - lineExtents(*fragment).descent);
    } else {
        setPainterFont(painter, font, cache);
    }
    const FontExtents extents = pieceExtents(*fragment);
    qreal x = int(lineX + fragment->x);
    qreal y = top;
    if (alignment & (Qt::AlignRight | Qt::AlignHCenter)) {
        const qreal free = int(m_width) - measuredAdvance(*fragment);
        x += (alignment & Qt::AlignRight) ? free : free / 2;
    }
    const qreal textHeight = extents.ascent + extents.descent;
    if (alignment & Qt::AlignBottom)
        y += lineHeight - textHeight;
    else if (alignment & Qt::AlignVCenter)
        y += (lineHeight - textHeight) / 2;
    // The glyphs the layout measured are drawn as they are; a text that kept
    // none is shaped again by the painter.
    const QPointF baseline(x, y + extents.ascent);
    if (!cache
        || !fragment->shaped.draw(painter, baseline, fragment->text, font, cache->glyphRun(painter)))
        painter->drawText(baseline, fragment->text);
}

// Uses the painter's current pen, so the caller decides the colour and width of the lines.
void VELRenderTableCell::paintFrame(QPainter *painter) const
{
    const int left = int(m_x);
    const int top = int(m_y);
    // Right and bottom are truncated after adding, not before, so they meet the left and top lines
    // of the neighbours: x 10.6 and width 20.6 end at 31, where a cell starting at 31.2 draws its
    // left line.
    const int right = int(m_x + m_width);
    const int bottom = int(m_y + m_height);
    if (m_frame == VELFrame::FrameAll) {
        // The rectangle must stay unfilled, or it would paint over the text already drawn; paint
        // restores the brush afterwards.
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(left, top, int(m_width), int(m_height));
        return;
    }
    if (m_frame & VELFrame::FrameLeft)
        painter->drawLine(left, top, left, bottom);
    if (m_frame & VELFrame::FrameRight)
        painter->drawLine(right, top, right, bottom);
    if (m_frame & VELFrame::FrameTop)
        painter->drawLine(left, top, right, top);
    if (m_frame & VELFrame::FrameBottom)
        painter->drawLine(left, bottom, right, bottom);
}

} // namespace VEL_Report
