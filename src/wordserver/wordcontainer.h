#ifndef WORDCONTAINER_H
#define WORDCONTAINER_H

#include "wordmodel.h"
#include "wordoffsets.h"

#include <memory>
#include <vector>

namespace VEL_Report {

class WordBlock;
class WordCell;
class WordStory;

// What holds blocks: a story or a table cell. It keeps its length as its
// blocks change, and the offset of each block from its start up to the last
// block asked for, so that finding a position costs the same anywhere.
class WordContainer
{
public:
    virtual ~WordContainer();
    int length() const { return m_length; }
    const std::vector<std::shared_ptr<WordBlock>> &blocks() const { return m_blocks; }
    // A block inside changed its length by delta.
    void blockGrew(const WordBlock *block, int delta);
    virtual WordCell *asCell() { return nullptr; }
    virtual WordStory *asStory() { return nullptr; }
    int indexOf(const WordBlock *block) const;
    // The offset of block index from the container's start.
    int blockStart(int index) const;
    // The block holding the offset, -1 at or past the end.
    int blockAt(int offset) const;
    void insertBlock(int index, const std::shared_ptr<WordBlock> &block);
    std::shared_ptr<WordBlock> takeBlock(int index);
    std::vector<std::shared_ptr<WordBlock>> takeBlocks();
    WordStory *story();
    bool isEmpty() const; // one paragraph without text

protected:
    // The container's length changed by delta; a cell tells its row.
    virtual void grew(int delta) { Q_UNUSED(delta) }
    virtual void blockInserted(const WordBlock *block) { Q_UNUSED(block) }
    virtual void blockTaken(const WordBlock *block) { Q_UNUSED(block) }

private:
    void renumberFrom(int index);
    void changeLength(int delta);

    std::vector<std::shared_ptr<WordBlock>> m_blocks;
    int m_length = 0;
    WordOffsets m_offsets;
};

} // namespace VEL_Report

#endif // WORDCONTAINER_H
