// Render building of dynamic tables: column widths, column pieces and the
// grids of the title, record and bottom rows.
//
// Title, record and bottom rows are first laid out side by side in one wide
// working grid each, piece after piece, each later piece opened by copies of
// the repeated columns. The pieces are then handed to the render table's
// grids: one grid per piece for record break, one grid with the pieces
// stacked row under row otherwise. The piece grids take the working grid's
// cells; only repeated columns and cut title spans are copied, and a bottom
// cell spanning a break is laid out once for each piece it reaches.

#include "model/veltabledynamic.h"

#include "model/fieldreference.h"
#include "model/velcell.h"
#include "model/velcolumnbottom.h"
#include "model/velcolumncontent.h"
#include "model/velcolumnheader.h"
#include "model/velitem.h"
#include "model/velparagraph.h"
#include "model/velrendergrid.h"
#include "model/velrendertable.h"
#include "model/velrendertablecell.h"
#include "model/velreport.h"
#include "model/velreporttype.h"
#include "model/velsubtable.h"
#include "model/veltabletype.h"
#include "model/veltext.h"

#include <QtCore/QMargins>

namespace VEL_Report {

namespace {

// The texts of a row copy that each row's value goes to, as the "setvalue"
// command finds them: those whose unbound text names the field. False when
// the copy holds more than paragraphs of texts (pictures, tables, nested
// items), which the command is left to bind.
bool findBoundTexts(const VELCell *copied, const QList<VELItem *> &items, const QList<VELItem *> &copiedItems,
                    const QString &field, QList<VELText *> &bound)
{
    int texts = 0;
    for (const QObject *child : copied->children()) {
        if (!qobject_cast<const VELBaseItemInterface *>(child))
            continue;
        if (!qobject_cast<const VELParagraph *>(child))
            return false;
        for (const QObject *grandchild : child->children()) {
            if (!qobject_cast<const VELBaseItemInterface *>(grandchild))
                continue;
            if (!qobject_cast<const VELText *>(grandchild))
                return false;
            ++texts;
        }
    }
    // The item lists then hold exactly those texts, in the same order.
    if (texts != copiedItems.size() || items.size() != copiedItems.size())
        return false;
    for (int i = 0; i < copiedItems.size(); ++i)
        if (referencedField(items.at(i)->text()) == field)
            bound.append(static_cast<VELText *>(copiedItems.at(i)));
    return true;
}

template<typename Column>
QList<VELCell *> cellsOf(const Column *column)
{
    QList<VELCell *> cells;
    const auto items = column->childItems();
    for (VELBaseItemInterface *item : items)
        if (auto *cell = qobject_cast<VELCell *>(item))
            cells.append(cell);
    return cells;
}

// Puts a cell into a slot; the grid's ownership rule decides what becomes of
// the cell the slot held before.
void putCell(VELRenderGrid *grid, int row, int col, VELRenderTableCell *cell)
{
    grid->cells[row][col] = cell;
}

QObject *cellParent(const VELRenderGrid *grid)
{
    return grid->owner.data();
}

const VELReport *owningReport(const QObject *object)
{
    for (const QObject *parent = object ? object->parent() : nullptr; parent; parent = parent->parent())
        if (const auto *report = qobject_cast<const VELReport *>(parent))
            return report;
    return nullptr;
}

// Sum of the pixel widths of the repeated columns: the room they take at the
// left of every later piece, whatever cells a block has in them.
double repeatColumnsWidth(const VELTableDynamic &table)
{
    double width = 0.0;
    for (const auto &repeat : table.repeatColumns)
        width += table.columnWidth(repeat.first);
    return width;
}

// A column piece as template columns [first, end) and its place in the
// working grid: its repeat copies start at gridFirst, its own columns at
// gridOwn, and it ends before gridEnd.
struct ColumnPiece
{
    int first;
    int end;
    int gridFirst;
    int gridOwn;
    int gridEnd;
};

// The fillers from column first on stand from x on and end at right at the
// latest: as wide as the cells above them, they could pass the table's right
// edge, and the page's.
void endFillersAt(VELRenderGrid *grid, int row, int first, double x, double right)
{
    for (int c = first; c < grid->cols; ++c) {
        if (VELRenderTableCell *filler = grid->cell(row, c)) {
            filler->setX(qMin(x, right));
            filler->setWidth(qBound(0.0, right - filler->x(), filler->width()));
            x = filler->x() + filler->width();
        }
    }
}

// A grid of table's under key whose slots the pieces fill: it starts without
// cells, so that no default cell is made only to give way to a piece's.
VELRenderGrid *insertEmptyGrid(VELRenderTable *table, int key, int rows, int cols,
                               QMap<int, VELRenderGrid *> &grids)
{
    auto *grid = new VELRenderGrid;
    grid->rows = rows;
    grid->cols = cols;
    grid->owner = table;
    delete grids.value(key);
    grids.insert(key, grid);
    return grid;
}

// A default cell in every slot of rows [first, end) that no piece filled, as
// a new grid has one in every slot.
void fillEmptySlots(VELRenderGrid *grid, int first, int end)
{
    for (int r = first; r < end; ++r) {
        VELRenderGridRow &row = grid->cells[r];
        for (int c = 0; c < grid->cols; ++c)
            if (!row.contains(c))
                row.insert(c, new VELRenderTableCell);
    }
}

QList<ColumnPiece> columnPieces(const QList<int> &breaks, int colnum, int repeats)
{
    QList<ColumnPiece> pieces;
    int first = 0;
    for (int j = 0; j <= breaks.size(); ++j) {
        const int end = j < breaks.size() ? breaks.at(j) : colnum;
        const int shift = j * repeats;
        const int gridFirst = j == 0 ? 0 : first + shift - repeats;
        pieces.append({first, end, gridFirst, first + shift, qMax(first + shift, end + shift)});
        first = end;
    }
    return pieces;
}

} // namespace

VELRenderTable *VELTableDynamic::createRenderTable()
{
    computeColumnWidths();
    computeRepeatColumns();
    if (needsLandscape()) {
        setOrientation(VELReportType::Landscape);
        setBreaktype(VELTableType::RecordBreak);
        layoutOnLandscapePage();
    }
    computeBreakColumns();
    computeColumnSpans();

    auto *table = new VELRenderTable(1, breaktype(), titlerepeat(), newpage(), 0);
    table->setOrientation(orientation());
    // A transposed table keeps its records in its title columns.
    const bool hasRecords = recordCount() != 0 || transposedRecordCount() > 0;
    if ((hasRecords || shownorecord()) && colshow())
        buildTitleGrids(table);
    if (recordCount() > 0) {
        buildRecordGrids(table);
        buildTailGrid(table);
    }
    table->applyBorderType(tablebordertype());
    table->calculateHeights();
    return table;
}

QList<double> VELTableDynamic::contentColumnWidths() const
{
    QList<double> widths;
    const auto columns = contentColumns();
    for (const VELColumnContent *column : columns)
        widths.append(column->width());
    return widths;
}

void VELTableDynamic::computeColumnWidths()
{
    setColumnWidths(columnHeaders().isEmpty() ? contentColumnWidths() : headerWidths());
}

void VELTableDynamic::computeRepeatColumns()
{
    repeatColumns.clear();
    const auto headers = columnHeaders();
    for (int i = 0; i < headers.size(); ++i)
        if (headers.at(i)->colrepeatbreak())
            repeatColumns.append(qMakePair(i, static_cast<double>(headers.at(i)->width())));
}

double VELTableDynamic::repeatWidth() const
{
    double width = 0.0;
    for (const auto &repeat : repeatColumns)
        width += repeat.second;
    return width;
}

// A sub-table keeps the orientation of the table it belongs to: turned on its
// own, it would carry that table's records onto pages of another width.
bool VELTableDynamic::needsLandscape() const
{
    if (!dynamic() || orientation() != VELReportType::Portrait || breaktype() != VELTableType::NoBreakAndTile
        || qobject_cast<const VELSubTable *>(parent()))
        return false;
    double sum = 0.0;
    const QList<double> widths = headerWidths();
    for (double width : widths) {
        sum += width;
        if (sum > 100.0)
            return true;
    }
    return false;
}

void VELTableDynamic::layoutOnLandscapePage()
{
    const VELReport *report = owningReport(this);
    if (!report || realWidth() <= 0.0)
        return;
    const QSize portrait = report->pageSize(VELReportType::Portrait);
    if (portrait.width() <= 0)
        return;
    // The margins hold the pixels of the portrait layout by now. The whole
    // percents they came from are found again exactly: the pixels were
    // truncated by less than one, far below one percent of the page.
    const QMarginsF content = report->contentMargins();
    const double perPercent = portrait.width() / 100.0;
    setMarginleft(qRound((marginleft() - content.left()) / perPercent));
    setMarginright(qRound((marginright() - content.right()) / perPercent));
    report->layoutTableGeometry(this, VELReportType::Landscape);
    computeColumnWidths();
}

void VELTableDynamic::computeBreakColumns()
{
    breakColumns.clear();
    const auto headers = columnHeaders();
    // A piece starts at a column after the first: a first column that is too
    // wide on its own stays in the first piece.
    if (dynamic()) {
        double sum = 0.0;
        const double repeat = repeatWidth();
        for (int i = 0; i < headers.size(); ++i) {
            const double width = headers.at(i)->width();
            if (i > 0 && sum + width > 100.0) {
                breakColumns.append(i);
                headers.at(i)->setBreakrow(true);
                sum = repeat + width;
            } else {
                sum += width;
            }
        }
    } else {
        for (int i = 1; i < headers.size(); ++i)
            if (headers.at(i)->breakrow())
                breakColumns.append(i);
    }
}

void VELTableDynamic::computeColumnSpans()
{
    columnSpans.clear();
    if (!dynamic())
        return;
    const auto headers = columnHeaders();
    for (int i = 0; i < headers.size(); ++i) {
        if (!headers.at(i)->dynamic())
            continue;
        QMap<int, int> &spans = columnSpans[i];
        const QList<VELCell *> cells = cellsOf(headers.at(i));
        for (int p = 0; p < cells.size(); ++p)
            if (cells.at(p)->colspan() > 1)
                spans.insert(p, cells.at(p)->colspan());
    }
}

void VELTableDynamic::buildTitleGrids(VELRenderTable *table)
{
    VELRenderGrid *grid = buildBlockGrid(table, rownum(), 0);
    fillRepeatColumns(grid, rownum());
    cutSpansAtBreaks(grid);
    distributePieces(table, grid, rownum(), table->headGrids());
}

void VELTableDynamic::buildRecordGrids(VELRenderTable *table)
{
    VELRenderGrid *grid = buildBlockGrid(table, recordCount(), 1);
    fillRepeatColumns(grid, recordCount());
    distributePieces(table, grid, recordCount(), table->bodyGrids());
}

// The bottom rows are cut into the pieces of the records, so that each part
// stands under its piece.
void VELTableDynamic::buildTailGrid(VELRenderTable *table)
{
    const int rows = bottomRowCount();
    if (rows <= 0)
        return;
    VELRenderGrid *grid = buildBlockGrid(table, rows, 2);
    fillRepeatColumns(grid, rows);
    distributePieces(table, grid, rows, table->tailGrids());
}

VELRenderGrid *VELTableDynamic::buildBlockGrid(VELRenderTable *table, int rows, int kind)
{
    const int repeats = repeatColumns.size();
    auto *grid = new VELRenderGrid(rows, colnum() + repeats * breakColumns.size(), table);

    QList<QList<VELCell *>> columns;
    QList<const QObject *> contents;
    if (kind == 0) {
        for (const VELColumnHeader *column : columnHeaders())
            columns.append(cellsOf(column));
    } else if (kind == 1) {
        for (const VELColumnContent *column : contentColumns()) {
            columns.append(cellsOf(column));
            contents.append(column);
        }
    } else {
        for (const VELColumnBottom *column : bottomColumns())
            columns.append(cellsOf(column));
    }

    // The record rows' cells in one walk of the grid: each column's pass
    // then finds its cells without searching the grid's rows.
    const std::vector<VELRenderTableCell *> targets =
        kind == 1 ? grid->cellTable() : std::vector<VELRenderTableCell *>();
    double x = marginleft();
    int piece = 0;
    int offset = 0;
    for (int t = 0; t < columns.size(); ++t) {
        if (breakColumns.contains(t)) {
            // Every piece starts again at the table's left edge.
            x = marginleft();
            ++piece;
            offset = piece * repeats;
        }
        if (kind == 2)
            placeCutCells(columns.at(t), grid, x, piece);
        else
            placeCells(columns.at(t), grid, x, offset);
        if (kind == 1)
            placeRowCopies(contents.at(t), grid, targets, x, offset);
        x += columnWidth(t);
    }
    return grid;
}

void VELTableDynamic::placeCells(const QList<VELCell *> &cells, VELRenderGrid *grid, double x, int offset) const
{
    for (const VELCell *cell : cells) {
        const int col = cell->colindex();
        // A slot outside the grid has no render cell and is passed over.
        fillRenderCell(cell, grid->cell(cell->rowindex(), offset + col), x, spanWidth(col, cell->colspan()));
    }
}

// One copy serves every row of a cell: bound to a row's value it is laid
// out, then its items take the texts of the unbound cell back. A plain value
// sets nothing but the texts of the items naming the field, so each row is
// laid out from what a copy of its own would hold.
void VELTableDynamic::placeRowCopies(const QObject *column, const VELRenderGrid *grid,
                                     const std::vector<VELRenderTableCell *> &targets, double x, int offset) const
{
    for (const RowCopies &copies : rowCopies.value(column)) {
        if (!copies.cell || copies.cell->parent() != column || copies.values.size() < 2)
            continue;
        const std::unique_ptr<VELCell> copied(makeRowCopy(copies, 1));
        if (!copied)
            continue;
        const auto place = [&] {
            const int row = copied->rowindex();
            const int col = copied->colindex();
            VELRenderTableCell *target = nullptr;
            if (row >= 0 && row < grid->rows && offset + col >= 0 && offset + col < grid->cols)
                target = targets[size_t(row) * size_t(grid->cols) + size_t(offset + col)];
            fillRenderCell(copied.get(), target, x, spanWidth(col, copied->colspan()));
        };
        place();
        const QList<VELItem *> items = copies.pristine->findChildren<VELItem *>();
        const QList<VELItem *> copiedItems = copied->findChildren<VELItem *>();
        QList<VELText *> bound;
        const bool direct =
            !copies.field.isEmpty() && findBoundTexts(copied.get(), items, copiedItems, copies.field, bound);
        // One value list for every row, its value replaced in place.
        FieldConditions value{{copies.field, QString()}};
        for (int row = 2; row < copies.values.size(); ++row) {
            for (int i = 0; i < items.size() && i < copiedItems.size(); ++i)
                copiedItems.at(i)->setText(items.at(i)->text());
            copied->setRowindex(row);
            if (direct) {
                // A plain value: what the command would set, without it.
                for (VELText *text : qAsConst(bound))
                    text->setMarkupText(copies.values.at(row));
            } else if (!copies.field.isEmpty()) {
                value.first().second = copies.values.at(row);
                sendSetValue(copied.get(), value);
            }
            place();
        }
    }
}

// A cell spanning past the end of its piece stands once in every piece it
// reaches, spanning that piece's share of its columns, each share laid out
// for its own width so that its lines stay inside it. The shares of later
// pieces start at the piece's left edge, right of its repeated columns once
// fillRepeatColumns has moved them.
void VELTableDynamic::placeCutCells(const QList<VELCell *> &cells, VELRenderGrid *grid, double x, int piece) const
{
    const int repeats = repeatColumns.size();
    const QList<ColumnPiece> pieces = columnPieces(breakColumns, colnum(), repeats);
    for (VELCell *cell : cells) {
        const int col = cell->colindex();
        const int end = col + qMax(1, cell->colspan());
        const int home = qBound(0, piece, int(pieces.size()) - 1);
        if (breakColumns.isEmpty() || col < pieces.at(home).first || end <= pieces.at(home).end) {
            placeCells({cell}, grid, x, piece * repeats);
            continue;
        }
        for (int j = home; j < pieces.size(); ++j) {
            const int first = j == home ? col : pieces.at(j).first;
            const int share = qMin(pieces.at(j).end, end) - first;
            if (share <= 0)
                break;
            VELRenderTableCell *target = grid->cell(cell->rowindex(), first + j * repeats);
            fillRenderCell(cell, target, j == home ? x : marginleft(), spanWidth(first, share));
            if (target)
                target->setColSpan(share);
        }
    }
}

void VELTableDynamic::fillRepeatColumns(VELRenderGrid *grid, int rows)
{
    const int repeats = repeatColumns.size();
    const int breaks = breakColumns.size();
    if (repeats == 0 || breaks == 0)
        return;
    const double shift = repeatColumnsWidth(*this);
    for (int j = 0; j < breaks; ++j) {
        const int start = breakColumns.at(j) + repeats * j;
        for (int l = 0; l < repeats; ++l) {
            const int source = repeatColumns.at(l).first;
            for (int m = 0; m < rows; ++m) {
                const VELRenderTableCell *cell = grid->cell(m, source);
                if (!cell)
                    continue;
                auto *copy = new VELRenderTableCell(cell, cellParent(grid));
                // A copy spans no further than the repeated columns: the
                // piece's own columns stand right of them.
                if (copy->colSpan() > repeats - l) {
                    copy->setColSpan(repeats - l);
                    double width = 0.0;
                    for (int k = l; k < repeats; ++k)
                        width += columnWidth(repeatColumns.at(k).first);
                    copy->setWidth(width);
                    copy->reflowLines();
                }
                putCell(grid, m, start + l, copy);
            }
        }
        // The piece's own columns stand right of its repeated columns.
        const int end = j + 1 < breaks ? breakColumns.at(j + 1) + repeats * (j + 1) : grid->cols;
        for (int m = 0; m < rows; ++m)
            for (int c = start + repeats; c < end; ++c)
                if (VELRenderTableCell *cell = grid->cell(m, c))
                    cell->setX(cell->x() + shift);
    }
}

void VELTableDynamic::cutSpansAtBreaks(VELRenderGrid *grid)
{
    if (columnSpans.isEmpty() || breakColumns.isEmpty())
        return;
    const int repeats = repeatColumns.size();
    const int column = columnSpans.firstKey();
    const QMap<int, int> spans = columnSpans.value(column);
    const QList<ColumnPiece> pieces = columnPieces(breakColumns, colnum(), repeats);
    const auto headers = columnHeaders();
    const QList<VELCell *> cells = column < headers.size() ? cellsOf(headers.at(column)) : QList<VELCell *>();
    // The own columns of a later piece start right of its repeated columns.
    const double pieceLeft = marginleft() + repeatColumnsWidth(*this);

    int home = 0;
    while (home + 1 < pieces.size() && column >= pieces.at(home).end)
        ++home;

    for (auto span = spans.cbegin(); span != spans.cend(); ++span) {
        const int row = span.key() < cells.size() ? cells.at(span.key())->rowindex() : span.key();
        const int end = column + span.value();
        VELRenderTableCell *master = grid->cell(row, column + home * repeats);
        if (!master)
            continue;
        const VELRenderTableCell original(master);
        // Each piece the span reaches shows its share of the spanned columns.
        for (int j = home; j < pieces.size(); ++j) {
            const ColumnPiece &piece = pieces.at(j);
            const int first = qMax(piece.first, column);
            const int share = qMin(piece.end, end) - first;
            if (share <= 0)
                break;
            VELRenderTableCell *cell = master;
            if (j > home) {
                cell = new VELRenderTableCell(&original, cellParent(grid));
                cell->setX(pieceLeft);
                putCell(grid, row, piece.gridOwn, cell);
            }
            cell->setColSpan(share);
            cell->setWidth(spanWidth(first, share));
            cell->reflowLines();
        }
    }
}

void VELTableDynamic::distributePieces(VELRenderTable *table, VELRenderGrid *block, int rows,
                                       QMap<int, VELRenderGrid *> &targets)
{
    std::unique_ptr<VELRenderGrid> owned(block);
    VELRenderGrid *grid = owned.get();
    const int repeats = repeatColumns.size();
    if (breakColumns.isEmpty()) {
        // One piece: the working grid is the table's grid.
        if (grid->rows == rows && grid->cols == colnum()) {
            delete targets.value(0);
            targets.insert(0, owned.release());
            return;
        }
        VELRenderGrid *target = table->insertGrid(0, rows, colnum(), targets);
        VELRenderTable::copyCellBlock(grid, target, QMargins(0, rows, 0, grid->cols), QMargins());
        return;
    }
    const QList<ColumnPiece> pieces = columnPieces(breakColumns, colnum(), repeats);

    if (breaktype() == VELTableType::RecordBreak) {
        for (int j = 0; j < pieces.size(); ++j) {
            const ColumnPiece &piece = pieces.at(j);
            const int width = piece.gridEnd - piece.gridFirst;
            VELRenderGrid *target = insertEmptyGrid(table, j, rows, width, targets);
            VELRenderTable::copyCellBlock(grid, target, QMargins(0, rows, piece.gridFirst, piece.gridEnd),
                                          QMargins());
            fillEmptySlots(target, 0, rows);
        }
        return;
    }

    // Stacked: each block row becomes a band of one grid row per piece. Rows
    // that a cell spans stand together: the band of such a run holds the
    // run's rows of piece 0, then those of piece 1 and so on, so that a span
    // covers rows of its own piece only. The grid is as wide as the widest
    // piece, so that every cell has a slot.
    const int band = pieces.size();
    const int first = pieces.first().gridEnd;
    int columns = 0;
    for (const ColumnPiece &piece : pieces)
        columns = qMax(columns, piece.gridEnd - piece.gridFirst);
    VELRenderGrid *target = insertEmptyGrid(table, 0, rows * band, columns, targets);
    const ColumnPiece &last = pieces.last();
    const int lastWidth = last.gridEnd - last.gridFirst;
    for (int r = 0; r < rows;) {
        const int end = grid->spannedRowsEnd(r);
        const int run = end - r;
        const int top = r * band;
        for (int j = 0; j < band; ++j) {
            const ColumnPiece &piece = pieces.at(j);
            VELRenderTable::copyCellBlock(grid, target, QMargins(r, end, piece.gridFirst, piece.gridEnd),
                                          QMargins(top + j * run, 0, 0, 0));
        }
        fillEmptySlots(target, top, top + band * run);
        // A span past the block's last row ends with it.
        for (int k = 0; k < band * run; ++k)
            for (int c = 0; c < columns; ++c)
                if (VELRenderTableCell *cell = target->cell(top + k, c))
                    cell->setRowSpan(qMin(cell->rowSpan(), run - k % run));
        const int lastRows = top + (band - 1) * run;
        if (lastWidth < first) {
            // The fillers continue the last piece's rows where its columns
            // end, whatever cells a block has in them.
            QList<double> widths;
            for (const auto &repeat : qAsConst(repeatColumns))
                widths.append(columnWidth(repeat.first));
            double x = marginleft();
            for (int t = last.first; t < last.end; ++t)
                widths.append(columnWidth(t));
            for (double width : qAsConst(widths))
                x += width;
            table->fillTrailingCells(target, lastRows, run, columns - lastWidth, widths);
            for (int k = 0; k < run; ++k)
                endFillersAt(target, lastRows + k, lastWidth, x, marginleft() + realWidth());
        }
        // The repeated columns stand once per band, beside all its pieces:
        // the lowest cell of piece 0 spans the band to its end, and the
        // copies of the later pieces are covered. One spanning past the
        // repeated columns stands in every piece, its copies kept to them.
        for (int l = 0; l < repeats && l < columns; ++l) {
            int master = top + run - 1;
            while (master > top && !(target->cell(master, l) && target->cell(master, l)->state() == 0))
                --master;
            VELRenderTableCell *cell = target->cell(master, l);
            if (cell && cell->state() == 0 && cell->colSpan() > repeats - l)
                continue;
            if (cell)
                cell->setRowSpan(top + band * run - master);
            for (int k = run; k < band * run; ++k) {
                if (VELRenderTableCell *covered = target->cell(top + k, l)) {
                    covered->setState(-1);
                    covered->setKind(VELRenderTableCell::NoKind);
                    covered->clearLines();
                }
            }
        }
        r = end;
    }
}

int VELTableDynamic::bottomRowCount() const
{
    int rows = 0;
    const auto bottoms = bottomColumns();
    for (const VELColumnBottom *column : bottoms)
        for (const VELCell *cell : cellsOf(column))
            rows = qMax(rows, cell->rowindex() + 1);
    return rows;
}

int VELTableDynamic::rowsPerRecord() const
{
    if (breakColumns.isEmpty() || breaktype() == VELTableType::RecordBreak)
        return 1;
    return breakColumns.size() + 1;
}

int VELTableDynamic::subTableRow(int record) const
{
    const int band = rowsPerRecord();
    return record * band + band - 1;
}

} // namespace VEL_Report
