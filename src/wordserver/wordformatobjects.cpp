#include "wordobjects_p.h"

#include <algorithm>
#include <climits>
#include <limits>
#include <unordered_map>

namespace VEL_Report {
namespace WordServer {

std::shared_ptr<WordTable> tableHandle(WordTable *table)
{
    if (!table || !table->parent)
        return nullptr;
    const int index = table->parent->indexOf(table);
    return index < 0 ? nullptr : std::static_pointer_cast<WordTable>(table->parent->blocks()[size_t(index)]);
}

std::shared_ptr<WordCell> cellHandle(WordCell *cell)
{
    return cell && cell->row ? handleOf(cell->row->cells, static_cast<const WordCell *>(cell)) : nullptr;
}

// The handles of cells; the cells of a row come in its order, so each is
// looked for right after the one before it first.
std::vector<std::weak_ptr<WordCell>> cellHandles(const std::vector<WordCell *> &cells)
{
    std::vector<std::weak_ptr<WordCell>> handles;
    handles.reserve(cells.size());
    const WordRow *row = nullptr;
    int next = 0;
    for (WordCell *cell : cells) {
        if (!cell || !cell->row) {
            handles.emplace_back();
            continue;
        }
        if (cell->row != row) {
            row = cell->row;
            next = 0;
        }
        if (next >= int(row->cells.size()) || row->cells[size_t(next)].get() != cell)
            next = row->indexOf(cell);
        if (next < 0) {
            handles.emplace_back();
            next = 0;
            continue;
        }
        handles.emplace_back(row->cells[size_t(next++)]);
    }
    return handles;
}

std::shared_ptr<WordRow> rowHandle(WordRow *row)
{
    return row && row->table ? handleOf(row->table->rows, static_cast<const WordRow *>(row)) : nullptr;
}

CellPlace placeOf(const WordCell *cell)
{
    CellPlace place;
    place.row = cell->row->table->indexOf(cell->row);
    for (const auto &sibling : cell->row->cells) {
        if (sibling.get() == cell)
            break;
        place.left += sibling->width;
    }
    place.right = place.left + cell->width;
    return place;
}

bool overlaps(const CellPlace &a, const CellPlace &b)
{
    return std::min(a.right, b.right) - std::max(a.left, b.left) > 0.5;
}

namespace {

// The places of the cells of rows, each row worked out once, and the
// extent of a block's cells in each of them.
class RowPlaces
{
public:
    struct Row
    {
        std::vector<CellPlace> places;
        double firstLeft = std::numeric_limits<double>::max(); // of the block's cells
        double lastLeft = std::numeric_limits<double>::lowest();
    };

    Row &of(const WordRow *row)
    {
        // Cells of one row come one after another: the row asked last first.
        if (row == lastAsked)
            return *last;
        auto found = rows.find(row);
        if (found == rows.end()) {
            found = rows.emplace(row, Row()).first;
            std::vector<CellPlace> &places = found->second.places;
            places.reserve(row->cells.size());
            const int index = row->table->indexOf(row);
            double left = 0;
            for (const auto &cell : row->cells) {
                places.push_back(CellPlace { index, left, left + cell->width });
                left += cell->width;
            }
        }
        lastAsked = row;
        last = &found->second;
        return *last;
    }

private:
    std::unordered_map<const WordRow *, Row> rows;
    const WordRow *lastAsked = nullptr;
    Row *last = nullptr;
};

// Sets one side of a cell (the index-th of its row), and the same edge of the cells that share it.
void setCellSide(WordCell *cell, int index, int side, int style, RowPlaces &places)
{
    cell->borders[side] = style;
    WordRow *row = cell->row;
    WordTable *table = row->table;
    if (side == BorderLeft && index > 0)
        row->cells[size_t(index) - 1]->borders[BorderRight] = style;
    if (side == BorderRight && index + 1 < int(row->cells.size()))
        row->cells[size_t(index) + 1]->borders[BorderLeft] = style;
    if (side == BorderTop || side == BorderBottom) {
        const CellPlace place = places.of(row).places[size_t(index)];
        const int other = place.row + (side == BorderTop ? -1 : 1);
        if (other < 0 || other >= int(table->rows.size()))
            return;
        const WordRow *neighbours = table->rows[size_t(other)].get();
        const std::vector<CellPlace> &around = places.of(neighbours).places;
        // In a row's order only the cells from the first one ending right of
        // this cell's left edge can share its edge.
        auto found = std::upper_bound(around.begin(), around.end(), place.left + 0.5,
                                      [](double x, const CellPlace &p) { return x < p.right; });
        for (; found != around.end() && found->left < place.right - 0.5; ++found) {
            if (overlaps(place, *found))
                neighbours->cells[size_t(found - around.begin())]->borders[side == BorderTop ? BorderBottom : BorderTop] = style;
        }
    }
}

int sideOfBorderType(int type)
{
    switch (type) {
    case -1: return BorderTop;
    case -2: return BorderLeft;
    case -3: return BorderBottom;
    case -4: return BorderRight;
    case -5: return BorderHorizontal;
    default: return BorderVertical;
    }
}

// The borders of a block of cells: its outline and the lines inside it.
class CellBlockBorders : public BorderTarget
{
public:
    explicit CellBlockBorders(const std::vector<WordCell *> &cells) : cells(cellHandles(cells)) {}

