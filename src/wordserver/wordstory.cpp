#include "wordstory.h"

#include "wordcell.h"
#include "worddocument.h"
#include "wordparagraph.h"
#include "wordrow.h"
#include "wordtable.h"

#include <algorithm>

namespace VEL_Report {

static std::shared_ptr<WordParagraph> newParagraph(const WordCharFormat &format)
{
    auto paragraph = std::make_shared<WordParagraph>();
    paragraph->markFormat = format;
    return paragraph;
}

WordStory::WordStory(Kind kind, WordDocument *document)
    : kind(kind), document(document)
{
    insertBlock(0, newParagraph(WordCharFormat()));
}

std::shared_ptr<WordStory> WordStory::clone() const
{
    auto copy = std::make_shared<WordStory>(kind, document);
    copy->takeBlocks();
    for (const auto &block : blocks())
        copy->insertBlock(int(copy->blocks().size()), block->clone());
    for (const auto &shape : shapes)
        copy->shapes.push_back(std::make_shared<WordPicture>(*shape));
    return copy;
}

void WordStory::blockInserted(const WordBlock *block)
{
    if (block->kind != WordBlock::Paragraph || !static_cast<const WordParagraph *>(block)->sectionEnd)
        return;
    const int index = indexOf(block);
    const auto at = std::lower_bound(m_sectionEnds.begin(), m_sectionEnds.end(), index,
                                     [this](const WordParagraph *paragraph, int i) { return indexOf(paragraph) < i; });
    m_sectionEnds.insert(at, static_cast<WordParagraph *>(const_cast<WordBlock *>(block)));
}

void WordStory::blockTaken(const WordBlock *block)
{
    if (block->kind == WordBlock::Paragraph && static_cast<const WordParagraph *>(block)->sectionEnd)
        m_sectionEnds.erase(std::remove(m_sectionEnds.begin(), m_sectionEnds.end(), block), m_sectionEnds.end());
}

void WordStory::attach(WordSpan *span)
{
    spans.push_back(span);
}

void WordStory::detach(WordSpan *span)
{
    spans.erase(std::remove(spans.begin(), spans.end(), span), spans.end());
}

void WordStory::adjust(int at, int removed, int inserted)
{
    auto move = [&](int &position) {
        if (position < at)
            return;
        if (position < at + removed)
            position = at;
        else
            position += inserted - removed;
    };
    for (WordSpan *span : spans) {
        move(span->start);
        move(span->end);
    }
}

void WordStory::replaced(int start, int oldLength, int newLength)
{
    for (WordSpan *span : spans) {
        for (int *position : { &span->start, &span->end }) {
            if (*position >= start + oldLength)
                *position += newLength - oldLength;
            else if (*position > start)
                *position = start;
        }
    }
}

static WordLocation locateIn(const WordContainer *container, int position)
{
    const int index = container->blockAt(position);
    if (index >= 0) {
        const WordBlock *block = container->blocks()[size_t(index)].get();
        position -= container->blockStart(index);
        if (block->kind == WordBlock::Paragraph) {
            WordLocation location;
            location.paragraph = static_cast<WordParagraph *>(const_cast<WordBlock *>(block));
            location.offset = position;
            return location;
        }
        auto *table = static_cast<const WordTable *>(block);
        const int row = table->rowAt(position);
        if (row >= 0) {
            WordRow *found = table->rows[size_t(row)].get();
            position -= table->rowStart(row);
            for (const auto &cell : found->cells) {
                const int cellLength = cell->length();
                if (position < cellLength)
                    return locateIn(cell.get(), position);
                position -= cellLength;
            }
            WordLocation location;
            location.rowEnd = found;
            return location;
        }
    }
    WordLocation location;
    location.storyEnd = true;
    return location;
}

WordLocation WordStory::locate(int position) const
{
    if (position < 0)
        position = 0;
    return locateIn(this, position);
}

int WordStory::startOf(const WordContainer *container)
{
    auto *cell = const_cast<WordContainer *>(container)->asCell();
    return cell ? startOf(cell) : 0;
}

int WordStory::startOf(const WordBlock *block)
{
    const WordContainer *container = block->parent;
    if (!container)
        return 0;
    return startOf(container) + container->blockStart(container->indexOf(block));
}

int WordStory::startOf(const WordRow *row)
{
    const WordTable *table = row->table;
    return startOf(static_cast<const WordBlock *>(table)) + table->rowStart(table->indexOf(row));
}

int WordStory::startOf(const WordCell *cell)
{
    int position = startOf(cell->row);
    for (const auto &sibling : cell->row->cells) {
        if (sibling.get() == cell)
            break;
        position += sibling->length();
    }
    return position;
}

bool WordStory::insertText(int position, const QString &text, const WordCharFormat &format)
{
    int at = std::min(position, length() - 1);
    QString run;
    auto flush = [&]() {
        if (run.isEmpty())
            return true;
        const WordLocation location = locate(at);
        if (!location.paragraph)
            return false;
        WordParagraph *paragraph = location.paragraph;
        paragraph->text.insert(location.offset, run);
        paragraph->formats.insert(location.offset, run.size(), format);
        paragraph->objects.insert(location.offset, run.size(), nullptr);
        paragraph->grown(run.size());
        adjust(at, 0, run.size());
        at += run.size();
        run.clear();
        return true;
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (!flush())
                return false;
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            if (!insertMark(at))
                return false;
            ++at;
        } else if (c != WordObjectChar && (c >= QLatin1Char(' ') || c == QLatin1Char('\t'))) {
            run.append(c);
        }
    }
    return flush();
}

