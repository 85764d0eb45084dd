#ifndef WORDTABLE_H
#define WORDTABLE_H

#include "wordblock.h"

#include <memory>
#include <vector>

namespace VEL_Report {

class WordBlock;
class WordRow;

// A table: its rows, cell paddings, indent, style and fitting.
class WordTable : public WordBlock
{
public:
    WordTable() : WordBlock(Table) {}
    int length() const override;
    std::shared_ptr<WordBlock> clone() const override;
    void invalidate();
    int indexOf(const WordRow *row) const;
    void adoptRow(int index, const std::shared_ptr<WordRow> &row);
    void rowChanged(const WordRow *row, int delta, bool known);
    // Offsets of rows from the table's start, kept up to the last row asked for.
    int rowStart(int index) const;
    int rowAt(int offset) const;

    std::vector<std::shared_ptr<WordRow>> rows;
    double padding[4] = { 0, 0, 5.4, 5.4 }; // top, bottom, left, right
    double indent = 0;
    QString style;
    int autoFit = 0;

private:
    mutable int cachedLength = -1;
    mutable std::vector<int> rowStarts;
    mutable int validRows = 0;
};

} // namespace VEL_Report

#endif // WORDTABLE_H
