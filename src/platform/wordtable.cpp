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
    validRows = std::min(validRows, indexOf(row) + 1);
    m_length += delta;
    if (parent && delta != 0)
        parent->blockGrew(this, delta);
}

int WordTable::rowStart(int index) const
{
    if (rowStarts.size() < rows.size())
        rowStarts.resize(rows.size());
    for (; validRows <= index; ++validRows) {
        const size_t i = size_t(validRows);
        rowStarts[i] = i == 0 ? 0 : rowStarts[i - 1] + rows[i - 1]->length();
    }
    return rowStarts[size_t(index)];
}

int WordTable::rowAt(int offset) const
{
    if (rows.empty())
        return -1;
    rowStart(0);
    // With row lengths 3, 5 and 4, offset 4 fills starts 0 and 3 and stops there, as 3 + 5 is past
    // it; the search below then gives row 1.
    while (validRows < int(rows.size())
           && rowStarts[size_t(validRows) - 1] + rows[size_t(validRows) - 1]->length() <= offset)
        rowStart(validRows);
    const auto found = std::upper_bound(rowStarts.begin(), rowStarts.begin() + validRows, offset);
    return int(found - rowStarts.begin()) - 1;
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
    validRows = std::min(validRows, index + 1);
    rowGrew(row.get(), row->length());
}

} // namespace VEL_Report