bool WordStory::insertMark(int position, const std::shared_ptr<WordSection> &sectionEnd)
{
    const int at = std::min(position, length() - 1);
    const WordLocation location = locate(at);
    if (!location.paragraph)
        return false;
    WordParagraph *paragraph = location.paragraph;
    WordContainer *container = paragraph->parent;
    auto first = std::make_shared<WordParagraph>();
    first->text = paragraph->text.left(location.offset);
    first->formats = paragraph->formats.mid(0, location.offset);
    first->objects = paragraph->objects.mid(0, location.offset);
    first->format = paragraph->format;
    first->style = paragraph->style;
    first->markFormat = paragraph->markFormat;
    first->sectionEnd = sectionEnd;
    // A paragraph begun at the end of another takes its style's following style,
    // as typing a paragraph mark there does; one split within keeps the style.
    if (location.offset == paragraph->text.size())
        paragraph->style = WordDocument::nextStyle(paragraph->style);
    paragraph->text.remove(0, location.offset);
    paragraph->formats.remove(0, location.offset);
    paragraph->objects.remove(0, location.offset);
    paragraph->grown(-location.offset);
    container->insertBlock(container->indexOf(paragraph), first);
    adjust(at, 0, 1);
    return true;
}

bool WordStory::insertInline(int position, const std::shared_ptr<WordInline> &object,
                             const WordCharFormat &format)
{
    const int at = std::min(position, length() - 1);
    const WordLocation location = locate(at);
    if (!location.paragraph)
        return false;
    WordParagraph *paragraph = location.paragraph;
    paragraph->text.insert(location.offset, WordObjectChar);
    paragraph->formats.insert(location.offset, format);
    paragraph->objects.insert(location.offset, object);
    paragraph->grown(1);
    adjust(at, 0, 1);
    return true;
}