    void setBorder(int side, int style) override
    {
        // The cells still in their rows, with their places there. Cells of a
        // row come in its order: the next place is tried first.
        std::vector<WordCell *> live;
        std::vector<int> indexes;
        for (const auto &weak : cells) {
            const auto cell = weak.lock();
            if (!cell || !cell->row)
                continue;
            const bool next = !live.empty() && live.back()->row == cell->row
                && indexes.back() + 1 < int(cell->row->cells.size())
                && cell->row->cells[size_t(indexes.back()) + 1] == cell;
            const int index = next ? indexes.back() + 1 : cell->row->indexOf(cell.get());
            if (index < 0)
                continue;
            live.push_back(cell.get());
            indexes.push_back(index);
        }
        if (live.empty())
            return;
        // The block's outline: its first and last rows, and each row's first and last cell.
        RowPlaces rows;
        int firstRow = INT_MAX, lastRow = -1;
        for (size_t i = 0; i < live.size(); ++i) {
            WordCell *cell = live[i];
            RowPlaces::Row &row = rows.of(cell->row);
            const CellPlace &place = row.places[size_t(indexes[i])];
            firstRow = std::min(firstRow, place.row);
            lastRow = std::max(lastRow, place.row);
            row.firstLeft = std::min(row.firstLeft, place.left);
            row.lastLeft = std::max(row.lastLeft, place.left);
        }
        for (size_t i = 0; i < live.size(); ++i) {
            WordCell *cell = live[i];
            const int index = indexes[i];
            const RowPlaces::Row &row = rows.of(cell->row);
            const CellPlace place = row.places[size_t(index)];
            const bool firstInRow = place.left <= row.firstLeft;
            const bool lastInRow = place.left >= row.lastLeft;
            const auto set = [&](int cellSide) { setCellSide(cell, index, cellSide, style, rows); };
            switch (side) {
            case BorderTop: if (place.row == firstRow) set(BorderTop); break;
            case BorderBottom: if (place.row == lastRow) set(BorderBottom); break;
            case BorderLeft: if (firstInRow) set(BorderLeft); break;
            case BorderRight: if (lastInRow) set(BorderRight); break;
            case BorderHorizontal:
                if (place.row != firstRow) set(BorderTop);
                if (place.row != lastRow) set(BorderBottom);
                break;
            case BorderVertical:
                if (!firstInRow) set(BorderLeft);
                if (!lastInRow) set(BorderRight);
                break;
            }
        }
    }

    int border(int side) const override
    {
        for (const auto &weak : cells) {
            if (auto cell = weak.lock())
                return side < 4 ? cell->borders[side] : cell->borders[side == BorderHorizontal ? BorderBottom : BorderRight];
        }
        return 0;
    }

private:
    std::vector<std::weak_ptr<WordCell>> cells;
};

// The borders of the paragraphs of a span.
class ParagraphBorders : public BorderTarget
{
public:
    ParagraphBorders(StoryPtr story, int from, int to) : story(std::move(story)), from(from), to(to) {}

