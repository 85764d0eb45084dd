#ifndef WORDBLOCK_H
#define WORDBLOCK_H

#include "wordmodel.h"

#include <memory>

namespace VEL_Report {

class WordContainer;

// A block of a story or cell: a paragraph or a table.
class WordBlock
{
public:
    enum Kind { Paragraph, Table };
    explicit WordBlock(Kind kind) : kind(kind) {}
    virtual ~WordBlock();
    virtual int length() const = 0;
    virtual std::shared_ptr<WordBlock> clone() const = 0;

    const Kind kind;
    WordContainer *parent = nullptr;

private:
    friend class WordContainer;
    int index = 0; // kept by the container
};

} // namespace VEL_Report

#endif // WORDBLOCK_H
