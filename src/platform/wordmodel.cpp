#include "wordmodel.h"

#include <algorithm>
#include <cmath>

namespace VEL_Report {

static const QChar objectChar(0xFFFC);

bool WordCharFormat::operator==(const WordCharFormat &other) const
{
    // qFuzzyCompare is relative and unreliable near 0, a legal size here, so both sides are
    // shifted by 1.
    return name == other.name && qFuzzyCompare(size + 1.0, other.size + 1.0)
        && bold == other.bold && italic == other.italic && superscript == other.superscript
        && subscript == other.subscript && color == other.color;
}

void WordPicture::setWidth(double points)
{
    // Uses the old width, so it must precede the assignment: 200 by 100 set to 50 wide becomes 25
    // high.
    if (lockAspectRatio && width > 0)
        height = height * points / width;
    width = points;
}

void WordPicture::setHeight(double points)
{
    if (lockAspectRatio && height > 0)
        width = width * points / height;
    height = points;
}

WordBlock::~WordBlock() = default;

std::shared_ptr<WordBlock> WordParagraph::clone() const
{
    auto copy = std::make_shared<WordParagraph>(*this);
    copy->parent = nullptr;
    if (sectionEnd)
        copy->sectionEnd = std::make_shared<WordSection>(*sectionEnd);
    return copy;
}

void WordParagraph::changed()
{
    if (parent)
        parent->invalidate();
}

// Containers --------------------------------------------------------------

WordContainer::~WordContainer() = default;

int WordContainer::length() const
{
    if (cachedLength < 0) {
        int total = 0;
        for (const auto &block : blocks)
            total += block->length();
        cachedLength = total;
    }
    return cachedLength;
}

void WordContainer::invalidate()
{
    cachedLength = -1;
}

int WordContainer::indexOf(const WordBlock *block) const
{
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (blocks[i].get() == block)
            return int(i);
    }
    return -1;
}

void WordContainer::insertBlock(int index, const std::shared_ptr<WordBlock> &block)
{
    block->parent = this;
    blocks.insert(blocks.begin() + index, block);
    invalidate();
}

std::shared_ptr<WordBlock> WordContainer::takeBlock(int index)
{
    std::shared_ptr<WordBlock> block = blocks[size_t(index)];
    blocks.erase(blocks.begin() + index);
    block->parent = nullptr;
    invalidate();
    return block;
}

WordStory *WordContainer::story()
{
    WordContainer *container = this;
    while (container) {
        if (WordStory *story = container->asStory())
            return story;
        WordCell *cell = container->asCell();
        if (!cell || !cell->row || !cell->row->table)
            return nullptr;
        container = cell->row->table->parent;
    }
    return nullptr;
}

bool WordContainer::isEmpty() const
{
    return blocks.size() == 1 && blocks.front()->kind == WordBlock::Paragraph
        && static_cast<const WordParagraph *>(blocks.front().get())->text.isEmpty();
}

void WordCell::invalidate()
{
    WordContainer::invalidate();
    if (row)
        row->invalidate();
}

std::shared_ptr<WordCell> WordCell::clone() const
{
    auto copy = std::make_shared<WordCell>();
    copy->width = width;
    copy->verticalAlignment = verticalAlignment;
    std::copy(std::begin(borders), std::end(borders), std::begin(copy->borders));
    std::copy(std::begin(padding), std::end(padding), std::begin(copy->padding));
    copy->verticalMerge = verticalMerge;
    for (const auto &block : blocks)
        copy->insertBlock(int(copy->blocks.size()), block->clone());
    return copy;
}

int WordRow::length() const
{
    if (cachedLength < 0) {
        int total = 1;
        for (const auto &cell : cells)
            total += cell->length();
        cachedLength = total;
    }
    return cachedLength;
}

void WordRow::invalidate()
{
    cachedLength = -1;
    if (table)
        table->invalidate();
}

int WordRow::indexOf(const WordCell *cell) const
{
    for (size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].get() == cell)
            return int(i);
    }
    return -1;
}

std::shared_ptr<WordRow> WordRow::clone() const
{
    auto copy = std::make_shared<WordRow>();
    copy->height = height;
    copy->heading = heading;
    copy->hasIndent = hasIndent;
    copy->leftIndent = leftIndent;
    copy->alignment = alignment;
    for (const auto &cell : cells) {
        auto cellCopy = cell->clone();
        cellCopy->row = copy.get();
        copy->cells.push_back(cellCopy);
    }
    return copy;
}

int WordTable::length() const
{
    if (cachedLength < 0) {
        int total = 0;
        for (const auto &row : rows)
            total += row->length();
        cachedLength = total;
    }
    return cachedLength;
}

