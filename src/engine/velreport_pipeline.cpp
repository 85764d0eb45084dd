// The export pipeline of the report root: margins, binding, transformation of
// the bands' tables into render tables named by band key, and the export.
#include "model/velreport.h"

#include "enginelogging.h"
#include "export/velexportpdf.h"
#include "export/velexportword.h"
#include "model/bandkeys.h"
#include "model/fieldreference.h"
#include "model/velbandcontent.h"
#include "model/velbandcover.h"
#include "model/velbandfooter.h"
#include "model/velbandheader.h"
#include "model/velbandwater.h"
#include "model/velglobals.h"
#include "model/velrendertable.h"
#include "model/velsubtable.h"
#include "model/veltabledynamic.h"
#include "model/veltablefix.h"
#include "model/veltablegroup.h"
#include "recordindexcache.h"
#include "velexporttype.h"

#include <memory>

namespace VEL_Report {

namespace {

// The engine tells tables apart by the lower-cased, namespace-qualified class name.
bool hasClassKey(const QObject *item, const char *key)
{
    // This is a substring match, so the key has to be lower case and the namespace in front of the
    // class name does no harm.
    return QString::fromLatin1(item->metaObject()->className()).toLower().contains(QLatin1String(key));
}

// Returns a separate list, so callers can walk it while the items' own subtrees change; a null
// parent yields an empty list, which spares the callers a check for absent bands.
QList<QObject *> childObjects(const VELBaseItemInterface *parent)
{
    QList<QObject *> items;
    if (!parent)
        return items;
    const auto children = parent->childItems();
    items.reserve(children.size());
    for (VELBaseItemInterface *child : children)
        items.append(child);
    return items;
}

} // namespace

bool VELReport::exportReport(const QString &fileName, int exportType)
{
    // Binding and transformation change the tree in place; a second run would
    // bind bound tables and lay out render tables twice.
    if (m_exported) {
        qCWarning(lcEngine, "exportReport: the report has been exported already; load it again to export it anew");
        return false;
    }
    // Set before the first step, so a run that ends without a file also blocks another one: the
    // tree has been changed by then.
    m_exported = true;

    PreHandleMargin();
    qCDebug(lcEngine, "PreHandleMargin: Success");
    BindData();
    qCDebug(lcEngine, "BindData: Success");
    TransformReport();
    qCDebug(lcEngine, "TransformReport: Success");
    const bool written = ExportFile(fileName, exportType);
    if (written)
        qCDebug(lcEngine, "ExportFile: Success");
    else
        qCWarning(lcEngine, "ExportFile: no file written to \"%s\"", qUtf8Printable(fileName));
    // Counterpart of startDirectoryTree() in BindData(); it runs whether or not a file was
    // written.
    releaseDirectoryTree();
    return written;
}

void VELReport::PreHandleMargin()
{
    // The page size has to be set first, since each conversion below reads it back through
    // portraitPageSize().
    setPortraitPageSize(QSize(2479, 3508));
    if (VELBandContent *content = contentBand()) {
        if (VELBandFooter *footer = content->footerBand())
            setFooterMargins(percentMarginsToPixels(footer->margins(), portraitPageSize()));
        if (VELBandHeader *header = content->headerBand())
            setHeaderMargins(percentMarginsToPixels(header->margins(), portraitPageSize()));
    }
    // layoutTableGeometry() subtracts these margins from the page, so they must be in pixels
    // before any table is transformed.
    setContentMargins(percentMarginsToPixels(QMargins(marginleft(), margintop(), marginright(), marginbottom()),
                                             portraitPageSize()));
}

void VELReport::BindData()
{
    startDirectoryTree();
    headingCounters.clear();
    lastHeadingNode.clear();
    reportedMissingPictures.clear();

    if (!waterinfo().isEmpty()) {
        const QString resolved = resolveFieldReference(waterinfo(), FieldConditions());
        setWaterinfo(resolved.isEmpty() ? QStringLiteral("") : resolved);
    }

    // One set of record indexes serves every table of the export.
    const RecordIndexCache::Scope indexes;
    const VELTableDynamic::DeferRowCopies deferred;
    const FieldConditions none;
    if (VELBandCover *cover = coverBand())
        bindItems(childObjects(cover), none);
    if (VELBandContent *content = contentBand()) {
        if (VELBandHeader *header = content->headerBand())
            bindItems(childObjects(header), none);
        if (VELBandFooter *footer = content->footerBand())
            bindItems(childObjects(footer), none);
        bindItems(childObjects(content), none);
    }
    if (VELBandWater *water = waterBand())
        bindItems(childObjects(water), none);
}

void VELReport::TransformReport()
{
    if (VELBandCover *cover = coverBand()) {
        for (QObject *item : childObjects(cover))
            transformItem(BandKey::Cover, item);
    }
    VELBandContent *content = contentBand();
    if (!content)
        return;

    const auto transformHeaderTables = [this](const VELBaseItemInterface *band, const QString &portraitKey,
                                              const QString &landscapeKey) {
        for (QObject *item : childObjects(band)) {
            if (!hasClassKey(item, "veltablefix"))
                continue;
            auto *table = static_cast<VELTableFix *>(item);
            transformHeaderTable(portraitKey, table, 0);
            transformHeaderTable(landscapeKey, table, 1);
        }
    };
    transformHeaderTables(content->headerBand(), BandKey::HeaderPortrait, BandKey::HeaderLandscape);
    transformHeaderTables(content->footerBand(), BandKey::FooterPortrait, BandKey::FooterLandscape);

    for (QObject *item : childObjects(content))
        transformItem(BandKey::Content, item);
    if (VELBandWater *water = waterBand()) {
        for (QObject *item : childObjects(water))
            transformItem(BandKey::Watermark, item);
    }
}

bool VELReport::ExportFile(const QString &fileName, int exportType)
{
    std::unique_ptr<VELExportInterface> exporter;
    // The exporter receives the report itself and reads the finished render tables from it, so
    // this step has to follow TransformReport().
    if (exportType == VELExportType::PDF)
        exporter.reset(new VELExportPDF(this));
    else if (exportType == VELExportType::WORD)
        exporter.reset(new VELExportWORD(this));
    if (!exporter) {
        // No exporter is built into this version of the library for the type.
        qCWarning(lcEngine, "ExportFile: no exporter for export type %d", exportType);
        return false;
    }
    return exporter->exportFile(fileName);
}

// Makes the report the owner of the render table and names it by its band. Names are not unique:
// two tables in the content band are both called CONTENT, and their order among the children tells
// them apart.
void VELReport::adoptRenderTable(VELRenderTable *table, const QString &key)
{
    if (!table)
        return;
    table->setParent(this);
    table->setObjectName(key);
}

void VELReport::transformItem(const QString &key, QObject *item)
{
    if (!item)
        return;
    if (hasClassKey(item, "veltablefix")) {
        auto *table = static_cast<VELTableFix *>(item);
        // Geometry comes first because createRenderTable() places cells by the pixel margins and
        // widths that the layout stores in the table.
        layoutTableGeometry(table, table->orientation());
        adoptRenderTable(table->createRenderTable(), key);
    } else if (hasClassKey(item, "veltabledynamic")) {
        auto *table = static_cast<VELTableDynamic *>(item);
        layoutTableGeometry(table, table->orientation());
        VELRenderTable *render = table->createRenderTable();
        if (!render)
            return;
        if (auto *subTable = table->findChild<VELSubTable *>(QString(), Qt::FindDirectChildrenOnly)) {
            // Both values are local to this table and passed by reference, so the whole recursion
            // below it shares one merged flag and the next table starts afresh.
            int subHeaderPos = table->subHeaderPos();
            bool merged = false;
            transformSubTables(render, subTable, table->recordCount(), subHeaderPos, merged);
        }
        adoptRenderTable(render, key);
    } else if (hasClassKey(item, "veltablegroup")) {
        // Group members are transformed under the group's own key, and nested groups are handled
        // by the same recursion.
        for (QObject *member : childObjects(static_cast<VELTableGroup *>(item)))
            transformItem(key, member);
    }
}

// A sub-table stands in the flow of the table it belongs to: it is laid out
// for pages of that table's orientation, so that neither it nor the records
// after it move to pages of another, and no column is sized for another page.
void VELReport::transformSubTables(VELRenderTable *parent, VELSubTable *subTable, int count, int &subHeaderPos,
                                   bool &merged)
{
    const auto *parentTable = qobject_cast<const VELTableDynamic *>(subTable->parent());
    const auto children = subTable->childItems();
    double widest = 0.0;
    for (int i = 0; i < count && i < children.size(); ++i) {
        auto *childTable = qobject_cast<VELTableDynamic *>(children.at(i));
        if (!childTable)
            continue;
        childTable->setOrientation(parent->orientation());
        layoutTableGeometry(childTable, parent->orientation());
        VELRenderTable *child = childTable->createRenderTable();
        if (!child)
            continue;
        child->setParentTable(parent);
        if (subHeaderPos == 1) {
            if (!merged) {
                child->mergeSubTableTitles(parent);
                merged = true;
            }
            // The sub-tables' titles stand once, in the root render table.
            child->clearHeadGrids();
        }
        // The body row the record's sub-tables follow (the last row of its
        // band when the column pieces stand stacked).
        parent->insertSubTable(parentTable ? parentTable->subTableRow(i) : i, child);
        if (auto *grandChild = childTable->findChild<VELSubTable *>(QString(), Qt::FindDirectChildrenOnly)) {
            int childHeaderPos = childTable->subHeaderPos();
            transformSubTables(child, grandChild, childTable->recordCount(), childHeaderPos, merged);
        }
        double width = child->bodyWidth();
        if (!(width > 0.0))
            width = child->headWidth();
        widest = qMax(widest, width);
    }
    // Stretching never narrows, so one stretch to the widest does for all.
    // The parent's rows start at its left margin: a sub-table wider than the
    // parent by the parent's margins would stretch them past the content.
    if (parentTable) {
        const double contentRight = pageSize(parent->orientation()).width() - contentMargins().right();
        widest = qMin(widest, contentRight - parentTable->marginleft());
    }
    parent->stretchLastColumn(widest);
}

void VELReport::transformHeaderTable(const QString &key, VELTableFix *table, int orientation)
{
    // layoutTableGeometry() replaces the percents with pixels. Without saving and restoring them,
    // a margin of 10 percent would reach the landscape pass as at least 247 and be read as 247
    // percent.
    const int left = table->marginleft();
    const int right = table->marginright();
    layoutTableGeometry(table, orientation);
    adoptRenderTable(table->createRenderTable(), key);
    table->setMarginleft(left);
    table->setMarginright(right);
}

} // namespace VEL_Report
