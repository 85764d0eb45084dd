#ifndef TEXTFRAGMENT_H
#define TEXTFRAGMENT_H

#include "shapedtext.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtGui/QFont>
#include <QtGui/QPen>

namespace VEL_Report {

// One styled run of text or one inline image, the unit of text layout.
// Fragments live on the heap and are handed around by pointer; whoever holds
// a list or line map of them owns them.
class TextFragment
{
public:
    TextFragment() = default;
    TextFragment(const TextFragment &other) = default;
    TextFragment &operator=(const TextFragment &other) = default;
    ~TextFragment() = default;

    // Takes over every field of other except spaceFlag and drawHeight, which
    // become 0; a null other leaves the fragment unchanged.
    void copyFrom(const TextFragment *other);
    // The same from a fragment passed by value.
    void assignFragment(TextFragment other);

    // What a fragment holds (kind).
    enum Kind : qint16 { Text = 0, RasterImage = 1, VectorImage = 2 };
    // The valign bits that raise a run (superscript) or lower it (subscript).
    static constexpr int Raised = Qt::AlignTop;
    static constexpr int Lowered = Qt::AlignBottom;

    QString text = QStringLiteral("");  // the run's text, or an image's file path
    int valign = 132;                   // Qt::Alignment bits: Raised, Lowered, 128 normal
    float advance = -1.0f;              // the text's width as laid out, -1 unmeasured (it stands
                                        // here, where the record has room for it)
    QFont font;                         // family and style; the size comes from pixelSize
    ShapedText shaped;                  // the glyphs the layout measured the text as, if kept
    QPen pen;                           // its colour is the text colour
    int spaceFlag = 0;
    int pixelSize = 20;
    int wrap = 0;                       // VELTextWrapType::TextWrapFlag
    qint16 kind = Text;                 // a Kind
    bool recordValue = false;           // the text is a record's value: shown as given, never
                                        // read as a page placeholder
    QSize drawSize;
    QSize naturalSize;
    double drawHeight = 0.0;
    int line = 0;                       // line index given by the layout, from 0
    int x = 0;                          // offset from the start of the line
};

// Laid-out text: line index (from 0, without gaps) to the pieces of that line
// in order. The holder owns the fragments; free them with deleteLineMap.
using TextLineMap = QMap<int, QList<TextFragment *>>;

// Deletes every fragment of the list and empties it.
void deleteFragments(QList<TextFragment *> &fragments);
// Deletes every fragment of every line and empties the map.
void deleteLineMap(TextLineMap &lines);

// Factories: each returns a new fragment that the caller owns.
TextFragment *makeTextFragment(const QString &text, const QFont &font, const QPen &pen, int valign,
                               int spaceFlag, int pixelSize, int wrap, int kind);
// An inline image: a VectorImage for an SVG file, else a RasterImage.
TextFragment *makeImageFragment(const QString &path, const QSize &drawSize, const QSize &naturalSize,
                                double drawHeight);
// A dot leader: the pattern repeated to fill about width pixels.
TextFragment *makeLeaderFragment(const QString &pattern, double width);

// 32 and 64 stay; anything else becomes 128.
int normalizeVAlign(int value);

} // namespace VEL_Report

#endif // TEXTFRAGMENT_H
