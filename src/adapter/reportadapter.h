#ifndef VELREPORT_REPORTADAPTER_H
#define VELREPORT_REPORTADAPTER_H

#include "baseadapter.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace VEL_Report {

class AppendixWrapper;
class BaseBand;
class BaseItem;
class Cell;
class ContentWrapper;
class CoverWrapper;
class DirectoryWrapper;
class FooterWrapper;
class HeaderWrapper;
class Image;
class Paragraph;
class Report;
class Table;
class TableDynamic;
class TableGroup;
class Text;
class WaterWrapper;

class VELBandAppendix;
class VELBandContent;
class VELBandCover;
class VELBandDirectory;
class VELBandFooter;
class VELBandHeader;
class VELBandInterface;
class VELBandWater;
class VELCell;
class VELImage;
class VELParagraph;
class VELTableDynamic;
class VELTableFix;
class VELTableGroup;
class VELText;

// Maps a report described in the outside report model onto report objects
// and writes them as a template file. The outside model is only read; every
// call builds its objects afresh and deletes them once written.
class VELREPORT_EXPORT ReportAdapter : public BaseAdapter
{
public:
    explicit ReportAdapter(QObject *parent = nullptr);
    ~ReportAdapter() override;

    // Writes the whole report as a template file: 1 when the file was written
    // completely, 0 otherwise (an existing file is then left as it was).
    int MapToVELReport(const Report *report, const QString &path);
    // Writes one band as a one-band template file: 1 when written, 0
    // otherwise, also for a null band or one whose kind or class the adapter
    // does not know (no file is touched then).
    int MapToVELBand(const BaseBand *band, const QString &path);

private:
    bool SaveReportTemplate(const QObject *object, const QString &path);

    VELBandCover *MapCover(QObject *parent, const CoverWrapper *wrapper);
    VELBandWater *MapWater(QObject *parent, const WaterWrapper *wrapper);
    VELBandDirectory *MapDirectory(QObject *parent, const DirectoryWrapper *wrapper);
    VELBandContent *MapContent(QObject *parent, const ContentWrapper *wrapper);
    VELBandHeader *MapHeader(QObject *parent, const HeaderWrapper *wrapper);
    VELBandFooter *MapFooter(QObject *parent, const FooterWrapper *wrapper);
    VELBandAppendix *MapAppendix(QObject *parent, const AppendixWrapper *wrapper);
    VELBandHeader *HandleHeader(const HeaderWrapper *wrapper, QObject *parent);
    VELBandFooter *HandleFooter(const FooterWrapper *wrapper, QObject *parent);
    void HandleBaseItem(const QList<BaseItem *> &items, VELBandInterface *band);

    // Each gives a new report object without parent, or null when the outside
    // object is null or its class or format record does not fit.
    VELTableGroup *MapToTableGroup(const TableGroup *group);
    VELTableDynamic *MapToDynamicTable(const TableDynamic *table);
    VELTableFix *MapToTable(const Table *table);
    VELCell *MapToCell(const Cell *cell);
    VELParagraph *MapToParagraph(const Paragraph *paragraph);
    VELText *MapToText(const Text *text);
    VELImage *MapToImage(const Image *image);
    void MapToSubDynamicTable(const TableDynamic *table, VELTableDynamic *parentTable);

    // A table or group by its kind; null for other kinds and mismatches.
    QObject *mapTableItem(const BaseItem *item);

    // The dynamic tables and table groups being mapped, outermost first,
    // during one call: one met again inside itself is not mapped again.
    QList<const BaseItem *> m_openItems;
};

} // namespace VEL_Report

#endif // VELREPORT_REPORTADAPTER_H
