#include "shapedtext.h"

#include <QtCore/QVarLengthArray>
#include <QtGui/QFontMetricsF>
#include <QtGui/QGlyphRun>
#include <QtGui/QPainter>
#include <QtGui/private/qtextengine_p.h>

#include <climits>
#include <new>

namespace VEL_Report {

namespace {

// One glyph of the run: its index in the font and its advance in 1/64 pixel.
struct Glyph
{
    quint16 index;
    qint16 advance;
};

// The shaping engine is Qt's own and not part of its public interface, so it
// is used only with the Qt the library was built against; any other measures
// and draws through the public interface alone.
bool shapingEngineMatches()
{
    static const bool matches = qstrcmp(qVersion(), QT_VERSION_STR) == 0;
    return matches;
}

// Fonts whose text the painter draws exactly as its glyphs: decorations are
// drawn along the text's width, small capitals from a second font, and
// spacing in pixels is scaled to the paint device's resolution.
bool drawsAsGlyphs(const QFont &font)
{
    const bool unspaced = font.wordSpacing() == 0.0
        && (font.letterSpacing() == 0.0
            || (font.letterSpacingType() == QFont::PercentageSpacing && font.letterSpacing() == 100.0));
    return unspaced && !font.underline() && !font.overline() && !font.strikeOut()
        && font.capitalization() == QFont::MixedCase;
}

} // namespace

// The glyphs follow the record in the same allocation.
struct ShapedText::Data
{
    QAtomicInt ref;
    int count;
    QString text;
    QFont font;

    Glyph *glyphs() { return reinterpret_cast<Glyph *>(this + 1); }
    const Glyph *glyphs() const { return reinterpret_cast<const Glyph *>(this + 1); }

    static Data *create(const QString &text, const QFont &font, int count)
    {
        void *memory = ::operator new(sizeof(Data) + size_t(count) * sizeof(Glyph));
        return new (memory) Data{QAtomicInt(1), count, text, font};
    }

    static void release(Data *data)
    {
        if (data && !data->ref.deref()) {
            data->~Data();
            ::operator delete(data);
        }
    }
};

ShapedText::ShapedText(const ShapedText &other)
    : d(other.d)
{
    if (d)
        d->ref.ref();
}

ShapedText &ShapedText::operator=(const ShapedText &other)
{
    if (other.d)
        other.d->ref.ref();
    Data::release(d);
    d = other.d;
    return *this;
}

ShapedText::~ShapedText()
{
    Data::release(d);
}

ShapedText ShapedText::shape(const QFont &font, const QString &text, qreal *advance)
{
    ShapedText shaped;
    // QFontMetricsF measures a text up to its first U+009C, the separator of
    // a text's variants, only.
    if (!shapingEngineMatches() || text.isEmpty() || text.contains(QChar(0x9c))) {
        *advance = QFontMetricsF(font).horizontalAdvance(text);
        return shaped;
    }
    // What QFontMetricsF::horizontalAdvance does, keeping the engine.
    QStackTextEngine engine(text, font);
    *advance = engine.width(0, text.size()).toReal();
    if (!drawsAsGlyphs(font))
        return shaped;

    // The painter draws a text item by item in visual order from the common
    // font of Latin and the neutral scripts: one left-to-right level of
    // those scripts draws the items' glyphs one after another.
    const QVector<QScriptItem> &items = engine.layoutData->items;
    int count = 0;
    for (const QScriptItem &item : items) {
        if (item.analysis.flags != QScriptAnalysis::None || item.analysis.bidiLevel != 0
            || item.analysis.script > QChar::Script_Latin)
            return shaped;
        count += item.num_glyphs;
    }
    Data *data = Data::create(text, font, count);
    Glyph *glyph = data->glyphs();
    for (const QScriptItem &item : items) {
        const QGlyphLayout layout = engine.shapedGlyphs(&item);
        for (int i = 0; i < layout.numGlyphs; ++i, ++glyph) {
            // A glyph of a fallback font carries the font's number in its
            // top byte; a placed mark or a hidden glyph is not a plain run.
            const glyph_t index = layout.glyphs[i];
            const int advanceUnits = layout.advances[i].value();
            if (index > 0xffff || layout.offsets[i].x != 0 || layout.offsets[i].y != 0
                || layout.attributes[i].dontPrint || layout.justifications[i].space_18d6 != 0
                || advanceUnits < SHRT_MIN || advanceUnits > SHRT_MAX) {
                Data::release(data);
                return shaped;
            }
            *glyph = {quint16(index), qint16(advanceUnits)};
        }
    }
    shaped.d = data;
    return shaped;
}

bool ShapedText::draw(QPainter *painter, const QPointF &origin, const QString &text, const QFont &font,
                      QGlyphRun &run) const
{
    // The painter lays a text out in its own direction (left to right, or
    // from the text as measuring does), and draws nothing without a pen.
    if (!d || d->text != text || !(font.isCopyOf(d->font) || font == d->font)
        || painter->layoutDirection() == Qt::RightToLeft || painter->pen().style() == Qt::NoPen)
        return false;
    QVarLengthArray<quint32, 64> indexes(d->count);
    QVarLengthArray<QPointF, 64> positions(d->count);
    // Positions add up in the painter's fixed-point units, as its own text
    // drawing adds the advances.
    int x = 0;
    const Glyph *glyph = d->glyphs();
    for (int i = 0; i < d->count; ++i, ++glyph) {
        indexes[i] = glyph->index;
        positions[i] = QPointF(x / 64.0, 0.0);
        x += glyph->advance;
    }
    run.setRawData(indexes.constData(), positions.constData(), d->count);
    painter->drawGlyphRun(origin, run);
    run.setRawData(nullptr, nullptr, 0);  // the arrays end here
    return true;
}

} // namespace VEL_Report
