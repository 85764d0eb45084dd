#include "wordobjects_p.h"

#include <algorithm>

namespace VEL_Report {
namespace WordServer {

namespace {

std::vector<WordTable *> tablesOf(const WordStory *story, int from, int to, bool wholeStory)
{
    std::vector<WordTable *> tables;
    if (!wholeStory) {
        if (WordCell *cell = story->cellAt(from)) {
            tables.push_back(cell->row->table);
            return tables;
        }
        // An insertion point right behind a table, where moving to the end
        // after writing the table leaves it, still reaches that table.
        const WordLocation location = story->locate(from);
        if (to <= from + 1 && location.paragraph && location.offset == 0) {
            WordContainer *container = location.paragraph->parent;
            const int index = container->indexOf(location.paragraph);
            if (index > 0 && container->blocks()[size_t(index) - 1]->kind == WordBlock::Table) {
                tables.push_back(static_cast<WordTable *>(container->blocks()[size_t(index) - 1].get()));
                return tables;
            }
        }
    }
    // The tables that start in [from, to).
    const auto &blocks = story->blocks();
    const int first = wholeStory ? 0 : story->blockAt(from);
    for (size_t i = size_t(std::max(0, first)); first >= 0 && i < blocks.size(); ++i) {
        if (!wholeStory && story->blockStart(int(i)) >= to)
            break;
        if (blocks[i]->kind == WordBlock::Table && (wholeStory || story->blockStart(int(i)) >= from))
            tables.push_back(static_cast<WordTable *>(blocks[i].get()));
    }
    return tables;
}

// Merges the block of cells from one corner to the other into the first:
// the cells of each row join (the cells to their right move left) and the
// rows below continue the merged cell.
bool mergeCells(WordCell *first, WordCell *second, QString *error)
{
    WordTable *table = first->row->table;
    if (second->row->table != table) {
        *error = QStringLiteral("merges only cells of one table");
        return false;
    }
    CellPlace a = placeOf(first), b = placeOf(second);
    const int top = std::min(a.row, b.row), bottom = std::max(a.row, b.row);
    CellPlace area;
    area.left = std::min(a.left, b.left);
    area.right = std::max(a.right, b.right);
    WordStory *story = first->story();
    const int tableStart = WordStory::startOf(static_cast<WordBlock *>(table));
    const int oldLength = table->length();
    WordCell *merged = nullptr;
    for (int r = top; r <= bottom; ++r) {
        WordRow *row = table->rows[size_t(r)].get();
        WordCell *target = nullptr;
        // A cell merged away leaves its width to the target: the cells after
        // it keep their places.
        double left = 0;
        for (size_t i = 0; i < row->cells.size();) {
            WordCell *cell = row->cells[i].get();
            const CellPlace place { r, left, left + cell->width };
            left = place.right;
            if (!overlaps(area, place)) {
                ++i;
                continue;
            }
            if (!target) {
                target = cell;
                ++i;
                continue;
            }
            target->width += cell->width;
            target->borders[BorderRight] = cell->borders[BorderRight];
            if (!cell->isEmpty()) {
                for (const auto &block : cell->takeBlocks())
                    target->insertBlock(int(target->blocks().size()), block);
            }
            row->removeCell(int(i));
        }
        if (!target)
            continue;
        if (!merged) {
            merged = target;
            if (bottom > top)
                merged->verticalMerge = 1;
            continue;
        }
        target->verticalMerge = 2;
        merged->borders[BorderBottom] = target->borders[BorderBottom];
        if (!target->isEmpty()) {
            for (const auto &block : target->takeBlocks())
                merged->insertBlock(int(merged->blocks().size()), block);
            auto paragraph = std::make_shared<WordParagraph>();
            target->insertBlock(0, paragraph);
        }
    }
    // Paragraphs moved in behind an empty one: drop the leading empty paragraph.
    if (merged && merged->blocks().size() > 1 && merged->blocks().front()->kind == WordBlock::Paragraph
        && static_cast<WordParagraph *>(merged->blocks().front().get())->text.isEmpty()) {
        merged->takeBlock(0);
    }
    // Keep the last block of every cell of the merged rows a paragraph.
    for (int r = top; r <= bottom; ++r) {
        for (const auto &cell : table->rows[size_t(r)]->cells) {
            if (cell->blocks().empty() || cell->blocks().back()->kind != WordBlock::Paragraph)
                cell->insertBlock(int(cell->blocks().size()), std::make_shared<WordParagraph>());
        }
    }
    if (story)
        story->replaced(tableStart, oldLength, table->length());
    return true;
}

// Every cell of a table, row by row.
std::vector<WordCell *> allCells(const WordTable *table)
{
    std::vector<WordCell *> cells;
    for (const auto &row : table->rows) {
        for (const auto &cell : row->cells)
            cells.push_back(cell.get());
    }
    return cells;
}

// The side a padding member names (top, bottom, left, right), -1 for other members.
int paddingSide(const MemberName &name)
{
    if (name == "toppadding") return 0;
    if (name == "bottompadding") return 1;
    if (name == "leftpadding") return 2;
    if (name == "rightpadding") return 3;
    return -1;
}

// "Cell": one cell of a table, its text, merging, borders, padding and size.
class CellObject : public HandleObject<WordCell>
{
public:
    CellObject(DocumentPtr document, const std::shared_ptr<WordCell> &cell)
        : HandleObject(std::move(document), cell, "a cell", &inStory) {}
    QString typeName() const override { return QStringLiteral("Cell"); }

protected:
    AutomationResult itemMember(const std::shared_ptr<WordCell> &current, const MemberName &name, Access access,
                                const QVariantList &values) override
    {
        Arguments arguments(values);
        StoryPtr story = storyHandle(current.get());
        if (!story)
            return gone();
        const int start = WordStory::startOf(current.get());
        if (name == "range")
            return object(makeRange(document, story, start, start + current->length()));
        if (name == "select") {
            selectSpan(document.get(), story, start, start + current->length());
            return success();
        }
        if (name == "merge") {
            auto other = arguments.toObject<CellObject>(0, "a cell");
            if (!arguments.ok())
                return arguments.failed();
            auto second = other->live();
            if (!second)
                return failure(QStringLiteral("merges with a cell that is gone"));
            QString error;
            if (second != current && !mergeCells(current.get(), second.get(), &error))
                return failure(error);
            return success();
        }
        if (name == "rowindex")
            return success(current->row->table->indexOf(current->row) + 1);
        if (name == "columnindex")
            return success(current->row->indexOf(current.get()) + 1);
        if (name == "borders")
            return borderFor(document, cellBorders({ current.get() }), values);
        return cellProperty({ current.get() }, name, access, arguments);
    }

public:
    static bool inStory(WordCell &cell) { return cell.row && cell.story(); }

