#ifndef VELRENDERTABLE_H
#define VELRENDERTABLE_H

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QMargins>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

namespace VEL_Report {

class VELPageInterface;
class VELReport;
class VELRenderGrid;
class VELRenderTableCell;

// The laid-out form of one report table: grids of render cells for the title
// rows (head grids, by column piece), the record rows (body grids) and the
// rows after them (tail grids), and the render tables of its sub-tables.
//
// Ownership: the table owns its grids and deletes them; the grids hold the
// cells (VELRenderCellSlot states the rule), which are not Qt children of the
// table. Linked sub-tables are its Qt children and go with it.
// Also defined in engine/velrendertable_pagination.cpp.
class VELRenderTable : public QObject
{
    Q_OBJECT

public:
    explicit VELRenderTable(QObject *parent = nullptr, const QString &name = QString());
    VELRenderTable(int isDynamic, int breakType, bool titleRepeat, bool newPage, int orientation);
    ~VELRenderTable() override;

    // A copy with the same fields and name under parent: every grid copied
    // with new cells (cells shared between its grids shared alike in the
    // copy), and every linked sub-table copied and linked under the same key,
    // with the copy as its parent table (the copy's own parent table is this
    // table's). A pass that lays the copy out on pages leaves this table's
    // cells where they are.
    VELRenderTable *deepCopy(QObject *parent = nullptr) const;

    QMap<int, VELRenderGrid *> &headGrids();
    const QMap<int, VELRenderGrid *> &headGrids() const;
    QMap<int, VELRenderGrid *> &bodyGrids();
    const QMap<int, VELRenderGrid *> &bodyGrids() const;
    // The bottom rows by column piece, cut at the same columns as the body.
    QMap<int, VELRenderGrid *> &tailGrids();
    const QMap<int, VELRenderGrid *> &tailGrids() const;
    // The bottom rows of the first piece (all of them without pieces).
    VELRenderGrid *tailGrid() const;
    // The linked sub-tables by the body row they follow.
    QMap<int, VELRenderTable *> subTables() const;
    // Links every table of the map (see insertSubTable) in place of the former
    // links; tables no longer linked stay Qt children of this table.
    void setSubTables(const QMap<int, VELRenderTable *> &tables);
    // Links a sub-table under key: it becomes a Qt child of this table. A
    // table that is this one or one of its ancestors is refused.
    void insertSubTable(int key, VELRenderTable *table);
    VELRenderTable *parentTable() const;
    void setParentTable(VELRenderTable *table);
    int isDynamic() const;
    void setIsDynamic(int isDynamic);
    int breakType() const;
    void setBreakType(int breakType);
    bool titleRepeat() const;
    void setTitleRepeat(bool titleRepeat);
    bool newPage() const;
    void setNewPage(bool newPage);
    int orientation() const;
    void setOrientation(int orientation);

    void buildHeadGrids(int rows, int cols, const QList<int> &breaks, int repeatCount);
    void buildBodyGrids(int rows, int cols, const QList<int> &breaks, int repeatCount);
    // The grids of the column pieces, by break type: one grid without breaks,
    // one stacked grid for table break, one grid per piece for record break.
    void buildGrids(int rows, int cols, const QList<int> &breaks, int repeatCount,
                    QMap<int, VELRenderGrid *> &grids);
    // A new grid owned by this table under the key; a grid held there is deleted.
    VELRenderGrid *insertFirstGrid(int rows, int cols, QMap<int, VELRenderGrid *> &grids);
    VELRenderGrid *insertGrid(int key, int rows, int cols, QMap<int, VELRenderGrid *> &grids);
    VELRenderGrid *createTailGrid(int rows, int cols);
    void clearHeadGrids();

