#include "wordrow.h"

#include "wordcell.h"
#include "wordtable.h"

namespace VEL_Report {

int WordRow::length() const
{
    if (cachedLength < 0) {
        int total = 1;
        for (const auto &cell : cells)
            total += cell->length();
        cachedLength = total;
    }
    return cachedLength;
}

void WordRow::cellGrew(int delta)
{
    if (cachedLength >= 0)
        cachedLength += delta;
    if (table)
        table->rowGrew(this, delta);
}

void WordRow::removeCell(int index)
{
    const std::shared_ptr<WordCell> cell = cells[size_t(index)];
    cells.erase(cells.begin() + index);
    cell->row = nullptr;
    cellGrew(-cell->length());
}

int WordRow::indexOf(const WordCell *cell) const
{
    for (size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].get() == cell)
            return int(i);
    }
    return -1;
}

std::shared_ptr<WordRow> WordRow::clone() const
{
    auto copy = std::make_shared<WordRow>();
    copy->height = height;
    copy->heading = heading;
    copy->hasIndent = hasIndent;
    copy->leftIndent = leftIndent;
    copy->alignment = alignment;
    for (const auto &cell : cells) {
        auto cellCopy = cell->clone();
        cellCopy->row = copy.get();
        copy->cells.push_back(cellCopy);
    }
    return copy;
}

} // namespace VEL_Report
