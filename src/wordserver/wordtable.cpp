#include "wordtable.h"

#include "wordcontainer.h"
#include "wordrow.h"

#include <algorithm>

namespace VEL_Report {

std::shared_ptr<WordBlock> WordTable::clone() const
{
    auto copy = std::make_shared<WordTable>();
    std::copy(std::begin(padding), std::end(padding), std::begin(copy->padding));
    copy->indent = indent;
    copy->style = style;
    copy->autoFit = autoFit;
    for (const auto &row : rows)
        copy->adoptRow(int(copy->rows.size()), row->clone());
    return copy;
}

void WordTable::rowGrew(const WordRow *row, int delta)
{
    offsets.forgetFrom(indexOf(row) + 1);
    m_length += delta;
    if (parent && delta != 0)
        parent->blockGrew(this, delta);
}

int WordTable::rowStart(int index) const
{
    return offsets.start(rows, index);
}

int WordTable::rowAt(int offset) const
{
    return offsets.find(rows, offset);
}

int WordTable::indexOf(const WordRow *row) const
{
    if (row->table == this && row->index < int(rows.size()) && rows[size_t(row->index)].get() == row)
        return row->index;
    return -1;
}

void WordTable::adoptRow(int index, const std::shared_ptr<WordRow> &row)
{
    row->table = this;
    row->cachedLength = -1;
    rows.insert(rows.begin() + index, row);
    for (size_t i = size_t(index); i < rows.size(); ++i)
        rows[i]->index = int(i);
    offsets.forgetFrom(index + 1);
    rowGrew(row.get(), row->length());
}

} // namespace VEL_Report
