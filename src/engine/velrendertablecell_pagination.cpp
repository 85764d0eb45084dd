#include "model/velrendertablecell.h"

#include "model/bandkeys.h"

#include <QtCore/QtGlobal>

namespace VEL_Report {

namespace {

// The master ends at splitRow; the continuation covers the rest of the span,
// at least its own row.
void splitSpan(VELRenderTableCell *master, VELRenderTableCell *continuation, int masterRow, int splitRow)
{
    const int kept = splitRow - masterRow + 1;
    continuation->setRowSpan(qMax(1, master->rowSpan() - kept + 1));
    master->setRowSpan(kept);
}

} // namespace

// Line k costs half the spacing above it and its height, and the rest of the
// spacing below it: the lines are counted where painting puts them, one whole
// spacing apart, also for an odd spacing. Heights missing from the list count 0.
int VELRenderTableCell::fittingLines(double available) const
{
    if (m_lines.isEmpty())
        return 0;
    int used = m_paddingTop + m_distanceBefore;
    if (available < used)
        return -1;
    const int halfSpacing = m_lineSpacing / 2;
    int fitting = 0;
    for (int k = 0; k < m_lines.size(); ++k) {
        const int cost = halfSpacing + m_lineHeights.value(k, 0);
        if (available < used + cost)
            break;
        used += cost + m_lineSpacing - halfSpacing;
        ++fitting;
    }
    return fitting > 0 ? fitting : -1;
}

VELRenderTableCell *VELRenderTableCell::takeRemainingLines(int n, double available)
{
    VELRenderTableCell *continuation = clone(false);
    const int first = qMax(0, n);
    // The continuation takes the whole line map and hands back the lines that
    // stay: the work goes with the lines of this page only, so a cell split
    // over many pages costs no more than its lines.
    continuation->m_lines.swap(m_lines);
    auto line = continuation->m_lines.begin();
    for (int position = 0; position < first && line != continuation->m_lines.end(); ++position) {
        m_lines.insert(line.key(), line.value());
        line = continuation->m_lines.erase(line);
    }
    if (first < m_lineHeights.size())
        continuation->setLineHeights(m_lineHeights.mid(first));
    continuation->setPaddingTop(0);
    continuation->setDistanceBefore(0);
    const int remaining = qMax(0, continuation->m_lines.size() - 1);
    continuation->setHeight(qMax(m_height - available,
                                 double(remaining * m_lineSpacing + m_distanceAfter + m_paddingBottom)));
    return continuation;
}

VELRenderTableCell *splitTextCell(VELRenderTableCell *master, int masterRow, int splitRow, double available)
{
    const int fitting = master->fittingLines(available);
    const int lineCount = master->lines().size();
    VELRenderTableCell *continuation;
    if (fitting < 0) {
        continuation = master->clone(true);
    } else if (fitting < lineCount) {
        continuation = master->takeRemainingLines(fitting, available);
        master->setPaddingBottom(0);
        master->setDistanceAfter(0);
    } else {
        continuation = master->clone(false);
        continuation->setHeight(qMax(0.0, master->height() - available));
    }
    master->removeLinesFrom(fitting < 0 ? 0 : fitting);
    splitSpan(master, continuation, masterRow, splitRow);
    master->setHeight(available);
    if (master->objectName() == PlacedCellName)
        continuation->setObjectName(PlacedCellName);
    return continuation;
}

// The image is drawn on both pages, cut by height.
VELRenderTableCell *splitImageCell(VELRenderTableCell *master, int masterRow, int splitRow, double available)
{
    auto *continuation = new VELRenderTableCell(master);
    splitSpan(master, continuation, masterRow, splitRow);
    continuation->setHeight(qMax(0.0, master->height() - available));
    master->setHeight(available);
    return continuation;
}

} // namespace VEL_Report
