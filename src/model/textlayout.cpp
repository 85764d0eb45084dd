#include "textlayout.h"

#include "veltextwraptype.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QPair>
#include <QtGui/QFontMetricsF>

#include <algorithm>
#include <memory>
#include <vector>

namespace VEL_Report {

namespace {

// A font at one pixel size: its metrics and the advances of the whole texts
// it has measured, which the same texts in other cells need again (a column
// shows the same few values in many rows).
class FontMeasure
{
public:
    explicit FontMeasure(const QFont &font)
        : font(font), metrics(font), extents{metrics.ascent(), metrics.descent(), metrics.height(), metrics.leading()}
    {
    }

    qreal advance(const QString &text, int from, int length);
    // The glyphs of text if it is the whole text measured last, which
    // painting draws; null when they are not kept.
    ShapedText shaped(const QString &text) const;

    const QFont font;
    const QFontMetricsF metrics;
    const FontExtents extents;

private:
    struct CachedAdvance
    {
        QString text;
        qreal advance = 0.0;
        ShapedText shaped;
    };
    // A text's slot is chosen by its hash; a text measured later takes the
    // slot over. Unlike a growing table that is emptied when full, it costs
    // no allocation per text and no sweep, and values that recur stay.
    std::vector<CachedAdvance> m_advances;
    const CachedAdvance *m_last = nullptr;
};

constexpr size_t CachedAdvances = 4096;  // a power of two

qreal FontMeasure::advance(const QString &text, int from, int length)
{
    if (from != 0 || length != text.size())
        return metrics.horizontalAdvance(QString::fromRawData(text.constData() + from, length));
    if (m_advances.empty())
        m_advances.resize(CachedAdvances);
    CachedAdvance &slot = m_advances[qHash(text) & (CachedAdvances - 1)];
    if (slot.text.isNull() || slot.text != text) {
        slot.text = text;
        slot.shaped = ShapedText::shape(font, text, &slot.advance);
    }
    m_last = &slot;
    return slot.advance;
}

ShapedText FontMeasure::shaped(const QString &text) const
{
    return m_last && m_last->text == text ? m_last->shaped : ShapedText();
}

using Measure = std::shared_ptr<FontMeasure>;

// Measures per font and pixel size, shared by every layout: a report lays out
// the same few fonts in every cell, and the copies of a template text share
// its font, so the font asked last is kept beside the table. Fonts must not
// outlive the application object, so the cache is emptied when that goes away.
using MetricsKey = QPair<QFont, int>;
constexpr int MaxCachedMetrics = 64;

struct MeasureCache
{
    QHash<MetricsKey, Measure> measures;
    QFont lastFont;
    int lastSize = 0;
    Measure last;
};

MeasureCache &measureCache()
{
    static MeasureCache cache;
    return cache;
}

bool cleanupRegistered = false;

void clearMetricsCache()
{
    measureCache() = MeasureCache();
    cleanupRegistered = false;
}

Measure fontMeasure(const QFont &font, int pixelSize)
{
    auto &cache = measureCache();
    if (cache.last && pixelSize == cache.lastSize && font.isCopyOf(cache.lastFont))
        return cache.last;
    // Separate fonts of equal settings (the texts of a row's columns, painted
    // in turn) are told equal without hashing them.
    if (cache.last && pixelSize == cache.lastSize && font == cache.lastFont) {
        cache.lastFont = font;
        return cache.last;
    }
    const MetricsKey key(font, pixelSize);
    auto found = cache.measures.constFind(key);
    if (found == cache.measures.constEnd()) {
        if (!cleanupRegistered) {
            qAddPostRoutine(clearMetricsCache);
            cleanupRegistered = true;
        }
        if (cache.measures.size() >= MaxCachedMetrics)
            cache.measures.clear();
        QFont sized(font);
        // Qt ignores sizes below 1 (with a warning) and keeps the font's own size.
        if (pixelSize > 0)
            sized.setPixelSize(pixelSize);
        found = cache.measures.insert(key, std::make_shared<FontMeasure>(sized));
    }
    cache.lastFont = font;
    cache.lastSize = pixelSize;
    cache.last = *found;
    return cache.last;
}

// The size a run is painted at: a run without a pixel size (a font given in
// points) is painted at 20 pixels, so it is measured at 20 pixels too.
int paintedPixelSize(int pixelSize)
{
    return pixelSize < 1 ? 20 : pixelSize;
}

// Raised and lowered runs are measured at two thirds of their size.
Measure measuringMetrics(const TextFragment &run)
{
    const bool small = run.valign == TextFragment::Raised || run.valign == TextFragment::Lowered;
    const int size = paintedPixelSize(run.pixelSize);
    return fontMeasure(run.font, small ? size * 2 / 3 : size);
}

// True for a text of white space only, as QString::trimmed sees it (without
// making the trimmed copy).
bool isBlank(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
}

// True when position pos falls between the two halves of a surrogate pair.
bool splitsPair(const QString &text, int pos)
{
    return pos > 0 && pos < text.size() && text.at(pos - 1).isHighSurrogate() && text.at(pos).isLowSurrogate();
}

constexpr int ShortText = 32;

// True for the scripts in which appending a character never narrows the text
// before it: their letters keep their shapes whatever follows. In others
// (Arabic and Syriac joining, Indic conjuncts ...) a letter takes a narrower
// form once another one follows it, so a longer text can be the narrower one.
bool widthOnlyGrows(uint ucs4)
{
    switch (QChar::script(ucs4)) {
    case QChar::Script_Common:
    case QChar::Script_Inherited:
    case QChar::Script_Latin:
    case QChar::Script_Greek:
    case QChar::Script_Cyrillic:
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Bopomofo:
    case QChar::Script_Hangul:
        return true;
    default:
        return false;
    }
}

// The text of one run and where in it the first character of a shaping
// script stands from a given position on. Positions only move forward while
// a run is laid out, so the whole run is scanned once.
class RunText
{
public:
    explicit RunText(const QString &text)
        : text(text)
    {
    }