    void setBorder(int side, int style) override
    {
        if (side >= 4)
            return;
        story->forEachParagraph(from, to, [&](WordParagraph *paragraph, int) {
            paragraph->format.borders[side] = style;
        });
    }
    int border(int side) const override
    {
        int value = 0;
        if (side < 4) {
            story->forEachParagraph(from, from, [&](WordParagraph *paragraph, int) {
                value = std::max(0, paragraph->format.borders[side]);
            });
        }
        return value;
    }

private:
    StoryPtr story;
    int from;
    int to;
};

// "Border": the line style of one side of a border target.
class BorderObject : public WordObject
{
public:
    BorderObject(DocumentPtr document, std::shared_ptr<BorderTarget> target, int side)
        : WordObject(std::move(document)), target(std::move(target)), side(side) {}
    QString typeName() const override { return QStringLiteral("Border"); }

    AutomationResult member(const MemberName &name, Access access, const QVariantList &values) override
    {
        Arguments arguments(values);
        if (name == "linestyle") {
            if (access == Get)
                return success(target->border(side));
            const int style = arguments.toEnum(0, WordEnums::LineStyle);
            if (!arguments.ok())
                return arguments.failed();
            target->setBorder(side, style);
            return success();
        }
        return unknownMember();
    }

private:
    std::shared_ptr<BorderTarget> target;
    int side;
};

} // namespace

std::shared_ptr<BorderTarget> cellBorders(const std::vector<WordCell *> &cells)
{
    return std::make_shared<CellBlockBorders>(cells);
}

std::shared_ptr<BorderTarget> paragraphBorders(StoryPtr story, int from, int to)
{
    return std::make_shared<ParagraphBorders>(std::move(story), from, to);
}

AutomationResult borderFor(const DocumentPtr &document, const std::shared_ptr<BorderTarget> &target,
                           const QVariantList &values)
{
    Arguments arguments(values);
    const int type = arguments.toEnum(0, WordEnums::BorderType);
    if (!arguments.ok())
        return arguments.failed();
    return object(std::make_shared<BorderObject>(document, target, sideOfBorderType(type)));
}

namespace {

// "Font": size, name, colour and the character flags of a format target.
class FontObject : public WordObject
{
public:
    FontObject(DocumentPtr document, AutomationDispatchPtr owner, FormatTarget *target)
        : WordObject(std::move(document)), owner(std::move(owner)), target(target) {}
    QString typeName() const override { return QStringLiteral("Font"); }

    AutomationResult member(const MemberName &name, Access access, const QVariantList &values) override
    {
        Arguments arguments(values);
        // What the font is now, asked only by reads.
        const auto current = [this]() { return target->font(); };
        if (name == "size") {
            if (access == Get)
                return success(current().size > 0 ? current().size : 10.5);
            const double size = arguments.toDouble(0);
            if (arguments.ok() && (size < 1 || size > 1638))
                return failure(QStringLiteral("rejects the size %1").arg(size));
            return apply(arguments, [size](WordCharFormat &f) { f.size = size; });
        }
        if (name == "name") {
            if (access == Get)
                return success(current().name);
            const QString family = arguments.toText(0);
            return apply(arguments, [family](WordCharFormat &f) { f.name = family; });
        }
        if (name == "color") {
            if (access == Get)
                return success(current().color);
            const int color = arguments.toInt(0);
            if (arguments.ok() && (color < -16777216 || color > 16777215))
                return failure(QStringLiteral("rejects the colour %1").arg(color));
            return apply(arguments, [color](WordCharFormat &f) { f.color = color < 0 ? -1 : color; });
        }
        bool WordCharFormat::*flag = nullptr;
        if (name == "bold") flag = &WordCharFormat::bold;
        else if (name == "italic") flag = &WordCharFormat::italic;
        else if (name == "superscript") flag = &WordCharFormat::superscript;
        else if (name == "subscript") flag = &WordCharFormat::subscript;
        if (!flag)
            return unknownMember();
        if (access == Get)
            return success(current().*flag ? -1 : 0);
        const bool on = arguments.toBool(0);
        return apply(arguments, [flag, on](WordCharFormat &f) {
            f.*flag = on;
            if (on && flag == &WordCharFormat::superscript)
                f.subscript = false;
            if (on && flag == &WordCharFormat::subscript)
                f.superscript = false;
        });
    }

private:
    AutomationResult apply(const Arguments &arguments, const std::function<void(WordCharFormat &)> &edit)
    {
        if (!arguments.ok())
            return arguments.failed();
        target->editFont(edit);
        return success();
    }

