#ifndef SHAPEDTEXT_H
#define SHAPEDTEXT_H

#include <QtCore/QString>
#include <QtGui/QFont>

class QGlyphRun;
class QPainter;
class QPointF;

namespace VEL_Report {

// The glyphs a whole text was shaped into when the layout measured it, kept
// so that painting draws what was measured instead of shaping the text once
// more (shaping is most of what drawing a short text costs). Only a text that
// shapes into one plain left-to-right run of its font's own glyphs keeps
// them; any other (fallback fonts, right-to-left or complex scripts, tabs,
// marks placed off their advance, decorated or small-capital fonts) keeps
// none and is drawn as text. Copies share the glyphs.
class ShapedText
{
public:
    ShapedText() = default;
    ShapedText(const ShapedText &other);
    ShapedText &operator=(const ShapedText &other);
    ~ShapedText();

    // Shapes text in font (a font with its size set) as QFontMetricsF(font)
    // measures it. *advance receives the text's advance, exactly what
    // QFontMetricsF::horizontalAdvance gives; the result is null where the
    // glyphs cannot be drawn as one run.
    static ShapedText shape(const QFont &font, const QString &text, qreal *advance);

    bool isNull() const { return !d; }

    // Draws the glyphs on the painter with their baseline starting at origin,
    // if text and font are the ones shaped; run holds the painter's current
    // font and is reused from call to call. False, drawing nothing, if not.
    bool draw(QPainter *painter, const QPointF &origin, const QString &text, const QFont &font,
              QGlyphRun &run) const;

private:
    struct Data;
    Data *d = nullptr;
};

} // namespace VEL_Report

#endif // SHAPEDTEXT_H