// Removes what [from, to) covers inside one container; the last mark of a cell
// or story stays, as do the marks of rows and cells a span only partly covers.
static void removeIn(WordStory *story, WordContainer *container, int base, int from, int to)
{
    // The blocks the span touches, from the last back: the starts of those
    // before an edited block stay as they were.
    const int first = container->blockAt(std::max(0, from - base));
    if (first < 0 || to <= base)
        return;
    int lastTouched = container->blockAt(to - 1 - base);
    if (lastTouched < 0)
        lastTouched = int(container->blocks().size()) - 1;
    for (int i = lastTouched; i >= first; --i) {
        WordBlock *block = container->blocks()[size_t(i)].get();
        const int start = base + container->blockStart(i);
        const int end = start + block->length();
        if (end <= from || start >= to)
            continue;
        const bool last = i == int(container->blocks().size()) - 1;
        if (block->kind == WordBlock::Table) {
            auto *table = static_cast<WordTable *>(block);
            if (from <= start && to >= end) {
                container->takeBlock(i);
                story->adjust(start, end - start, 0);
                continue;
            }
            std::vector<std::pair<WordCell *, int>> cells;
            const int firstRow = std::max(0, table->rowAt(std::max(0, from - start)));
            int rowStart = start + table->rowStart(firstRow);
            for (size_t r = size_t(firstRow); r < table->rows.size() && rowStart < to; ++r) {
                const auto &row = table->rows[r];
                const int rowEnd = rowStart + row->length();
                if (rowEnd > from && rowStart < to) {
                    int cellStart = rowStart;
                    for (const auto &cell : row->cells) {
                        const int cellEnd = cellStart + cell->length();
                        if (cellEnd > from && cellStart < to)
                            cells.emplace_back(cell.get(), cellStart);
                        cellStart = cellEnd;
                    }
                }
                rowStart = rowEnd;
            }
            for (auto it = cells.rbegin(); it != cells.rend(); ++it)
                removeIn(story, it->first, it->second, from, to);
            continue;
        }
        auto *paragraph = static_cast<WordParagraph *>(block);
        const int markPosition = end - 1;
        const int cutFrom = std::max(from, start);
        const int cutTo = std::min(to, markPosition);
        if (cutTo > cutFrom) {
            paragraph->text.remove(cutFrom - start, cutTo - cutFrom);
            paragraph->formats.remove(cutFrom - start, cutTo - cutFrom);
            paragraph->objects.remove(cutFrom - start, cutTo - cutFrom);
            paragraph->grown(cutFrom - cutTo);
            story->adjust(cutFrom, cutTo - cutFrom, 0);
        }
        if (markPosition < from || markPosition >= to || last)
            continue;
        WordBlock *next = container->blocks()[size_t(i) + 1].get();
        if (next->kind == WordBlock::Paragraph) {
            auto *following = static_cast<WordParagraph *>(next);
            following->text.prepend(paragraph->text);
            following->formats = paragraph->formats + following->formats;
            following->objects = paragraph->objects + following->objects;
            following->grown(paragraph->text.size());
            container->takeBlock(i);
            story->adjust(markPosition, 1, 0);
        } else if (paragraph->text.isEmpty()) {
            container->takeBlock(i);
            story->adjust(start, 1, 0);
        }
    }
}

void WordStory::remove(int from, int to)
{
    to = std::min(to, length());
    if (from >= to)
        return;
    removeIn(this, this, 0, from, to);
}

WordLocation WordStory::paragraphStartAt(int &position)
{
    position = std::min(position, length() - 1);
    WordLocation location = locate(position);
    if (!location.paragraph || location.offset == 0)
        return location;
    if (!insertMark(position))
        return WordLocation();
    ++position;
    return locate(position);
}

std::shared_ptr<WordTable> WordStory::insertTable(int position, int rows, int columns,
                                                  double width, const WordCharFormat &format)
{
    if (rows < 1 || columns < 1)
        return nullptr;
    int at = position;
    const WordLocation location = paragraphStartAt(at);
    if (!location.paragraph)
        return nullptr;
    WordParagraph *paragraph = location.paragraph;
    WordContainer *container = paragraph->parent;
    auto table = std::make_shared<WordTable>();
    for (int r = 0; r < rows; ++r) {
        auto row = std::make_shared<WordRow>();
        for (int c = 0; c < columns; ++c) {
            auto cell = std::make_shared<WordCell>();
            cell->row = row.get();
            cell->width = width / columns;
            cell->insertBlock(0, newParagraph(format));
            row->cells.push_back(cell);
        }
        table->adoptRow(r, row);
    }
    const int index = container->indexOf(paragraph);
    const int added = table->length();
    // Tables that touch are one table, as in the word processor.
    if (index > 0 && container->blocks()[size_t(index) - 1]->kind == WordBlock::Table) {
        auto above = std::static_pointer_cast<WordTable>(container->blocks()[size_t(index) - 1]);
        for (const auto &row : table->rows)
            above->adoptRow(int(above->rows.size()), row);
        adjust(at, 0, added);
        return above;
    }
    container->insertBlock(index, table);
    adjust(at, 0, added);
    return table;
}

