#ifndef TEXTLAYOUT_H
#define TEXTLAYOUT_H

#include "textfragment.h"

#include <QtCore/QList>
#include <QtCore/QRectF>
#include <QtCore/QString>

class QFontMetricsF;

// Line layout of styled runs into pieces, lines and line heights. Every piece
// is a new fragment owned by the caller; the input runs are never taken over.
namespace VEL_Report {

// The rectangle at (0, 0) with the text's advance width and the metrics' height.
QRectF textRect(const QFontMetricsF &metrics, const QString &text);

// The vertical extents of a font at one size.
struct FontExtents
{
    qreal ascent = 0.0;
    qreal descent = 0.0;
    qreal height = 0.0;
    qreal leading = 0.0;
};

// The metrics a piece is measured with: its font at its pixel size (20 when
// it has none), at two thirds of that for raised and lowered runs. Painting
// places a piece by the same metrics.
QFontMetricsF pieceMetrics(const TextFragment &piece);
// The extents of pieceMetrics, and of the piece's font at its full pixel
// size, by which its line is sized; read once per font and size.
FontExtents pieceExtents(const TextFragment &piece);
FontExtents lineExtents(const TextFragment &piece);

// Breaks one run into pieces placed from (line, x) in a line of the given
// width, appends them to pieces and moves x and line on; endX receives the x
// just past the last placed piece that had text. A width of 0 or less places
// nothing and leaves x, endX and line unchanged.
void layoutFragment(int width, int &x, int &endX, int &line, const TextFragment &run,
                    QList<TextFragment *> &pieces);

// Lays out the runs one after the other from line 0, x 0; each "\r\n", "\n"
// and "\r" ends a line.
void layoutFragments(int width, const QList<TextFragment *> &runs, QList<TextFragment *> &pieces,
                     int &endX);

// Appends the height of the line made of linePieces and advances y by it.
void layoutLine(int &y, QList<int> &lineHeights, const QList<TextFragment *> &linePieces);

// The whole layout of a block: pieces appended to pieces, one height per line
// appended to lineHeights, endX as for layoutFragment. A width of 0 or less
// gives no pieces and no lines.
void layoutBlock(int width, int &endX, const QList<TextFragment *> &runs, QList<int> &lineHeights,
                 QList<TextFragment *> &pieces);

// The line map of laid-out pieces; it holds the same pointers as the list.
TextLineMap groupByLine(const QList<TextFragment *> &pieces);

// layoutBlock followed by groupByLine; the caller owns the map's fragments.
TextLineMap layoutRichText(int width, QList<int> &lineHeights, const QList<TextFragment *> &runs);

// Places the runs of a picture's line one after another without breaking
// them: each where the one before it ends, a blank run taking no room as in
// the layout, a picture as much as its drawn width.
void placeInOneLine(const QList<TextFragment *> &runs);

} // namespace VEL_Report

#endif // TEXTLAYOUT_H