    // The story that holds a cell, as the document owns it.
    static StoryPtr storyHandle(WordCell *cell)
    {
        WordStory *story = cell->story();
        if (!story)
            return nullptr;
        WordDocument *document = story->document;
        if (story == document->main.get())
            return document->main;
        for (const auto &section : document->sections()) {
            if (section->header.get() == story)
                return section->header;
            if (section->footer.get() == story)
                return section->footer;
        }
        return nullptr;
    }

    // Properties a cell and a set of cells share.
    static AutomationResult cellProperty(const std::vector<WordCell *> &cells, const MemberName &name,
                                         Access access, Arguments &arguments)
    {
        WordCell *first = cells.front();
        if (name == "verticalalignment") {
            if (access == Get)
                return success(first->verticalAlignment);
            const int value = arguments.toEnum(0, WordEnums::CellVerticalAlignment);
            if (!arguments.ok())
                return arguments.failed();
            for (WordCell *cell : cells)
                cell->verticalAlignment = value;
            return success();
        }
        const int padding = paddingSide(name);
        const bool width = name == "width", height = name == "height";
        if (padding < 0 && !width && !height)
            return unknownMember();
        if (access == Get) {
            if (padding >= 0)
                return success(first->padding[padding] < 0 ? first->row->table->padding[padding] : first->padding[padding]);
            return success(width ? first->width : first->row->height);
        }
        const double value = arguments.toDouble(0);
        if (!arguments.ok())
            return arguments.failed();
        if (value < 0 || value > 1584)
            return failure(QStringLiteral("rejects the length %1").arg(value));
        for (WordCell *cell : cells) {
            if (padding >= 0)
                cell->padding[padding] = value;
            else if (width)
                cell->width = std::max(1.0, value);
            else
                cell->row->height = value;
        }
        return success();
    }
};

// "Cells": a set of cells (of a span, a row or a column) and what they share.
class CellsObject : public WordObject
{
public:
    CellsObject(DocumentPtr document, const std::vector<WordCell *> &cells)
        : WordObject(std::move(document)), cells(cellHandles(cells)) {}
    QString typeName() const override { return QStringLiteral("Cells"); }

