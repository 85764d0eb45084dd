#include "reportadapter.h"

#include "adapterlogging.h"
#include "baseband.h"
#include "baseformat.h"
#include "baseitem.h"
#include "interface/outputfile.h"
#include "report.h"

#include "model/velbandappendix.h"
#include "model/velbandcontent.h"
#include "model/velbandcover.h"
#include "model/velbanddirectory.h"
#include "model/velbandfooter.h"
#include "model/velbandheader.h"
#include "model/velbandwater.h"
#include "model/velcell.h"
#include "model/velcolumnbottom.h"
#include "model/velcolumncontent.h"
#include "model/velcolumnheader.h"
#include "model/velimage.h"
#include "model/velparagraph.h"
#include "model/velreport.h"
#include "model/velsubtable.h"
#include "model/veltabledynamic.h"
#include "model/veltablefix.h"
#include "model/veltablegroup.h"
#include "model/veltext.h"
#include "template/velserializerxml.h"

#include <QtCore/QScopedValueRollback>

#include <memory>

namespace VEL_Report {

namespace {

// A column's width in whole percent; a column key without a width gives 0.
int columnWidth(const TableFormat *format, int key)
{
    // The cast cuts instead of rounding: 33.9 gives 33, so the widths of a table's columns may add
    // up to less than 100.
    return int(format->widths.value(key));
}

} // namespace

ReportAdapter::ReportAdapter(QObject *parent)
    : BaseAdapter(parent)
{
}

ReportAdapter::~ReportAdapter() = default;

// Returns 1 once the template is written and 0 for a null report or a failed save. Bands that are
// null, have an unknown name or a class that does not fit the name are skipped without changing
// the result. The target owns the whole mapped tree and deletes it on return.
int ReportAdapter::MapToVELReport(const Report *report, const QString &path)
{
    if (!report)
        return 0;

    std::unique_ptr<VELReport> target(new VELReport);
    target->setPageMargins(report->pageMargins);
    target->setNumberstyle(report->numberStyle);
    target->setBorderbottom(int(report->borderBottom));
    target->setBordertop(int(report->borderTop));
    target->setBorderleft(int(report->borderLeft));
    target->setBorderright(int(report->borderRight));
    target->setShowborder(report->showBorder);
    target->setHasdirectory(report->hasDirectory);
    target->setDefaultfont(report->defaultFont);

    // Content, directory and appendix bands stand in every report made here.
    auto *content = new VELBandContent(target.get());
    // Created before the loop because a QHash has no fixed order; this way content, directory and
    // appendix stand in the same order among the report's children on each run.
    auto *directory = new VELBandDirectory(target.get());
    auto *appendix = new VELBandAppendix(target.get());

    // The positions in this list are the case labels of the switch below, so list and switch have
    // to change together. They are not the BaseBand kinds: water is 4 here but has kind 7.
    static const QStringList bandNames = {QStringLiteral("cover"), QStringLiteral("content"),
                                          QStringLiteral("directory"), QStringLiteral("appendix"),
                                          QStringLiteral("water")};
    for (auto it = report->bands.cbegin(); it != report->bands.cend(); ++it) {
        const BaseBand *band = it.value();
        if (!band)
            continue;
        // A name outside the list gives -1 and ends in the default branch.
        switch (bandNames.indexOf(it.key().toLower())) {
        case 0:
            // The key is free text the host chose, so the cast checks that the band's class fits
            // it; a ContentWrapper stored under "cover" is left out.
            if (auto *cover = dynamic_cast<const CoverWrapper *>(band))
                MapCover(target.get(), cover);
            break;
        case 1:
            // Fills the content band created above instead of adding a second one. A null header
            // or footer pointer adds nothing.
            if (auto *wrapper = dynamic_cast<const ContentWrapper *>(band)) {
                MapHeader(content, wrapper->header);
                MapFooter(content, wrapper->footer);
                HandleBaseItem(wrapper->items, content);
            }
            break;
        case 2:
            if (auto *wrapper = dynamic_cast<const DirectoryWrapper *>(band)) {
                HandleBaseItem(wrapper->items, directory);
                MapHeader(directory, wrapper->header);
                MapFooter(directory, wrapper->footer);
            }
            break;
        case 3:
            if (auto *wrapper = dynamic_cast<const AppendixWrapper *>(band))
                HandleBaseItem(wrapper->items, appendix);
            break;
        case 4:
            if (auto *water = dynamic_cast<const WaterWrapper *>(band))
                MapWater(target.get(), water);
            break;
        default:
            break;
        }
    }

    return SaveReportTemplate(target.get(), path) ? 1 : 0;
}

// Chooses the mapper by the band's kind, not by a name, and returns 0 without writing a file when
// nothing is mapped. The kind is a public field, so the class is checked too: a CoverWrapper whose
// kind was set to 4 fails the cast to ContentWrapper and gives 0.
int ReportAdapter::MapToVELBand(const BaseBand *band, const QString &path)
{
    if (!band)
        return 0;

    // The band is made under a temporary parent that deletes it afterwards.
    QObject holder;
    QObject *mapped = nullptr;
    switch (band->kind) {
    case 0:
        if (auto *wrapper = dynamic_cast<const CoverWrapper *>(band))
            mapped = MapCover(&holder, wrapper);
        break;
    case 1:
        if (auto *wrapper = dynamic_cast<const HeaderWrapper *>(band))
            mapped = MapHeader(&holder, wrapper);
        break;
    case 2:
        if (auto *wrapper = dynamic_cast<const FooterWrapper *>(band))
            mapped = MapFooter(&holder, wrapper);
        break;
    case 3:
        if (auto *wrapper = dynamic_cast<const DirectoryWrapper *>(band))
            mapped = MapDirectory(&holder, wrapper);
        break;
    case 4:
        if (auto *wrapper = dynamic_cast<const ContentWrapper *>(band)) {
            // MapContent covers only margins and items, so the header and footer are added here as
            // children of the new content band.
            VELBandContent *content = MapContent(&holder, wrapper);
            MapHeader(content, wrapper->header);
            MapFooter(content, wrapper->footer);
            mapped = content;
        }
        break;
    case 5:
        if (auto *wrapper = dynamic_cast<const AppendixWrapper *>(band))
            mapped = MapAppendix(&holder, wrapper);
        break;
    case 7:
        if (auto *wrapper = dynamic_cast<const WaterWrapper *>(band))
            mapped = MapWater(&holder, wrapper);
        break;
    default:
        break;
    }
    if (!mapped)
        return 0;
    // The holder still owns the mapped band at this point; it goes, with the band, only after the
    // save has finished.
    return SaveReportTemplate(mapped, path) ? 1 : 0;
}

bool ReportAdapter::SaveReportTemplate(const QObject *object, const QString &path)
{
    if (!object)
        return false;

    // Writing leaves the tree as it is.
    const QByteArray bytes = VELSerializerXML().serialize(const_cast<QObject *>(object), nullptr);

    QString error;
    if (!writeOutputFile(path, bytes, &error)) {
        qCWarning(lcAdapter, "cannot write the template file \"%s\": %s", qUtf8Printable(path),
                  qUtf8Printable(error));
        return false;
    }
    return true;
}

// Like the mappers for the water, directory, appendix and content bands, this reads the wrapper
// without a null check; the callers pass only the result of a successful cast. The parent owns the
// new band.
VELBandCover *ReportAdapter::MapCover(QObject *parent, const CoverWrapper *wrapper)
{
    auto *band = new VELBandCover(parent);
    HandleBaseItem(wrapper->items, band);
    return band;
}

VELBandWater *ReportAdapter::MapWater(QObject *parent, const WaterWrapper *wrapper)
{
    auto *band = new VELBandWater(parent);
    HandleBaseItem(wrapper->items, band);
    return band;
}

VELBandDirectory *ReportAdapter::MapDirectory(QObject *parent, const DirectoryWrapper *wrapper)
{
    auto *band = new VELBandDirectory(parent);
    HandleBaseItem(wrapper->items, band);
    return band;
}

VELBandAppendix *ReportAdapter::MapAppendix(QObject *parent, const AppendixWrapper *wrapper)
{
    auto *band = new VELBandAppendix(parent);
    HandleBaseItem(wrapper->items, band);
    return band;
}

VELBandContent *ReportAdapter::MapContent(QObject *parent, const ContentWrapper *wrapper)
{
    auto *band = new VELBandContent(parent);
    // A band without a band format record keeps its default margins.
    if (auto *format = dynamic_cast<const BandFormat *>(wrapper->format))
        band->setMargins(QMargins(format->marginLeft, format->marginTop, format->marginRight, format->marginBottom));
    HandleBaseItem(wrapper->items, band);
    return band;
}

// Makes the header band without its items, which MapHeader adds. A null wrapper makes no band, and
// a missing or different format record leaves the band's own margins and line untouched.
VELBandHeader *ReportAdapter::HandleHeader(const HeaderWrapper *wrapper, QObject *parent)
{
    if (!wrapper)
        return nullptr;
    auto *band = new VELBandHeader(parent);
    if (auto *format = dynamic_cast<const BandFormat *>(wrapper->formatRecord())) {
        // The order here is left, right, top, bottom, while the QMargins in MapContent take left,
        // top, right, bottom. All are plain ints, so a mix-up would still compile.
        band->setMarginValues(format->marginLeft, format->marginRight, format->marginTop, format->marginBottom);
        band->setShowline(format->separatorPen);
    }
    return band;
}

VELBandFooter *ReportAdapter::HandleFooter(const FooterWrapper *wrapper, QObject *parent)
{
    if (!wrapper)
        return nullptr;
    auto *band = new VELBandFooter(parent);
    if (auto *format = dynamic_cast<const BandFormat *>(wrapper->formatRecord())) {
        band->setMarginValues(format->marginLeft, format->marginRight, format->marginTop, format->marginBottom);
        band->setShowline(format->separatorPen);
    }
    return band;
}

// Passes a null wrapper through as null, which lets callers hand over a band's header pointer
// without testing it first.
VELBandHeader *ReportAdapter::MapHeader(QObject *parent, const HeaderWrapper *wrapper)
{
    VELBandHeader *band = HandleHeader(wrapper, parent);
    if (band)
        HandleBaseItem(wrapper->items, band);
    return band;
}

VELBandFooter *ReportAdapter::MapFooter(QObject *parent, const FooterWrapper *wrapper)
{
    VELBandFooter *band = HandleFooter(wrapper, parent);
    if (band)
        HandleBaseItem(wrapper->items, band);
    return band;
}

// Gives each mapped table its owner. setParent appends to the band's children, so tables keep the
// order of the list; items that map to null are dropped.
void ReportAdapter::HandleBaseItem(const QList<BaseItem *> &items, VELBandInterface *band)
{
    // Texts and images standing directly in a band are not mapped.
    for (const BaseItem *item : items) {
        if (QObject *mapped = mapTableItem(item))
            mapped->setParent(band);
    }
}

// Kind and class both have to fit. The class alone would not be enough, since a TableDynamic is
// also a Table: with its kind set to 4 it is mapped as a fixed table from its title cells. Kinds 0
// and 1 fall to the default branch and give null.
QObject *ReportAdapter::mapTableItem(const BaseItem *item)
{
    if (!item)
        return nullptr;
    switch (item->kind) {
    case 4:
        if (auto *table = dynamic_cast<const Table *>(item))
            return MapToTable(table);
        break;
    case 5:
        if (auto *table = dynamic_cast<const TableDynamic *>(item))
            return MapToDynamicTable(table);
        break;
    case 6:
        if (auto *group = dynamic_cast<const TableGroup *>(item))
            return MapToTableGroup(group);
        break;
    default:
        break;
    }
    return nullptr;
}

VELTableGroup *ReportAdapter::MapToTableGroup(const TableGroup *group)
{
    // A group that holds itself, directly or further down, is mapped once.
    if (!group || m_openItems.contains(group))
        return nullptr;
    // Saves the list before the append and restores it on return, so it holds just the chain now
    // being mapped. If group g holds h and h holds g, the inner g gives null, yet a group listed
    // twice side by side is mapped both times.
    QScopedValueRollback<QList<const BaseItem *>> open(m_openItems);
    m_openItems.append(group);

    auto *target = new VELTableGroup;
    target->setTablenames(group->tableNames);
    target->setFieldkeys(group->fieldKeys);
    // Goes back through mapTableItem, so nested groups arrive here again and null entries drop
    // out.
    for (const Table *table : group->tables) {
        if (QObject *mapped = mapTableItem(table))
            mapped->setParent(target);
    }
    return target;
}

// Returns a parentless table, or null if the table is null or its record is no TableFormat. Row
// and column counts come from the record, not from the number of cells in the map.
VELTableFix *ReportAdapter::MapToTable(const Table *table)
{
    auto *format = table ? dynamic_cast<const TableFormat *>(table->format) : nullptr;
    if (!format)
        return nullptr;

    auto *target = new VELTableFix;
    target->setMarginleft(format->marginLeft);
    target->setMarginright(format->marginRight);
    target->setTablewidth(100);
    target->setColnum(format->columnCount);
    target->setRownum(format->rowCount);
    target->setNewpage(format->newPage);
    target->setOrientation(format->orientation);

    // QMap runs in ascending key order, so columns stored as 2, 0, 1 become headers 0, 1, 2. Each
    // header is created before its cells are looked at, so a column without usable cells still
    // gets one with its width.
    for (auto column = table->cells.cbegin(); column != table->cells.cend(); ++column) {
        auto *header = new VELColumnHeader(target);
        header->setWidth(columnWidth(format, column.key()));
        // The row key only orders the cells; a cell's position comes from the indexes in its own
        // format record.
        for (const Cell *cell : column.value()) {
            VELCell *mapped = MapToCell(cell);
            if (!mapped)
                continue;
            // Reading cell->format is valid only after the null test above, because MapToCell
            // returns null for a null cell or a cell without a format. One marked cell is enough
            // to mark the whole column.
            if (cell->format->breakRow)
                header->setBreakrow(true);
            mapped->setParent(header);
        }
    }
    return target;
}

// Builds the title, content and bottom columns in that order and then the sub-table, if there is
// one. The result has no parent yet.
VELTableDynamic *ReportAdapter::MapToDynamicTable(const TableDynamic *table)
{
    auto *format = table ? dynamic_cast<const TableFormat *>(table->format) : nullptr;
    // A sub-table chain that comes back to a table being mapped stops there.
    if (!format || m_openItems.contains(table))
        return nullptr;
    // Has to stand before the call to MapToSubDynamicTable, which comes back into this method. If
    // A has sub-table B and B names A again, the result is A holding B and nothing deeper. The
    // list is restored on return.
    QScopedValueRollback<QList<const BaseItem *>> open(m_openItems);
    m_openItems.append(table);

    auto *target = new VELTableDynamic;
    target->setMarginleft(format->marginLeft);
    target->setMarginright(format->marginRight);
    target->setTablewidth(100);
    target->setColnum(format->columnCount);
    target->setRownum(format->rowCount);
    target->setTranspose(format->transpose);
    target->setBreaktype(format->breakType);
    target->setShownorecord(format->showNoRecord);
    target->setTablebordertype(format->tableBorderType);
    target->setColshow(format->columnShow);
    target->setNewpage(format->newPage);
    target->setOrientation(format->orientation);
    // The list gets exactly one entry, even when the name is empty.
    target->setTablenames(QStringList {format->tableName});

    // Title columns; a cell marked for column repeat marks its column index
    // for the content column of that index too.
    QList<int> repeatColumns;
    // The title columns have to be walked before the content columns, since this loop fills
    // repeatColumns.
    for (auto column = table->cells.cbegin(); column != table->cells.cend(); ++column) {
        auto *header = new VELColumnHeader(target);
        header->setWidth(columnWidth(format, column.key()));
        for (const Cell *cell : column.value()) {
            VELCell *mapped = MapToCell(cell);
            if (!mapped)
                continue;
            // Records the column index from the cell's format, not the map key, because the
            // content loop compares against the content cell's own index.
            if (cell->format->columnRepeatBreak) {
                header->setColrepeatbreak(true);
                if (!repeatColumns.contains(cell->format->columnIndex))
                    repeatColumns.append(cell->format->columnIndex);
            }
            if (cell->format->breakRow)
                header->setBreakrow(true);
            if (mapped->dynamic())
                header->setDynamic(true);
            mapped->setParent(header);
        }
    }

    for (auto column = table->contentCells.cbegin(); column != table->contentCells.cend(); ++column) {
        // Created before the cell is tested, so a null cell or one without a format leaves an
        // empty content column that keeps its width.
        auto *content = new VELColumnContent(target);
        content->setWidth(columnWidth(format, column.key()));
        VELCell *mapped = MapToCell(column.value());
        if (!mapped)
            continue;
        // A marked title cell with column index 2 makes the content column whose cell has index 2
        // repeat as well, whatever keys the two have in their maps.
        if (repeatColumns.contains(mapped->colindex()))
            content->setColrepeatbreak(true);
        mapped->setParent(content);
    }

    for (auto column = table->bottomCells.cbegin(); column != table->bottomCells.cend(); ++column) {
        auto *bottom = new VELColumnBottom(target);
        bottom->setWidth(columnWidth(format, column.key()));
        for (const Cell *cell : column.value()) {
            if (VELCell *mapped = MapToCell(cell))
                mapped->setParent(bottom);
        }
    }

    // The flag decides: a subTable pointer is ignored while hasSubTable is false.
    if (table->hasSubTable)
        MapToSubDynamicTable(table, target);
    return target;
}

// Hangs the inner table below a VELSubTable, which in turn hangs below the parent table. The join
// fields and the header position are read from the outer table, not from the sub-table itself.
void ReportAdapter::MapToSubDynamicTable(const TableDynamic *table, VELTableDynamic *parentTable)
{
    parentTable->setSubHeaderPos(table->subHeaderPos);
    // Maps the deeper levels of the chain as well.
    VELTableDynamic *inner = MapToDynamicTable(table->subTable);
    // Null here means no sub-table, one without a TableFormat, or one already being mapped. The
    // VELSubTable is created only after this test, so the parent never receives an empty one.
    if (!inner)
        return;
    auto *subTable = new VELSubTable;
    subTable->setFieldkeys(table->fieldKeys);
    subTable->setParent(parentTable);
    inner->setParent(subTable);
}

// Only a null cell or a missing format gives null. A cell whose paragraph is absent or unusable is
// still mapped and stays empty, so it keeps its place and spans in the table.
VELCell *ReportAdapter::MapToCell(const Cell *cell)
{
    if (!cell || !cell->format)
        return nullptr;
    const CellFormat *format = cell->format;

    auto *target = new VELCell;
    target->setColindex(format->columnIndex);
    target->setRowindex(format->rowIndex);
    target->setAlign(Qt::Alignment(format->alignment));
    target->setCellframe(format->cellFrame);
    target->setRowspan(format->rowSpan);
    target->setColspan(format->columnSpan);
    target->setDynamic(format->dynamic);
    target->setTranrow(format->transposedRow);
    target->setGroup(format->group);
    target->setPadding(format->padding);
    if (VELParagraph *paragraph = MapToParagraph(cell->paragraph))
        paragraph->setParent(target);
    return target;
}

// Needs a format record, like MapToCell; a paragraph with no items still gives an object carrying
// its font and spacing.
VELParagraph *ReportAdapter::MapToParagraph(const Paragraph *paragraph)
{
    if (!paragraph || !paragraph->format)
        return nullptr;
    const ParagraphFormat *format = paragraph->format;

    auto *target = new VELParagraph;
    target->setGrade(format->grade);
    // The heading number is made when the report is laid out.
    target->setIdentification(QStringLiteral(""));
    target->setFirstident(format->firstIndent);
    target->setAlign(Qt::Alignment(format->alignment));
    target->setFont(format->font);
    target->setShowgrade(format->showGrade);
    target->setLinespace(format->lineSpace);
    target->setDistancebefore(format->distanceBefore);
    target->setDistanceafter(format->distanceAfter);

    for (const BaseItem *item : paragraph->items) {
        if (!item)
            continue;
        // Kind 0 is taken as a text and each other kind as an image. The casts guard this: a table
        // placed in a paragraph becomes a null Image pointer, for which MapToImage returns null.
        // The static_cast gives both branches the common type QObject.
        QObject *mapped = item->kind == 0 ? static_cast<QObject *>(MapToText(dynamic_cast<const Text *>(item)))
                                          : MapToImage(dynamic_cast<const Image *>(item));
        if (mapped)
            mapped->setParent(target);
    }
    return target;
}

// A text whose record is missing or is no TextFormat is dropped, not mapped with default looks.
VELText *ReportAdapter::MapToText(const Text *text)
{
    auto *format = text ? dynamic_cast<const TextFormat *>(text->format) : nullptr;
    if (!format)
        return nullptr;

    auto *target = new VELText;
    target->setText(text->text);
    target->setFont(format->font);
    target->setBorderPen(format->borderPen);
    target->setCharformat(format->charFormat);
    target->setSpaceflag(format->spaceFlag);
    target->setWrapflag(format->wrapFlag);
    target->setGroup(format->group);
    target->setAngle(format->angle);
    target->setTextcolor(format->textColor);
    return target;
}

VELImage *ReportAdapter::MapToImage(const Image *image)
{
    auto *format = image ? dynamic_cast<const ImageFormat *>(image->format) : nullptr;
    if (!format)
        return nullptr;

    auto *target = new VELImage;
    // The image's file path travels in the text property.
    target->setText(image->text);
    // Both sides are cut to whole pixels: 120.7 by 80.2 becomes 120 by 80, and a height of 0.9
    // becomes 0.
    target->setImageSize(QSize(int(format->width), int(format->height)));
    target->setOpacity(format->opacity);
    target->setHeightmode(format->heightMode);
    target->setWidthmode(format->widthMode);
    target->setAngle(format->angle);
    return target;
}

} // namespace VEL_Report