    AutomationDispatchPtr owner;
    FormatTarget *target;
};

// "ParagraphFormat": alignment, indents, spacing, keeps and borders of a format target's paragraphs.
class ParagraphFormatObject : public WordObject
{
public:
    ParagraphFormatObject(DocumentPtr document, AutomationDispatchPtr owner, FormatTarget *target,
                          std::shared_ptr<BorderTarget> borders)
        : WordObject(std::move(document)), owner(std::move(owner)), target(target), borders(std::move(borders)) {}
    QString typeName() const override { return QStringLiteral("ParagraphFormat"); }

    AutomationResult member(const MemberName &name, Access access, const QVariantList &values) override
    {
        Arguments arguments(values);
        // What the format is now, asked only by reads.
        const auto current = [this]() { return target->paragraphFormat(); };
        if (name == "borders") {
            if (!borders)
                return failure(QStringLiteral("has no borders here"));
            return borderFor(document, borders, values);
        }
        if (name == "alignment") {
            if (access == Get)
                return success(std::max(0, current().alignment));
            const int value = arguments.toEnum(0, WordEnums::ParagraphAlignment);
            return apply(arguments, [value](WordParagraphFormat &f) { f.alignment = value; });
        }
        if (name == "linespacingrule") {
            if (access == Get)
                return success(current().lineRule);
            const int value = arguments.toEnum(0, WordEnums::LineSpacingRule);
            return apply(arguments, [value](WordParagraphFormat &f) { f.lineRule = value; });
        }
        if (name == "characterunitleftindent") {
            if (access == Get)
                return success(current().leftChars / 100.0);
            const double value = arguments.toDouble(0);
            return apply(arguments, [value](WordParagraphFormat &f) { f.leftChars = int(std::lround(value * 100)); });
        }
        double WordParagraphFormat::*length = nullptr;
        if (name == "leftindent") length = &WordParagraphFormat::leftIndent;
        else if (name == "rightindent") length = &WordParagraphFormat::rightIndent;
        else if (name == "linespacing") length = &WordParagraphFormat::lineSpacing;
        else if (name == "lineunitbefore") length = &WordParagraphFormat::linesBefore;
        else if (name == "lineunitafter") length = &WordParagraphFormat::linesAfter;
        if (length) {
            if (access == Get)
                return success(current().*length);
            const double value = arguments.toDouble(0);
            if (arguments.ok() && std::fabs(value) > 1584)
                return failure(QStringLiteral("rejects the length %1").arg(value));
            return apply(arguments, [length, value](WordParagraphFormat &f) { f.*length = value; });
        }
        int WordParagraphFormat::*keep = nullptr;
        if (name == "keepwithnext") keep = &WordParagraphFormat::keepNext;
        else if (name == "keeptogether") keep = &WordParagraphFormat::keepLines;
        if (keep) {
            if (access == Get)
                return success(current().*keep > 0 ? -1 : 0);
            // Set either way, the paragraph's own value stands over its style's.
            const int on = arguments.toBool(0) ? 1 : 0;
            return apply(arguments, [keep, on](WordParagraphFormat &f) { f.*keep = on; });
        }
        if (name != "disablelineheightgrid")
            return unknownMember();
        if (access == Get)
            return success(current().snapToGrid ? 0 : -1);
        const bool snap = !arguments.toBool(0);
        return apply(arguments, [snap](WordParagraphFormat &f) { f.snapToGrid = snap; });
    }

private:
    AutomationResult apply(const Arguments &arguments, const std::function<void(WordParagraphFormat &)> &edit)
    {
        if (!arguments.ok())
            return arguments.failed();
        target->editParagraphs(edit);
        return success();
    }

    AutomationDispatchPtr owner;
    FormatTarget *target;
    std::shared_ptr<BorderTarget> borders;
};

} // namespace

AutomationDispatchPtr makeFont(const DocumentPtr &document, AutomationDispatchPtr owner, FormatTarget *target)
{
    return std::make_shared<FontObject>(document, std::move(owner), target);
}

AutomationDispatchPtr makeParagraphFormat(const DocumentPtr &document, AutomationDispatchPtr owner,
                                          FormatTarget *target, std::shared_ptr<BorderTarget> borders)
{
    return std::make_shared<ParagraphFormatObject>(document, std::move(owner), target, std::move(borders));
}

} // namespace WordServer
} // namespace VEL_Report
