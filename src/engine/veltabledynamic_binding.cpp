// Binding of dynamic tables: content rows per record, sub-tables per parent
// record, cross-tab columns per key value and transposition.

#include "model/veltabledynamic.h"

#include "enginelogging.h"
#include "model/velcell.h"
#include "model/velcolumnbottom.h"
#include "model/velcolumncontent.h"
#include "model/velcolumnheader.h"
#include "model/velsubtable.h"
#include "recordfunctions.h"
#include "recordindexcache.h"

namespace VEL_Report {

namespace {

// The entry at index, removed from the list; the empty text when there is none.
QString takeField(QStringList &fields, int index)
{
    // Taking the entry out leaves the row key fields behind: from A, B, C with index 1 the result
    // is B and the list becomes A, C.
    if (index < 0 || index >= fields.size())
        return QStringLiteral("");
    return fields.takeAt(index);
}

QList<VELCell *> cellsOf(const VELBaseItemInterface *column)
{
    QList<VELCell *> cells;
    const auto items = column->childItems();
    for (VELBaseItemInterface *item : items) {
        if (auto *cell = qobject_cast<VELCell *>(item))
            cells.append(cell);
    }
    return cells;
}

// A deep copy of the cell, moved into column.
VELCell *copyCellInto(const VELCell *cell, VELBaseItemInterface *column)
{
    // The copy is given its new parent explicitly; a failed copy or cast yields null, which
    // callers have to check.
    auto *copied = qobject_cast<VELCell *>(cell->copy(true, false));
    if (copied)
        copied->setParent(column);
    return copied;
}

thread_local bool rowCopiesDeferred = false;

bool hasMarkup(const QStringList &values)
{
    for (const QString &value : values)
        if (value.contains(QLatin1String("</xml>")))
            return true;
    return false;
}

} // namespace

VELTableDynamic::DeferRowCopies::DeferRowCopies()
    : m_previous(rowCopiesDeferred)
{
    rowCopiesDeferred = true;
}

VELTableDynamic::DeferRowCopies::~DeferRowCopies()
{
    rowCopiesDeferred = m_previous;
}

// Binds the table in one of three ways: transposed, as plain rows per record, or as a cross-tab.
// Returns -1 when a plain table has no records and is not to be shown empty, otherwise 0.
int VELTableDynamic::fillData(const FieldConditions &conditions)
{
    RecordIndexCache::Scope indexes;
    // Transposition is tested first, so a transposed table is not searched for a cross-tab key.
    if (transpose()) {
        transposeTable(conditions);
        return 0;
    }

    const QPair<QString, int> dynamicColumn = findDynamicColumn();
    if (dynamicColumn.first.isEmpty()) {
        const QList<QObject *> records = boundRecords(conditions);
        // Leaves before anything is bound, so the template's headers and cells are still untouched
        // when -1 is returned.
        if (records.isEmpty() && !shownorecord())
            return -1;
        parseColumnHeaders(conditions);
        const auto contents = contentColumns();
        if (!contents.isEmpty()) {
            setRecordCount(records.size());
            expandContentRows(records, contents);
        }
        // Sub-tables receive the same record list as the content rows, so that sub-table i and row
        // i describe the same record.
        if (!subTables().isEmpty())
            expandSubTables(this, this, records, conditions);
        const auto bottoms = bottomColumns();
        for (VELColumnBottom *bottom : bottoms)
            parseColumn(bottom, conditions);
        return 0;
    }

    // A cross-tab: the content cell under the key column shows the values,
    // the other content cells are the row keys.
    setDynamic(true);
    // The names are read before the headers are bound, because that step adds a content column per
    // key and would repeat the value field in the list.
    QStringList rowKeyFields = contentFieldNames();
    const QString valueField = takeField(rowKeyFields, dynamicColumn.second);
    bindCrossTabHeaders(dynamicColumn, conditions);
    // The records are already filtered by the conditions, so grouping gets an empty set.
    fillCrossTabRows(groupCrossTabRows(dynamicColumn.first, valueField, rowKeyFields, boundRecords(conditions),
                                       FieldConditions()));
    return 0;
}

QList<QObject *> VELTableDynamic::boundRecords(const FieldConditions &conditions) const
{
    // Records come from the first table name; further names are not consulted here.
    return RecordIndexCache::matching(tablenames().value(0), conditions);
}

// Finds the cross-tab key: the first header column marked dynamic that holds a dynamic cell with a
// field name. Returns that field and the column's position; an empty name tells callers that the
// table is a plain one.
QPair<QString, int> VELTableDynamic::findDynamicColumn() const
{
    const auto headers = columnHeaders();
    for (int i = 0; i < headers.size(); ++i) {
        if (!headers.at(i)->dynamic())
            continue;
        const auto cells = cellsOf(headers.at(i));
        for (VELCell *cell : cells) {
            if (!cell->dynamic())
                continue;
            const QString name = queryFieldName(cell, QString());
            if (!name.isEmpty())
                return {name, i};
        }
    }
    return {QStringLiteral(""), 0};
}

QStringList VELTableDynamic::contentFieldNames() const
{
    QStringList names;
    const auto contents = contentColumns();
    for (VELColumnContent *column : contents) {
        const auto cells = cellsOf(column);
        // Cells without a field add an empty name instead of being skipped, so that positions in
        // the list stay in step with the cells.
        for (VELCell *cell : cells)
            names.append(queryFieldName(cell, QString()));
    }
    return names;
}

void VELTableDynamic::expandContentRows(const QList<QObject *> &records, const QList<VELColumnContent *> &columns)
{
    for (VELColumnContent *column : columns) {
        const auto cells = cellsOf(column);
        for (VELCell *cell : cells) {
            const QString field = queryFieldName(cell, QString());
            fillCellCopies(cell, fieldValues(records, field), field);
        }
    }
}

void VELTableDynamic::fillCellCopies(VELCell *cell, const QStringList &values, const QString &field)
{
    if (values.isEmpty())
        return;
    // Markup can set more than the copy's texts (its column's width), and a
    // transposition moves the copies: those are made now, after the copies
    // left before them in the same column, so that the column keeps its order.
    if (rowCopiesDeferred && !transpose() && !hasMarkup(values)) {
        std::shared_ptr<VELCell> pristine(qobject_cast<VELCell *>(cell->copy(true, false)));
        if (!pristine)
            return;
        pristine->setParent(nullptr);
        if (!field.isEmpty())
            sendSetValue(cell, {{field, values.first()}});
        if (values.size() > 1)
            rowCopies[cell->parent()].append({cell, pristine, values, field});
        return;
    }
    makeRowCopies(cell->parent());
    QList<VELCell *> rows{cell};
    rows.reserve(values.size());
    for (int i = 1; i < values.size(); ++i) {
        auto *copied = qobject_cast<VELCell *>(cell->copy(true, false));
        if (!copied)
            return;
        copied->setRowindex(i);
        rows.append(copied);
    }
    // A cell whose first item names no field shows its template text in every
    // row: a value under the empty name would wipe its static texts.
    if (field.isEmpty())
        return;
    for (int j = 0; j < rows.size(); ++j)
        sendSetValue(rows.at(j), {{field, values.at(j)}});
}

void VELTableDynamic::makeRowCopies(const QObject *column)
{
    const QList<RowCopies> left = rowCopies.take(column);
    for (const RowCopies &copies : left) {
        if (copies.cell && copies.cell->parent() == column)
            for (int row = 1; row < copies.values.size(); ++row)
                makeRowCopy(copies, row);
    }
}

VELCell *VELTableDynamic::makeRowCopy(const RowCopies &copies, int row) const
{
    auto *copied = qobject_cast<VELCell *>(copies.pristine->copy(true, false));
    if (!copied)
        return nullptr;
    copied->setParent(copies.cell->parent());
    copied->setRowindex(row);
    if (!copies.field.isEmpty())
        sendSetValue(copied, {{copies.field, copies.values.at(row)}});
    return copied;
}

QStringList VELTableDynamic::expandDynamicColumn(int index, const QString &field, const FieldConditions &conditions)
{
    const QStringList keys = distinctFieldValues(field, boundRecords(conditions), FieldConditions());
    const int count = keys.size();
    VELColumnHeader *column = columnHeaders().value(index);
    if (column) {
        const auto cells = cellsOf(column);
        for (VELCell *cell : cells) {
            if (!cell->dynamic()) {
                sendParseValue(cell, conditions);
                continue;
            }
            if (count == 0)
                continue;
            // A share never drops to nothing: a column without width shows
            // nothing, and a table whose columns pass 100 % goes on in pieces.
            if (column->dynamic() && !column->breakrow())
                column->setWidth(qMax(1, column->width() / count));
            expandDynamicHeader(index, cell, keys);
            const auto spanned = cellsOf(column);
            for (VELCell *other : spanned) {
                if (other != cell)
                    other->setColspan(count);
            }
            setColnum(colnum() + count - 1);
        }
    }
    expandDynamicContent(index, keys);
    return keys;
}

void VELTableDynamic::expandDynamicHeader(int index, VELCell *keyCell, const QStringList &keys)
{
    if (keys.isEmpty())
        return;
    // The first key uses the existing column, so a single key needs no copies.
    keyCell->setValue(keys.first(), 0);
    const auto headers = columnHeaders();
    if (keys.size() < 2 || index < 0 || index >= headers.size())
        return;

    // The new key columns stand right after column index.
    VELColumnHeader *column = headers.at(index);
    // Later columns are detached and put back after the copies, because column order is child
    // order. From A, K, B with keys x and y this gives A, x, y, B.
    const auto following = headers.mid(index + 1);
    for (VELColumnHeader *later : following)
        later->setParent(nullptr);
    for (int j = 1; j < keys.size(); ++j) {
        auto *keyColumn = qobject_cast<VELColumn *>(column->copy(false, false));
        if (!keyColumn)
            break;
        keyColumn->setWidth(column->width());
        if (VELCell *keyCopy = copyCellInto(keyCell, keyColumn)) {
            keyCopy->setColindex(keyCell->colindex() + j);
            keyCopy->setValue(keys.at(j), 0);
        }
    }
    for (VELColumnHeader *later : following)
        later->setParent(this);
}

void VELTableDynamic::expandDynamicContent(int index, const QStringList &keys)
{
    const auto contents = contentColumns();
    if (keys.isEmpty() || index < 0 || index >= contents.size())
        return;
    VELColumnContent *column = contents.at(index);
    column->columnKey = keys.first();
    column->hasColumnKey = true;
    if (keys.size() < 2)
        return;

    const auto *firstCell = qobject_cast<const VELCell *>(column->firstChildItem());
    const auto following = contents.mid(index + 1);
    for (VELColumnContent *later : following)
        later->setParent(nullptr);
    for (int j = 1; j < keys.size(); ++j) {
        auto *keyColumn = qobject_cast<VELColumnContent *>(column->copy(false, false));
        if (!keyColumn)
            break;
        keyColumn->setWidth(column->width());
        keyColumn->columnKey = keys.at(j);
        if (firstCell) {
            if (VELCell *cellCopy = copyCellInto(firstCell, keyColumn))
                cellCopy->setColindex(firstCell->colindex() + j);
        }
    }
    for (VELColumnContent *later : following)
        later->setParent(this);
}

void VELTableDynamic::bindCrossTabHeaders(const QPair<QString, int> &dynamicColumn, const FieldConditions &conditions)
{
    // Each expansion addresses its column by the position it had before.
    const auto headers = columnHeaders();
    for (int i = 0; i < headers.size(); ++i) {
        if (headers.at(i)->dynamic())
            expandDynamicColumn(i, dynamicColumn.first, conditions);
        else
            parseColumn(headers.at(i), conditions);
    }
    // Breaks depend on the final widths, so they are marked after all key columns exist.
    markColumnBreaks();
}

// Adds up widths in percent and starts a new piece when the next column would pass 100. Widths 40,
// 40, 40 break before the third, where the sum restarts at 40; exactly 100 still fits.
void VELTableDynamic::markColumnBreaks()
{
    double sum = 0.0;
    const auto headers = columnHeaders();
    for (int i = 0; i < headers.size(); ++i) {
        const double width = headers.at(i)->width();
        // A break before the first column would leave an empty first piece.
        if (i > 0 && sum + width > 100.0) {
            headers.at(i)->setBreakrow(true);
            sum = width;
        } else {
            sum += width;
        }
    }
}

void VELTableDynamic::fillCrossTabColumn(VELColumnContent *column, const QList<CrossTabRow> &rows)
{
    // A key column reads its key's value; the others read their row key.
    const QString key = column->columnKey;
    const auto cells = cellsOf(column);
    for (VELCell *cell : cells) {
        const QString field = queryFieldName(cell, QString());
        QStringList values;
        values.reserve(rows.size());
        for (const CrossTabRow &row : rows) {
            values.append(column->hasColumnKey ? row.values.value(key, QStringLiteral(""))
                                               : row.fields.value(field, QStringLiteral("")));
        }
        fillCellCopies(cell, values, field);
    }
}

void VELTableDynamic::fillCrossTabRows(const QList<CrossTabRow> &rows)
{
    // The count is that of grouped rows, not of source records: six records that share two row
    // keys make two rows.
    setRecordCount(rows.size());
    const auto contents = contentColumns();
    for (VELColumnContent *column : contents)
        fillCrossTabColumn(column, rows);
}

// Binds the headers on the template first and copies it afterwards, so each parent record's table
// inherits finished titles and the work is done once. Returns the template's key column, empty for
// a plain sub-table.
QPair<QString, int> VELTableDynamic::prepareSubTableCopies(VELTableDynamic *subTemplate, int count,
                                                           const FieldConditions &conditions)
{
    const QPair<QString, int> dynamicColumn = subTemplate->findDynamicColumn();
    if (dynamicColumn.first.isEmpty())
        subTemplate->parseColumnHeaders(conditions);
    else
        subTemplate->bindCrossTabHeaders(dynamicColumn, conditions);
    // The copies land in the sub-table after the template, bound headers and all.
    for (int i = 1; i < count; ++i)
        subTemplate->copy(true, false);
    return dynamicColumn;
}

// Gives each parent record its own copy of the sub-table template and fills it with the records
// joined to that parent. Plain sub-tables recurse into their own sub-tables, with their children
// acting as the next parent records.
void VELTableDynamic::expandSubTables(VELTableDynamic *root, VELTableDynamic *parent,
                                      const QList<QObject *> &parentRecords, const FieldConditions &conditions)
{
    RecordIndexCache::Scope indexes;
    VELSubTable *sub = parent->subTables().value(0);
    if (!sub)
        return;
    const auto items = sub->childItems();
    if (items.isEmpty())
        return;
    const int count = parentRecords.size();
    // With parent records the first item is kept as the template and the rest go; with none, all
    // items are deleted and nothing is left to render.
    for (int i = count > 0 ? 1 : 0; i < items.size(); ++i)
        delete items.at(i);
    if (count == 0)
        return;
    auto *subTemplate = qobject_cast<VELTableDynamic *>(items.first());
    if (!subTemplate)
        return;

    // Taken before the headers are bound, for the same reason as in fillData(): the expansion
    // would add columns to the list.
    QStringList fields = subTemplate->contentFieldNames();
    const QPair<QString, int> dynamicColumn = prepareSubTableCopies(subTemplate, count, conditions);

    // Each parent record finds its children through the join field's index.
    const QString childTable = subTemplate->tablenames().value(0);
    // One field name serves both sides of the join: it is read from the parent records and matched
    // in the child table.
    const QString joinField = sub->fieldkeys().value(0);
    const QStringList parentKeys = fieldValues(parentRecords, joinField);
    const auto tables = sub->childItems();
    QList<QObject *> children;
    auto childrenOf = [&](int j) {
        // The caller's conditions are added to the join, so a restriction set further up still
        // holds at each level.
        return RecordIndexCache::matching(childTable, FieldConditions{{joinField, parentKeys.at(j)}} + conditions);
    };

    if (dynamicColumn.first.isEmpty()) {
        for (int j = 0; j < count; ++j) {
            auto *table = qobject_cast<VELTableDynamic *>(tables.value(j));
            if (!table)
                continue;
            children = childrenOf(j);
            const auto contents = table->contentColumns();
            if (!contents.isEmpty()) {
                table->setRecordCount(children.size());
                table->expandContentRows(children, contents);
            }
            if (!table->subTables().isEmpty())
                expandSubTables(root, table, children, conditions);
        }
        return;
    }

    const QString valueField = takeField(fields, dynamicColumn.second);
    for (int k = 0; k < count; ++k) {
        auto *table = qobject_cast<VELTableDynamic *>(tables.value(k));
        if (!table)
            continue;
        table->fillCrossTabRows(groupCrossTabRows(dynamicColumn.first, valueField, fields, childrenOf(k), conditions));
        table->setDynamic(true);
    }
}

void VELTableDynamic::transposeTable(const FieldConditions &conditions)
{
    const auto headers = columnHeaders();
    for (VELColumnHeader *header : headers)
        parseColumn(header, conditions);
    const auto contents = contentColumns();
    if (!contents.isEmpty()) {
        const QList<QObject *> records = boundRecords(conditions);
        setRecordCount(records.size());
        expandContentRows(records, contents);
    }
    if (headers.isEmpty()) {
        // Nothing to turn the records into: they stay rows.
        qCWarning(lcEngine, "transposeTable: no title column to transpose into; the records stay rows");
        return;
    }

    const int records = recordCount();
    const int titleRows = rownum();
    const int columnCount = titleRows + records;
    const double titleWidth = headers.first()->width();
    QList<double> widths;
    for (int i = 0; i < titleRows; ++i)
        widths.append(titleWidth);
    for (int i = 0; i < records; ++i)
        widths.append((100.0 - titleWidth * titleRows) / records);

    QList<VELColumn *> columns;
    for (int i = 0; i < columnCount; ++i)
        columns.append(qobject_cast<VELColumn *>(headers.first()->copy(false, false)));
    for (VELColumnHeader *header : headers)
        header->setParent(nullptr);

    int lost = 0;
    for (VELColumnHeader *header : headers) {
        const auto cells = cellsOf(header);
        for (VELCell *cell : cells) {
            const int row = cell->rowindex();
            const int span = cell->rowspan();
            cell->setRowindex(cell->colindex());
            cell->setColindex(row);
            cell->setRowspan(cell->colspan());
            cell->setColspan(span);
            if (VELColumn *target = columns.value(row))
                cell->setParent(target);
            else
                ++lost;
        }
    }
    if (records > 0) {
        for (VELColumnContent *content : contents)
            content->setParent(nullptr);
        for (int k = 0; k < contents.size(); ++k) {
            const auto cells = cellsOf(contents.at(k));
            for (int t = 0; t < cells.size(); ++t) {
                VELCell *cell = cells.at(t);
                cell->setRowindex(k);
                cell->setColindex(titleRows + t);
                cell->setColspan(cell->rowspan());
                if (VELColumn *target = columns.value(titleRows + t))
                    cell->setParent(target);
                else
                    ++lost;
            }
        }
    }
    if (lost > 0)
        qCWarning(lcEngine, "transposeTable: %d cells lie outside the %d transposed columns and are left out", lost,
                  columnCount);

    // A record's share never drops to nothing (as with more records than
    // percents left): the columns then pass 100 % and go on in pieces.
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i))
            columns.at(i)->setWidth(i < titleRows ? int(widths.value(i)) : qMax(1, int(widths.value(i))));
    }
    markColumnBreaks();
    setRecordCount(0);
    m_transposedRecordCount = records;
    setRownum(headers.size());
    setColnum(columnCount);
    qDeleteAll(headers);
    qDeleteAll(contents);
}

int VELTableDynamic::transposedRecordCount() const
{
    return m_transposedRecordCount;
}

void VELTableDynamic::setTransposedRecordCount(int count)
{
    m_transposedRecordCount = count;
}

} // namespace VEL_Report
