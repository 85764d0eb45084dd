// Layout of template cells into render cells, shared by both table kinds.
#include "veltable.h"

#include "bandkeys.h"
#include "directorynode.h"
#include "modellogging.h"
#include "textfragment.h"
#include "textlayout.h"
#include "velcell.h"
#include "velglobals.h"
#include "velimage.h"
#include "velimagetype.h"
#include "velparagraph.h"
#include "velrendertablecell.h"
#include "veltext.h"

#include <QtCore/QtGlobal>

#include <climits>
#include <cstring>

namespace VEL_Report {

namespace {

// The paragraph layout tells images by their class name.
bool isImageItem(const QObject *item)
{
    return std::strstr(item->metaObject()->className(), "VELImage") != nullptr;
}

// Equal pens share one copy: the copies of a template text all give the same
// pen, which every fragment of theirs would otherwise hold a copy of.
QPen textPen(const VELItemInterface *item)
{
    thread_local QPen lastBorder;
    thread_local QColor lastColor;
    thread_local QPen last;
    const QPen border = item->borderPen();
    const QColor color = item->textcolor();
    if (border != lastBorder || color != lastColor) {
        last = border;
        last.setColor(color);
        lastBorder = border;
        lastColor = color;
    }
    return last;
}

// Heading numbers are drawn in the paragraph's own format, placed as plain text.
TextFragment *numberFragment(const VELParagraph *paragraph)
{
    const QFont font = paragraph->font();
    return makeTextFragment(paragraph->identification(), font, textPen(paragraph), 1, 1, font.pixelSize(), 0, 0);
}

// A picture whose file gives no size (missing, unreadable, or of no known
// kind) cannot be drawn; each such file is reported once per export.
bool canDrawPicture(const VELImage *image)
{
    const QSize natural = image->imageSize();
    if (natural.width() > 0 && natural.height() > 0)
        return true;
    const QString path = image->text();
    if (!reportedMissingPictures.contains(path)) {
        reportedMissingPictures.insert(path);
        qCWarning(lcModel, "The picture \"%s\" is missing or cannot be read; its paragraph is shown without it",
                  qUtf8Printable(path));
    }
    return false;
}

} // namespace

void VELTable::fillRenderCell(const VELCell *cell, VELRenderTableCell *renderCell, double x, double width) const
{
    if (!renderCell || !cell)
        return;
    // A cell whose first child is no paragraph leaves the render cell exactly as it was, because
    // position, state and appearance are set only after this check.
    auto *paragraph = qobject_cast<VELParagraph *>(cell->firstChildItem());
    if (!paragraph)
        return;
    renderCell->setState(0);
    renderCell->setWidth(width);
    renderCell->setX(x);
    applyCellAppearance(renderCell, cell);
    layoutParagraph(renderCell, paragraph, width);
}

void VELTable::applyCellAppearance(VELRenderTableCell *renderCell, const VELCell *cell)
{
    if (!renderCell || !cell)
        return;
    renderCell->setRowSpan(cell->rowspan());
    renderCell->setColSpan(cell->colspan());
    // The one template padding serves top and bottom and is cut to whole units, so 2.7 becomes 2.
    renderCell->setPaddingTop(static_cast<int>(cell->padding()));
    renderCell->setPaddingBottom(static_cast<int>(cell->padding()));
    renderCell->setColor(cell->backcolor());
    renderCell->setFrame(cell->cellframe());
    renderCell->setAlignment(static_cast<int>(cell->align()));
}

void VELTable::layoutParagraph(VELRenderTableCell *renderCell, VELParagraph *paragraph, double width) const
{
    if (!renderCell || !paragraph)
        return;
    QList<TextFragment *> runs;
    DirectoryNode *node = nullptr;

    renderCell->setLineSpacing(static_cast<int>(paragraph->linespace()));
    renderCell->setDistanceBefore(static_cast<int>(paragraph->distancebefore()));
    renderCell->setDistanceAfter(static_cast<int>(paragraph->distanceafter()));

    if (paragraph->grade() > 0) {
        node = paragraph->createDirectoryNode();
        if (paragraph->showgrade())
            runs.append(numberFragment(paragraph));
        // The exporters find numbered cells again by this name after pagination.
        renderCell->setNumberText(paragraph->identification());
        renderCell->setObjectName(PlacedCellName);
    }

    // The child list itself, shared rather than gathered into a new list.
    const QObjectList items = paragraph->children();
    for (QObject *child : items) {
        auto *item = qobject_cast<VELItem *>(child);
        if (!item)
            continue;
        renderCell->setAngle(item->angle());
        if (auto *image = isImageItem(item) ? qobject_cast<VELImage *>(item) : nullptr) {
            // The paragraph ends at a picture. One that cannot be drawn takes
            // no room: the runs before it are laid out as any text.
            if (!canDrawPicture(image))
                break;
            // A picture fills the cell alone: the runs so far share its
            // line, one after another in front of it.
            TextFragment *run = imageFragment(image, width);
            runs.append(run);
            placeInOneLine(runs);
            renderCell->addLine(0, runs);
            renderCell->setHeight(run->drawHeight);
            renderCell->setLineHeights({static_cast<int>(run->drawHeight)});
            renderCell->setKind(VELRenderTableCell::ImageCell);
            if (node)
                node->appendRuns(runs);
            return;
        }
        if (auto *text = qobject_cast<VELText *>(item))
            runs.append(textFragment(text));
    }

    if (paragraph->firstident() > 0 && !runs.isEmpty()) {
        auto *indent = new TextFragment;
        indent->copyFrom(runs.first());
        indent->text = QString(paragraph->firstident(), QLatin1Char(' '));
        runs.prepend(indent);
    }

    QList<int> lineHeights;
    renderCell->setLines(layoutRichText(static_cast<int>(width), lineHeights, runs));
    renderCell->setLineHeights(lineHeights);

    if (node)
        node->appendRuns(runs);
    deleteFragments(runs);
}

TextFragment *VELTable::imageFragment(const VELImage *image, double width) const
{
    if (!image)
        return nullptr;
    const QSize natural = image->imageSize();
    // A picture of unknown size or without width cannot be scaled: it is
    // drawn at no size and takes no room.
    if (natural.width() <= 0 || natural.height() < 0)
        return makeImageFragment(image->text(), QSize(0, 0), natural, 0.0);

    // Whole pixels, in 64 bits so that no size an image header gives overflows.
    const qint64 w = natural.width();
    // The fraction is cut off and a negative width counts as 0, which then shrinks the image to
    // nothing instead of giving it a negative size.
    const qint64 cellWidth = qMax(0, static_cast<int>(width));
    qint64 drawWidth = w;
    qint64 h = natural.height();
    if (w > cellWidth) {
        drawWidth = cellWidth;
        // Multiplying before dividing keeps the ratio in whole numbers: 800 x 600 in a cell 400
        // wide gives 400 * 600 / 800 = 300.
        h = drawWidth * h / w;
    } else if (image->widthmode() == VELImageType::DefinedWidth) {
        // A narrower image is stretched to the cell. At 100 x 50 in a cell 400 wide, CalHeight
        // raises the height to 200, while other height modes leave it at 50.
        drawWidth = cellWidth;
        if (image->heightmode() == VELImageType::CalHeight)
            h = drawWidth * h / w;
    }
    // The upper bound keeps the later cast to int in range. The cap changes the height alone: 400
    // x 300 with 250 available is drawn at 400 x 250. An available height of 0 leaves the image no
    // height.
    const double pageHeight = qBound(0.0, availableHeight(), static_cast<double>(INT_MAX));
    if (h > pageHeight)
        h = static_cast<qint64>(pageHeight);

    const int drawHeight = static_cast<int>(h);
    return makeImageFragment(image->text(), QSize(static_cast<int>(drawWidth), drawHeight), natural,
                             static_cast<double>(drawHeight));
}

TextFragment *VELTable::textFragment(const VELText *text)
{
    if (!text)
        return nullptr;
    const QFont font = text->font();
    TextFragment *run = makeTextFragment(text->text(), font, textPen(text), normalizeVAlign(text->charformat()),
                                         text->spaceflag(), font.pixelSize(), text->wrapflag(), 0);
    run->recordValue = text->holdsValue();
    return run;
}

} // namespace VEL_Report