std::shared_ptr<WordBlock> WordTable::clone() const
{
    auto copy = std::make_shared<WordTable>();
    std::copy(std::begin(padding), std::end(padding), std::begin(copy->padding));
    copy->indent = indent;
    copy->style = style;
    copy->autoFit = autoFit;
    for (const auto &row : rows)
        copy->adoptRow(int(copy->rows.size()), row->clone());
    return copy;
}

void WordTable::invalidate()
{
    cachedLength = -1;
    if (parent)
        parent->invalidate();
}

int WordTable::indexOf(const WordRow *row) const
{
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].get() == row)
            return int(i);
    }
    return -1;
}

void WordTable::adoptRow(int index, const std::shared_ptr<WordRow> &row)
{
    row->table = this;
    row->cachedLength = -1;
    rows.insert(rows.begin() + index, row);
    invalidate();
}

// Stories -----------------------------------------------------------------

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
    copy->blocks.clear();
    for (const auto &block : blocks)
        copy->insertBlock(int(copy->blocks.size()), block->clone());
    for (const auto &shape : shapes)
        copy->shapes.push_back(std::make_shared<WordPicture>(*shape));
    return copy;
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
    for (const auto &block : container->blocks) {
        const int length = block->length();
        if (position < length) {
            if (block->kind == WordBlock::Paragraph) {
                WordLocation location;
                location.paragraph = static_cast<WordParagraph *>(block.get());
                location.offset = position;
                return location;
            }
            auto *table = static_cast<WordTable *>(block.get());
            for (const auto &row : table->rows) {
                const int rowLength = row->length();
                if (position < rowLength) {
                    for (const auto &cell : row->cells) {
                        const int cellLength = cell->length();
                        if (position < cellLength)
                            return locateIn(cell.get(), position);
                        position -= cellLength;
                    }
                    WordLocation location;
                    location.rowEnd = row.get();
                    return location;
                }
                position -= rowLength;
            }
        }
        position -= length;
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
    int position = startOf(container);
    for (const auto &sibling : container->blocks) {
        if (sibling.get() == block)
            break;
        position += sibling->length();
    }
    return position;
}

int WordStory::startOf(const WordRow *row)
{
    int position = startOf(static_cast<const WordBlock *>(row->table));
    for (const auto &sibling : row->table->rows) {
        if (sibling.get() == row)
            break;
        position += sibling->length();
    }
    return position;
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
        paragraph->changed();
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
        } else if (c != objectChar && (c >= QLatin1Char(' ') || c == QLatin1Char('\t'))) {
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
    paragraph->text.remove(0, location.offset);
    paragraph->formats.remove(0, location.offset);
    paragraph->objects.remove(0, location.offset);
    paragraph->changed();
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
    paragraph->text.insert(location.offset, objectChar);
    paragraph->formats.insert(location.offset, format);
    paragraph->objects.insert(location.offset, object);
    paragraph->changed();
    adjust(at, 0, 1);
    return true;
}

