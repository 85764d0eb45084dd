#ifndef WORDCONTAINER_H
#define WORDCONTAINER_H

#include "wordmodel.h"

#include <memory>
#include <vector>

namespace VEL_Report {

class WordBlock;
class WordCell;
class WordStory;

// What holds blocks: a story or a table cell. Lengths are cached until a change.
class WordContainer
{
public:
    virtual ~WordContainer();
    int length() const;
    virtual void invalidate();
    // A paragraph inside changed its length by delta; caches follow without a recount.
    virtual void grow(int delta);
    virtual WordCell *asCell() { return nullptr; }
    virtual WordStory *asStory() { return nullptr; }
    int indexOf(const WordBlock *block) const;
    void insertBlock(int index, const std::shared_ptr<WordBlock> &block);
    std::shared_ptr<WordBlock> takeBlock(int index);
    WordStory *story();
    bool isEmpty() const; // one paragraph without text

    std::vector<std::shared_ptr<WordBlock>> blocks;

protected:
    mutable int cachedLength = -1;
};

} // namespace VEL_Report

#endif // WORDCONTAINER_H
