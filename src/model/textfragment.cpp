#include "textfragment.h"

#include "imageinfo.h"

#include <QtGui/QFontMetricsF>

#include <climits>
#include <cmath>

namespace VEL_Report {

void TextFragment::copyFrom(const TextFragment *other)
{
    if (!other)
        return;
    *this = *other;
    spaceFlag = 0;
    drawHeight = 0.0;
}

void TextFragment::assignFragment(TextFragment other)
{
    copyFrom(&other);
}

void deleteFragments(QList<TextFragment *> &fragments)
{
    qDeleteAll(fragments);
    fragments.clear();
}

void deleteLineMap(TextLineMap &lines)
{
    for (auto &line : lines)
        qDeleteAll(line);
    lines.clear();
}

TextFragment *makeTextFragment(const QString &text, const QFont &font, const QPen &pen, int valign,
                               int spaceFlag, int pixelSize, int wrap, int kind)
{
    auto *fragment = new TextFragment;
    fragment->text = text;
    fragment->font = font;
    fragment->pen = pen;
    fragment->valign = valign;
    fragment->spaceFlag = spaceFlag;
    fragment->pixelSize = pixelSize;
    fragment->wrap = wrap;
    fragment->kind = kind;
    return fragment;
}

TextFragment *makeImageFragment(const QString &path, const QSize &drawSize, const QSize &naturalSize,
                                double drawHeight)
{
    auto *fragment = new TextFragment;
    fragment->text = path;
    fragment->drawSize = drawSize;
    fragment->naturalSize = naturalSize;
    fragment->drawHeight = drawHeight;
    const bool svg = ImageInfo::imageType(path.toLocal8Bit().toStdString()) == 5;
    fragment->kind = svg ? TextFragment::VectorImage : TextFragment::RasterImage;
    return fragment;
}

TextFragment *makeLeaderFragment(const QString &pattern, double width)
{
    auto *fragment = new TextFragment;
    fragment->valign = 1;
    fragment->pixelSize = 30;

    QFont font;
    font.setPixelSize(fragment->pixelSize);
    // The fragment keeps its default font, so a default QFont at the same pixel size is measured.
    const qreal patternWidth = QFontMetricsF(font).horizontalAdvance(pattern);
    // An empty or zero-width pattern cannot fill anything.
    if (patternWidth > 0.0 && !pattern.isEmpty()) {
        // One repeat is held back: a 7-pixel pattern in 100 pixels gives 13.29, so 13 repeats fill
        // 91 pixels. Below two pattern widths the text stays empty.
        const double repeats = width / patternWidth - 1.0;
        const int maxRepeats = INT_MAX / pattern.size();
        if (std::isfinite(repeats) && repeats >= 1.0) {
            // The limit keeps the repeated text's length within an int, and comparing as double
            // first avoids casting a value too large for one.
            const int count = repeats < maxRepeats ? static_cast<int>(repeats) : maxRepeats;
            fragment->text = pattern.repeated(count);
        }
    }
    return fragment;
}

int normalizeVAlign(int value)
{
    return value == TextFragment::Raised || value == TextFragment::Lowered ? value : 128;
}

} // namespace VEL_Report