    // Shares the cells of a block of source with target. block holds the
    // first row (left), end row (top), first column (right) and end column
    // (bottom); start.left() is the first target row. The cells the target
    // slots held before are freed unless another grid holds them.
    static void copyCellBlock(VELRenderGrid *source, VELRenderGrid *target, const QMargins &block,
                              const QMargins &start);
    // Gives rows firstRow..firstRow+count-1 of the grid filler cells in their
    // last n columns, placed after the widths of the columns before them.
    void fillTrailingCells(VELRenderGrid *grid, int firstRow, int count, int n, const QList<double> &widths);

    // Row heights of every grid, then of every sub-table.
    void calculateHeights();
    // ORs frame bits into the cells by VELTableType::TableBoardFlag.
    void applyBorderType(int type);
    // ORs bits into the frame of a cell that is not a covered slot.
    static void addCellFrame(VELRenderTableCell *cell, int bits);

    // Width of row 0 of head (body) grid 0; 0 without one.
    double headWidth() const;
    double bodyWidth() const;
    // Makes every row of every body grid as wide as width by widening its
    // last cell: each column piece by its own difference. A row already as
    // wide or wider stays: its text was laid out for the widths it has.
    void stretchLastColumn(double width);
    int firstGridColumns() const;

    // Called on a sub-table: merges its title grid into that of the root of
    // table's parent chain, then recomputes the root's row heights.
    void mergeSubTableTitles(VELRenderTable *table);
    // One new grid with the rows of column piece `piece` of this table and of
    // its sub-tables in reading order (the sub-tables' titles before their
    // records); null without body grids or sub-tables. The caller owns the
    // grid, and with it its filler cells and widened copies; its other cells
    // are shared with the tables' own grids.
    VELRenderGrid *flattenWithSubTables(int piece);

    // Pagination
    // Lays the table out onto pages from page at y (which ends below the last
    // row), opening pages from the page templates and repeating a dynamic
    // table's title rows on every page its records continue onto. The last
    // page used, or null when a further page was needed and none could be
    // made: cells that would go there are placed on no page.
    VELPageInterface *layoutOnPages(VELPageInterface *page, double &y);
    VELPageInterface *layoutFixed(VELPageInterface *page, double &y);
    VELPageInterface *layoutDynamic(VELPageInterface *page, double &y);
    // The body grid of piece key, or all of them for -1, each record followed
    // by its sub-tables.
    VELPageInterface *layoutBody(VELPageInterface *page, double &y, int key);
    // The tail grid of piece key, or all of them for -1.
    VELPageInterface *layoutTail(VELPageInterface *page, double &y, int key = -1);
    // A new grid of that one row, sharing its cells with grid; the caller owns it.
    VELRenderGrid *rowGrid(const VELRenderGrid *grid, int row);
    // A new grid of the rows first to end - 1, sharing their cells likewise.
    VELRenderGrid *rowsGrid(const VELRenderGrid *grid, int first, int end);
    // Page headers and footers: every head grid placed from y down, or from
    // the page's footer bottom up; no page breaks.
    void placeTopDown(VELPageInterface *page, double &y);
    void placeBottomUp(VELPageInterface *page, double &y);

private:
    struct FlatRows;
    void appendFlatRows(FlatRows &flat) const;
    VELRenderTable *deepCopy(QObject *parent, QHash<const VELRenderTableCell *, VELRenderTableCell *> &copies) const;

    QMap<int, VELRenderGrid *> m_headGrids;
    QMap<int, VELRenderGrid *> m_bodyGrids;
    QMap<int, VELRenderGrid *> m_tailGrids;
    QMap<int, QPointer<VELRenderTable>> m_subTables;
    QPointer<VELRenderTable> m_parentTable;
    int m_isDynamic = 0;
    int m_breakType = 0;
    bool m_titleRepeat = true;
    bool m_newPage = false;
    int m_orientation = 0;
};

// The report's render tables of one band (named by its BandKey), in child order.
QList<VELRenderTable *> renderTablesNamed(const VELReport *report, const QString &key);

} // namespace VEL_Report

#endif // VELRENDERTABLE_H
