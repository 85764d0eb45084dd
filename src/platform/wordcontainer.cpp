#include "wordcontainer.h"

#include "wordblock.h"
#include "wordcell.h"
#include "wordparagraph.h"
#include "wordrow.h"
#include "wordstory.h"
#include "wordtable.h"

#include <algorithm>

namespace VEL_Report {

WordContainer::~WordContainer() = default;

void WordContainer::changeLength(int delta)
{
    if (delta == 0)
        return;
    m_length += delta;
    grew(delta);
}

void WordContainer::blockGrew(const WordBlock *block, int delta)
{
    m_validStarts = std::min(m_validStarts, block->index + 1);
    changeLength(delta);
}

int WordContainer::indexOf(const WordBlock *block) const
{
    if (block && block->parent == this && block->index < int(m_blocks.size())
        && m_blocks[size_t(block->index)].get() == block)
        return block->index;
    return -1;
}

int WordContainer::blockStart(int index) const
{
    if (m_starts.size() < m_blocks.size())
        m_starts.resize(m_blocks.size());
    for (; m_validStarts <= index; ++m_validStarts) {
        const size_t i = size_t(m_validStarts);
        m_starts[i] = i == 0 ? 0 : m_starts[i - 1] + m_blocks[i - 1]->length();
    }
    return m_starts[size_t(index)];
}

int WordContainer::blockAt(int offset) const
{
    if (offset < 0 || offset >= m_length || m_blocks.empty())
        return -1;
    blockStart(0);
    // Offsets are worked out only as far as the block holding this one.
    while (m_validStarts < int(m_blocks.size())
           && m_starts[size_t(m_validStarts) - 1] + m_blocks[size_t(m_validStarts) - 1]->length() <= offset)
        blockStart(m_validStarts);
    const auto found = std::upper_bound(m_starts.begin(), m_starts.begin() + m_validStarts, offset);
    return int(found - m_starts.begin()) - 1;
}

void WordContainer::renumberFrom(int index)
{
    for (size_t i = size_t(index); i < m_blocks.size(); ++i)
        m_blocks[i]->index = int(i);
    m_validStarts = std::min({ m_validStarts, index + 1, int(m_blocks.size()) });
}

void WordContainer::insertBlock(int index, const std::shared_ptr<WordBlock> &block)
{
    block->parent = this;
    m_blocks.insert(m_blocks.begin() + index, block);
    renumberFrom(index);
    blockInserted(block.get());
    changeLength(block->length());
}

std::shared_ptr<WordBlock> WordContainer::takeBlock(int index)
{
    std::shared_ptr<WordBlock> block = m_blocks[size_t(index)];
    m_blocks.erase(m_blocks.begin() + index);
    renumberFrom(index);
    blockTaken(block.get());
    block->parent = nullptr;
    changeLength(-block->length());
    return block;
}

std::vector<std::shared_ptr<WordBlock>> WordContainer::takeBlocks()
{
    std::vector<std::shared_ptr<WordBlock>> taken;
    taken.swap(m_blocks);
    m_validStarts = 0;
    for (const auto &block : taken) {
        blockTaken(block.get());
        block->parent = nullptr;
    }
    changeLength(-m_length);
    return taken;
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
    return m_blocks.size() == 1 && m_blocks.front()->kind == WordBlock::Paragraph
        && static_cast<const WordParagraph *>(m_blocks.front().get())->text.isEmpty();
}

} // namespace VEL_Report