    AutomationResult member(const MemberName &name, Access access, const QVariantList &values) override
    {
        std::vector<WordCell *> live;
        for (const auto &weak : cells) {
            if (auto cell = weak.lock())
                live.push_back(cell.get());
        }
        if (live.empty())
            return failure(QStringLiteral("belongs to cells that are gone"));
        Arguments arguments(values);
        if (name == "count")
            return success(int(live.size()));
        if (name == "item") {
            const int index = arguments.toInt(0);
            if (!arguments.ok())
                return arguments.failed();
            if (index < 1 || index > int(live.size()))
                return failure(QStringLiteral("has no cell %1").arg(index));
            return object(makeCell(document, live[size_t(index) - 1]));
        }
        if (name == "borders")
            return borderFor(document, cellBorders(live), values);
        return CellObject::cellProperty(live, name, access, arguments);
    }

private:
    std::vector<std::weak_ptr<WordCell>> cells;
};

std::shared_ptr<WordRow> emptyRowLike(const WordRow *model)
{
    auto row = std::make_shared<WordRow>();
    row->height = model->height;
    row->hasIndent = model->hasIndent;
    row->leftIndent = model->leftIndent;
    row->alignment = model->alignment;
    for (const auto &cell : model->cells) {
        auto copy = std::make_shared<WordCell>();
        copy->row = row.get();
        copy->width = cell->width;
        copy->verticalAlignment = cell->verticalAlignment;
        std::copy(std::begin(cell->borders), std::end(cell->borders), std::begin(copy->borders));
        std::copy(std::begin(cell->padding), std::end(cell->padding), std::begin(copy->padding));
        auto paragraph = std::make_shared<WordParagraph>();
        if (!cell->blocks().empty() && cell->blocks().back()->kind == WordBlock::Paragraph) {
            const auto *last = static_cast<const WordParagraph *>(cell->blocks().back().get());
            paragraph->format = last->format;
            paragraph->markFormat = last->markFormat;
        }
        copy->insertBlock(0, paragraph);
        row->cells.push_back(copy);
    }
    return row;
}

// "Row": one row of a table, its range, cells, heading flag, alignment, height and indent.
class RowObject : public HandleObject<WordRow>
{
public:
    RowObject(DocumentPtr document, const std::shared_ptr<WordRow> &row)
        : HandleObject(std::move(document), row, "a row", &inTable) {}
    QString typeName() const override { return QStringLiteral("Row"); }