std::shared_ptr<WordParagraph> WordStory::insertParagraphBlock(int position)
{
    int at = position;
    const WordLocation location = paragraphStartAt(at);
    if (!location.paragraph)
        return nullptr;
    WordContainer *container = location.paragraph->parent;
    auto paragraph = newParagraph(location.paragraph->markFormat);
    paragraph->format = location.paragraph->format;
    container->insertBlock(container->indexOf(location.paragraph), paragraph);
    adjust(at, 0, 1);
    return paragraph;
}

static void visitParagraphs(const WordContainer *container, int base, int from, int to,
                            const std::function<void(WordParagraph *, int)> &visit)
{
    const int first = container->blockAt(std::max(0, from - base));
    if (first < 0)
        return;
    for (size_t i = size_t(first); i < container->blocks().size(); ++i) {
        const auto &block = container->blocks()[i];
        const int start = base + container->blockStart(int(i));
        const int end = start + block->length();
        if (from == to ? start > from : start >= to)
            break;
        const bool touches = (from == to) ? (from >= start && from < end) : (start < to && end > from);
        if (!touches)
            continue;
        if (block->kind == WordBlock::Paragraph) {
            visit(static_cast<WordParagraph *>(block.get()), start);
            continue;
        }
        auto *table = static_cast<WordTable *>(block.get());
        const int firstRow = std::max(0, table->rowAt(std::max(0, from - start)));
        int rowStart = start + table->rowStart(firstRow);
        for (size_t r = size_t(firstRow); r < table->rows.size() && rowStart <= to; ++r) {
            const auto &row = table->rows[r];
            const int rowEnd = rowStart + row->length();
            if (rowEnd > from && rowStart <= to) {
                int cellStart = rowStart;
                for (const auto &cell : row->cells) {
                    const int cellEnd = cellStart + cell->length();
                    if (cellEnd > from && cellStart <= to)
                        visitParagraphs(cell.get(), cellStart, from, to, visit);
                    cellStart = cellEnd;
                }
            }
            rowStart = rowEnd;
        }
    }
}

void WordStory::forEachParagraph(int from, int to,
                                 const std::function<void(WordParagraph *, int)> &visit) const
{
    visitParagraphs(this, 0, from, std::max(from, to), visit);
}

WordCell *WordStory::cellAt(int position) const
{
    const WordLocation location = locate(position);
    if (location.paragraph)
        return location.paragraph->parent ? location.paragraph->parent->asCell() : nullptr;
    if (location.rowEnd && !location.rowEnd->cells.empty())
        return location.rowEnd->cells.back().get();
    return nullptr;
}

std::vector<WordCell *> WordStory::cellsIn(int from, int to) const
{
    std::vector<WordCell *> result;
    WordCell *first = cellAt(from);
    if (!first)
        return result;
    const WordTable *table = first->row->table;
    const int last = std::max(from + 1, to);
    // Rows before the first cell's end before from.
    const int tableStart = startOf(static_cast<const WordBlock *>(table));
    for (size_t r = size_t(table->indexOf(first->row)); r < table->rows.size(); ++r) {
        int start = tableStart + table->rowStart(int(r));
        if (start >= last)
            break;
        for (const auto &cell : table->rows[r]->cells) {
            if (start < last && start + cell->length() > from)
                result.push_back(cell.get());
            start += cell->length();
        }
    }
    return result;
}

double WordStory::widthAt(int position) const
{
    if (WordCell *cell = cellAt(position)) {
        const WordTable *table = cell->row->table;
        return std::max(12.0, cell->width - table->padding[2] - table->padding[3]);
    }
    if (kind == Main)
        return document->sections().at(size_t(document->sectionIndexAt(position)))->textWidth();
    return document->lastSection->textWidth();
}

} // namespace VEL_Report
