#include "wordcell.h"

#include "wordblock.h"
#include "wordrow.h"

#include <algorithm>

namespace VEL_Report {

void WordCell::grew(int delta)
{
    if (row)
        row->cellGrew(delta);
}

std::shared_ptr<WordCell> WordCell::clone() const
{
    auto copy = std::make_shared<WordCell>();
    copy->width = width;
    copy->verticalAlignment = verticalAlignment;
    std::copy(std::begin(borders), std::end(borders), std::begin(copy->borders));
    std::copy(std::begin(padding), std::end(padding), std::begin(copy->padding));
    copy->verticalMerge = verticalMerge;
    for (const auto &block : blocks())
        copy->insertBlock(int(copy->blocks().size()), block->clone());
    return copy;
}

} // namespace VEL_Report
