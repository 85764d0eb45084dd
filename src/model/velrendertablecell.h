#ifndef VELRENDERTABLECELL_H
#define VELRENDERTABLECELL_H

#include "textfragment.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtGui/QColor>

class QPainter;

namespace VEL_Report {

class PaintCache;

// One laid-out table cell: its rectangle in layout pixels, its place and spans
// in its grid, the frame lines to draw and its text broken into lines.
//
// Ownership: a cell is held by grid slots or owned by its Qt parent (a page
// once placed); VELRenderCellSlot states the rule. The cell owns the
// fragments of its line map: it deletes them when it is destroyed and when
// lines are removed, replaced or cleared; copies of a cell copy its fragments.
// Also defined in engine/velrendertablecell_pagination.cpp.
class VELRenderTableCell : public QObject
{
    Q_OBJECT

public:
    explicit VELRenderTableCell(QObject *parent = nullptr);
    // Every field of other but numberText and the object name, the lines
    // deep-copied; a null other gives the defaults.
    explicit VELRenderTableCell(const VELRenderTableCell *other, QObject *parent = nullptr);
    ~VELRenderTableCell() override;

    // Geometry, spans, appearance and numberText; the angle is not copied.
    // withContent adds a deep copy of the lines and the line heights.
    VELRenderTableCell *clone(bool withContent, QObject *parent = nullptr) const;
    // Geometry and appearance without state, spans and grid place; withContent
    // adds the paddings, the space before, the line heights and the lines.
    VELRenderTableCell *cloneAppearance(bool withContent, QObject *parent = nullptr) const;

    int state() const;
    void setState(int state);
    // What the cell shows (kind()); a covered cell has none.
    enum Kind { NoKind = -1, TextCell = 0, ImageCell = 1 };
    int kind() const;
    void setKind(int kind);
    double x() const;
    void setX(double x);
    double y() const;
    void setY(double y);
    double width() const;
    void setWidth(double width);
    double height() const;
    void setHeight(double height);
    QColor color() const;
    void setColor(const QColor &color);
    int rowSpan() const;
    void setRowSpan(int rowSpan);
    int colSpan() const;
    void setColSpan(int colSpan);
    int row() const;
    void setRow(int row);
    int col() const;
    void setCol(int col);
    const QList<int> &lineHeights() const;
    // Appends the heights, in order (on a new cell this sets them).
    void setLineHeights(const QList<int> &heights);
    const TextLineMap &lines() const;
    // Takes over the map's fragments; old fragments it does not hold are deleted.
    void setLines(const TextLineMap &lines);
    int frame() const;
    void setFrame(int frame);
    int alignment() const;
    void setAlignment(int alignment);
    QString numberText() const;
    void setNumberText(const QString &numberText);
    int paddingTop() const;
    void setPaddingTop(int paddingTop);
    int paddingBottom() const;
    void setPaddingBottom(int paddingBottom);
    int distanceBefore() const;
    void setDistanceBefore(int distanceBefore);
    int distanceAfter() const;
    void setDistanceAfter(int distanceAfter);
    int lineSpacing() const;
    void setLineSpacing(int lineSpacing);
    double angle() const;
    void setAngle(double angle);

    QList<int> lineHeightsCopy() const;
    // The same fragment pointers; the cell keeps owning them.
    TextLineMap linesCopy() const;

