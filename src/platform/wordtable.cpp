#include "wordtable.h"

#include "wordcontainer.h"
#include "wordrow.h"

#include <algorithm>

namespace VEL_Report {

int WordTable::length() const
{
    if (cachedLength < 0) {
        int total = 0;
        for (const auto &row : rows)
            total += row->length();
        cachedLength = total;
    }
    return cachedLength;
}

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

void WordTable::invalidate()
{
    cachedLength = -1;
    if (parent)
        parent->invalidate();
}

int WordTable::indexOf(const WordRow *row) const
{
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].get() == row)
            return int(i);
    }
    return -1;
}

void WordTable::adoptRow(int index, const std::shared_ptr<WordRow> &row)
{
    row->table = this;
    row->cachedLength = -1;
    rows.insert(rows.begin() + index, row);
    invalidate();
}

} // namespace VEL_Report
