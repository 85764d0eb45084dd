// Page geometry of the report root: percent template geometry to layout pixels.
#include "model/velreport.h"

#include "model/veltable.h"

namespace VEL_Report {

// Orientation 0 gives the portrait size and any other value swaps its sides, so 2479 x 3508
// becomes 3508 x 2479.
QSize VELReport::pageSize(int orientation) const
{
    const QSize portrait = portraitPageSize();
    return orientation == 0 ? portrait : portrait.transposed();
}

QMarginsF VELReport::percentMarginsToPixels(const QMargins &margins, const QSize &pageSize)
{
    // Left and right are percents of the width, top and bottom of the height: a left margin of 10
    // on a page 2479 wide gives 247.9.
    const double width = pageSize.width() / 100.0;
    const double height = pageSize.height() / 100.0;
    return QMarginsF(margins.left() * width, margins.top() * height,
                     margins.right() * width, margins.bottom() * height);
}

void VELReport::layoutTableGeometry(VELTable *table, int orientation) const
{
    if (!table)
        return;
    const QSize page = pageSize(orientation);
    const double width = page.width();
    const double height = page.height();
    // The content margins stay those of the portrait page in both orientations.
    const QMarginsF content = contentMargins();
    const double left = table->marginleft() / 100.0 * width;
    const double right = table->marginright() / 100.0 * width;
    // The table's own percentage applies to what both pairs of margins leave, not to the full
    // page.
    table->setRealWidth((width - content.left() - content.right() - left - right)
                        * (table->tablewidth() / 100.0));
    table->setAvailableHeight(height - content.top() - content.bottom());
    // The margins go in as percents and come out as pixels in the same fields, so a second call
    // needs the percents put back first.
    table->setMarginleft(static_cast<int>(content.left() + left));
    table->setMarginright(static_cast<int>(content.right() + right));
}

double VELReport::percentToContentX(double &x, double width) const
{
    const QMarginsF content = contentMargins();
    const double contentWidth = static_cast<int>(portraitPageSize().width() - content.left() - content.right());
    // The room right of the element is worked out before x is overwritten, because x enters as a
    // percent and leaves as pixels.
    const double remaining = contentWidth - x * contentWidth / 100.0 - width * contentWidth / 100.0;
    x = x * contentWidth / 100.0 + content.left();
    return remaining;
}

} // namespace VEL_Report
