#ifndef WORDTABLE_H
#define WORDTABLE_H

#include "wordblock.h"
#include "wordoffsets.h"

#include <memory>
#include <vector>

namespace VEL_Report {

class WordBlock;
class WordRow;

// A table: its rows, cell paddings, indent, style and fitting. Rows join it
// through adoptRow; it keeps its length as they change, and the offset of
// each row from its start up to the last row asked for.
class WordTable : public WordBlock
{
public:
    WordTable() : WordBlock(Table) {}
    int length() const override { return m_length; }
    std::shared_ptr<WordBlock> clone() const override;
    int indexOf(const WordRow *row) const;
    void adoptRow(int index, const std::shared_ptr<WordRow> &row);
    // A row of the table changed its length by delta.
    void rowGrew(const WordRow *row, int delta);
    int rowStart(int index) const;
    // The row holding the offset from the table's start (the last row past
    // the end), -1 before the start.
    int rowAt(int offset) const;

    std::vector<std::shared_ptr<WordRow>> rows;
    double padding[4] = { 0, 0, 5.4, 5.4 }; // top, bottom, left, right
    double indent = 0;
    QString style;
    int autoFit = 0;

private:
    int m_length = 0;
    WordOffsets offsets;
};

} // namespace VEL_Report

#endif // WORDTABLE_H
