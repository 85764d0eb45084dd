#include "velexportinterface.h"
#include "velexportinterface_p.h"

#include "inkedpart.h"
#include "model/bandkeys.h"
#include "model/directorynode.h"
#include "model/directorytree.h"
#include "model/textlayout.h"
#include "model/velbanddirectory.h"
#include "model/velglobals.h"
#include "model/velpageinterface.h"
#include "model/velrendergrid.h"
#include "model/velrendertable.h"
#include "model/velrendertablecell.h"
#include "model/velreport.h"

#include <QtCore/QHash>

#include <memory>

namespace VEL_Report {

namespace {

// One laid-out run of the directory's default look: default font and pen.
TextLineMap layoutPlainText(const QString &text, double width, QList<int> &lineHeights)
{
    std::unique_ptr<TextFragment> run(makeTextFragment(text, QFont(), QPen(), 132, 0, 40, 0, 0));
    return layoutRichText(static_cast<int>(width), lineHeights, {run.get()});
}

} // namespace

VELExportInterface::VELExportInterface(QObject *parent)
    : VELExportInterface(new VELExportInterfacePrivate, parent)
{
}

VELExportInterface::VELExportInterface(VELReport *report, QObject *parent)
    : VELExportInterface(new VELExportInterfacePrivate(report), parent)
{
}

// Subclasses pass a private object derived from the base one; d_ptr owns it and deletes it through
// the virtual destructor.
VELExportInterface::VELExportInterface(VELExportInterfacePrivate *d, QObject *parent)
    : VELBaseInterface(parent), d_ptr(d)
{
}

// Defined here, where the private class is complete, because QScopedPointer must see its
// destructor to delete it.
VELExportInterface::~VELExportInterface() = default;

VELReport *VELExportInterface::report() const
{
    return d_func()->report;
}

const QMap<int, QImage> &VELExportInterface::watermarkImages() const
{
    return d_func()->watermarkImages;
}

PaintCache *VELExportInterface::paintCache() const
{
    return &d_func()->paintCache;
}

VELPageInterface *VELExportInterface::createPageTemplate(int kind, int orientation) const
{
    auto *page = new VELPageInterface;
    page->setKind(kind);
    page->setOrientation(orientation);
    const VELReport *report = d_func()->report;
    // Without a report the page keeps its kind and orientation but gets no size, margins or areas.
    if (!report)
        return page;

    const QSize size = report->pageSize(orientation);
    const double width = size.width();
    const double height = size.height();
    const QMarginsF content = report->contentMargins();
    const QMarginsF header = report->headerMargins();
    const QMarginsF footer = report->footerMargins();
    page->setContentMargins(content);
    page->setHeaderMargins(header);
    page->setFooterMargins(footer);
    page->setPageSize(size);
    // Margins are distances from the page edges; here they become coordinates counted from the top
    // left. On a page 3000 high, a bottom content margin of 200 puts the content bottom at 2800.
    page->setContentTop(content.top());
    page->setContentBottom(height - content.bottom());
    if (kind == 0) {
        page->setHeaderTop(header.top());
        page->setHeaderBottom(height - header.bottom());
        page->setFooterTop(footer.top());
        page->setFooterBottom(height - footer.bottom());
        page->setHeaderLeft(header.left());
        page->setHeaderRight(width - header.right());
        page->setFooterLeft(footer.left());
        page->setFooterRight(width - footer.right());
    } else {
        // Cover and directory pages have no header or footer.
        page->setHeaderTop(0);
        page->setHeaderBottom(0);
        page->setFooterTop(height);
        page->setFooterBottom(height);
    }
    return page;
}

QList<VELRenderTable *> VELExportInterface::buildDirectoryTables()
{
    VELReport *report = d_func()->report;
    const VELBandDirectory *band = report ? report->directoryBand() : nullptr;
    if (!band)
        return {};

    const QList<DirectoryNode *> nodes = directoryTree ? directoryTree->preorderNodes() : QList<DirectoryNode *>();
    double left = 10;
    const double width = report->percentToContentX(left, 10);
    QList<VELRenderTable *> tables;

    if (!band->name().isEmpty()) {
        auto *title = new VELRenderTable(report, BandKey::Directory);
        title->buildHeadGrids(1, 1, {}, 0);
        std::unique_ptr<TextFragment> run(makeTextFragment(band->name(), report->font(), QPen(), 132, 0, 100, 0, 0));
        run->font.setBold(true);
        QList<int> lineHeights;
        const TextLineMap lines = layoutRichText(static_cast<int>(width), lineHeights, {run.get()});
        VELRenderGrid *grid = title->headGrids().value(0);
        grid->setCell(0, 0, width, left, 132, 0, 0, 0, 20, lines, lineHeights);
        grid->calculateHeights(0);
        tables.append(title);
    }

    if (!nodes.isEmpty()) {
        fillDirectoryPageNumbers(nodes);
        // The exporter owns the entries; the title table is the report's.
        auto *entries = new VELRenderTable(this, BandKey::Directory);
        entries->buildHeadGrids(nodes.size(), 3, {}, 0);
        VELRenderGrid *grid = entries->headGrids().value(0);
        const double c0 = width * 90 / 100;
        const double c1 = width * 4 / 100;
        const double c2 = width * 6 / 100;
        for (int i = 0; i < nodes.size(); ++i) {
            DirectoryNode *node = nodes.at(i);
            node->runs.removeAll(nullptr);
            const int grade = node->gradeText.toInt();
            const QString indent = grade > 1 ? QStringLiteral("  ").repeated(grade - 1) : QString();
            if (!indent.isEmpty()) {
                // A heading that starts with no text (an image, or nothing
                // at all) takes its indentation as a run of its own.
                if (!node->runs.isEmpty() && node->runs.first()->kind == TextFragment::Text)
                    node->runs.first()->text.prepend(indent);
                else
                    node->runs.prepend(makeTextFragment(indent, QFont(), QPen(), 132, 0, 40, 0, 0));
            }
            for (TextFragment *run : qAsConst(node->runs)) {
                run->pixelSize = 40;
                run->font.setBold(true);
            }

            int endX = 0;
            QList<int> lineHeights;
            QList<TextFragment *> pieces;
            layoutBlock(static_cast<int>(c0), endX, node->runs, lineHeights, pieces);
            const double rest = c0 - (endX + 10);
            if (rest > 0) {
                node->runs.append(makeLeaderFragment(QStringLiteral("."), rest));
                deleteFragments(pieces);
                lineHeights.clear();
                endX = 0;
                layoutBlock(static_cast<int>(c0), endX, node->runs, lineHeights, pieces);
            }
            grid->setCell(i, 0, c0, left, Qt::AlignLeft, 0, 0, 0, 20, groupByLine(pieces), lineHeights);

            QList<int> gapHeights;
            const TextLineMap gap = layoutPlainText(QStringLiteral(" "), c1, gapHeights);
            grid->setCell(i, 1, c1, left + c0, Qt::AlignLeft, 0, 0, 0, 20, gap, gapHeights);

            QList<int> pageHeights;
            const TextLineMap pageText = layoutPlainText(node->pageText, c2, pageHeights);
            grid->setCell(i, 2, c2, left + c0 + c1, Qt::AlignLeft, 0, 0, 0, 20, pageText, pageHeights);
        }
        grid->calculateHeights(0);
        tables.append(entries);
    }
    return tables;
}

void VELExportInterface::fillDirectoryPageNumbers(const QList<DirectoryNode *> &nodes)
{
    QHash<QString, DirectoryNode *> byNumber;
    for (DirectoryNode *node : nodes)
        if (node)
            byNumber.insert(node->numberText, node);

    const VELReport *report = d_func()->report;
    if (!report)
        return;
    const auto pages = report->findChildren<VELPageInterface *>(BandKey::Content, Qt::FindDirectChildrenOnly);
    for (const VELPageInterface *page : pages) {
        const QString pageText = QString::number(page->pageNumber());
        for (const VELRenderTableCell *cell : findDirectCellChildren(page, PlacedCellName)) {
            if (cell->numberText().isEmpty())
                continue;
            if (DirectoryNode *node = byNumber.value(cell->numberText()))
                node->pageText = pageText;
        }
    }
}

void VELExportInterface::renderWatermarkImages(const QList<int> &orientations)
{
    Q_D(VELExportInterface);
    d->watermarkImages.clear();
    const QList<VELRenderTable *> tables = renderTablesNamed(d->report, BandKey::Watermark);
    if (tables.isEmpty())
        return;

    for (int orientation = 0; orientation <= 1; ++orientation) {
        if (!orientations.contains(orientation))
            continue;
        // Everything this pass makes hangs below one holder and goes with it:
        // the template page, the pages a layout may open from it, the table
        // copies. Each pass lays out copies, so the report's watermark tables
        // keep their cells and the landscape pass finds them as well.
        QObject pass;
        VELPageInterface *pageTemplate = createPageTemplate(orientation, orientation);
        pageTemplate->setParent(&pass);
        pageTemplate->setOrientation(orientation);

        VELPageInterface *current = pageTemplate;
        double y = 0;
        for (VELRenderTable *table : tables) {
            if (orientation == 1)
                table->setOrientation(1);
            if (table->newPage()) {
                y = 0;
                table->setNewPage(false);
            }
            VELRenderTable *copy = table->deepCopy(&pass);
            current = copy->layoutOnPages(current, y);
            if (!current) {
                current = pageTemplate;
                y = 0;
            }
        }
        const QList<VELRenderTableCell *> cells = findDirectCellChildren(current);
        const QImage image = paintInkedPart(pageTemplate->pageSize(), [&](QPainter *painter) {
            for (VELRenderTableCell *cell : cells)
                cell->paint(painter, 1, paintCache());
        });
        if (!image.isNull())
            d->watermarkImages.insert(orientation, image);
    }
}

QImage VELExportInterface::watermarkPage(int orientation) const
{
    const QImage inked = d_func()->watermarkImages.value(orientation);
    const VELReport *report = d_func()->report;
    return inked.isNull() || !report ? inked : onWholePage(inked, report->pageSize(orientation));
}

} // namespace VEL_Report