// Removes what [from, to) covers inside one container; the last mark of a cell
// or story stays, as do the marks of rows and cells a span only partly covers.
static void removeIn(WordStory *story, WordContainer *container, int base, int from, int to)
{
    std::vector<int> starts;
    int position = base;
    for (const auto &block : container->blocks) {
        starts.push_back(position);
        position += block->length();
    }
    for (int i = int(container->blocks.size()) - 1; i >= 0; --i) {
        WordBlock *block = container->blocks[size_t(i)].get();
        const int start = starts[size_t(i)];
        const int end = start + block->length();
        if (end <= from || start >= to)
            continue;
        const bool last = i == int(container->blocks.size()) - 1;
        if (block->kind == WordBlock::Table) {
            auto *table = static_cast<WordTable *>(block);
            if (from <= start && to >= end) {
                container->takeBlock(i);
                story->adjust(start, end - start, 0);
                continue;
            }
            int rowStart = start;
            std::vector<std::pair<WordCell *, int>> cells;
            for (const auto &row : table->rows) {
                int cellStart = rowStart;
                for (const auto &cell : row->cells) {
                    cells.emplace_back(cell.get(), cellStart);
                    cellStart += cell->length();
                }
                rowStart += row->length();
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
            paragraph->changed();
            story->adjust(cutFrom, cutTo - cutFrom, 0);
        }
        if (markPosition < from || markPosition >= to || last)
            continue;
        WordBlock *next = container->blocks[size_t(i) + 1].get();
        if (next->kind == WordBlock::Paragraph) {
            auto *following = static_cast<WordParagraph *>(next);
            following->text.prepend(paragraph->text);
            following->formats = paragraph->formats + following->formats;
            following->objects = paragraph->objects + following->objects;
            following->changed();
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

std::shared_ptr<WordTable> WordStory::insertTable(int position, int rows, int columns,
                                                  double width, const WordCharFormat &format)
{
    int at = std::min(position, length() - 1);
    WordLocation location = locate(at);
    if (!location.paragraph || rows < 1 || columns < 1)
        return nullptr;
    if (location.offset > 0) {
        if (!insertMark(at))
            return nullptr;
        ++at;
        location = locate(at);
    }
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
    int index = container->indexOf(paragraph);
    container->insertBlock(index, table);
    adjust(at, 0, table->length());
    // Tables that touch are one table, as in the word processor.
    if (index > 0 && container->blocks[size_t(index) - 1]->kind == WordBlock::Table) {
        auto *above = static_cast<WordTable *>(container->blocks[size_t(index) - 1].get());
        for (const auto &row : table->rows)
            above->adoptRow(int(above->rows.size()), row);
        table->rows.clear();
        container->takeBlock(index);
        return std::static_pointer_cast<WordTable>(container->blocks[size_t(index) - 1]);
    }
    return table;
}

std::shared_ptr<WordParagraph> WordStory::insertParagraphBlock(int position)
{
    int at = std::min(position, length() - 1);
    WordLocation location = locate(at);
    if (!location.paragraph)
        return nullptr;
    if (location.offset > 0) {
        if (!insertMark(at))
            return nullptr;
        ++at;
        location = locate(at);
    }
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
    int position = base;
    for (const auto &block : container->blocks) {
        const int start = position;
        const int end = start + block->length();
        position = end;
        const bool touches = (from == to) ? (from >= start && from < end) : (start < to && end > from);
        if (!touches)
            continue;
        if (block->kind == WordBlock::Paragraph) {
            visit(static_cast<WordParagraph *>(block.get()), start);
            continue;
        }
        int rowStart = start;
        for (const auto &row : static_cast<WordTable *>(block.get())->rows) {
            int cellStart = rowStart;
            for (const auto &cell : row->cells) {
                visitParagraphs(cell.get(), cellStart, from, to, visit);
                cellStart += cell->length();
            }
            rowStart += row->length();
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
    WordTable *table = first->row->table;
    const int last = std::max(from + 1, to);
    for (const auto &row : table->rows) {
        for (const auto &cell : row->cells) {
            const int start = startOf(cell.get());
            if (start < last && start + cell->length() > from)
                result.push_back(cell.get());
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

// Document ----------------------------------------------------------------

WordDocument::WordDocument()
    : main(std::make_shared<WordStory>(WordStory::Main, this)),
      lastSection(std::make_shared<WordSection>())
{
    lastSection->headerLinked = false;
    lastSection->footerLinked = false;
    selectionStory = main;
    main->attach(&selection);
}

WordDocument::~WordDocument()
{
    if (selectionStory)
        selectionStory->detach(&selection);
}

std::vector<std::shared_ptr<WordSection>> WordDocument::sections() const
{
    std::vector<std::shared_ptr<WordSection>> result;
    for (const auto &block : main->blocks) {
        if (block->kind == WordBlock::Paragraph) {
            const auto *paragraph = static_cast<const WordParagraph *>(block.get());
            if (paragraph->sectionEnd)
                result.push_back(paragraph->sectionEnd);
        }
    }
    result.push_back(lastSection);
    return result;
}

int WordDocument::sectionIndexAt(int position) const
{
    int index = 0;
    int start = 0;
    for (const auto &block : main->blocks) {
        const int end = start + block->length();
        if (position < end)
            return index;
        if (block->kind == WordBlock::Paragraph
            && static_cast<const WordParagraph *>(block.get())->sectionEnd)
            ++index;
        start = end;
    }
    return index;
}

int WordDocument::sectionStart(int index) const
{
    int found = 0;
    int position = 0;
    for (const auto &block : main->blocks) {
        if (found == index)
            return position;
        position += block->length();
        if (block->kind == WordBlock::Paragraph
            && static_cast<const WordParagraph *>(block.get())->sectionEnd)
            ++found;
    }
    return found == index ? position : 0;
}

std::shared_ptr<WordStory> WordDocument::headerFooter(int sectionIndex, bool footer, int *ownerIndex) const
{
    const auto all = sections();
    int index = std::clamp(sectionIndex, 0, int(all.size()) - 1);
    while (index > 0 && (footer ? all[size_t(index)]->footerLinked : all[size_t(index)]->headerLinked))
        --index;
    std::shared_ptr<WordStory> &story = footer ? all[size_t(index)]->footer : all[size_t(index)]->header;
    if (!story)
        story = std::make_shared<WordStory>(footer ? WordStory::Footer : WordStory::Header,
                                            const_cast<WordDocument *>(this));
    if (ownerIndex)
        *ownerIndex = index;
    return story;
}

bool WordDocument::knownStyle(int number)
{
    return number == -1 || number == -67 || (number <= -2 && number >= -10)
        || (number <= -20 && number >= -28);
}

QString WordDocument::styleId(int number)
{
    if (number == -1)
        return QStringLiteral("Normal");
    if (number == -67)
        return QStringLiteral("BodyText");
    if (number <= -2 && number >= -10)
        return QStringLiteral("Heading%1").arg(-1 - number);
    return QStringLiteral("TOC%1").arg(-19 - number);
}

QString WordDocument::styleName(int number)
{
    if (number == -1)
        return QStringLiteral("Normal");
    if (number == -67)
        return QStringLiteral("Body Text");
    if (number <= -2 && number >= -10)
        return QStringLiteral("heading %1").arg(-1 - number);
    return QStringLiteral("toc %1").arg(-19 - number);
}

WordStyle WordDocument::builtinStyle(int number)
{
    WordStyle style;
    if (number <= -2 && number >= -10) {
        const int level = -1 - number;
        style.font.bold = true;
        style.font.size = level == 1 ? 16 : level == 2 ? 14 : level == 3 ? 13 : 12;
        style.paragraph.keepNext = true;
        style.paragraph.keepLines = true;
    } else if (number <= -20 && number >= -28) {
        style.paragraph.leftIndent = 10.5 * (-20 - number);
    }
    return style;
}

WordStyle *WordDocument::style(int number)
{
    if (!knownStyle(number))
        return nullptr;
    auto found = styles.find(number);
    if (found == styles.end())
        found = styles.insert(number, builtinStyle(number));
    return &found.value();
}

std::vector<WordParagraph *> WordDocument::tocParagraphs() const
{
    std::vector<WordParagraph *> result;
    main->forEachParagraph(0, main->length(), [&](WordParagraph *paragraph, int) {
        for (const auto &object : paragraph->objects) {
            if (object && object->kind == WordInline::Toc) {
                result.push_back(paragraph);
                return;
            }
        }
    });
    return result;
}

QList<WordTocEntry> WordDocument::collectHeadings(int upper, int lower) const
{
    QList<WordTocEntry> entries;
    main->forEachParagraph(0, main->length(), [&](WordParagraph *paragraph, int) {
        if (paragraph->style > -2 || paragraph->style < -10)
            return;
        const int level = -1 - paragraph->style;
        if (level < upper || level > lower)
            return;
        QString text = paragraph->text;
        text.remove(objectChar);
        text.replace(QChar(0x0C), QLatin1Char(' '));
        text = text.trimmed();
        if (!text.isEmpty())
            entries.append(WordTocEntry { level, text });
    });
    return entries;
}

void WordDocument::moveSelection(const std::shared_ptr<WordStory> &story, int start, int end)
{
    if (story != selectionStory) {
        selectionStory->detach(&selection);
        selectionStory = story;
        selectionStory->attach(&selection);
    }
    const int length = story->length();
    selection.start = std::clamp(std::min(start, end), 0, length - 1);
    selection.end = std::clamp(std::max(start, end), selection.start, length);
    hasPendingFormat = false;
}

WordCharFormat WordDocument::formatAt(WordStory *story, int position) const
{
    WordLocation location = story->locate(position);
    if (location.paragraph) {
        if (location.offset > 0)
            return location.paragraph->formats.at(location.offset - 1);
        if (!location.paragraph->formats.isEmpty())
            return location.paragraph->formats.first();
        return location.paragraph->markFormat;
    }
    return WordCharFormat();
}

WordCharFormat WordDocument::formatOf(WordStory *story, int position) const
{
    const WordLocation location = story->locate(position);
    if (location.paragraph) {
        return location.offset < location.paragraph->formats.size() ? location.paragraph->formats.at(location.offset)
                                                                    : location.paragraph->markFormat;
    }
    if (location.rowEnd && !location.rowEnd->cells.empty()
        && location.rowEnd->cells.back()->blocks.back()->kind == WordBlock::Paragraph)
        return static_cast<WordParagraph *>(location.rowEnd->cells.back()->blocks.back().get())->markFormat;
    return WordCharFormat();
}

} // namespace VEL_Report
