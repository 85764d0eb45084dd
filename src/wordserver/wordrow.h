#ifndef WORDROW_H
#define WORDROW_H

#include "wordmodel.h"

#include <memory>
#include <vector>

namespace VEL_Report {

class WordCell;
class WordTable;

// A table row: its cells and the end-of-row mark. Cells are put in before
// the row joins a table; after that they leave through removeCell.
class WordRow
{
public:
    int length() const;
    // A cell of the row changed its length by delta.
    void cellGrew(int delta);
    void removeCell(int index);
    int indexOf(const WordCell *cell) const;
    std::shared_ptr<WordRow> clone() const;

    WordTable *table = nullptr;
    std::vector<std::shared_ptr<WordCell>> cells;
    double height = 0;
    bool heading = false;
    bool hasIndent = false;
    double leftIndent = 0;
    int alignment = -1;

private:
    friend class WordTable;
    mutable int cachedLength = -1;
    int index = 0; // kept by the table
};

} // namespace VEL_Report

#endif // WORDROW_H
