#ifndef VELTABLEDYNAMIC_H
#define VELTABLEDYNAMIC_H

#include "veltable.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPair>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <vector>

namespace VEL_Report {

class VELCell;
class VELColumnBottom;
class VELColumnContent;
class VELRenderGrid;
class VELRenderTableCell;
class VELSubTable;
class VELTableDynamicPrivate;
struct CrossTabRow;

// A table whose content rows repeat once per data record. Its children are
// header columns (title rows), content columns (one row template per
// record), bottom columns (rows after the records) and sub-tables.
// Also defined in engine/veltabledynamic_{binding,render}.cpp.
class VELTableDynamic : public VELTable
{
    Q_OBJECT
    Q_PROPERTY(bool titlerepeat READ titlerepeat WRITE setTitlerepeat)
    Q_PROPERTY(bool colrepeat READ colrepeat WRITE setColrepeat)
    Q_PROPERTY(bool colshow READ colshow WRITE setColshow)
    Q_PROPERTY(QStringList tablenames READ tablenames WRITE setTablenames)
    Q_PROPERTY(QStringList fieldkeys READ fieldkeys WRITE setFieldkeys)
    Q_PROPERTY(QString dynamickey READ dynamickey WRITE setDynamickey)
    Q_PROPERTY(bool dynamic READ dynamic WRITE setDynamic)
    Q_PROPERTY(bool linewrap READ linewrap WRITE setLinewrap)
    Q_PROPERTY(bool shownorecord READ shownorecord WRITE setShownorecord)
    Q_PROPERTY(int breaktype READ breaktype WRITE setBreaktype)
    Q_PROPERTY(bool transpose READ transpose WRITE setTranspose)
    Q_PROPERTY(int tablebordertype READ tablebordertype WRITE setTablebordertype)
    Q_PROPERTY(int subHeaderPos READ subHeaderPos WRITE setSubHeaderPos)

public:
    explicit VELTableDynamic(QObject *parent = nullptr);

    // The title rows repeat on every page.
    bool titlerepeat() const;
    void setTitlerepeat(const bool &titlerepeat);
    bool colrepeat() const;
    void setColrepeat(const bool &colrepeat);
    // The title rows are rendered.
    bool colshow() const;
    void setColshow(const bool &colshow);
    // The first entry names the registry table whose records the table shows.
    QStringList tablenames() const;
    void setTablenames(const QStringList &tablenames);
    QStringList fieldkeys() const;
    void setFieldkeys(const QStringList &fieldkeys);
    QString dynamickey() const;
    void setDynamickey(const QString &dynamickey);
    // The table has data-driven (cross-tab) columns.
    bool dynamic() const;
    void setDynamic(const bool &dynamic);
    bool linewrap() const;
    void setLinewrap(const bool &linewrap);
    // The table stays, with its title rows, when no record matches.
    bool shownorecord() const;
    void setShownorecord(const bool &shownorecord);
    // A VELTableType::TableBreakFlag.
    int breaktype() const;
    void setBreaktype(const int &breaktype);
    // Records become columns.
    bool transpose() const;
    void setTranspose(const bool &transpose);
    // A VELTableType::TableBoardFlag.
    int tablebordertype() const;
    void setTablebordertype(int tablebordertype);
    // 1: the first sub-table's title rows join the outermost table's titles.
    int subHeaderPos() const;
    void setSubHeaderPos(int subHeaderPos);

    // Number of data rows the binding produced; 0 on new tables and copies.
    int recordCount() const;
    void setRecordCount(const int &count);

    // Direct children of one kind, in child order.
    QList<VELColumnContent *> contentColumns() const;
    VELColumnContent *firstContentColumn() const;
    QList<VELColumnBottom *> bottomColumns() const;
    VELColumnBottom *firstBottomColumn() const;
    QList<VELSubTable *> subTables() const;

    VELBaseItemInterface *create(QObject *parent) const override;
    // The container copy; the working members below start empty.
    VELBaseItemInterface *copy(bool withChildren, bool topLevel) const override;
    void setValue(const QString &value, int index) override;
    // Every command reaches every column and sub-table, whatever its name.
    void handleCommand(ItemCommand &command) override;
    VELBaseItemInterface *clone() const override;
    VELRenderTable *createRenderTable() override;
    // Binds and expands the table in place; -1 when it is to be dropped.
    int fillData(const FieldConditions &conditions) override;

    // Working state of the render building, never carried by templates,
    // clones or copies.
    // Header column indexes at which a new column piece starts, ascending.
    QList<int> breakColumns;
    // (header column index, width in percent) of the columns repeated at the
    // start of every later column piece.
    QList<QPair<int, double>> repeatColumns;
    // Header column index -> (cell position in the column -> colspan) for the
    // cells of data-driven header columns.
    QMap<int, QMap<int, int>> columnSpans;

    // The copies of one content cell that the binding left to the render
    // building: rows 1 to values.size() - 1 of the cell, each a copy of the
    // unbound cell (pristine, kept without a parent) bound to its value.
    struct RowCopies
    {
        QPointer<VELCell> cell;
        std::shared_ptr<VELCell> pristine;
        QStringList values;
        QString field;
    };
    // By the column the cells stood in, in the order they were left.
    QHash<const QObject *, QList<RowCopies>> rowCopies;

    // While one is open (the binding of the export pipeline), fillCellCopies
    // leaves the copies whose values are plain text to the render building,
    // which makes each copy, lays it out and frees it: the report never holds
    // every record's copies at once. Nothing but the render building reads
    // them, and plain text sets nothing beyond the copy's own texts.
    class DeferRowCopies
    {
    public:
        DeferRowCopies();
        ~DeferRowCopies();

