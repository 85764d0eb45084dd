#include "velexportpdf.h"
#include "velexportpdf_p.h"

#include "exportlogging.h"
#include "inkedpart.h"
#include "interface/outputfile.h"
#include "model/bandkeys.h"
#include "model/velbandcontent.h"
#include "model/velbandfooter.h"
#include "model/velbandheader.h"
#include "model/velpageinterface.h"
#include "model/velrendergrid.h"
#include "model/velrendertable.h"
#include "model/velrendertablecell.h"
#include "model/velreport.h"

#include <QtCore/QSet>
#include <QtGui/QFontDatabase>
#include <QtGui/QGuiApplication>
#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>

#include <algorithm>

namespace VEL_Report {

namespace {

QList<VELPageInterface *> pagesNamed(const VELReport *report, const QString &key)
{
    if (!report)
        return {};
    return report->findChildren<VELPageInterface *>(key, Qt::FindDirectChildrenOnly);
}

// Pages exist for portrait and landscape only: any orientation but portrait
// is laid out landscape, sub-tables alike.
void normalizeOrientation(VELRenderTable *table)
{
    if (!table)
        return;
    // The first content table's orientation later serves as a template key, and templates exist
    // for 0 and 1 only: a value of 2 becomes 1 here, where it would otherwise find no template.
    if (table->orientation() != 0)
        table->setOrientation(1);
    for (VELRenderTable *subTable : table->subTables())
        normalizeOrientation(subTable);
}

// The room a cell's first line of text takes at the top of a page: the room
// above it and its height; 0 for a cell that shows no text lines.
int firstLineNeed(const VELRenderTableCell *cell)
{
    if (!cell || cell->state() != 0 || cell->kind() == VELRenderTableCell::ImageCell || cell->lineHeights().isEmpty())
        return 0;
    return cell->paddingTop() + cell->distanceBefore() + cell->lineSpacing() / 2 + cell->lineHeights().first();
}

// By orientation of the pages the tables and their sub-tables go onto, the
// most room a line of their text takes at the top of a page.
void collectLineNeeds(const VELRenderTable *table, QMap<int, int> &needs)
{
    int &need = needs[table->orientation()];
    for (const QMap<int, VELRenderGrid *> *grids : {&table->headGrids(), &table->bodyGrids(), &table->tailGrids()}) {
        for (const VELRenderGrid *grid : *grids) {
            if (!grid)
                continue;
            for (const VELRenderGridRow &row : grid->cells) {
                for (const VELRenderCellSlot &slot : row)
                    need = qMax(need, firstLineNeed(slot.data()));
            }
        }
    }
    for (const VELRenderTable *subTable : table->subTables())
        if (subTable)
            collectLineNeeds(subTable, needs);
}

// True when every page the tables go onto has room for content; else a
// warning names what takes the room of which pages. Without room the layout
// would leave the tables out, and where the page header or footer leaves
// less room than a line takes, its rows would be painted over the footer.
bool pagesHaveRoom(const QMap<int, VELPageInterface *> &templates, const QList<VELRenderTable *> &tables)
{
    QMap<int, int> needs;
    for (const VELRenderTable *table : tables)
        collectLineNeeds(table, needs);
    bool room = true;
    for (auto it = templates.cbegin(); it != templates.cend(); ++it) {
        const VELPageInterface *page = it.value();
        if (!needs.contains(it.key()))
            continue;
        const QMarginsF margins = page->contentMargins();
        const bool header = page->contentTop() > int(margins.top());
        const bool footer = page->contentBottom() < int(page->pageSize().height() - margins.bottom());
        const int height = page->contentBottom() - page->contentTop();
        if (height > 0 && (!(header || footer) || height >= needs.value(it.key())))
            continue;
        const char *bands = header && footer ? "the page header and the page footer leave"
            : header                        ? "the page header leaves"
            : footer                        ? "the page footer leaves"
                                            : "the page margins leave";
        qCWarning(lcExport,
                  "exportFile: %s no room for content on %s pages (content from %d to %d pixels, a line of it "
                  "takes %d)",
                  bands, it.key() == 0 ? "portrait" : "landscape", page->contentTop(), page->contentBottom(),
                  needs.value(it.key()));
        room = false;
    }
    return room;
}

// The orientations of the pages painted: the watermark is needed in these only.
QList<int> usedOrientations(const VELReport *report)
{
    QList<int> orientations;
    for (const QString &group : {BandKey::Cover, BandKey::Directory, BandKey::Content})
        for (const VELPageInterface *page : pagesNamed(report, group))
            if (!orientations.contains(page->orientation()))
                orientations.append(page->orientation());
    return orientations;
}

// A null page stands for an empty group and gives portrait.
QPageLayout::Orientation pdfOrientation(const VELPageInterface *page)
{
    return page && page->orientation() != 0 ? QPageLayout::Landscape : QPageLayout::Portrait;
}

} // namespace

VELExportPDF::VELExportPDF(QObject *parent)
    : VELExportInterface(new VELExportPDFPrivate, parent)
{
}

VELExportPDF::VELExportPDF(VELReport *report, QObject *parent)
    : VELExportInterface(new VELExportPDFPrivate(report), parent)
{
}

VELExportPDF::~VELExportPDF()
{
    // The report's pages outlive the templates: they must not keep pointing at them.
    Q_D(VELExportPDF);
    // The report pointer clears itself when the report dies, and its pages, being its children,
    // are gone too.
    if (!d->report)
        return;
    QSet<const VELPageInterface *> owned;
    for (const auto &byOrientation : qAsConst(d->templateMap))
        for (const VELPageInterface *pageTemplate : byOrientation)
            owned.insert(pageTemplate);
    for (VELPageInterface *page : d->report->findChildren<VELPageInterface *>(QString(), Qt::FindDirectChildrenOnly)) {
        const QList<VELPageInterface *> templates = page->pageTemplates().values();
        // A page is cleared only when it holds a template of this exporter; pages with templates
        // from elsewhere keep theirs.
        if (std::any_of(templates.cbegin(), templates.cend(),
                        [&owned](const VELPageInterface *pageTemplate) { return owned.contains(pageTemplate); }))
            page->setTemplates({});
    }
}

QString VELExportPDF::typeName() const
{
    return QStringLiteral("pdf");
}

VELExportInterface *VELExportPDF::create(QObject *parent) const
{
    return new VELExportPDF(parent);
}

VELExportInterface *VELExportPDF::copy(bool, bool) const
{
    return new VELExportPDF;
}

// PDF export takes no settings here: the value is dropped.
void VELExportPDF::setValue(const QString &, int)
{
}

VELExportInterface *VELExportPDF::createDetached() const
{
    return new VELExportPDF;
}

bool VELExportPDF::exportFile(const QString &path)
{
    Q_D(VELExportPDF);
    if (!d->report) {
        qCWarning(lcExport, "exportFile: no report to write to \"%s\"", qUtf8Printable(path));
        return false;
    }
    // The layout moves the render tables' cells onto pages: a second run
    // would find them gone.
    if (d->exported) {
        qCWarning(lcExport, "exportFile: this exporter has written its report already; not writing \"%s\"",
                  qUtf8Printable(path));
        return false;
    }
    d->exported = true;
    buildPageTemplates();
    if (!layoutReport())
        return false;
    renderWatermarkImages(usedOrientations(d->report));
    d->storedWatermarks.clear();
    return paintDocument(path);
}

VELPageInterface *VELExportPDF::currentPage() const
{
    return d_func()->currentPage;
}

void VELExportPDF::buildPageTemplates()
{
    Q_D(VELExportPDF);
    for (int kind = 0; kind <= 2; ++kind)
        for (int orientation = 0; orientation <= 1; ++orientation) {
            // A missing entry is inserted as null, so delete does nothing on the first call. The
            // reference writes the new template back into the map.
            VELPageInterface *&slot = d->templateMap[kind][orientation];
            delete slot;
            slot = createPageTemplate(kind, orientation);
        }
}

QMap<int, VELPageInterface *> VELExportPDF::pageTemplates(int kind) const
{
    return d_func()->templateMap.value(kind);
}

VELPageInterface *VELExportPDF::newPage(const QString &name, int kind, int orientation)
{
    const QMap<int, VELPageInterface *> templates = pageTemplates(kind);
    const VELPageInterface *pageTemplate = templates.value(orientation);
    if (!pageTemplate)
        return nullptr;
    VELPageInterface *page = pageTemplate->clonePage(0);
    // The page carries the templates of both orientations of its kind for the layout that
    // continues from it. With the report as parent and the given name, pagesNamed() finds it
    // later, and it outlives this exporter.
    page->setTemplates(templates);
    page->setParent(report());
    page->setObjectName(name);
    return page;
}

VELPageInterface *VELExportPDF::newCoverPage()
{
    return newPage(BandKey::Cover, 1, 0);
}

VELPageInterface *VELExportPDF::newDirectoryPage()
{
    return newPage(BandKey::Directory, 2, 0);
}

VELPageInterface *VELExportPDF::newContentPage(int orientation)
{
    return newPage(BandKey::Content, 0, orientation);
}

bool VELExportPDF::layoutReport()
{
    if (!layoutCoverAndContent())
        return false;
    fillPageNumbers();
    return layoutDirectory();
}

bool VELExportPDF::layoutCoverAndContent()
{
    Q_D(VELExportPDF);
    // Each table continues from the page and y the one before it left.
    const auto layoutTables = [d](const QList<VELRenderTable *> &tables) {
        double y = d->currentPage->contentTop();
        for (VELRenderTable *table : tables) {
            VELPageInterface *last = table->layoutOnPages(d->currentPage, y);
            if (!last)
                break;
            d->currentPage = last;
        }
    };

    const QList<VELRenderTable *> covers = renderTablesNamed(d->report, BandKey::Cover);
    for (VELRenderTable *table : covers)
        normalizeOrientation(table);
    if (!covers.isEmpty()) {
        if (!pagesHaveRoom(pageTemplates(1), covers))
            return false;
        d->currentPage = newCoverPage();
        if (!d->currentPage)
            return true;
        layoutTables(covers);
    }

    applyHeaderFooter(0);

    const QList<VELRenderTable *> contents = renderTablesNamed(d->report, BandKey::Content);
    for (VELRenderTable *table : contents)
        normalizeOrientation(table);
    if (!contents.isEmpty()) {
        if (!pagesHaveRoom(pageTemplates(0), contents))
            return false;
        d->currentPage = newContentPage(contents.first()->orientation());
        if (!d->currentPage)
            return true;
        layoutTables(contents);
    }
    return true;
}

void VELExportPDF::applyHeaderFooter(int kind)
{
    Q_D(VELExportPDF);
    const VELBandContent *content = d->report ? d->report->contentBand() : nullptr;
    const VELBandHeader *header = content ? content->headerBand() : nullptr;
    const VELBandFooter *footer = content ? content->footerBand() : nullptr;

    const QMap<int, VELPageInterface *> templates = pageTemplates(kind);
    for (auto it = templates.cbegin(); it != templates.cend(); ++it) {
        VELPageInterface *page = it.value();
        const bool portrait = it.key() == 0;
        if (header)
            page->setHeaderLinePen(header->showline());
        if (footer)
            page->setFooterLinePen(footer->showline());

        double y = page->headerTop();
        for (VELRenderTable *table : renderTablesNamed(d->report, portrait ? BandKey::HeaderPortrait
                                                                           : BandKey::HeaderLandscape))
            table->placeTopDown(page, y);
        // The content starts below the header, and the header line is drawn
        // there. A header whose text reaches past the content's bottom leaves
        // the page no room.
        const bool headerInContent = page->headerTop() < page->contentBottom();
        if (page->contentTop() < y && (y <= page->contentBottom() || headerInContent)) {
            page->setContentTop(y);
            page->setHeaderBottom(y);
        }

        // The content ends above the footer's text, and the footer line is
        // drawn there, also where the footer's area starts above that text.
        const QList<VELRenderTable *> footers = renderTablesNamed(d->report, portrait ? BandKey::FooterPortrait
                                                                                      : BandKey::FooterLandscape);
        y = 0;
        for (VELRenderTable *table : footers)
            table->placeBottomUp(page, y);
        const bool footerInContent = !footers.isEmpty() && y < page->contentBottom()
                                     && page->footerBottom() > page->contentTop();
        if ((0 < y && y < page->footerTop()) || footerInContent) {
            page->setContentBottom(y);
            page->setFooterTop(y);
        }
    }
}

void VELExportPDF::fillPageNumbers()
{
    const VELReport *report = this->report();
    const QList<VELPageInterface *> pages = pagesNamed(report, BandKey::Content);
    QList<QPair<QString, QString>> values;
    values.append(qMakePair(QStringLiteral("PAGETOTAL"), QString::number(pages.size())));
    for (const VELPageInterface *page : pages) {
        const QString number = report->numberstyle() == 0 ? QString::number(page->pageNumber()) : QStringLiteral("");
        values.append(qMakePair(QStringLiteral("PAGENO"), number));
        for (VELRenderTableCell *cell : findDirectCellChildren(page, PlacedCellName))
            cell->replaceDataPlaceholders(values);
        values.removeLast();
    }
}

bool VELExportPDF::layoutDirectory()
{
    Q_D(VELExportPDF);
    const VELReport *report = d->report;
    const VELBandContent *content = report ? report->contentBand() : nullptr;
    if (!report || !report->hasdirectory() || !content || content->childItems().isEmpty())
        return true;
    const QList<VELRenderTable *> tables = buildDirectoryTables();
    if (tables.isEmpty())
        return true;
    if (!pagesHaveRoom(pageTemplates(2), tables))
        return false;
    d->currentPage = newDirectoryPage();
    if (!d->currentPage)
        return true;
    double y = d->currentPage->contentTop();
    for (VELRenderTable *table : tables) {
        VELPageInterface *last = table->layoutOnPages(d->currentPage, y);
        if (!last)
            break;
        d->currentPage = last;
    }
    return true;
}

bool VELExportPDF::paintDocument(const QString &path)
{
    const VELReport *report = this->report();
    const QList<QList<VELPageInterface *>> groups = {pagesNamed(report, BandKey::Cover), pagesNamed(report, BandKey::Directory),
                                                     pagesNamed(report, BandKey::Content)};

    // A platform without fonts (such as "minimal") draws every glyph as a box.
    if (QFontDatabase().families().isEmpty()) {
        qCWarning(lcExport, "exportFile: the platform \"%s\" offers no fonts; not writing \"%s\"",
                  qUtf8Printable(QGuiApplication::platformName()), qUtf8Printable(path));
        return false;
    }
    // The old file stays until the whole new one is written.
    OutputFile file(path);
    QString error;
    if (!openOutputFile(&file, &error)) {
        qCWarning(lcExport, "exportFile: cannot open \"%s\" for writing: %s", qUtf8Printable(path),
                  qUtf8Printable(error));
        return false;
    }
    bool painted = false;
    {
        QPdfWriter writer(&file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(300);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setPageOrientation(pdfOrientation(groups.first().value(0)));

        QPainter painter;
        if (painter.begin(&writer)) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.resetTransform();
            // The PDF engine strokes lines as lines only once it has been
            // handed a pen (it fills their outlines before): hand it the
            // painter's default pen.
            const QPen pen = painter.pen();
            painter.setPen(Qt::NoPen);
            painter.setPen(pen);
            for (int i = 0; i < groups.size(); ++i) {
                // Every group starts on a new page, an empty group too.
                if (i > 0) {
                    writer.setPageOrientation(pdfOrientation(groups.at(i).value(0)));
                    writer.newPage();
                }
                paintPages(&painter, groups.at(i));
            }
            painted = painter.end();
        }
    }
    if (!painted) {
        file.cancelWriting();
        error = QStringLiteral("painting cannot begin");
    } else if (commitOutputFile(&file, &error)) {
        return true;
    }
    qCWarning(lcExport, "exportFile: cannot write the PDF file \"%s\": %s", qUtf8Printable(path),
              qUtf8Printable(error));
    return false;
}

void VELExportPDF::paintPages(QPainter *painter, const QList<VELPageInterface *> &pages)
{
    auto *device = dynamic_cast<QPagedPaintDevice *>(painter->device());
    const QMap<int, QImage> &watermarks = watermarkImages();
    for (int i = 0; i < pages.size(); ++i) {
        const VELPageInterface *page = pages.at(i);
        paintHeaderFooterLines(painter, page);
        if (!watermarks.isEmpty() && watermarks.contains(page->orientation()))
            paintWatermark(painter, page->orientation());
        for (VELRenderTableCell *cell : findDirectCellChildren(page))
            cell->paint(painter, 0, paintCache());
        if (i + 1 < pages.size() && device) {
            device->setPageOrientation(pdfOrientation(pages.at(i + 1)));
            device->newPage();
        }
        painter->resetTransform();
    }
}

void VELExportPDF::paintHeaderFooterLines(QPainter *painter, const VELPageInterface *page)
{
    const QPen saved = painter->pen();
    const QPen header = page->headerLinePen();
    if (header.style() != Qt::NoPen) {
        painter->setPen(header);
        painter->drawLine(int(page->headerLeft()), page->headerBottom(), int(page->headerRight()),
                          page->headerBottom());
    }
    const QPen footer = page->footerLinePen();
    if (footer.style() != Qt::NoPen) {
        painter->setPen(footer);
        painter->drawLine(int(page->footerLeft()), page->footerTop(), int(page->footerRight()), page->footerTop());
    }
    // The cells painted next must not inherit the line pens.
    painter->setPen(saved);
}

// The image holds the part of the page that the watermark inks, at its place.
void VELExportPDF::paintWatermark(QPainter *painter, int orientation)
{
    Q_D(VELExportPDF);
    auto stored = d->storedWatermarks.find(orientation);
    if (stored == d->storedWatermarks.end()) {
        const QImage inked = watermarkImages().value(orientation);
        if (inked.isNull())
            return;
        // The watermark is painted text and pictures: stored without loss, as
        // JPEG would change its colours. One painted in one grey is stored as
        // its alpha, without loss, and a plane of that grey, which JPEG keeps
        // exactly and writes in half the time of a lossless plane.
        const QImage grey = inItsGrey(inked);
        stored = d->storedWatermarks.insert(orientation,
                                            grey.isNull() ? qMakePair(inked, true) : qMakePair(grey, false));
    }
    const QImage &image = stored->first;
    const bool hinted = painter->testRenderHint(QPainter::LosslessImageRendering);
    painter->setRenderHint(QPainter::LosslessImageRendering, stored->second);
    painter->drawImage(image.offset(), image);
    painter->setRenderHint(QPainter::LosslessImageRendering, hinted);
}

} // namespace VEL_Report
