#ifndef WORDOFFSETS_H
#define WORDOFFSETS_H

#include <algorithm>
#include <vector>

namespace VEL_Report {

// The offsets of consecutive items (blocks, rows: anything with a length())
// from the start of what holds them, worked out only as far as the last one
// asked for. A change of an item's length or place forgets those after it,
// so a look-up costs the same near the end as near the start.
class WordOffsets
{
public:
    // The items from index on moved or changed their length.
    void forgetFrom(int index) { valid = std::max(0, std::min(valid, index)); }

    template<typename Items>
    int start(const Items &items, int index) const
    {
        valid = std::min(valid, int(items.size()));
        if (starts.size() < items.size())
            starts.resize(items.size());
        for (; valid <= index; ++valid) {
            const size_t i = size_t(valid);
            starts[i] = i == 0 ? 0 : starts[i - 1] + items[i - 1]->length();
        }
        return starts[size_t(index)];
    }

    // The last item that starts at or before offset; -1 before the first.
    template<typename Items>
    int find(const Items &items, int offset) const
    {
        if (items.empty() || offset < 0)
            return -1;
        start(items, 0);
        while (valid < int(items.size()) && starts[size_t(valid) - 1] + items[size_t(valid) - 1]->length() <= offset)
            start(items, valid);
        const auto found = std::upper_bound(starts.begin(), starts.begin() + valid, offset);
        return int(found - starts.begin()) - 1;
    }

private:
    mutable std::vector<int> starts;
    mutable int valid = 0;
};

} // namespace VEL_Report

#endif // WORDOFFSETS_H