    private:
        Q_DISABLE_COPY(DeferRowCopies)
        bool m_previous;
    };

    // Binding
    // (field name, header index) of the first dynamic header column holding a
    // dynamic cell with a field; ("", 0) when there is none.
    QPair<QString, int> findDynamicColumn() const;
    // The field name of every cell of every content column, in order.
    QStringList contentFieldNames() const;
    // Copies of each content cell, one per record, bound to its record.
    void expandContentRows(const QList<QObject *> &records, const QList<VELColumnContent *> &columns);
    // Copies of the cell beside it in its column, one per value, each bound to
    // its value; a cell without a field keeps its template text.
    void fillCellCopies(VELCell *cell, const QStringList &values, const QString &field);
    // Makes the copies left to the render building for the cells of column,
    // in the order they were left, and forgets them.
    void makeRowCopies(const QObject *column);
    // Row row of the cells left to the render building: a new copy in the
    // cell's column, bound to its value.
    VELCell *makeRowCopy(const RowCopies &copies, int row) const;
    // Turns the cross-tab key cell of header column index into one column per
    // key value of the field, each of at least one percent; returns the key
    // values.
    QStringList expandDynamicColumn(int index, const QString &field, const FieldConditions &conditions);
    void expandDynamicHeader(int index, VELCell *keyCell, const QStringList &keys);
    void expandDynamicContent(int index, const QStringList &keys);
    // The header pass of a cross-tab: key columns expanded, the other title
    // columns bound, column breaks marked.
    void bindCrossTabHeaders(const QPair<QString, int> &dynamicColumn, const FieldConditions &conditions);
    // Marks breakrow on the header column at which the running width passes
    // 100 percent; the first column always stays in the first piece.
    void markColumnBreaks();
    // The content pass of a cross-tab: one row of copies per cross-tab row.
    void fillCrossTabColumn(VELColumnContent *column, const QList<CrossTabRow> &rows);
    void fillCrossTabRows(const QList<CrossTabRow> &rows);
    // Binds a sub-table template's headers and makes count - 1 copies of it
    // beside it; returns the template's findDynamicColumn.
    static QPair<QString, int> prepareSubTableCopies(VELTableDynamic *subTemplate, int count,
                                                     const FieldConditions &conditions);
    // One table of parent's first sub-table per parent record, each bound to
    // the child records joined to its record.
    static void expandSubTables(VELTableDynamic *root, VELTableDynamic *parent,
                                const QList<QObject *> &parentRecords, const FieldConditions &conditions);
    // Records become title columns and header columns become title rows;
    // each record keeps at least one percent, and column breaks are marked.
    void transposeTable(const FieldConditions &conditions);
    // The number of records the transposition turned into title columns (its
    // recordCount is 0 afterwards); 0 on tables not transposed.
    int transposedRecordCount() const;
    void setTransposedRecordCount(int count);

    // Render building
    // The width (percent) of each content column, in order.
    QList<double> contentColumnWidths() const;
    // Pixel column widths from the header widths, or from the content
    // widths when the table has no header column.
    void computeColumnWidths();
    void computeRepeatColumns();
    // Sum of the repeated columns' width percents.
    double repeatWidth() const;
    // A portrait cross-tab that tiles and is wider than 100 %.
    bool needsLandscape() const;
    // Lays the table out again on the landscape page of its report: real
    // width, available height and pixel margins from the landscape page size
    // and the table's percent margins. Nothing without a report or geometry.
    void layoutOnLandscapePage();
    void computeBreakColumns();
    void computeColumnSpans();
    void buildTitleGrids(VELRenderTable *table);
    void buildRecordGrids(VELRenderTable *table);
    void buildTailGrid(VELRenderTable *table);
    // A working grid owned by table with every column piece side by side
    // (kind 0: header columns, 1: content columns, 2: bottom columns, whose
    // cells spanning past their piece are cut at its end); the caller deletes it.
    VELRenderGrid *buildBlockGrid(VELRenderTable *table, int rows, int kind);
    void placeCells(const QList<VELCell *> &cells, VELRenderGrid *grid, double x, int offset) const;
    // placeCells for the copies of column's cells left to the render
    // building, each copy freed once laid out.
    // targets is the grid's cellTable().
    void placeRowCopies(const QObject *column, const VELRenderGrid *grid,
                        const std::vector<VELRenderTableCell *> &targets, double x, int offset) const;
    // placeCells for the cells of a column of piece piece, each cut at the
    // piece breaks it spans.
    void placeCutCells(const QList<VELCell *> &cells, VELRenderGrid *grid, double x, int piece) const;
    void fillRepeatColumns(VELRenderGrid *grid, int rows);
    void cutSpansAtBreaks(VELRenderGrid *grid);
    // Moves the cells of the working grid into table's grids of targets: one
    // grid per piece for record break, else one grid with the pieces stacked.
    // Takes the working grid over.
    void distributePieces(VELRenderTable *table, VELRenderGrid *grid, int rows,
                          QMap<int, VELRenderGrid *> &targets);
    // The largest rowindex + 1 among the cells of the bottom columns.
    int bottomRowCount() const;
    // Grid rows per record row: one, or one per column piece when the pieces
    // are stacked.
    int rowsPerRecord() const;
    // The body row after which the sub-tables of a record stand.
    int subTableRow(int record) const;

protected:
    VELTableDynamic(VELTableDynamicPrivate *d, QObject *parent);

private:
    Q_DECLARE_PRIVATE(VELTableDynamic)

    int m_recordCount = 0;

    // Binding
    // The registered records of the table that pass the conditions.
    QList<QObject *> boundRecords(const FieldConditions &conditions) const;
    int m_transposedRecordCount = 0;
};

} // namespace VEL_Report

#endif // VELTABLEDYNAMIC_H