    static bool inTable(WordRow &row) { return row.table && row.table->parent; }

protected:
    AutomationResult itemMember(const std::shared_ptr<WordRow> &current, const MemberName &name, Access access,
                                const QVariantList &values) override
    {
        Arguments arguments(values);
        if (name == "range" || name == "select") {
            if (current->cells.empty())
                return failure(QStringLiteral("has no cells"));
            StoryPtr story = CellObject::storyHandle(current->cells.front().get());
            if (!story)
                return gone();
            const int start = WordStory::startOf(current.get());
            if (name == "select") {
                selectSpan(document.get(), story, start, start + current->length());
                return success();
            }
            return object(makeRange(document, story, start, start + current->length()));
        }
        if (name == "cells") {
            std::vector<WordCell *> cells;
            for (const auto &cell : current->cells)
                cells.push_back(cell.get());
            return object(makeCells(document, cells));
        }
        return rowProperty({ current.get() }, name, access, arguments);
    }

public:
    static AutomationResult rowProperty(const std::vector<WordRow *> &rows, const MemberName &name,
                                        Access access, Arguments &arguments)
    {
        if (rows.empty())
            return failure(QStringLiteral("holds no rows"));
        WordRow *first = rows.front();
        if (name == "headingformat") {
            if (access == Get)
                return success(first->heading ? -1 : 0);
            const bool on = arguments.toBool(0);
            if (!arguments.ok())
                return arguments.failed();
            for (WordRow *row : rows)
                row->heading = on;
            return success();
        }
        if (name == "alignment") {
            if (access == Get)
                return success(std::max(0, first->alignment));
            const int value = arguments.toEnum(0, WordEnums::RowAlignment);
            if (!arguments.ok())
                return arguments.failed();
            for (WordRow *row : rows)
                row->alignment = value;
            return success();
        }
        if (name == "height" || name == "leftindent") {
            if (access == Get)
                return success(name == "height" ? first->height : (first->hasIndent ? first->leftIndent : first->table->indent));
            const double value = arguments.toDouble(0);
            if (!arguments.ok())
                return arguments.failed();
            if (std::fabs(value) > 1584 || (name == "height" && value < 0))
                return failure(QStringLiteral("rejects the length %1").arg(value));
            for (WordRow *row : rows) {
                if (name == "height") {
                    row->height = value;
                } else {
                    row->hasIndent = true;
                    row->leftIndent = value;
                }
            }
            return success();
        }
        return unknownMember();
    }
};

// A table still in a container of the document.
bool inStory(WordTable &table)
{
    return table.parent;
}

// "Rows": the rows of a table, or those a span covers; a new row before one of them or at the end.
class RowsObject : public HandleObject<WordTable>
{
public:
    RowsObject(DocumentPtr document, WordTable *table, const std::vector<WordRow *> &rows)
        : HandleObject(std::move(document), tableHandle(table), "a table", &inStory), all(rows.empty())
    {
        for (WordRow *row : rows)
            this->rows.push_back(rowHandle(row));
    }
    QString typeName() const override { return QStringLiteral("Rows"); }

protected:
    AutomationResult itemMember(const std::shared_ptr<WordTable> &owner, const MemberName &name, Access access,
                                const QVariantList &values) override
    {
        std::vector<WordRow *> live;
        if (all) {
            for (const auto &row : owner->rows)
                live.push_back(row.get());
        } else {
            for (const auto &weak : rows) {
                if (auto row = weak.lock())
                    live.push_back(row.get());
            }
        }
        Arguments arguments(values);
        if (name == "count")
            return success(int(live.size()));
        if (name == "item") {
            const int index = arguments.toInt(0);
            if (!arguments.ok())
                return arguments.failed();
            if (index < 1 || index > int(live.size()))
                return failure(QStringLiteral("has no row %1").arg(index));
            return object(makeRow(document, live[size_t(index) - 1]));
        }
        if (name == "add") {
            // Adds a row before the given row, or at the end.
            int index = int(owner->rows.size());
            if (arguments.has(0)) {
                auto before = arguments.toObject<RowObject>(0, "a row");
                if (!arguments.ok())
                    return arguments.failed();
                auto beforeRow = before->live();
                if (!beforeRow || beforeRow->table != owner.get())
                    return failure(QStringLiteral("adds only before a row of its table"));
                index = owner->indexOf(beforeRow.get());
            }
            const WordRow *model = owner->rows[size_t(std::min(index, int(owner->rows.size()) - 1))].get();
            insertRow(owner.get(), index, model);
            return object(makeRow(document, owner->rows[size_t(index)].get()));
        }
        if (all && name == "leftindent" && access == Put) {
            const double value = arguments.toDouble(0);
            if (!arguments.ok())
                return arguments.failed();
            if (std::fabs(value) > 1584)
                return failure(QStringLiteral("rejects the length %1").arg(value));
            owner->indent = value;
            for (WordRow *row : live)
                row->hasIndent = false;
            return success();
        }
        return RowObject::rowProperty(live, name, access, arguments);
    }

private:
    std::vector<std::weak_ptr<WordRow>> rows;
    bool all;
};

// "Column": the cells of one column of a table, their width, selection and removal.
class ColumnObject : public HandleObject<WordTable>
{
public:
    ColumnObject(DocumentPtr document, const std::shared_ptr<WordTable> &table, int index)
        : HandleObject(std::move(document), table, "a table", &inStory), index(index) {}
    QString typeName() const override { return QStringLiteral("Column"); }

protected:
    AutomationResult itemMember(const std::shared_ptr<WordTable> &owner, const MemberName &name, Access access,
                                const QVariantList &values) override
    {
        Arguments arguments(values);
        std::vector<WordCell *> cells;
        for (const auto &row : owner->rows) {
            if (index < int(row->cells.size()))
                cells.push_back(row->cells[size_t(index)].get());
        }
        if (cells.empty())
            return failure(QStringLiteral("has no cells"));
        if (name == "width")
            return CellObject::cellProperty(cells, name, access, arguments);
        if (name == "delete") {
            WordStory *story = owner->parent->story();
            const int start = WordStory::startOf(static_cast<WordBlock *>(owner.get()));
            const int oldLength = owner->length();
            for (const auto &row : owner->rows) {
                if (index < int(row->cells.size()) && row->cells.size() > 1)
                    row->removeCell(index);
            }
            if (story)
                story->replaced(start, oldLength, owner->length());
            return success();
        }
        if (name == "select") {
            WordCell *first = cells.front();
            WordCell *last = cells.back();
            const int start = WordStory::startOf(first);
            StoryPtr story = CellObject::storyHandle(first);
            if (!story)
                return gone();
            selectSpan(document.get(), story, start,
                       WordStory::startOf(last) + last->length());
            return success();
        }
        return unknownMember();
    }

private:
    int index;
};

// "Columns": the columns of a table and the width of all its cells.
class ColumnsObject : public HandleObject<WordTable>
{
public:
    ColumnsObject(DocumentPtr document, WordTable *table)
        : HandleObject(std::move(document), tableHandle(table), "a table", &inStory) {}
    QString typeName() const override { return QStringLiteral("Columns"); }

protected:
    AutomationResult itemMember(const std::shared_ptr<WordTable> &owner, const MemberName &name, Access access,
                                const QVariantList &values) override
    {
        Arguments arguments(values);
        size_t columns = 0;
        for (const auto &row : owner->rows)
            columns = std::max(columns, row->cells.size());
        if (name == "count")
            return success(int(columns));
        if (name == "item") {
            const int index = arguments.toInt(0);
            if (!arguments.ok())
                return arguments.failed();
            if (index < 1 || index > int(columns))
                return failure(QStringLiteral("has no column %1").arg(index));
            return object(std::make_shared<ColumnObject>(document, owner, index - 1));
        }
        if (name == "width")
            return CellObject::cellProperty(allCells(owner.get()), name, access, arguments);
        return unknownMember();
    }
};

// "Borders" of a table: the line styles outside and inside all its cells.
class TableBordersObject : public HandleObject<WordTable>
{
public:
    TableBordersObject(DocumentPtr document, const std::shared_ptr<WordTable> &table)
        : HandleObject(std::move(document), table, "a table") {}
    QString typeName() const override { return QStringLiteral("Borders"); }

protected:
    AutomationResult itemMember(const std::shared_ptr<WordTable> &owner, const MemberName &name, Access access,
                                const QVariantList &values) override
    {
        Arguments arguments(values);
        const bool inside = name == "insidelinestyle";
        if (!inside && name != "outsidelinestyle")
            return unknownMember();
        const auto all = cellBorders(allCells(owner.get()));
        if (access == Get)
            return success(all->border(inside ? BorderHorizontal : BorderTop));
        const int style = arguments.toEnum(0, WordEnums::LineStyle);
        if (!arguments.ok())
            return arguments.failed();
        static const std::vector<int> insideSides { BorderHorizontal, BorderVertical };
        static const std::vector<int> outsideSides { BorderTop, BorderLeft, BorderBottom, BorderRight };
        for (int side : inside ? insideSides : outsideSides)
            all->setBorder(side, style);
        return success();
    }
};

// "Table": one table, its cells, rows, columns, borders, range, style, fitting and padding.
class TableObject : public HandleObject<WordTable>
{
public:
    TableObject(DocumentPtr document, const std::shared_ptr<WordTable> &table)
        : HandleObject(std::move(document), table, "a table", &inDocumentStory) {}
    QString typeName() const override { return QStringLiteral("Table"); }

protected:
    AutomationResult itemMember(const std::shared_ptr<WordTable> &owner, const MemberName &name, Access access,
                                const QVariantList &values) override
    {
        Arguments arguments(values);
        if (name == "cell") {
            const int row = arguments.toInt(0), column = arguments.toInt(1);
            if (!arguments.ok())
                return arguments.failed();
            if (row < 1 || row > int(owner->rows.size()) || column < 1
                || column > int(owner->rows[size_t(row) - 1]->cells.size()))
                return failure(QStringLiteral("has no cell (%1, %2)").arg(row).arg(column));
            return object(makeCell(document, owner->rows[size_t(row) - 1]->cells[size_t(column) - 1].get()));
        }
        if (name == "rows" || (name == "row" && !values.isEmpty())) {
            if (values.isEmpty())
                return object(makeRows(document, owner.get(), {}));
            const int row = arguments.toInt(0);
            if (!arguments.ok())
                return arguments.failed();
            if (row < 1 || row > int(owner->rows.size()))
                return failure(QStringLiteral("has no row %1").arg(row));
            return object(makeRow(document, owner->rows[size_t(row) - 1].get()));
        }
        if (name == "columns") {
            auto columns = std::make_shared<ColumnsObject>(document, owner.get());
            if (values.isEmpty())
                return object(columns);
            return columns->invoke("item", Get, values);
        }
        if (name == "borders") {
            if (values.isEmpty())
                return object(std::make_shared<TableBordersObject>(document, owner));
            return borderFor(document, cellBorders(allCells(owner.get())), values);
        }
        StoryPtr story;
        if (!owner->rows.empty() && !owner->rows.front()->cells.empty())
            story = CellObject::storyHandle(owner->rows.front()->cells.front().get());
        if (!story)
            return gone();
        const int start = WordStory::startOf(static_cast<WordBlock *>(owner.get()));
        if (name == "select") {
            selectSpan(document.get(), story, start, start + owner->length());
            return success();
        }
        if (name == "range")
            return object(makeRange(document, story, start, start + owner->length()));
        if (name == "style") {
            if (access == Get)
                return success(owner->style);
            const QString style = arguments.toText(0);
            if (!arguments.ok())
                return arguments.failed();
            if (style != QStringLiteral("网格型") && style.compare(QLatin1String("Table Grid"), Qt::CaseInsensitive) != 0)
                return failure(QStringLiteral("rejects the table style \"%1\"").arg(style));
            owner->style = QStringLiteral("TableGrid");
            const auto all = cellBorders(allCells(owner.get()));
            for (int side = BorderTop; side <= BorderVertical; ++side)
                all->setBorder(side, 1);
            return success();
        }
        if (name == "autofitbehavior") {
            const int behavior = arguments.toEnum(0, WordEnums::AutoFitBehavior);
            if (!arguments.ok())
                return arguments.failed();
            owner->autoFit = behavior;
            return success();
        }
        const int padding = paddingSide(name);
        if (padding >= 0) {
            if (access == Get)
                return success(owner->padding[padding]);
            const double value = arguments.toDouble(0);
            if (!arguments.ok())
                return arguments.failed();
            if (value < 0 || value > 1584)
                return failure(QStringLiteral("rejects the length %1").arg(value));
            owner->padding[padding] = value;
            return success();
        }
        return unknownMember();
    }

private:
    static bool inDocumentStory(WordTable &table) { return table.parent && table.parent->story(); }
};

// "Tables": the tables of a story or a span, and a new one in place of a range.
class TablesObject : public WordObject
{
public:
    // The tables of a whole story, or those of a span of one.
    TablesObject(DocumentPtr document, StoryPtr story, AutomationDispatchPtr owner = nullptr, WordSpan *span = nullptr)
        : WordObject(std::move(document)), story(std::move(story)), owner(std::move(owner)), span(span) {}
    QString typeName() const override { return QStringLiteral("Tables"); }