    // Appends the fragments (taken over) to the line, creating it when missing.
    void addLine(int line, const QList<TextFragment *> &fragments);
    // Appends to the line with the smallest key, or makes line 0.
    void appendToFirstLine(TextFragment *fragment);
    // Each line of the map replaces the cell's line of the same index with copies.
    void appendLineCopies(const TextLineMap &lines);
    // Deletes the line's fragments; the line stays, empty.
    void removeLine(int line);
    // Deletes every fragment and empties the line map; the heights stay.
    void clearLines();
    // Deletes every fragment and empties the line map and the line heights.
    void resetText();
    // Drops the lines and the line heights from position n on (lines in key
    // order), deleting the dropped fragments; n of 0 or less drops all of
    // them, n past the last line nothing. The row split keeps the first n.
    void removeLinesFrom(int n);
    // Lays the text out again in the cell's width, as one block of its
    // pieces: a cell given a narrower share of its columns keeps its lines
    // inside it. Image cells keep their lines.
    void reflowLines();
    int addFrame(int bits);
    // Makes the cell a master with these fields and no paddings.
    void setup(int rowspan, int colspan, double width, double x, const QColor &color, int alignment, int frame,
               int distanceBefore, int distanceAfter, int lineSpacing);
    void addHeight(double delta);
    double linesHeight() const;
    // Line heights, paddings, distances and line spacing of the text.
    double contentHeight() const;
    // Raises maximum to the content height of a master cell of one row.
    void growToContent(double &maximum) const;

    // Names the cell "CONST" when some fragment holds a page placeholder.
    // Record values hold none: they are printed as given.
    void markDataPlaceholder();
    // Replaces every "$D{key}" of the fragments but record values with the
    // value paired with key and lays the changed lines out again; a key
    // without a pair stays.
    void replaceDataPlaceholders(const QList<QPair<QString, QString>> &values);

    // Draws the text, images and frame lines in page pixels. useFragmentPen
    // draws text in a plain pen of the fragment's colour (the watermark pass).
    // Each laid-out line is drawn as the layout made it, never wrapped or
    // clipped again. The painter's pen, brush and transform are left as they
    // were found, its font at the last text's. With a cache, pictures come
    // from it instead of being read from their files for every cell, and
    // fonts are set only when they change.
    void paint(QPainter *painter, int useFragmentPen, PaintCache *cache = nullptr);

    // Pagination
    // The number of whole text lines (counted by position) that fit into
    // available below the top padding; 0 without lines, -1 when not even the
    // first fits.
    int fittingLines(double available) const;
    // A continuation without top padding that takes over the lines from
    // position n on, under their line numbers, and their heights; this cell
    // keeps the lines before n.
    VELRenderTableCell *takeRemainingLines(int n, double available);

private:
    friend class VELRenderCellSlot;

    void copyContentFrom(const VELRenderTableCell *other);
    void paintFragment(QPainter *painter, TextFragment *fragment, double lineX, double lineY, int lineHeight,
                       int alignment, bool useFragmentPen, PaintCache *cache);
    void paintFrame(QPainter *painter) const;

    int m_state = -1;
    int m_kind = NoKind;
    double m_x = 0.0;
    double m_y = 0.0;
    double m_width = 0.0;
    double m_height = 0.0;
    QColor m_color;
    int m_rowSpan = 1;
    int m_colSpan = 1;
    int m_row = 0;
    int m_col = 0;
    QList<int> m_lineHeights;
    TextLineMap m_lines;
    int m_frame = 0;
    int m_alignment = 1;
    QString m_numberText = QStringLiteral("");
    int m_paddingTop = 0;
    int m_paddingBottom = 0;
    int m_distanceBefore = 0;
    int m_distanceAfter = 0;
    int m_lineSpacing = 0;
    double m_angle = 0.0;
    int m_slotHolds = 0;
};

// True when the text holds a page placeholder of the form "$D{...}".
bool hasDataPlaceholder(const QString &text);
// The text between the first "{" and the next "}": "$D{PAGENO}" gives "PAGENO".
QString placeholderKey(const QString &text);

// Pagination
// Splits a master cell that reaches from masterRow into splitRow at available
// height below its top: the master keeps what fits and ends at splitRow; the
// returned continuation (a new cell, no Qt parent) holds the rest and the
// remaining rows of the span. Text is split by whole lines, images by height.
VELRenderTableCell *splitTextCell(VELRenderTableCell *master, int masterRow, int splitRow, double available);
VELRenderTableCell *splitImageCell(VELRenderTableCell *master, int masterRow, int splitRow, double available);

} // namespace VEL_Report

#endif // VELRENDERTABLECELL_H