    int shapedFrom(int position)
    {
        if (m_shaped >= position)
            return m_shaped;
        m_shaped = position;
        while (m_shaped < text.size()) {
            uint ucs4 = text.at(m_shaped).unicode();
            int length = 1;
            if (QChar::isHighSurrogate(ucs4) && m_shaped + 1 < text.size() && text.at(m_shaped + 1).isLowSurrogate()) {
                ucs4 = QChar::surrogateToUcs4(text.at(m_shaped), text.at(m_shaped + 1));
                length = 2;
            }
            if (!widthOnlyGrows(ucs4))
                break;
            m_shaped += length;
        }
        return m_shaped;
    }

    const QString &text;

private:
    int m_shaped = -1;
};

struct Fit
{
    int length;     // characters of the prefix
    int endX;       // (int)(x + its advance)
    qreal advance;  // its advance
};

// The longest prefix of the text from `from` on whose end, (int)(x + advance),
// does not pass width; length 0 when not even the first character fits. A
// prefix is never cut inside a surrogate pair. This is the cut that dropping
// one character at a time from the end finds.
//
// Where prefix advances only grow with their length, a search that starts at
// the length the measured advance predicts, gallops out from there and then
// halves the gap finds that cut with a few measurements per line. In shaping
// scripts an advance can shrink when a character is added, so the search's
// cut is confirmed by measuring every longer prefix until one ends so far
// past the line that no further character can bring the text back: adding a
// character changes the shapes of at most the last two before it, which
// never narrows the text by more than two of the font's widest glyphs.
Fit longestFit(FontMeasure &metrics, RunText &run, int from, int x, int width)
{
    const QString &text = run.text;
    const int available = text.size() - from;
    const auto nextBoundary = [&](int length) { return splitsPair(text, from + length + 1) ? length + 2 : length + 1; };
    const auto snapDown = [&](int length) { return splitsPair(text, from + length) ? length - 1 : length; };

    Fit fit{0, x, 0.0};
    int tooLong = available + 1;  // shortest length known not to fit
    // Measures a prefix and narrows the range the cut lies in; true when it fits.
    const auto measure = [&](int length, qreal *measured = nullptr) {
        const qreal advanceWidth = metrics.advance(text, from, length);
        if (measured)
            *measured = advanceWidth;
        const int end = static_cast<int>(x + advanceWidth);
        if (end > width) {
            tooLong = qMin(tooLong, length);
            return false;
        }
        if (length > fit.length)
            fit = {length, end, advanceWidth};
        return true;
    };
    if (available <= 0)
        return fit;

    // Most cells hold a short text that fits whole: one measurement settles
    // it. A longer text is sampled by its first characters.
    int probe = snapDown(qMin(available, ShortText));
    if (probe <= 0)
        probe = nextBoundary(0);
    qreal sampled = 0.0;
    measure(probe, &sampled);
    if (fit.length == available)
        return fit;

    // The cut that the sample's average advance predicts, then outwards from
    // it in growing steps until the cut is bracketed.
    const double predicted = sampled > 0.0 ? probe * (double(width) - x) / sampled : double(available);
    probe = snapDown(static_cast<int>(qBound(double(fit.length + 1), predicted, double(tooLong - 1))));
    if (probe <= fit.length)
        probe = nextBoundary(fit.length);
    if (probe < tooLong) {
        const bool fits = measure(probe);
        for (qint64 step = 1;; step *= 2) {
            const qint64 target = fits ? qMin<qint64>(probe + step, available) : qMax<qint64>(probe - step, 0);
            int next = snapDown(static_cast<int>(target));
            if (fits && next <= fit.length)
                next = nextBoundary(fit.length);
            if (next <= fit.length || next >= tooLong)
                break;
            probe = next;
            if (measure(probe) != fits)
                break;
        }
    }
    while (tooLong <= available) {
        int mid = snapDown(fit.length + (tooLong - fit.length) / 2);
        if (mid <= fit.length)
            mid = nextBoundary(fit.length);
        if (mid >= tooLong)
            break;
        measure(mid);
    }

    // The prefix that does not fit holds only characters whose widths add up:
    // nothing longer fits either.
    if (from + tooLong <= run.shapedFrom(from))
        return fit;
    const qreal slack = 2.0 * qMax(metrics.metrics.maxWidth(), metrics.metrics.height());
    for (int length = nextBoundary(fit.length); length <= available; length = nextBoundary(length)) {
        const qreal advanceWidth = metrics.advance(text, from, length);
        const int end = static_cast<int>(x + advanceWidth);
        if (end <= width)
            fit = {length, end, advanceWidth};
        else if (x + advanceWidth > width + slack)
            break;
    }
    return fit;
}

// Page placeholders ("$D{key}") of a template text are never cut: only a
// whole placeholder is replaced by its value once the pages are counted.
// The end of a piece text[from, end) that a cut at end would leave inside
// a placeholder moves to the placeholder's start, or past its end when the
// piece opens with it (the placeholder then stands whole, even where it is
// wider than the line: its value takes its place). A record value is shown
// as given and cut as any text.
int placeholderSafeEnd(const TextFragment &run, int from, int end)
{
    const QString &text = run.text;
    if (run.recordValue || end >= text.size())
        return end;
    const QLatin1String open("$D{");
    for (int start = from;;) {
        // A "$D{" that begins before the end may reach past it.
        const int limit = qMin(int(text.size()), end + 2);
        const int found = limit > start ? text.midRef(start, limit - start).indexOf(open) : -1;
        if (found < 0 || start + found >= end)
            return end;
        const int opening = start + found;
        const int close = text.indexOf(QLatin1Char('}'), opening + open.size());
        if (close < 0)
            return end;
        if (close >= end)
            return opening > from ? opening : close + 1;
        start = close + 1;
    }
}

// A piece keeps the advance its text was measured with: painting places it
// by that advance and never measures or breaks it again.
void place(const TextFragment &run, const QString &text, int line, int x, qreal advance,
           QList<TextFragment *> &pieces, const ShapedText &shaped = ShapedText())
{
    auto *piece = new TextFragment;
    piece->copyFrom(&run);
    piece->text = text;
    piece->line = line;
    piece->x = x;
    piece->advance = static_cast<float>(advance);
    piece->shaped = shaped;
    pieces.append(piece);
}

// Word mode: the run is one unit; it moves to a fresh line when it does not
// fit after other text, and is cut to the width when wider than a line.
void layoutWord(int width, int &x, int &endX, int &line, const TextFragment &run,
                FontMeasure &metrics, QList<TextFragment *> &pieces)
{
    const QString &text = run.text;
    const qreal fullWidth = metrics.advance(text, 0, text.size());
    endX = static_cast<int>(x + fullWidth);
    if (endX <= width) {
        place(run, text, line, x, fullWidth, pieces, metrics.shaped(text));
        x = endX;
        return;
    }
    if (x > 0) {
        ++line;
        x = 0;
        endX = static_cast<int>(fullWidth);
    }
    if (endX < width) {
        place(run, text, line, x, fullWidth, pieces, metrics.shaped(text));
        x = endX;
        return;
    }
    int length = text.size();
    qreal advanceWidth = fullWidth;
    if (endX > width) {
        RunText runText(text);
        const Fit fit = longestFit(metrics, runText, 0, 0, width);
        length = placeholderSafeEnd(run, 0, fit.length);
        endX = fit.endX;
        advanceWidth = fit.advance;
        if (length != fit.length) {
            advanceWidth = metrics.advance(text, 0, length);
            endX = static_cast<int>(advanceWidth);
        }
    }
    place(run, text.left(length), line, x, advanceWidth, pieces);
    x = 0;
    ++line;
}

// Cut, Letter and any other mode: the run is cut where the line is full.
// Letter mode carries the remainder on to as many lines as it needs, Cut
// mode drops it and ends the line, other modes drop it and go on after the
// part that fits. A line that cannot take even one character at its start
// still gets one, so no text runs past the width and nothing loops.
void layoutBreakable(int width, int &x, int &endX, int &line, const TextFragment &run,
                     FontMeasure &metrics, QList<TextFragment *> &pieces)
{
    const QString &text = run.text;
    RunText runText(text);
    int from = 0;
    forever {
        Fit fit = longestFit(metrics, runText, from, x, width);
        // A piece that cannot hold its first character, or the placeholder
        // it opens with, after other text starts a fresh line.
        if (x > 0 && (fit.length == 0 || placeholderSafeEnd(run, from, from + fit.length) > from + fit.length)) {
            x = 0;
            ++line;
            fit = longestFit(metrics, runText, from, x, width);
        }
        if (fit.length == 0) {
            fit.length = splitsPair(text, from + 1) ? 2 : 1;
            fit.advance = metrics.advance(text, from, fit.length);
            fit.endX = static_cast<int>(x + fit.advance);
        }
        const int end = placeholderSafeEnd(run, from, from + fit.length);
        if (end != from + fit.length) {
            fit.length = end - from;
            fit.advance = metrics.advance(text, from, fit.length);
            fit.endX = static_cast<int>(x + fit.advance);
        }
        const bool whole = from == 0 && fit.length == text.size();
        place(run, text.mid(from, fit.length), line, x, fit.advance, pieces,
              whole ? metrics.shaped(text) : ShapedText());
        endX = fit.endX;
        const bool cut = from + fit.length < text.size();
        if (!cut || (run.wrap != VELTextWrapType::Cut && run.wrap != VELTextWrapType::Letter)) {
            x = endX;
            break;
        }
        x = 0;
        ++line;
        if (run.wrap == VELTextWrapType::Cut)
            return;
        from += fit.length;
    }
    if (endX == width) {
        x = 0;
        ++line;
    }
}

// The first line end from `from` on: "\r\n", "\n" or "\r", as hosts on
// every system send them. Its position, or -1; length receives its length.
int findLineEnd(const QString &text, int from, int &length)
{
    const QChar *data = text.constData();
    for (int i = from; i < text.size(); ++i) {
        const ushort c = data[i].unicode();
        if (c == '\n' || c == '\r') {
            length = c == '\r' && i + 1 < text.size() && data[i + 1] == QLatin1Char('\n') ? 2 : 1;
            return i;
        }
    }
    return -1;
}

} // namespace

QRectF textRect(const QFontMetricsF &metrics, const QString &text)
{
    return QRectF(0.0, 0.0, metrics.horizontalAdvance(text), metrics.height());
}

QFontMetricsF pieceMetrics(const TextFragment &piece)
{
    return measuringMetrics(piece)->metrics;
}

FontExtents pieceExtents(const TextFragment &piece)
{
    return measuringMetrics(piece)->extents;
}

FontExtents lineExtents(const TextFragment &piece)
{
    return fontMeasure(piece.font, paintedPixelSize(piece.pixelSize))->extents;
}

void layoutFragment(int width, int &x, int &endX, int &line, const TextFragment &run,
                    QList<TextFragment *> &pieces)
{
    // A line without width holds nothing: the text is not laid out at all,
    // rather than one character to a line.
    if (width <= 0)
        return;
    // A full line ends.
    if (x >= width) {
        x = 0;
        ++line;
    }
    // Blank runs take no room.
    if (isBlank(run.text)) {
        place(run, run.text, line, x, -1.0, pieces);
        return;
    }
    const Measure measure = measuringMetrics(run);
    if (run.wrap == VELTextWrapType::Word)
        layoutWord(width, x, endX, line, run, *measure, pieces);
    else
        layoutBreakable(width, x, endX, line, run, *measure, pieces);
}

void layoutFragments(int width, const QList<TextFragment *> &runs, QList<TextFragment *> &pieces, int &endX)
{
    int x = 0;
    int line = 0;
    for (const TextFragment *run : runs) {
        if (!run)
            continue;
        const QString &text = run->text;
        int endLength = 0;
        int end = findLineEnd(text, 0, endLength);
        if (end < 0) {
            layoutFragment(width, x, endX, line, *run, pieces);
            continue;
        }
        TextFragment part;
        part.copyFrom(run);
        for (int from = 0;;) {
            const bool last = end < 0;
            part.text = text.mid(from, last ? -1 : end - from);
            // A trailing line end adds no line.
            if (last && isBlank(part.text))
                break;
            layoutFragment(width, x, endX, line, part, pieces);
            if (x > 0) {
                x = 0;
                ++line;
            }
            if (last)
                break;
            from = end + endLength;
            end = findLineEnd(text, from, endLength);
        }
    }
}

void layoutLine(int &y, QList<int> &lineHeights, const QList<TextFragment *> &linePieces)
{
    int height = 0;
    for (const TextFragment *piece : linePieces) {
        if (!piece)
            continue;
        const FontExtents extents = lineExtents(*piece);
        height = qMax(height, static_cast<int>(extents.height + extents.leading));
    }
    lineHeights.append(height);
    y += height;
}

void layoutBlock(int width, int &endX, const QList<TextFragment *> &runs, QList<int> &lineHeights,
                 QList<TextFragment *> &pieces)
{
    const int first = pieces.size();
    layoutFragments(width, runs, pieces, endX);
    // The layout places pieces line after line, so each line is a run of
    // consecutive pieces.
    int y = 0;
    for (int begin = first; begin < pieces.size();) {
        int end = begin + 1;
        while (end < pieces.size() && pieces.at(end)->line == pieces.at(begin)->line)
            ++end;
        layoutLine(y, lineHeights, pieces.mid(begin, end - begin));
        begin = end;
    }
}

TextLineMap groupByLine(const QList<TextFragment *> &pieces)
{
    TextLineMap lines;
    // Most cells hold one line: it shares the list of pieces.
    const auto onLine = [&](const TextFragment *piece) { return piece && piece->line == pieces.first()->line; };
    if (!pieces.isEmpty() && std::all_of(pieces.cbegin(), pieces.cend(), onLine)) {
        lines.insert(pieces.first()->line, pieces);
        return lines;
    }
    for (TextFragment *piece : pieces) {
        if (piece)
            lines[piece->line].append(piece);
    }
    return lines;
}

TextLineMap layoutRichText(int width, QList<int> &lineHeights, const QList<TextFragment *> &runs)
{
    int endX = 0;
    QList<TextFragment *> pieces;
    layoutBlock(width, endX, runs, lineHeights, pieces);
    return groupByLine(pieces);
}

void placeInOneLine(const QList<TextFragment *> &runs)
{
    int x = 0;
    for (TextFragment *run : runs) {
        if (!run)
            continue;
        run->x = x;
        if (run->kind != TextFragment::Text) {
            x += run->drawSize.width();
        } else if (!isBlank(run->text)) {
            run->advance = static_cast<float>(pieceMetrics(*run).horizontalAdvance(run->text));
            x = static_cast<int>(x + run->advance);
        }
    }
}

} // namespace VEL_Report