    std::vector<WordTable *> tables() const
    {
        if (span)
            return tablesOf(story.get(), span->start, std::max(span->end, span->start + 1), false);
        return tablesOf(story.get(), 0, story->length(), true);
    }

    AutomationResult member(const MemberName &name, Access, const QVariantList &values) override
    {
        Arguments arguments(values);
        if (name == "count")
            return success(int(tables().size()));
        if (name == "item") {
            const int index = arguments.toInt(0);
            if (!arguments.ok())
                return arguments.failed();
            const auto all = tables();
            if (index < 1 || index > int(all.size()))
                return failure(QStringLiteral("has no table %1").arg(index));
            return object(makeTable(document, all[size_t(index) - 1]));
        }
        if (name != "add")
            return unknownMember();
        auto range = arguments.toObject<RangeObject>(0, "a range");
        const int rows = arguments.toInt(1), columns = arguments.toInt(2);
        if (!arguments.ok())
            return arguments.failed();
        if (rows < 1 || columns < 1 || rows > 32767 || columns > 63)
            return failure(QStringLiteral("rejects a table of %1 rows and %2 columns").arg(rows).arg(columns));
        StoryPtr target = range->story();
        if (target->document != document.get())
            return failure(QStringLiteral("needs a range of its own document"));
        WordSpan *where = range->span();
        target->remove(where->start, where->end);
        const int at = where->start;
        const WordCharFormat format = document->formatAt(target.get(), at);
        auto table = target->insertTable(at, rows, columns, target->widthAt(at), format);
        if (!table)
            return failure(QStringLiteral("cannot place a table at position %1").arg(at));
        // The insertion point goes into the first cell of the new rows.
        WordTable *added = table.get();
        WordCell *first = added->rows[added->rows.size() - size_t(rows)]->cells.front().get();
        const int start = WordStory::startOf(first);
        selectSpan(document.get(), target, start, start);
        return object(makeTable(document, added));
    }

private:
    StoryPtr story;
    AutomationDispatchPtr owner;
    WordSpan *span;
};

} // namespace

AutomationDispatchPtr makeCell(const DocumentPtr &document, WordCell *cell)
{
    return std::make_shared<CellObject>(document, cellHandle(cell));
}

AutomationDispatchPtr makeCells(const DocumentPtr &document, const std::vector<WordCell *> &cells)
{
    return std::make_shared<CellsObject>(document, cells);
}

void insertRow(WordTable *table, int index, const WordRow *model)
{
    WordStory *story = static_cast<WordContainer *>(table->parent)->story();
    const int position = WordStory::startOf(static_cast<WordBlock *>(table))
        + (index < int(table->rows.size()) ? table->rowStart(index) : table->length());
    auto row = emptyRowLike(model);
    table->adoptRow(index, row);
    if (story)
        story->adjust(position, 0, row->length());
}

AutomationDispatchPtr makeRow(const DocumentPtr &document, WordRow *row)
{
    return std::make_shared<RowObject>(document, rowHandle(row));
}

AutomationDispatchPtr makeRows(const DocumentPtr &document, WordTable *table, std::vector<WordRow *> rows)
{
    return std::make_shared<RowsObject>(document, table, rows);
}

AutomationDispatchPtr makeColumns(const DocumentPtr &document, WordTable *table)
{
    return std::make_shared<ColumnsObject>(document, table);
}

AutomationDispatchPtr makeTable(const DocumentPtr &document, WordTable *table)
{
    return std::make_shared<TableObject>(document, tableHandle(table));
}

AutomationDispatchPtr makeTables(const DocumentPtr &document, const StoryPtr &story,
                                 const AutomationDispatchPtr &owner, WordSpan *span)
{
    return std::make_shared<TablesObject>(document, story, owner, span);
}

} // namespace WordServer
} // namespace VEL_Report
