#ifndef WORDCELL_H
#define WORDCELL_H

#include "wordcontainer.h"

#include <memory>

namespace VEL_Report {

class WordContainer;
class WordRow;

// A table cell; its last paragraph mark is the end-of-cell mark.
class WordCell : public WordContainer
{
public:
    WordCell *asCell() override { return this; }
    std::shared_ptr<WordCell> clone() const;

    WordRow *row = nullptr;
    double width = 0;
    int verticalAlignment = 0; // 0 top, 1 centre, 3 bottom
    int borders[4] = { 1, 1, 1, 1 };
    double padding[4] = { -1, -1, -1, -1 }; // top, bottom, left, right; -1 the table's
    int verticalMerge = 0; // 0 none, 1 starts a merged range, 2 continues one

protected:
    void grew(int delta) override;
};

} // namespace VEL_Report

#endif // WORDCELL_H
