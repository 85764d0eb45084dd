#include "wordcontainer.h"

#include "wordblock.h"
#include "wordcell.h"
#include "wordparagraph.h"
#include "wordrow.h"
#include "wordstory.h"
#include "wordtable.h"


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
    m_offsets.forgetFrom(block->index + 1);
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
    return m_offsets.start(m_blocks, index);
}

int WordContainer::blockAt(int offset) const
{
    return offset < m_length ? m_offsets.find(m_blocks, offset) : -1;
}

void WordContainer::renumberFrom(int index)
{
    for (size_t i = size_t(index); i < m_blocks.size(); ++i)
        m_blocks[i]->index = int(i);
    m_offsets.forgetFrom(index + 1);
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
    m_offsets.forgetFrom(0);
    for (const auto &block : taken) {
        blockTaken(block.get());
        block->parent = nullptr;
    }
    changeLength(-m_length);
    return taken;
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
    return m_blocks.size() == 1 && m_blocks.front()->kind == WordBlock::Paragraph
        && static_cast<const WordParagraph *>(m_blocks.front().get())->text.isEmpty();
}

} // namespace VEL_Report
