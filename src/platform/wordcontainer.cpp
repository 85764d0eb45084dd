/*
 * Keeps an ordered list of blocks and a total length computed on demand, with -1 for unknown.
 * Inserting or taking a block drops the total through the virtual invalidate(), while grow()
 * shifts a known one. The parent pointers set on insertion let story() climb out of nested tables.
 */
#include "wordcontainer.h"

#include "wordcell.h"
#include "wordparagraph.h"
#include "wordrow.h"
#include "wordstory.h"
#include "wordtable.h"

namespace VEL_Report {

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

// An unknown length stays unknown, since the next length() counts the change anyway.
void WordContainer::grow(int delta)
{
    if (cachedLength >= 0)
        cachedLength += delta;
}

int WordContainer::indexOf(const WordBlock *block) const
{
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (blocks[i].get() == block)
            return int(i);
    }
    return -1;
}

// An index equal to the number of blocks appends.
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

// Each round climbs one table; a cell without a row, or a row without a table, gives null.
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

} // namespace VEL_Report
