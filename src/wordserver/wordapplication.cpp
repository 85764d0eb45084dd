#include "wordapplication.h"

#include "wordenums.h"
#include "worddocument.h"
#include "wordcell.h"
#include "wordparagraph.h"
#include "wordrow.h"
#include "wordstory.h"
#include "wordtable.h"
#include "wordpackage.h"

#include <QtCore/QBuffer>
#include <QtCore/QHash>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtGui/QImage>
#include <QtGui/QImageReader>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>

namespace VEL_Report {

namespace {

using DocumentPtr = std::shared_ptr<WordDocument>;
using StoryPtr = std::shared_ptr<WordStory>;

AutomationResult failure(const QString &error) { return AutomationResult::failure(error); }
AutomationResult success(const QVariant &value = QVariant()) { return AutomationResult::success(value); }
AutomationResult object(const AutomationDispatchPtr &dispatch) { return AutomationResult::withObject(dispatch); }
AutomationResult unknownMember() { return failure(QStringLiteral("is unknown")); }

// Reads the arguments of one access and remembers the first that does not fit.
class Arguments
{
public:
    explicit Arguments(const QVariantList &values) : values(values) {}

    bool has(int index) const { return index < values.size() && values.at(index).isValid(); }
    const QVariant &at(int index) const { return values.at(index); }

    int toInt(int index, int fallback = 0)
    {
        if (!has(index))
            return need(index, QStringLiteral("a number")), fallback;
        bool ok = false;
        const int value = Automation::toInt(values.at(index), &ok);
        if (!ok)
            reject(index, QStringLiteral("a number"));
        return ok ? value : fallback;
    }
    double toDouble(int index)
    {
        if (!has(index))
            return need(index, QStringLiteral("a length")), 0.0;
        bool ok = false;
        const double value = Automation::toDouble(values.at(index), &ok);
        if (!ok || !std::isfinite(value))
            reject(index, QStringLiteral("a length"));
        return ok ? value : 0.0;
    }
    bool toBool(int index)
    {
        if (!has(index))
            return need(index, QStringLiteral("a flag")), false;
        bool ok = false;
        const bool value = Automation::toBool(values.at(index), &ok);
        if (!ok)
            reject(index, QStringLiteral("a flag"));
        return value;
    }
    QString toText(int index)
    {
        if (!has(index))
            return need(index, QStringLiteral("a text")), QString();
        if (!values.at(index).canConvert<QString>())
            reject(index, QStringLiteral("a text"));
        return values.at(index).toString();
    }
    int toEnum(int index, WordEnums::Kind kind)
    {
        if (!has(index))
            return need(index, WordEnums::kindName(kind)), 0;
        int result = 0;
        QString reason;
        if (!WordEnums::value(kind, values.at(index), &result, &reason) && error.isEmpty())
            error = reason;
        return result;
    }
    template<typename T>
    std::shared_ptr<T> toObject(int index, const char *what)
    {
        auto dispatch = std::dynamic_pointer_cast<T>(has(index) ? Automation::toObject(values.at(index))
                                                                : AutomationDispatchPtr());
        if (!dispatch && error.isEmpty())
            error = QStringLiteral("needs %1 as argument %2").arg(QLatin1String(what)).arg(index + 1);
        return dispatch;
    }

    bool ok() const { return error.isEmpty(); }
    AutomationResult failed() const { return failure(error); }

private:
    void need(int index, const QString &what)
    {
        if (error.isEmpty())
            error = QStringLiteral("needs %1 as argument %2").arg(what).arg(index + 1);
    }
    void reject(int index, const QString &what)
    {
        if (error.isEmpty())
            error = QStringLiteral("rejects argument %1 (%2): not %3")
                        .arg(index + 1).arg(values.at(index).toString(), what);
    }

    const QVariantList &values;
    QString error;
};

// A member's lower-case name, compared with the names a server object knows
// by length first: every access goes through a chain of them.
class MemberName
{
public:
    explicit MemberName(const QByteArray &name) : text(name) {}
    operator const QByteArray &() const { return text; }

    template<int N>
    bool operator==(const char (&known)[N]) const
    {
        return text.size() == N - 1 && std::memcmp(text.constData(), known, N - 1) == 0;
    }
    template<int N>
    bool operator!=(const char (&known)[N]) const { return !(*this == known); }

private:
    const QByteArray &text;
};

// Base of the server objects: the document they belong to. Every access of
// a member counts as a change of the document, but those a class names as
// leaving it as it is.
class WordObject : public AutomationDispatch
{
public:
    explicit WordObject(DocumentPtr document) : document(std::move(document)) {}

    AutomationResult invoke(const QByteArray &name, Access access, const QVariantList &values) final
    {
        const MemberName known(name);
        if (!leavesDocument(known))
            ++document->changes;
        return member(known, access, values);
    }

protected:
    virtual AutomationResult member(const MemberName &name, Access access, const QVariantList &values) = 0;
    virtual bool leavesDocument(const MemberName &name) const
    {
        Q_UNUSED(name)
        return false;
    }

    DocumentPtr document;
};

template<typename T>
std::shared_ptr<T> handleOf(const std::vector<std::shared_ptr<T>> &items, const T *item)
{
    for (const auto &candidate : items) {
        if (candidate.get() == item)
            return candidate;
    }
    return nullptr;
}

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

// The position of a cell in its table's grid, in points from the row's start.
struct CellPlace
{
    int row = 0;
    double left = 0;
    double right = 0;
};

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

// What borders act on: the paragraphs of a span or a block of cells.
class BorderTarget
{
public:
    virtual ~BorderTarget() = default;
    virtual void setBorder(int side, int style) = 0;
    virtual int border(int side) const = 0;
};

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

AutomationResult borderFor(const DocumentPtr &document, const std::shared_ptr<BorderTarget> &target,
                           const QVariantList &values)
{
    Arguments arguments(values);
    const int type = arguments.toEnum(0, WordEnums::BorderType);
    if (!arguments.ok())
        return arguments.failed();
    return object(std::make_shared<BorderObject>(document, target, sideOfBorderType(type)));
}

// What fonts and paragraph formats act on.
class FormatTarget
{
public:
    virtual ~FormatTarget() = default;
    virtual void editFont(const std::function<void(WordCharFormat &)> &edit) = 0;
    virtual WordCharFormat font() const = 0;
    virtual void editParagraphs(const std::function<void(WordParagraphFormat &)> &edit) = 0;
    virtual WordParagraphFormat paragraphFormat() const = 0;
};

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
} // namespace VEL_Report

namespace VEL_Report {

namespace {

QString storyText(const WordStory *story)
{
    QString text;
    std::function<void(const WordContainer *, bool)> walk = [&](const WordContainer *container, bool inCell) {
        for (size_t i = 0; i < container->blocks().size(); ++i) {
            const WordBlock *block = container->blocks()[i].get();
            if (block->kind == WordBlock::Paragraph) {
                const auto *paragraph = static_cast<const WordParagraph *>(block);
                text += paragraph->text;
                const bool cellMark = inCell && i + 1 == container->blocks().size();
                text += cellMark ? QChar(7) : paragraph->sectionEnd ? QChar(12) : QChar(13);
                continue;
            }
            for (const auto &row : static_cast<const WordTable *>(block)->rows) {
                for (const auto &cell : row->cells)
                    walk(cell.get(), true);
                text += QChar(7);
            }
        }
    };
    walk(story, false);
    return text;
}

std::shared_ptr<WordPicture> loadPicture(const QString &path, QString *error)
{
    QString fileName = path;
    if (!QFileInfo::exists(fileName) && fileName.contains(QLatin1Char('\\')))
        fileName.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read the picture \"%1\"").arg(path);
        return nullptr;
    }
    auto picture = std::make_shared<WordPicture>();
    picture->data = file.readAll();
    QBuffer buffer(&picture->data);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    const QImage image = reader.read();
    if (image.isNull()) {
        *error = QStringLiteral("cannot read the picture \"%1\": %2").arg(path, reader.errorString());
        return nullptr;
    }
    if (format == "png" || format == "jpeg" || format == "jpg") {
        picture->extension = format == "png" ? QStringLiteral("png") : QStringLiteral("jpeg");
    } else {
        // Other formats are embedded as PNG, which every reader shows.
        picture->data.clear();
        QBuffer png(&picture->data);
        png.open(QIODevice::WriteOnly);
        image.save(&png, "PNG");
        picture->extension = QStringLiteral("png");
    }
    picture->pixels = image.size();
    const double dpiX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() * 0.0254 : 96.0;
    const double dpiY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() * 0.0254 : 96.0;
    picture->width = image.width() * 72.0 / dpiX;
    picture->height = image.height() * 72.0 / dpiY;
    return picture;
}

class SpanObject;
class RangeObject;

AutomationDispatchPtr makeRange(const DocumentPtr &document, const StoryPtr &story, int start, int end);
AutomationDispatchPtr makeTable(const DocumentPtr &document, WordTable *table);
AutomationDispatchPtr makeCell(const DocumentPtr &document, WordCell *cell);
AutomationDispatchPtr makeCells(const DocumentPtr &document, const std::vector<WordCell *> &cells);
AutomationDispatchPtr makeRows(const DocumentPtr &document, WordTable *table, std::vector<WordRow *> rows);
AutomationDispatchPtr makeRow(const DocumentPtr &document, WordRow *row);
AutomationDispatchPtr makeColumns(const DocumentPtr &document, WordTable *table);
AutomationDispatchPtr makeTables(const DocumentPtr &document, const StoryPtr &story,
                                 const AutomationDispatchPtr &owner, WordSpan *span);

// Moves the one selection onto a span of any story; a header or footer story
// brings the header and footer view of its section with it.
void selectSpan(WordDocument *document, const StoryPtr &story, int start, int end)
{
    if (story == document->main) {
        document->viewSection = -1;
    } else {
        const auto sections = document->sections();
        for (size_t i = 0; i < sections.size(); ++i) {
            if (sections[i]->header == story || sections[i]->footer == story) {
                if (document->viewSection < 0)
                    document->mainPosition = document->selection.start;
                document->viewSection = int(i);
                document->viewFooter = sections[i]->footer == story;
                break;
            }
        }
    }
    document->moveSelection(story, start, end);
}

std::vector<WordTable *> tablesOf(const WordStory *story, int from, int to, bool wholeStory)
{
    std::vector<WordTable *> tables;
    if (!wholeStory) {
        if (WordCell *cell = story->cellAt(from)) {
            tables.push_back(cell->row->table);
            return tables;
        }
        // An insertion point right behind a table, where moving to the end
        // after writing the table leaves it, still reaches that table.
        const WordLocation location = story->locate(from);
        if (to <= from + 1 && location.paragraph && location.offset == 0) {
            WordContainer *container = location.paragraph->parent;
            const int index = container->indexOf(location.paragraph);
            if (index > 0 && container->blocks()[size_t(index) - 1]->kind == WordBlock::Table) {
                tables.push_back(static_cast<WordTable *>(container->blocks()[size_t(index) - 1].get()));
                return tables;
            }
        }
    }
    // The tables that start in [from, to).
    const auto &blocks = story->blocks();
    const int first = wholeStory ? 0 : story->blockAt(from);
    for (size_t i = size_t(std::max(0, first)); first >= 0 && i < blocks.size(); ++i) {
        if (!wholeStory && story->blockStart(int(i)) >= to)
            break;
        if (blocks[i]->kind == WordBlock::Table && (wholeStory || story->blockStart(int(i)) >= from))
            tables.push_back(static_cast<WordTable *>(blocks[i].get()));
    }
    return tables;
}

std::vector<std::shared_ptr<WordPicture>> picturesIn(const WordStory *story, int from, int to)
{
    std::vector<std::shared_ptr<WordPicture>> pictures;
    story->forEachParagraph(from, to, [&](WordParagraph *paragraph, int start) {
        for (int i = 0; i < paragraph->objects.size(); ++i) {
            const auto &item = paragraph->objects.at(i);
            const int position = start + i;
            if (item && item->kind == WordInline::Picture && position >= from && (position < to || from == to))
                pictures.push_back(item->picture);
        }
    });
    return pictures;
}

class InlineShapeObject : public WordObject
{
public:
    InlineShapeObject(DocumentPtr document, std::shared_ptr<WordPicture> picture)
        : WordObject(std::move(document)), picture(picture) {}
    QString typeName() const override { return QStringLiteral("InlineShape"); }

    AutomationResult member(const MemberName &name, Access access, const QVariantList &values) override
    {
        auto live = picture.lock();
        if (!live)
            return failure(QStringLiteral("belongs to a picture that is gone"));
        Arguments arguments(values);
        if (name == "width" || name == "height") {
            if (access == Get)
                return success(name == "width" ? live->width : live->height);
            const double value = arguments.toDouble(0);
            if (!arguments.ok())
                return arguments.failed();
            if (value <= 0 || value > 1584)
                return failure(QStringLiteral("rejects the size %1").arg(value));
            name == "width" ? live->setWidth(value) : live->setHeight(value);
            return success();
        }
        if (name == "lockaspectratio") {
            if (access == Get)
                return success(live->lockAspectRatio ? -1 : 0);
            live->lockAspectRatio = arguments.toBool(0);
            return arguments.ok() ? success() : arguments.failed();
        }
        return unknownMember();
    }

private:
    std::weak_ptr<WordPicture> picture;
};

class InlineShapesObject : public WordObject
{
public:
    InlineShapesObject(DocumentPtr document, AutomationDispatchPtr range, StoryPtr story, WordSpan *span)
        : WordObject(std::move(document)), range(std::move(range)), story(std::move(story)), span(span) {}
    QString typeName() const override { return QStringLiteral("InlineShapes"); }

    AutomationResult member(const MemberName &name, Access, const QVariantList &values) override
    {
        Arguments arguments(values);
        if (name == "addpicture") {
            const QString path = arguments.toText(0);
            if (!arguments.ok())
                return arguments.failed();
            QString error;
            auto picture = loadPicture(path, &error);
            if (!picture)
                return failure(error);
            auto item = std::make_shared<WordInline>();
            item->kind = WordInline::Picture;
            item->picture = picture;
            const int at = span->start;
            if (!story->insertInline(at, item, document->formatAt(story.get(), at)))
                return failure(QStringLiteral("cannot place a picture at position %1").arg(at));
            span->start = at; // the range holds the picture it received
            return object(std::make_shared<InlineShapeObject>(document, picture));
        }
        if (name == "count")
            return success(int(picturesIn(story.get(), span->start, span->end).size()));
        if (name == "item")
            return item(arguments);
        return unknownMember();
    }

    AutomationResult item(Arguments &arguments)
    {
        const int index = arguments.toInt(0);
        if (!arguments.ok())
            return arguments.failed();
        const auto pictures = picturesIn(story.get(), span->start, span->end);
        if (index < 1 || index > int(pictures.size()))
            return failure(QStringLiteral("has no picture %1").arg(index));
        return object(std::make_shared<InlineShapeObject>(document, pictures[size_t(index) - 1]));
    }

private:
    AutomationDispatchPtr range;
    StoryPtr story;
    WordSpan *span;
};

class FieldsObject : public WordObject
{
public:
    FieldsObject(DocumentPtr document, AutomationDispatchPtr owner, StoryPtr story, WordSpan *span)
        : WordObject(std::move(document)), owner(std::move(owner)), story(std::move(story)), span(span) {}
    QString typeName() const override { return QStringLiteral("Fields"); }

    AutomationResult member(const MemberName &name, Access, const QVariantList &values) override;

private:
    AutomationDispatchPtr owner;
    StoryPtr story;
    WordSpan *span;
};

// A span of a story: the base of ranges and of the selection.
class SpanObject : public WordObject, public FormatTarget
{
public:
    SpanObject(DocumentPtr document) : WordObject(std::move(document)) {}

    virtual StoryPtr story() const = 0;
    virtual WordSpan *span() = 0;
    virtual bool isSelection() const { return false; }

    void editFont(const std::function<void(WordCharFormat &)> &edit) override
    {
        WordSpan *s = span();
        StoryPtr st = story();
        if (s->start == s->end) {
            if (isSelection()) {
                if (!document->hasPendingFormat)
                    document->pendingFormat = document->formatAt(st.get(), s->start);
                edit(document->pendingFormat);
                document->hasPendingFormat = true;
            }
            // An empty paragraph shows its mark's format.
            st->forEachParagraph(s->start, s->start, [&](WordParagraph *paragraph, int) {
                if (paragraph->text.isEmpty())
                    edit(paragraph->markFormat);
            });
            return;
        }
        st->forEachParagraph(s->start, s->end, [&](WordParagraph *paragraph, int start) {
            const int from = std::max(0, s->start - start);
            const int to = std::min(paragraph->text.size(), s->end - start);
            for (int i = from; i < to; ++i)
                edit(paragraph->formats[i]);
            if (s->end > start + paragraph->text.size())
                edit(paragraph->markFormat);
        });
    }

    WordCharFormat font() const override
    {
        auto *self = const_cast<SpanObject *>(this);
        if (isSelection() && document->hasPendingFormat)
            return document->pendingFormat;
        if (self->span()->end > self->span()->start)
            return document->formatOf(story().get(), self->span()->start);
        return document->formatAt(story().get(), self->span()->start);
    }

    void editParagraphs(const std::function<void(WordParagraphFormat &)> &edit) override
    {
        story()->forEachParagraph(span()->start, span()->end,
                                  [&](WordParagraph *paragraph, int) { edit(paragraph->format); });
    }

    WordParagraphFormat paragraphFormat() const override
    {
        WordParagraphFormat format;
        auto *self = const_cast<SpanObject *>(this);
        story()->forEachParagraph(self->span()->start, self->span()->start,
                                  [&](WordParagraph *paragraph, int) { format = paragraph->format; });
        return format;
    }

    std::shared_ptr<BorderTarget> borders()
    {
        StoryPtr st = story();
        if (st->cellAt(span()->start))
            return std::make_shared<CellBlockBorders>(st->cellsIn(span()->start, span()->end));
        return std::make_shared<ParagraphBorders>(st, span()->start, span()->end);
    }

    void replaceText(const QString &text, bool coverNew)
    {
        WordSpan *s = span();
        StoryPtr st = story();
        WordCharFormat format = s->end > s->start ? document->formatOf(st.get(), s->start)
                                                  : document->formatAt(st.get(), s->start);
        if (isSelection() && document->hasPendingFormat)
            format = document->pendingFormat;
        const int from = s->start;
        st->remove(s->start, s->end);
        const int before = st->length();
        st->insertText(from, text, format);
        if (coverNew) {
            // The span covers the new text and what of its old end was kept (a cell mark).
            const int keptEnd = s->end;
            s->start = from;
            s->end = std::max(keptEnd, from + st->length() - before);
        }
    }

    // Members ranges and the selection share; false when the name is none of them.
    bool common(const MemberName &name, Access access, const QVariantList &values, AutomationResult *result)
    {
        Arguments arguments(values);
        WordSpan *s = span();
        StoryPtr st = story();
        const int length = st->length();
        if (name == "start" || name == "end") {
            if (access == Get) {
                *result = success(name == "start" ? s->start : s->end);
                return true;
            }
            const int value = arguments.toInt(0);
            if (!arguments.ok()) {
                *result = arguments.failed();
                return true;
            }
            const int position = std::clamp(value, 0, length);
            int start = s->start, end = s->end;
            if (name == "start") {
                start = position;
                end = std::max(end, start);
            } else {
                end = position;
                start = std::min(start, end);
            }
            if (isSelection())
                document->moveSelection(st, start, end);
            else
                s->start = start, s->end = end;
            *result = success();
            return true;
        }
        if (name == "text" || name == "settext") {
            if (access == Get && name == "text") {
                *result = success(storyText(st.get()).mid(s->start, s->end - s->start));
                return true;
            }
            const QString text = arguments.toText(0);
            if (!arguments.ok()) {
                *result = arguments.failed();
                return true;
            }
            replaceText(text, true);
            *result = success();
            return true;
        }
        if (name == "font") {
            *result = object(std::make_shared<FontObject>(document, shared_from_this(), this));
            return true;
        }
        if (name == "setbold") {
            const bool bold = arguments.toBool(0);
            if (arguments.ok())
                editFont([bold](WordCharFormat &f) { f.bold = bold; });
            *result = arguments.ok() ? success() : arguments.failed();
            return true;
        }
        if (name == "paragraphformat") {
            *result = object(std::make_shared<ParagraphFormatObject>(
                document, shared_from_this(), this,
                std::make_shared<ParagraphBorders>(st, s->start, s->end)));
            return true;
        }
        if (name == "borders") {
            *result = borderFor(document, borders(), values);
            return true;
        }
        if (name == "tables") {
            auto tables = makeTables(document, st, shared_from_this(), s);
            *result = values.isEmpty() ? object(tables) : tables->invoke("item", Get, values);
            return true;
        }
        if (name == "cells") {
            const auto cells = st->cellsIn(s->start, s->end);
            if (cells.empty()) {
                *result = failure(QStringLiteral("is not in a table"));
                return true;
            }
            if (values.isEmpty()) {
                *result = object(makeCells(document, cells));
                return true;
            }
            const int index = arguments.toInt(0);
            if (!arguments.ok())
                *result = arguments.failed();
            else if (index < 1 || index > int(cells.size()))
                *result = failure(QStringLiteral("has no cell %1").arg(index));
            else
                *result = object(makeCell(document, cells[size_t(index) - 1]));
            return true;
        }
        if (name == "rows" || name == "columns" || name == "row" || name == "column") {
            WordCell *cell = st->cellAt(s->start);
            if (!cell) {
                *result = failure(QStringLiteral("is not in a table"));
                return true;
            }
            WordTable *table = cell->row->table;
            if (name == "row" || name == "column") {
                *result = success(name == "row" ? table->indexOf(cell->row) + 1 : cell->row->indexOf(cell) + 1);
                return true;
            }
            if (name == "columns") {
                *result = object(makeColumns(document, table));
                return true;
            }
            std::vector<WordRow *> rows;
            for (WordCell *covered : st->cellsIn(s->start, s->end)) {
                if (std::find(rows.begin(), rows.end(), covered->row) == rows.end())
                    rows.push_back(covered->row);
            }
            *result = object(makeRows(document, table, rows));
            return true;
        }
        if (name == "inlineshapes") {
            auto shapes = std::make_shared<InlineShapesObject>(document, shared_from_this(), st, s);
            if (values.isEmpty())
                *result = object(shapes);
            else
                *result = shapes->item(arguments);
            return true;
        }
        if (name == "fields") {
            *result = object(std::make_shared<FieldsObject>(document, shared_from_this(), st, s));
            return true;
        }
        if (name == "style") {
            if (access == Get) {
                int style = -1;
                st->forEachParagraph(s->start, s->start, [&](WordParagraph *p, int) { style = p->style; });
                *result = success(style);
                return true;
            }
            int style = 0;
            bool known = false;
            if (arguments.has(0) && arguments.at(0).userType() == QMetaType::QString) {
                const QString wanted = arguments.at(0).toString().trimmed();
                for (int number : { -1, -67, -2, -3, -4, -5, -6, -7, -8, -9, -10, -20, -21, -22, -23, -24, -25, -26, -27, -28 }) {
                    if (wanted.compare(WordDocument::styleName(number), Qt::CaseInsensitive) == 0) {
                        style = number;
                        known = true;
                    }
                }
            } else {
                style = arguments.toInt(0);
                known = arguments.ok() && WordDocument::knownStyle(style);
            }
            if (!arguments.ok()) {
                *result = arguments.failed();
                return true;
            }
            if (!known) {
                *result = failure(QStringLiteral("rejects the style %1").arg(arguments.at(0).toString()));
                return true;
            }
            st->forEachParagraph(s->start, s->end, [&](WordParagraph *p, int) { p->style = style; });
            *result = success();
            return true;
        }
        return false;
    }
};

class RangeObject : public SpanObject
{
public:
    RangeObject(DocumentPtr document, StoryPtr story, int start, int end)
        : SpanObject(std::move(document)), storyPtr(std::move(story))
    {
        range.start = start;
        range.end = end;
        storyPtr->attach(&range);
    }
    ~RangeObject() override { storyPtr->detach(&range); }

    QString typeName() const override { return QStringLiteral("Range"); }
    StoryPtr story() const override { return storyPtr; }
    WordSpan *span() override { return &range; }

    AutomationResult member(const MemberName &name, Access access, const QVariantList &values) override
    {
        AutomationResult result;
        if (common(name, access, values, &result))
            return result;
        if (name == "select") {
            selectSpan(document.get(), storyPtr, range.start, range.end);
            return success();
        }
        return unknownMember();
    }

private:
    StoryPtr storyPtr;
    WordSpan range;
};

AutomationDispatchPtr makeRange(const DocumentPtr &document, const StoryPtr &story, int start, int end)
{
    return std::make_shared<RangeObject>(document, story, start, end);
}

AutomationResult FieldsObject::member(const MemberName &name, Access, const QVariantList &values)
{
    Arguments arguments(values);
    if (name == "count") {
        int count = 0;
        story->forEachParagraph(span->start, span->end, [&](WordParagraph *paragraph, int) {
            for (const auto &item : paragraph->objects)
                count += item && item->kind == WordInline::Field;
        });
        return success(count);
    }
    if (name != "add")
        return unknownMember();
    auto range = arguments.toObject<RangeObject>(0, "a range");
    const int type = arguments.toEnum(1, WordEnums::FieldType);
    // A page reference names its bookmark in the field's text.
    const QString bookmark = type == 37 && arguments.has(2) ? arguments.toText(2).trimmed() : QString();
    if (!arguments.ok())
        return arguments.failed();
    if (range->story()->document != document.get())
        return failure(QStringLiteral("needs a range of its own document"));
    if (type == 37 && bookmark.isEmpty())
        return failure(QStringLiteral("needs the bookmark a page reference points at"));
    StoryPtr target = range->story();
    WordSpan *where = range->span();
    const int at = where->start;
    const WordCharFormat format = document->formatAt(target.get(), at);
    target->remove(where->start, where->end);
    auto item = std::make_shared<WordInline>();
    item->kind = WordInline::Field;
    item->fieldType = type;
    item->bookmark = bookmark;
    if (!target->insertInline(at, item, format))
        return failure(QStringLiteral("cannot place a field at position %1").arg(at));
    return success();
}

// The bookmarks of the main text.
class BookmarksObject : public WordObject
{
public:
    explicit BookmarksObject(DocumentPtr document) : WordObject(std::move(document)) {}
    QString typeName() const override { return QStringLiteral("Bookmarks"); }

    AutomationResult member(const MemberName &name, Access, const QVariantList &values) override
    {
        Arguments arguments(values);
        if (name == "count")
            return success(int(document->bookmarks.size()));
        if (name != "add")
            return unknownMember();
        const QString bookmark = arguments.toText(0);
        auto range = arguments.toObject<RangeObject>(1, "a range");
        if (!arguments.ok())
            return arguments.failed();
        // The word processor's rule for names: a letter or underscore first,
        // then letters, digits and underscores, 40 at most.
        static const QRegularExpression valid(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,39}$"));
        if (!valid.match(bookmark).hasMatch())
            return failure(QStringLiteral("rejects the bookmark name \"%1\"").arg(bookmark));
        if (range->story() != document->main)
            return failure(QStringLiteral("marks only the main text"));
        // A name given again moves its bookmark.
        document->setBookmark(bookmark, range->span()->start, range->span()->end);
        return success();
    }
};

} // namespace
} // namespace VEL_Report

namespace VEL_Report {

namespace {

// Merges the block of cells from one corner to the other into the first:
// the cells of each row join (the cells to their right move left) and the
// rows below continue the merged cell.
bool mergeCells(WordCell *first, WordCell *second, QString *error)
{
    WordTable *table = first->row->table;
    if (second->row->table != table) {
        *error = QStringLiteral("merges only cells of one table");
        return false;
    }
    CellPlace a = placeOf(first), b = placeOf(second);
    const int top = std::min(a.row, b.row), bottom = std::max(a.row, b.row);
    CellPlace area;
    area.left = std::min(a.left, b.left);
    area.right = std::max(a.right, b.right);
    WordStory *story = first->story();
    const int tableStart = WordStory::startOf(static_cast<WordBlock *>(table));
    const int oldLength = table->length();
    WordCell *merged = nullptr;
    for (int r = top; r <= bottom; ++r) {
        WordRow *row = table->rows[size_t(r)].get();
        WordCell *target = nullptr;
        // A cell merged away leaves its width to the target: the cells after
        // it keep their places.
        double left = 0;
        for (size_t i = 0; i < row->cells.size();) {
            WordCell *cell = row->cells[i].get();
            const CellPlace place { r, left, left + cell->width };
            left = place.right;
            if (!overlaps(area, place)) {
                ++i;
                continue;
            }
            if (!target) {
                target = cell;
                ++i;
                continue;
            }
            target->width += cell->width;
            target->borders[BorderRight] = cell->borders[BorderRight];
            if (!cell->isEmpty()) {
                for (const auto &block : cell->takeBlocks())
                    target->insertBlock(int(target->blocks().size()), block);
            }
            row->removeCell(int(i));
        }
        if (!target)
            continue;
        if (!merged) {
            merged = target;
            if (bottom > top)
                merged->verticalMerge = 1;
            continue;
        }
        target->verticalMerge = 2;
        merged->borders[BorderBottom] = target->borders[BorderBottom];
        if (!target->isEmpty()) {
            for (const auto &block : target->takeBlocks())
                merged->insertBlock(int(merged->blocks().size()), block);
            auto paragraph = std::make_shared<WordParagraph>();
            target->insertBlock(0, paragraph);
        }
    }
    // Paragraphs moved in behind an empty one: drop the leading empty paragraph.
    if (merged && merged->blocks().size() > 1 && merged->blocks().front()->kind == WordBlock::Paragraph
        && static_cast<WordParagraph *>(merged->blocks().front().get())->text.isEmpty()) {
        merged->takeBlock(0);
    }
    // Keep the last block of every cell of the merged rows a paragraph.
    for (int r = top; r <= bottom; ++r) {
        for (const auto &cell : table->rows[size_t(r)]->cells) {
            if (cell->blocks().empty() || cell->blocks().back()->kind != WordBlock::Paragraph)
                cell->insertBlock(int(cell->blocks().size()), std::make_shared<WordParagraph>());
        }
    }
    if (story)
        story->replaced(tableStart, oldLength, table->length());
    return true;
}

class CellObject : public WordObject
{
public:
    CellObject(DocumentPtr document, std::shared_ptr<WordCell> cell)
        : WordObject(std::move(document)), cell(cell) {}
    QString typeName() const override { return QStringLiteral("Cell"); }
    std::shared_ptr<WordCell> live() const { return cell.lock(); }

    AutomationResult member(const MemberName &name, Access access, const QVariantList &values) override
    {
        auto current = cell.lock();
        if (!current || !current->row || !current->story())
            return failure(QStringLiteral("belongs to a cell that is gone"));
        Arguments arguments(values);
        StoryPtr story = storyHandle(current.get());
        if (!story)
            return failure(QStringLiteral("belongs to a cell that is gone"));
        const int start = WordStory::startOf(current.get());
        if (name == "range")
            return object(makeRange(document, story, start, start + current->length()));
        if (name == "select") {
            selectSpan(document.get(), story, start, start + current->length());
            return success();
        }
        if (name == "merge") {
            auto other = arguments.toObject<CellObject>(0, "a cell");
            if (!arguments.ok())
                return arguments.failed();
            auto second = other->live();
            if (!second)
                return failure(QStringLiteral("merges with a cell that is gone"));
            QString error;
            if (second != current && !mergeCells(current.get(), second.get(), &error))
                return failure(error);
            return success();
        }
        if (name == "rowindex")
            return success(current->row->table->indexOf(current->row) + 1);
        if (name == "columnindex")
            return success(current->row->indexOf(current.get()) + 1);
        if (name == "borders")
            return borderFor(document, std::make_shared<CellBlockBorders>(std::vector<WordCell *> { current.get() }), values);
        return cellProperty({ current.get() }, name, access, arguments);
    }

    static StoryPtr storyHandle(WordCell *cell)
    {
        WordStory *story = cell->story();
        if (!story)
            return nullptr;
        WordDocument *document = story->document;
        if (story == document->main.get())
            return document->main;
        for (const auto &section : document->sections()) {
            if (section->header.get() == story)
                return section->header;
            if (section->footer.get() == story)
                return section->footer;
        }
        return nullptr;
    }

    // Properties a cell and a set of cells share.
    static AutomationResult cellProperty(const std::vector<WordCell *> &cells, const MemberName &name,
                                         Access access, Arguments &arguments)
    {
        WordCell *first = cells.front();
        if (name == "verticalalignment") {
            if (access == Get)
                return success(first->verticalAlignment);
            const int value = arguments.toEnum(0, WordEnums::CellVerticalAlignment);
            if (!arguments.ok())
                return arguments.failed();
            for (WordCell *cell : cells)
                cell->verticalAlignment = value;
            return success();
        }
        int padding = -1;
        if (name == "toppadding") padding = 0;
        else if (name == "bottompadding") padding = 1;
        else if (name == "leftpadding") padding = 2;
        else if (name == "rightpadding") padding = 3;
        const bool width = name == "width", height = name == "height";
        if (padding < 0 && !width && !height)
            return unknownMember();
        if (access == Get) {
            if (padding >= 0)
                return success(first->padding[padding] < 0 ? first->row->table->padding[padding] : first->padding[padding]);
            return success(width ? first->width : first->row->height);
        }
        const double value = arguments.toDouble(0);
        if (!arguments.ok())
            return arguments.failed();
        if (value < 0 || value > 1584)
            return failure(QStringLiteral("rejects the length %1").arg(value));
        for (WordCell *cell : cells) {
            if (padding >= 0)
                cell->padding[padding] = value;
            else if (width)
                cell->width = std::max(1.0, value);
            else
                cell->row->height = value;
        }
        return success();
    }

private:
    std::weak_ptr<WordCell> cell;
};

class CellsObject : public WordObject
{
public:
    CellsObject(DocumentPtr document, const std::vector<WordCell *> &cells)
        : WordObject(std::move(document)), cells(cellHandles(cells)) {}
    QString typeName() const override { return QStringLiteral("Cells"); }

    AutomationResult member(const MemberName &name, Access access, const QVariantList &values) override
    {
        std::vector<WordCell *> live;
        for (const auto &weak : cells) {
            if (auto cell = weak.lock())
                live.push_back(cell.get());
        }
        if (live.empty())
            return failure(QStringLiteral("belongs to cells that are gone"));
        Arguments arguments(values);
        if (name == "count")
            return success(int(live.size()));
        if (name == "item") {
            const int index = arguments.toInt(0);
            if (!arguments.ok())
                return arguments.failed();
            if (index < 1 || index > int(live.size()))
                return failure(QStringLiteral("has no cell %1").arg(index));
            return object(makeCell(document, live[size_t(index) - 1]));
        }
        if (name == "borders")
            return borderFor(document, std::make_shared<CellBlockBorders>(live), values);
        return CellObject::cellProperty(live, name, access, arguments);
    }

private:
    std::vector<std::weak_ptr<WordCell>> cells;
};

AutomationDispatchPtr makeCell(const DocumentPtr &document, WordCell *cell)
{
    return std::make_shared<CellObject>(document, cellHandle(cell));
}

AutomationDispatchPtr makeCells(const DocumentPtr &document, const std::vector<WordCell *> &cells)
{
    return std::make_shared<CellsObject>(document, cells);
}

std::shared_ptr<WordRow> emptyRowLike(const WordRow *model)
{
    auto row = std::make_shared<WordRow>();
    row->height = model->height;
    row->hasIndent = model->hasIndent;
    row->leftIndent = model->leftIndent;
    row->alignment = model->alignment;
    for (const auto &cell : model->cells) {
        auto copy = std::make_shared<WordCell>();
        copy->row = row.get();
        copy->width = cell->width;
        copy->verticalAlignment = cell->verticalAlignment;
        std::copy(std::begin(cell->borders), std::end(cell->borders), std::begin(copy->borders));
        std::copy(std::begin(cell->padding), std::end(cell->padding), std::begin(copy->padding));
        auto paragraph = std::make_shared<WordParagraph>();
        if (!cell->blocks().empty() && cell->blocks().back()->kind == WordBlock::Paragraph) {
            const auto *last = static_cast<const WordParagraph *>(cell->blocks().back().get());
            paragraph->format = last->format;
            paragraph->markFormat = last->markFormat;
        }
        copy->insertBlock(0, paragraph);
        row->cells.push_back(copy);
    }
    return row;
}

void insertRow(WordTable *table, int index, const WordRow *model)
{
    WordStory *story = static_cast<WordContainer *>(table->parent)->story();
    const int position = WordStory::startOf(static_cast<WordBlock *>(table))
        + (index < int(table->rows.size()) ? table->rowStart(index) : table->length());
    auto row = emptyRowLike(model);
    table->adoptRow(index, row);
    if (story)
        story->adjust(position, 0, row->length());
}

class RowObject : public WordObject
{
public:
    RowObject(DocumentPtr document, std::shared_ptr<WordRow> row) : WordObject(std::move(document)), row(row) {}
    QString typeName() const override { return QStringLiteral("Row"); }
    std::shared_ptr<WordRow> live() const { return row.lock(); }

    AutomationResult member(const MemberName &name, Access access, const QVariantList &values) override
    {
        auto current = row.lock();
        if (!current || !current->table || !current->table->parent)
            return failure(QStringLiteral("belongs to a row that is gone"));
        Arguments arguments(values);
        if (name == "range" || name == "select") {
            if (current->cells.empty())
                return failure(QStringLiteral("has no cells"));
            StoryPtr story = CellObject::storyHandle(current->cells.front().get());
            if (!story)
                return failure(QStringLiteral("belongs to a row that is gone"));
            const int start = WordStory::startOf(current.get());
            if (name == "select") {
                selectSpan(document.get(), story, start, start + current->length());
                return success();
            }
            return object(makeRange(document, story, start, start + current->length()));
        }
        if (name == "cells") {
            std::vector<WordCell *> cells;
            for (const auto &cell : current->cells)
                cells.push_back(cell.get());
            return object(makeCells(document, cells));
        }
        return rowProperty({ current.get() }, name, access, arguments);
    }

    static AutomationResult rowProperty(const std::vector<WordRow *> &rows, const MemberName &name,
                                        Access access, Arguments &arguments)
    {
        if (rows.empty())
            return failure(QStringLiteral("holds no rows"));
        WordRow *first = rows.front();
        if (name == "headingformat") {
            if (access == Get)
                return success(first->heading ? -1 : 0);
            const bool on = arguments.toBool(0);
            if (!arguments.ok())
                return arguments.failed();
            for (WordRow *row : rows)
                row->heading = on;
            return success();
        }
        if (name == "alignment") {
            if (access == Get)
                return success(std::max(0, first->alignment));
            const int value = arguments.toEnum(0, WordEnums::RowAlignment);
            if (!arguments.ok())
                return arguments.failed();
            for (WordRow *row : rows)
                row->alignment = value;
            return success();
        }
        if (name == "height" || name == "leftindent") {
            if (access == Get)
                return success(name == "height" ? first->height : (first->hasIndent ? first->leftIndent : first->table->indent));
            const double value = arguments.toDouble(0);
            if (!arguments.ok())
                return arguments.failed();
            if (std::fabs(value) > 1584 || (name == "height" && value < 0))
                return failure(QStringLiteral("rejects the length %1").arg(value));
            for (WordRow *row : rows) {
                if (name == "height") {
                    row->height = value;
                } else {
                    row->hasIndent = true;
                    row->leftIndent = value;
                }
            }
            return success();
        }
        return unknownMember();
    }

private:
    std::weak_ptr<WordRow> row;
};

AutomationDispatchPtr makeRow(const DocumentPtr &document, WordRow *row)
{
    return std::make_shared<RowObject>(document, rowHandle(row));
}

class RowsObject : public WordObject
{
public:
    RowsObject(DocumentPtr document, WordTable *table, const std::vector<WordRow *> &rows)
        : WordObject(std::move(document)), table(tableHandle(table)), all(rows.empty())
    {
        for (WordRow *row : rows)
            this->rows.push_back(rowHandle(row));
    }
    QString typeName() const override { return QStringLiteral("Rows"); }

    AutomationResult member(const MemberName &name, Access access, const QVariantList &values) override
    {
        auto owner = table.lock();
        if (!owner || !owner->parent)
            return failure(QStringLiteral("belongs to a table that is gone"));
        std::vector<WordRow *> live;
        if (all) {
            for (const auto &row : owner->rows)
                live.push_back(row.get());
        } else {
            for (const auto &weak : rows) {
                if (auto row = weak.lock())
                    live.push_back(row.get());
            }
        }
        Arguments arguments(values);
        if (name == "count")
            return success(int(live.size()));
        if (name == "item") {
            const int index = arguments.toInt(0);
            if (!arguments.ok())
                return arguments.failed();
            if (index < 1 || index > int(live.size()))
                return failure(QStringLiteral("has no row %1").arg(index));
            return object(makeRow(document, live[size_t(index) - 1]));
        }
        if (name == "add") {
            // Adds a row before the given row, or at the end.
            int index = int(owner->rows.size());
            if (arguments.has(0)) {
                auto before = arguments.toObject<RowObject>(0, "a row");
                if (!arguments.ok())
                    return arguments.failed();
                auto beforeRow = before->live();
                if (!beforeRow || beforeRow->table != owner.get())
                    return failure(QStringLiteral("adds only before a row of its table"));
                index = owner->indexOf(beforeRow.get());
            }
            const WordRow *model = owner->rows[size_t(std::min(index, int(owner->rows.size()) - 1))].get();
            insertRow(owner.get(), index, model);
            return object(makeRow(document, owner->rows[size_t(index)].get()));
        }
        if (all && name == "leftindent" && access == Put) {
            const double value = arguments.toDouble(0);
            if (!arguments.ok())
                return arguments.failed();
            if (std::fabs(value) > 1584)
                return failure(QStringLiteral("rejects the length %1").arg(value));
            owner->indent = value;
            for (WordRow *row : live)
                row->hasIndent = false;
            return success();
        }
        return RowObject::rowProperty(live, name, access, arguments);
    }

private:
    std::weak_ptr<WordTable> table;
    std::vector<std::weak_ptr<WordRow>> rows;
    bool all;
};

AutomationDispatchPtr makeRows(const DocumentPtr &document, WordTable *table, std::vector<WordRow *> rows)
{
    return std::make_shared<RowsObject>(document, table, rows);
}

class ColumnObject : public WordObject
{
public:
    ColumnObject(DocumentPtr document, std::shared_ptr<WordTable> table, int index)
        : WordObject(std::move(document)), table(table), index(index) {}
    QString typeName() const override { return QStringLiteral("Column"); }

    AutomationResult member(const MemberName &name, Access access, const QVariantList &values) override
    {
        auto owner = table.lock();
        if (!owner || !owner->parent)
            return failure(QStringLiteral("belongs to a table that is gone"));
        Arguments arguments(values);
        std::vector<WordCell *> cells;
        for (const auto &row : owner->rows) {
            if (index < int(row->cells.size()))
                cells.push_back(row->cells[size_t(index)].get());
        }
        if (cells.empty())
            return failure(QStringLiteral("has no cells"));
        if (name == "width")
            return CellObject::cellProperty(cells, name, access, arguments);
        if (name == "delete") {
            WordStory *story = owner->parent->story();
            const int start = WordStory::startOf(static_cast<WordBlock *>(owner.get()));
            const int oldLength = owner->length();
            for (const auto &row : owner->rows) {
                if (index < int(row->cells.size()) && row->cells.size() > 1)
                    row->removeCell(index);
            }
            if (story)
                story->replaced(start, oldLength, owner->length());
            return success();
        }
        if (name == "select") {
            WordCell *first = cells.front();
            WordCell *last = cells.back();
            const int start = WordStory::startOf(first);
            StoryPtr story = CellObject::storyHandle(first);
            if (!story)
                return failure(QStringLiteral("belongs to a table that is gone"));
            selectSpan(document.get(), story, start,
                       WordStory::startOf(last) + last->length());
            return success();
        }
        return unknownMember();
    }

private:
    std::weak_ptr<WordTable> table;
    int index;
};

class ColumnsObject : public WordObject
{
public:
    ColumnsObject(DocumentPtr document, WordTable *table) : WordObject(std::move(document)), table(tableHandle(table)) {}
    QString typeName() const override { return QStringLiteral("Columns"); }

    AutomationResult member(const MemberName &name, Access access, const QVariantList &values) override
    {
        auto owner = table.lock();
        if (!owner || !owner->parent)
            return failure(QStringLiteral("belongs to a table that is gone"));
        Arguments arguments(values);
        size_t columns = 0;
        for (const auto &row : owner->rows)
            columns = std::max(columns, row->cells.size());
        if (name == "count")
            return success(int(columns));
        if (name == "item") {
            const int index = arguments.toInt(0);
            if (!arguments.ok())
                return arguments.failed();
            if (index < 1 || index > int(columns))
                return failure(QStringLiteral("has no column %1").arg(index));
            return object(std::make_shared<ColumnObject>(document, owner, index - 1));
        }
        if (name == "width") {
            std::vector<WordCell *> cells;
            for (const auto &row : owner->rows) {
                for (const auto &cell : row->cells)
                    cells.push_back(cell.get());
            }
            return CellObject::cellProperty(cells, name, access, arguments);
        }
        return unknownMember();
    }

private:
    std::weak_ptr<WordTable> table;
};

AutomationDispatchPtr makeColumns(const DocumentPtr &document, WordTable *table)
{
    return std::make_shared<ColumnsObject>(document, table);
}

class TableBordersObject : public WordObject
{
public:
    TableBordersObject(DocumentPtr document, std::shared_ptr<WordTable> table)
        : WordObject(std::move(document)), table(table) {}
    QString typeName() const override { return QStringLiteral("Borders"); }

    AutomationResult member(const MemberName &name, Access access, const QVariantList &values) override
    {
        auto owner = table.lock();
        if (!owner)
            return failure(QStringLiteral("belongs to a table that is gone"));
        Arguments arguments(values);
        const bool inside = name == "insidelinestyle";
        if (!inside && name != "outsidelinestyle")
            return unknownMember();
        CellBlockBorders all(allCells(owner.get()));
        if (access == Get)
            return success(all.border(inside ? BorderHorizontal : BorderTop));
        const int style = arguments.toEnum(0, WordEnums::LineStyle);
        if (!arguments.ok())
            return arguments.failed();
        static const std::vector<int> insideSides { BorderHorizontal, BorderVertical };
        static const std::vector<int> outsideSides { BorderTop, BorderLeft, BorderBottom, BorderRight };
        for (int side : inside ? insideSides : outsideSides)
            all.setBorder(side, style);
        return success();
    }

    static std::vector<WordCell *> allCells(WordTable *table)
    {
        std::vector<WordCell *> cells;
        for (const auto &row : table->rows) {
            for (const auto &cell : row->cells)
                cells.push_back(cell.get());
        }
        return cells;
    }

private:
    std::weak_ptr<WordTable> table;
};

class TableObject : public WordObject
{
public:
    TableObject(DocumentPtr document, std::shared_ptr<WordTable> table) : WordObject(std::move(document)), table(table) {}
    QString typeName() const override { return QStringLiteral("Table"); }

    AutomationResult member(const MemberName &name, Access access, const QVariantList &values) override
    {
        auto owner = table.lock();
        if (!owner || !owner->parent || !owner->parent->story())
            return failure(QStringLiteral("belongs to a table that is gone"));
        Arguments arguments(values);
        if (name == "cell") {
            const int row = arguments.toInt(0), column = arguments.toInt(1);
            if (!arguments.ok())
                return arguments.failed();
            if (row < 1 || row > int(owner->rows.size()) || column < 1
                || column > int(owner->rows[size_t(row) - 1]->cells.size()))
                return failure(QStringLiteral("has no cell (%1, %2)").arg(row).arg(column));
            return object(makeCell(document, owner->rows[size_t(row) - 1]->cells[size_t(column) - 1].get()));
        }
        if (name == "rows" || (name == "row" && !values.isEmpty())) {
            if (values.isEmpty())
                return object(makeRows(document, owner.get(), {}));
            const int row = arguments.toInt(0);
            if (!arguments.ok())
                return arguments.failed();
            if (row < 1 || row > int(owner->rows.size()))
                return failure(QStringLiteral("has no row %1").arg(row));
            return object(makeRow(document, owner->rows[size_t(row) - 1].get()));
        }
        if (name == "columns") {
            auto columns = std::make_shared<ColumnsObject>(document, owner.get());
            if (values.isEmpty())
                return object(columns);
            return columns->invoke("item", Get, values);
        }
        if (name == "borders") {
            if (values.isEmpty())
                return object(std::make_shared<TableBordersObject>(document, owner));
            return borderFor(document, std::make_shared<CellBlockBorders>(TableBordersObject::allCells(owner.get())), values);
        }
        StoryPtr story;
        if (!owner->rows.empty() && !owner->rows.front()->cells.empty())
            story = CellObject::storyHandle(owner->rows.front()->cells.front().get());
        if (!story)
            return failure(QStringLiteral("belongs to a table that is gone"));
        const int start = WordStory::startOf(static_cast<WordBlock *>(owner.get()));
        if (name == "select") {
            selectSpan(document.get(), story, start, start + owner->length());
            return success();
        }
        if (name == "range")
            return object(makeRange(document, story, start, start + owner->length()));
        if (name == "style") {
            if (access == Get)
                return success(owner->style);
            const QString style = arguments.toText(0);
            if (!arguments.ok())
                return arguments.failed();
            if (style != QStringLiteral("网格型") && style.compare(QLatin1String("Table Grid"), Qt::CaseInsensitive) != 0)
                return failure(QStringLiteral("rejects the table style \"%1\"").arg(style));
            owner->style = QStringLiteral("TableGrid");
            CellBlockBorders all(TableBordersObject::allCells(owner.get()));
            for (int side = BorderTop; side <= BorderVertical; ++side)
                all.setBorder(side, 1);
            return success();
        }
        if (name == "autofitbehavior") {
            const int behavior = arguments.toEnum(0, WordEnums::AutoFitBehavior);
            if (!arguments.ok())
                return arguments.failed();
            owner->autoFit = behavior;
            return success();
        }
        int padding = -1;
        if (name == "toppadding") padding = 0;
        else if (name == "bottompadding") padding = 1;
        else if (name == "leftpadding") padding = 2;
        else if (name == "rightpadding") padding = 3;
        if (padding >= 0) {
            if (access == Get)
                return success(owner->padding[padding]);
            const double value = arguments.toDouble(0);
            if (!arguments.ok())
                return arguments.failed();
            if (value < 0 || value > 1584)
                return failure(QStringLiteral("rejects the length %1").arg(value));
            owner->padding[padding] = value;
            return success();
        }
        return unknownMember();
    }

private:
    std::weak_ptr<WordTable> table;
};

AutomationDispatchPtr makeTable(const DocumentPtr &document, WordTable *table)
{
    return std::make_shared<TableObject>(document, tableHandle(table));
}

} // namespace
} // namespace VEL_Report

namespace VEL_Report {

namespace {

class TablesObject : public WordObject
{
public:
    // The tables of a whole story, or those of a span of one.
    TablesObject(DocumentPtr document, StoryPtr story, AutomationDispatchPtr owner = nullptr, WordSpan *span = nullptr)
        : WordObject(std::move(document)), story(std::move(story)), owner(std::move(owner)), span(span) {}
    QString typeName() const override { return QStringLiteral("Tables"); }

    std::vector<WordTable *> tables() const
    {
        if (span)
            return tablesOf(story.get(), span->start, std::max(span->end, span->start + 1), false);
        return tablesOf(story.get(), 0, story->length(), true);
    }

    AutomationResult member(const MemberName &name, Access, const QVariantList &values) override
    {
        Arguments arguments(values);
        if (name == "count")
            return success(int(tables().size()));
        if (name == "item") {
            const int index = arguments.toInt(0);
            if (!arguments.ok())
                return arguments.failed();
            const auto all = tables();
            if (index < 1 || index > int(all.size()))
                return failure(QStringLiteral("has no table %1").arg(index));
            return object(makeTable(document, all[size_t(index) - 1]));
        }
        if (name != "add")
            return unknownMember();
        auto range = arguments.toObject<RangeObject>(0, "a range");
        const int rows = arguments.toInt(1), columns = arguments.toInt(2);
        if (!arguments.ok())
            return arguments.failed();
        if (rows < 1 || columns < 1 || rows > 32767 || columns > 63)
            return failure(QStringLiteral("rejects a table of %1 rows and %2 columns").arg(rows).arg(columns));
        StoryPtr target = range->story();
        if (target->document != document.get())
            return failure(QStringLiteral("needs a range of its own document"));
        WordSpan *where = range->span();
        target->remove(where->start, where->end);
        const int at = where->start;
        const WordCharFormat format = document->formatAt(target.get(), at);
        auto table = target->insertTable(at, rows, columns, target->widthAt(at), format);
        if (!table)
            return failure(QStringLiteral("cannot place a table at position %1").arg(at));
        // The insertion point goes into the first cell of the new rows.
        WordTable *added = table.get();
        WordCell *first = added->rows[added->rows.size() - size_t(rows)]->cells.front().get();
        const int start = WordStory::startOf(first);
        selectSpan(document.get(), target, start, start);
        return object(makeTable(document, added));
    }

private:
    StoryPtr story;
    AutomationDispatchPtr owner;
    WordSpan *span;
};

AutomationDispatchPtr makeTables(const DocumentPtr &document, const StoryPtr &story,
                                 const AutomationDispatchPtr &owner, WordSpan *span)
{
    return std::make_shared<TablesObject>(document, story, owner, span);
}

class WrapFormatObject : public WordObject
{
public:
    WrapFormatObject(DocumentPtr document, std::shared_ptr<WordPicture> picture)
        : WordObject(std::move(document)), picture(picture) {}
    QString typeName() const override { return QStringLiteral("WrapFormat"); }

    AutomationResult member(const MemberName &name, Access access, const QVariantList &values) override
    {
        auto live = picture.lock();
        if (!live)
            return failure(QStringLiteral("belongs to a shape that is gone"));
        if (name != "side")
            return unknownMember();
        if (access == Get)
            return success(live->wrapSide);
        Arguments arguments(values);
        const int side = arguments.toInt(0);
        if (!arguments.ok())
            return arguments.failed();
        if (side < 0 || side > 3)
            return failure(QStringLiteral("rejects the wrap side %1").arg(side));
        live->wrapSide = side;
        return success();
    }

private:
    std::weak_ptr<WordPicture> picture;
};

// A picture floating over a header or footer, placed behind the text.
class ShapeObject : public WordObject
{
public:
    ShapeObject(DocumentPtr document, std::shared_ptr<WordPicture> picture)
        : WordObject(std::move(document)), picture(picture) {}
    QString typeName() const override { return QStringLiteral("Shape"); }

    AutomationResult member(const MemberName &name, Access access, const QVariantList &values) override
    {
        auto live = picture.lock();
        if (!live)
            return failure(QStringLiteral("belongs to a shape that is gone"));
        Arguments arguments(values);
        if (name == "wrapformat")
            return object(std::make_shared<WrapFormatObject>(document, live));
        if (name == "lockaspectratio") {
            if (access == Get)
                return success(live->lockAspectRatio ? -1 : 0);
            live->lockAspectRatio = arguments.toBool(0);
            return arguments.ok() ? success() : arguments.failed();
        }
        if (name == "relativehorizontalposition" || name == "relativeverticalposition") {
            int &relative = name == "relativehorizontalposition" ? live->relativeHorizontal : live->relativeVertical;
            if (access == Get)
                return success(relative);
            const int value = arguments.toInt(0);
            if (!arguments.ok())
                return arguments.failed();
            if (value < 0 || value > 2)
                return failure(QStringLiteral("rejects the relative position %1").arg(value));
            relative = value;
            return success();
        }
        if (name == "left" || name == "top" || name == "width" || name == "height") {
            if (access == Get)
                return success(name == "left" ? live->left : name == "top" ? live->top
                               : name == "width" ? live->width : live->height);
            const double value = arguments.toDouble(0);
            if (!arguments.ok())
                return arguments.failed();
            if (name == "left" || name == "top") {
                // -999995 centres the shape, as the word processor's position constants do.
                if (std::fabs(value) > 1584 && value != -999995)
                    return failure(QStringLiteral("rejects the position %1").arg(value));
                (name == "left" ? live->left : live->top) = value;
                return success();
            }
            if (value <= 0 || value > 1584)
                return failure(QStringLiteral("rejects the size %1").arg(value));
            name == "width" ? live->setWidth(value) : live->setHeight(value);
            return success();
        }
        return unknownMember();
    }

private:
    std::weak_ptr<WordPicture> picture;
};

class ShapesObject : public WordObject
{
public:
    ShapesObject(DocumentPtr document, StoryPtr story) : WordObject(std::move(document)), story(std::move(story)) {}
    QString typeName() const override { return QStringLiteral("Shapes"); }

    AutomationResult member(const MemberName &name, Access, const QVariantList &values) override
    {
        Arguments arguments(values);
        if (name == "count")
            return success(int(story->shapes.size()));
        if (name == "item") {
            const int index = arguments.toInt(0);
            if (!arguments.ok())
                return arguments.failed();
            if (index < 1 || index > int(story->shapes.size()))
                return failure(QStringLiteral("has no shape %1").arg(index));
            return object(std::make_shared<ShapeObject>(document, story->shapes[size_t(index) - 1]));
        }
        if (name != "addpicture")
            return unknownMember();
        const QString path = arguments.toText(0);
        if (arguments.has(1) && arguments.toBool(1))
            return failure(QStringLiteral("embeds pictures and links none"));
        if (!arguments.ok())
            return arguments.failed();
        QString error;
        auto picture = loadPicture(path, &error);
        if (!picture)
            return failure(error);
        story->shapes.push_back(picture);
        return object(std::make_shared<ShapeObject>(document, picture));
    }

private:
    StoryPtr story;
};

class PageNumbersObject : public WordObject
{
public:
    PageNumbersObject(DocumentPtr document, int section, bool footer)
        : WordObject(std::move(document)), section(section), footer(footer) {}
    QString typeName() const override { return QStringLiteral("PageNumbers"); }

    AutomationResult member(const MemberName &name, Access access, const QVariantList &values) override
    {
        const auto sections = document->sections();
        if (section >= int(sections.size()))
            return failure(QStringLiteral("belongs to a section that is gone"));
        WordSection *owner = sections[size_t(section)].get();
        Arguments arguments(values);
        if (name == "numberstyle") {
            if (access == Get)
                return success(0);
            arguments.toEnum(0, WordEnums::PageNumberStyle);
            return arguments.ok() ? success() : arguments.failed();
        }
        if (name == "restartnumberingatsection") {
            if (access == Get)
                return success(owner->restartNumbering ? -1 : 0);
            owner->restartNumbering = arguments.toBool(0);
            return arguments.ok() ? success() : arguments.failed();
        }
        if (name == "startingnumber") {
            if (access == Get)
                return success(owner->startingNumber);
            const int number = arguments.toInt(0);
            if (!arguments.ok())
                return arguments.failed();
            if (number < 0 || number > 32767)
                return failure(QStringLiteral("rejects the starting number %1").arg(number));
            owner->startingNumber = number;
            return success();
        }
        if (name == "add" || name == "alignment") {
            const int alignment = arguments.toEnum(0, WordEnums::PageNumberAlignment);
            if (!arguments.ok())
                return arguments.failed();
            StoryPtr story = document->headerFooter(section, footer);
            if (name == "add" || !numbers.lock()) {
                // A paragraph of its own at the end of the story holds the page number.
                const int end = story->length() - 1;
                auto *last = static_cast<WordParagraph *>(story->blocks().back().get());
                if (!last->text.isEmpty() || story->blocks().size() > 1)
                    story->insertMark(end);
                auto item = std::make_shared<WordInline>();
                item->kind = WordInline::Field;
                item->fieldType = 33;
                story->insertInline(story->length() - 1, item, document->formatAt(story.get(), story->length() - 1));
                numbers = std::static_pointer_cast<WordParagraph>(story->blocks().back());
            }
            if (auto paragraph = numbers.lock())
                paragraph->format.alignment = alignment;
            return success();
        }
        return unknownMember();
    }

private:
    int section;
    bool footer;
    std::weak_ptr<WordParagraph> numbers;
};

class HeaderFooterObject : public WordObject
{
public:
    HeaderFooterObject(DocumentPtr document, int section, bool footer)
        : WordObject(std::move(document)), section(section), footer(footer) {}
    QString typeName() const override { return footer ? QStringLiteral("Footer") : QStringLiteral("Header"); }

    AutomationResult member(const MemberName &name, Access access, const QVariantList &values) override
    {
        const auto sections = document->sections();
        if (section >= int(sections.size()))
            return failure(QStringLiteral("belongs to a section that is gone"));
        WordSection *owner = sections[size_t(section)].get();
        Arguments arguments(values);
        if (name == "linktoprevious") {
            bool &linked = footer ? owner->footerLinked : owner->headerLinked;
            if (access == Get)
                return success(section > 0 && linked ? -1 : 0);
            const bool link = arguments.toBool(0);
            if (!arguments.ok())
                return arguments.failed();
            if (section == 0 || link == linked)
                return success();
            if (link) {
                linked = true;
                return success();
            }
            // Unlinked, the section keeps a copy of what it showed.
            StoryPtr shown = document->headerFooter(section, footer);
            StoryPtr own = shown->clone();
            (footer ? owner->footer : owner->header) = own;
            linked = false;
            if (document->viewSection == section && document->viewFooter == footer
                && document->selectionStory == shown)
                document->moveSelection(own, document->selection.start, document->selection.end);
            return success();
        }
        if (name == "pagenumbers")
            return object(std::make_shared<PageNumbersObject>(document, section, footer));
        StoryPtr story = document->headerFooter(section, footer);
        if (name == "shapes") {
            auto shapes = std::make_shared<ShapesObject>(document, story);
            return values.isEmpty() ? object(shapes) : shapes->invoke("item", Get, values);
        }
        if (name == "range")
            return object(makeRange(document, story, 0, story->length()));
        return unknownMember();
    }

private:
    int section;
    bool footer;
};

class PageSetupObject : public WordObject
{
public:
    // The page set-up of every section, or of the sections of the selection.
    PageSetupObject(DocumentPtr document, bool selectionOnly)
        : WordObject(std::move(document)), selectionOnly(selectionOnly) {}
    QString typeName() const override { return QStringLiteral("PageSetup"); }

    std::vector<WordSection *> targets() const
    {
        const auto all = document->sections();
        std::vector<WordSection *> result;
        if (!selectionOnly) {
            for (const auto &section : all)
                result.push_back(section.get());
            return result;
        }
        if (document->viewSection >= 0) {
            result.push_back(all[size_t(std::min(document->viewSection, int(all.size()) - 1))].get());
            return result;
        }
        const int first = document->sectionIndexAt(document->selection.start);
        const int last = document->sectionIndexAt(std::max(document->selection.start, document->selection.end - 1));
        for (int i = first; i <= last; ++i)
            result.push_back(all[size_t(i)].get());
        return result;
    }

    AutomationResult member(const MemberName &name, Access access, const QVariantList &values) override
    {
        Arguments arguments(values);
        const auto sections = targets();
        WordSection *first = sections.front();
        if (name == "orientation") {
            if (access == Get)
                return success(first->landscape ? 1 : 0);
            const int orientation = arguments.toEnum(0, WordEnums::Orientation);
            if (!arguments.ok())
                return arguments.failed();
            for (WordSection *section : sections) {
                if (section->landscape != (orientation == 1)) {
                    section->landscape = orientation == 1;
                    std::swap(section->pageWidth, section->pageHeight);
                }
            }
            return success();
        }
        double WordSection::*length = nullptr;
        if (name == "topmargin") length = &WordSection::topMargin;
        else if (name == "bottommargin") length = &WordSection::bottomMargin;
        else if (name == "leftmargin") length = &WordSection::leftMargin;
        else if (name == "rightmargin") length = &WordSection::rightMargin;
        else if (name == "headerdistance") length = &WordSection::headerDistance;
        else if (name == "footerdistance") length = &WordSection::footerDistance;
        else if (name == "pagewidth") length = &WordSection::pageWidth;
        else if (name == "pageheight") length = &WordSection::pageHeight;
        if (!length)
            return unknownMember();
        if (access == Get)
            return success(first->*length);
        const double value = arguments.toDouble(0);
        if (!arguments.ok())
            return arguments.failed();
        if (value < 0 || value > 1584)
            return failure(QStringLiteral("rejects the length %1").arg(value));
        for (WordSection *section : sections)
            section->*length = value;
        return success();
    }

private:
    bool selectionOnly;
};

class StyleObject : public WordObject, public FormatTarget
{
public:
    StyleObject(DocumentPtr document, int number) : WordObject(std::move(document)), number(number) {}
    QString typeName() const override { return QStringLiteral("Style"); }

    void editFont(const std::function<void(WordCharFormat &)> &edit) override { edit(document->style(number)->font); }
    WordCharFormat font() const override { return document->style(number)->font; }
    void editParagraphs(const std::function<void(WordParagraphFormat &)> &edit) override { edit(document->style(number)->paragraph); }
    WordParagraphFormat paragraphFormat() const override { return document->style(number)->paragraph; }

    AutomationResult member(const MemberName &name, Access, const QVariantList &) override
    {
        if (name == "font")
            return object(std::make_shared<FontObject>(document, shared_from_this(), this));
        if (name == "paragraphformat")
            return object(std::make_shared<ParagraphFormatObject>(document, shared_from_this(), this, nullptr));
        if (name == "namelocal" || name == "name")
            return success(WordDocument::styleName(number));
        return unknownMember();
    }

private:
    int number;
};

class TableOfContentsObject : public WordObject
{
public:
    TableOfContentsObject(DocumentPtr document, std::shared_ptr<WordTocData> toc)
        : WordObject(std::move(document)), toc(toc) {}
    QString typeName() const override { return QStringLiteral("TableOfContents"); }

    AutomationResult member(const MemberName &name, Access access, const QVariantList &values) override
    {
        auto live = toc.lock();
        if (!live)
            return failure(QStringLiteral("belongs to a table of contents that is gone"));
        Arguments arguments(values);
        if (name == "update") {
            live->entries = document->collectHeadings(live->upperLevel, live->lowerLevel);
            return success();
        }
        if (name == "upperheadinglevel" || name == "lowerheadinglevel") {
            int &level = name == "upperheadinglevel" ? live->upperLevel : live->lowerLevel;
            if (access == Get)
                return success(level);
            const int value = arguments.toInt(0);
            if (!arguments.ok())
                return arguments.failed();
            if (value < 1 || value > 9)
                return failure(QStringLiteral("rejects the heading level %1").arg(value));
            level = value;
            return success();
        }
        return unknownMember();
    }

private:
    std::weak_ptr<WordTocData> toc;
};

std::vector<std::shared_ptr<WordTocData>> tocsOf(const WordDocument *document)
{
    std::vector<std::shared_ptr<WordTocData>> result;
    for (WordParagraph *paragraph : document->tocParagraphs()) {
        for (const auto &item : paragraph->objects) {
            if (item && item->kind == WordInline::Toc)
                result.push_back(item->toc);
        }
    }
    return result;
}

class TablesOfContentsObject : public WordObject
{
public:
    explicit TablesOfContentsObject(DocumentPtr document) : WordObject(std::move(document)) {}
    QString typeName() const override { return QStringLiteral("TablesOfContents"); }

    AutomationResult member(const MemberName &name, Access, const QVariantList &values) override
    {
        Arguments arguments(values);
        const auto tocs = tocsOf(document.get());
        if (name == "count")
            return success(int(tocs.size()));
        if (name == "item") {
            const int index = arguments.toInt(0);
            if (!arguments.ok())
                return arguments.failed();
            if (index < 1 || index > int(tocs.size()))
                return failure(QStringLiteral("has no table of contents %1").arg(index));
            return object(std::make_shared<TableOfContentsObject>(document, tocs[size_t(index) - 1]));
        }
        if (name != "add")
            return unknownMember();
        auto range = arguments.toObject<RangeObject>(0, "a range");
        if (!arguments.ok())
            return arguments.failed();
        if (range->story() != document->main)
            return failure(QStringLiteral("places a table of contents only in the main text"));
        auto toc = std::make_shared<WordTocData>();
        if (arguments.has(2))
            toc->upperLevel = arguments.toInt(2);
        if (arguments.has(3))
            toc->lowerLevel = arguments.toInt(3);
        if (!arguments.ok())
            return arguments.failed();
        if (toc->upperLevel < 1 || toc->lowerLevel > 9 || toc->upperLevel > toc->lowerLevel)
            return failure(QStringLiteral("rejects the heading levels %1 to %2").arg(toc->upperLevel).arg(toc->lowerLevel));
        WordSpan *where = range->span();
        StoryPtr story = range->story();
        story->remove(where->start, where->end);
        auto paragraph = story->insertParagraphBlock(where->start);
        if (!paragraph)
            return failure(QStringLiteral("cannot place a table of contents at position %1").arg(where->start));
        const int start = WordStory::startOf(paragraph.get());
        auto item = std::make_shared<WordInline>();
        item->kind = WordInline::Toc;
        item->toc = toc;
        story->insertInline(start, item, paragraph->markFormat);
        toc->entries = document->collectHeadings(toc->upperLevel, toc->lowerLevel);
        // The insertion point stays at the start of the table of contents.
        selectSpan(document.get(), story, start, start);
        return object(std::make_shared<TableOfContentsObject>(document, toc));
    }
};

class ViewObject : public WordObject
{
public:
    explicit ViewObject(DocumentPtr document) : WordObject(std::move(document)) {}
    QString typeName() const override { return QStringLiteral("View"); }

    AutomationResult member(const MemberName &name, Access access, const QVariantList &values) override
    {
        Arguments arguments(values);
        if (name == "type") {
            if (access == Get)
                return success(document->viewType);
            const int type = arguments.toEnum(0, WordEnums::ViewType);
            if (!arguments.ok())
                return arguments.failed();
            document->viewType = type;
            return success();
        }
        if (name != "seekview")
            return unknownMember();
        if (access == Get)
            return success(document->viewSection < 0 ? 0 : document->viewFooter ? 10 : 9);
        const int view = arguments.toEnum(0, WordEnums::SeekView);
        if (!arguments.ok())
            return arguments.failed();
        if (view == 0) {
            if (document->viewSection >= 0) {
                document->viewSection = -1;
                document->moveSelection(document->main, document->mainPosition, document->mainPosition);
            }
            return success();
        }
        const int section = document->viewSection >= 0 ? document->viewSection
                                                       : document->sectionIndexAt(document->selection.start);
        if (document->viewSection < 0)
            document->mainPosition = document->selection.start;
        StoryPtr story = document->headerFooter(section, view == 10);
        document->moveSelection(story, 0, 0);
        document->viewSection = section;
        document->viewFooter = view == 10;
        return success();
    }
};

class PaneObject : public WordObject
{
public:
    explicit PaneObject(DocumentPtr document) : WordObject(std::move(document)) {}
    QString typeName() const override { return QStringLiteral("Pane"); }

    AutomationResult member(const MemberName &name, Access, const QVariantList &) override
    {
        if (name == "view")
            return object(std::make_shared<ViewObject>(document));
        return unknownMember();
    }
};

class WindowObject : public WordObject
{
public:
    explicit WindowObject(DocumentPtr document) : WordObject(std::move(document)) {}
    QString typeName() const override { return QStringLiteral("Window"); }

    AutomationResult member(const MemberName &name, Access, const QVariantList &) override
    {
        if (name == "view")
            return object(std::make_shared<ViewObject>(document));
        if (name == "activepane")
            return object(std::make_shared<PaneObject>(document));
        return unknownMember();
    }
};

} // namespace
} // namespace VEL_Report

namespace VEL_Report {

namespace {

class SelectionObject : public SpanObject
{
public:
    explicit SelectionObject(DocumentPtr document) : SpanObject(std::move(document)) {}
    QString typeName() const override { return QStringLiteral("Selection"); }
    StoryPtr story() const override { return document->selectionStory; }
    WordSpan *span() override { return &document->selection; }
    bool isSelection() const override { return true; }

    WordCharFormat typingFormat() const
    {
        if (document->hasPendingFormat)
            return document->pendingFormat;
        const WordSpan &s = document->selection;
        return s.end > s.start ? document->formatOf(story().get(), s.start) : document->formatAt(story().get(), s.start);
    }

    // Typing replaces what is selected and leaves the insertion point behind it.
    void type(const std::function<int(WordStory *, int)> &insert)
    {
        StoryPtr st = story();
        WordSpan &s = document->selection;
        const int from = s.start;
        st->remove(s.start, s.end);
        const int inserted = insert(st.get(), from);
        s.start = s.end = from + inserted;
    }

    int nextParagraphStart(int position) const
    {
        StoryPtr st = story();
        const WordLocation location = st->locate(position);
        if (!location.paragraph)
            return std::min(position + 1, st->length() - 1);
        int next = WordStory::startOf(location.paragraph) + location.paragraph->length();
        while (next < st->length() - 1 && st->locate(next).rowEnd)
            ++next;
        return std::min(next, st->length() - 1);
    }

    AutomationResult member(const MemberName &name, Access access, const QVariantList &values) override
    {
        Arguments arguments(values);
        StoryPtr st = story();
        WordSpan &s = document->selection;
        if (name == "typetext") {
            const QString text = arguments.toText(0);
            if (!arguments.ok())
                return arguments.failed();
            const WordCharFormat format = typingFormat();
            if (st->locate(s.start).rowEnd)
                return failure(QStringLiteral("cannot type at the end of a table row"));
            type([&](WordStory *story, int at) {
                const int before = story->length();
                story->insertText(at, text, format);
                return story->length() - before;
            });
            return success();
        }
        if (name == "typeparagraph") {
            if (st->locate(s.start).rowEnd)
                return failure(QStringLiteral("cannot type at the end of a table row"));
            const WordCharFormat format = typingFormat();
            const bool pending = document->hasPendingFormat;
            type([&](WordStory *story, int at) {
                if (!story->insertMark(at))
                    return 0;
                if (pending) {
                    story->forEachParagraph(at, at + 1, [&](WordParagraph *paragraph, int) {
                        paragraph->markFormat = format;
                    });
                }
                return 1;
            });
            return success();
        }
        if (name == "typebackspace") {
            if (s.start == s.end) {
                if (s.start == 0)
                    return success();
                const WordLocation before = st->locate(s.start - 1);
                const WordLocation here = st->locate(s.start);
                // Nothing goes over a cell, a row or a table boundary.
                if (!before.paragraph || !here.paragraph || before.paragraph->parent != here.paragraph->parent)
                    return success();
                if (before.paragraph != here.paragraph
                    && before.paragraph->parent->indexOf(before.paragraph) + 1
                           != here.paragraph->parent->indexOf(here.paragraph))
                    return success();
                st->remove(s.start - 1, s.start);
            } else {
                st->remove(s.start, s.end);
                s.end = s.start;
            }
            return success();
        }
        if (name == "insertnewpage" || name == "insertbreak") {
            int breakType = 7;
            if (name == "insertbreak") {
                breakType = arguments.has(0) ? arguments.toEnum(0, WordEnums::BreakType) : 7;
                if (!arguments.ok())
                    return arguments.failed();
            }
            const WordCharFormat format = typingFormat();
            // A page break and a line break are characters of the paragraph.
            if (breakType == 7 || breakType == 6) {
                const WordLocation location = st->locate(s.start);
                if (!location.paragraph)
                    return failure(QStringLiteral("cannot break a page or line at the end of a table row"));
                const QChar mark(breakType == 7 ? 0x0C : 0x0B);
                type([&](WordStory *story, int at) {
                    auto *paragraph = story->locate(at).paragraph;
                    const int offset = story->locate(at).offset;
                    paragraph->text.insert(offset, mark);
                    paragraph->formats.insert(offset, format);
                    paragraph->objects.insert(offset, nullptr);
                    paragraph->grown(1);
                    story->adjust(at, 0, 1);
                    return 1;
                });
                return success();
            }
            const WordLocation location = st->locate(s.start);
            if (st != document->main || !location.paragraph || location.paragraph->parent != st.get())
                return failure(QStringLiteral("puts section breaks only into the main text outside tables"));
            // The text before the break becomes a section of its own with the
            // current set-up; the section after it follows its headers.
            const auto sections = document->sections();
            const auto current = sections[size_t(document->sectionIndexAt(s.start))];
            auto before = std::make_shared<WordSection>(*current);
            current->header.reset();
            current->footer.reset();
            current->headerLinked = current->footerLinked = true;
            current->restartNumbering = false;
            type([&](WordStory *story, int at) { return story->insertMark(at, before) ? 1 : 0; });
            return success();
        }
        if (name == "goto") {
            const int what = arguments.has(0) ? arguments.toEnum(0, WordEnums::GoToItem) : 0;
            const int which = arguments.has(1) ? arguments.toEnum(1, WordEnums::GoToDirection) : 1;
            const int count = arguments.has(2) ? arguments.toInt(2) : 1;
            if (!arguments.ok())
                return arguments.failed();
            Q_UNUSED(what);
            const int sectionCount = int(document->sections().size());
            const int current = document->viewSection >= 0 ? document->viewSection
                                                           : document->sectionIndexAt(s.start);
            int target = 0;
            switch (which) {
            case -1: target = sectionCount - 1; break;
            case 2: target = current + count; break;
            case 3: target = current - count; break;
            default: target = count - 1; break;
            }
            target = std::clamp(target, 0, sectionCount - 1);
            document->viewSection = -1;
            const int start = document->sectionStart(target);
            document->moveSelection(document->main, start, start);
            return success();
        }
        if (name == "endof") {
            const int unit = arguments.has(0) ? arguments.toEnum(0, WordEnums::Unit) : 5;
            const int extend = arguments.has(1) ? arguments.toEnum(1, WordEnums::MovementType) : 0;
            if (!arguments.ok())
                return arguments.failed();
            int target = st->length() - 1;
            if (unit != 6) {
                // Without a page layout a line ends where its paragraph does.
                const WordLocation location = st->locate(s.end);
                target = location.paragraph ? WordStory::startOf(location.paragraph) + location.paragraph->text.size()
                                            : std::min(s.end, st->length() - 1);
            }
            const int moved = target - s.end;
            if (extend == 1)
                document->moveSelection(st, s.start, std::max(s.start, target));
            else
                document->moveSelection(st, target, target);
            return success(moved);
        }
        if (name == "movedown" || name == "moveright") {
            const int count = arguments.has(1) ? arguments.toInt(1) : 1;
            const int extend = arguments.has(2) ? arguments.toEnum(2, WordEnums::MovementType) : 0;
            if (!arguments.ok())
                return arguments.failed();
            int position = s.end;
            int steps = count;
            if (name == "moveright" && s.start != s.end && extend == 0)
                --steps;
            for (int i = 0; i < steps; ++i) {
                if (name == "movedown") {
                    position = nextParagraphStart(position);
                } else {
                    position = std::min(position + 1, st->length() - 1);
                    while (position < st->length() - 1 && st->locate(position).rowEnd)
                        ++position;
                }
            }
            if (extend == 1)
                document->moveSelection(st, s.start, position);
            else
                document->moveSelection(st, position, position);
            return success(count);
        }
        if (name == "setrange") {
            const int start = arguments.toInt(0), end = arguments.toInt(1);
            if (!arguments.ok())
                return arguments.failed();
            document->moveSelection(st, std::clamp(start, 0, st->length()), std::clamp(end, 0, st->length()));
            return success();
        }
        if (name == "gettext")
            return success(storyText(st.get()).mid(s.start, s.end - s.start));
        if (name == "range")
            return object(makeRange(document, st, s.start, s.end));
        if (name == "headerfooter") {
            if (document->viewSection < 0)
                return failure(QStringLiteral("is not in a header or footer"));
            return object(std::make_shared<HeaderFooterObject>(document, document->viewSection, document->viewFooter));
        }
        if (name == "pagesetup")
            return object(std::make_shared<PageSetupObject>(document, true));
        if (name == "insertrowsbelow") {
            const int count = arguments.has(0) ? arguments.toInt(0) : 1;
            if (!arguments.ok())
                return arguments.failed();
            WordCell *cell = st->cellAt(std::max(s.start, s.end - 1));
            if (!cell)
                return failure(QStringLiteral("is not in a table"));
            if (count < 1 || count > 32767)
                return failure(QStringLiteral("rejects %1 rows").arg(count));
            WordTable *table = cell->row->table;
            const int index = table->indexOf(cell->row);
            for (int i = 0; i < count; ++i)
                insertRow(table, index + 1 + i, cell->row);
            return success();
        }
        AutomationResult result;
        if (common(name, access, values, &result))
            return result;
        return unknownMember();
    }
};

struct ApplicationState
{
    bool visible = false;
    bool displayAlerts = true;
    std::vector<DocumentPtr> documents;
    DocumentPtr active;
    QMap<QByteArray, bool> options;
};

class DocumentObject : public WordObject
{
public:
    explicit DocumentObject(DocumentPtr document) : WordObject(std::move(document)) {}
    QString typeName() const override { return QStringLiteral("Document"); }

    AutomationResult member(const MemberName &name, Access, const QVariantList &values) override
    {
        Arguments arguments(values);
        if (name == "pagesetup")
            return object(std::make_shared<PageSetupObject>(document, false));
        if (name == "tables") {
            auto tables = std::make_shared<TablesObject>(document, document->main);
            return values.isEmpty() ? object(tables) : tables->invoke("item", Get, values);
        }
        if (name == "styles") {
            if (values.isEmpty())
                return failure(QStringLiteral("is reached with a style number here"));
            const int number = arguments.toInt(0);
            if (!arguments.ok())
                return arguments.failed();
            if (!WordDocument::knownStyle(number))
                return failure(QStringLiteral("has no built-in style %1").arg(number));
            return object(std::make_shared<StyleObject>(document, number));
        }
        if (name == "tablesofcontents") {
            auto tocs = std::make_shared<TablesOfContentsObject>(document);
            return values.isEmpty() ? object(tocs) : tocs->invoke("item", Get, values);
        }
        if (name == "range") {
            const int length = document->main->length();
            const int start = arguments.has(0) ? arguments.toInt(0) : 0;
            const int end = arguments.has(1) ? arguments.toInt(1) : length;
            if (!arguments.ok())
                return arguments.failed();
            return object(makeRange(document, document->main, std::clamp(std::min(start, end), 0, length),
                                    std::clamp(std::max(start, end), 0, length)));
        }
        if (name == "bookmarks")
            return object(std::make_shared<BookmarksObject>(document));
        if (name == "fields") {
            auto range = std::static_pointer_cast<RangeObject>(makeRange(document, document->main, 0, document->main->length()));
            return object(std::make_shared<FieldsObject>(document, range, document->main, range->span()));
        }
        if (name == "selection")
            return object(std::make_shared<SelectionObject>(document));
        if (name == "activewindow")
            return object(std::make_shared<WindowObject>(document));
        if (name == "save") {
            if (document->fileName.isEmpty())
                return failure(QStringLiteral("has no file name yet: save it under a name first"));
            return save(document->fileName);
        }
        if (name == "saveas") {
            const QString fileName = arguments.toText(0);
            if (!arguments.ok())
                return arguments.failed();
            if (arguments.has(1)) {
                bool ok = false;
                const int format = Automation::toInt(arguments.at(1), &ok);
                if (!ok || (format != 12 && format != 16))
                    return failure(QStringLiteral("writes only the WordprocessingML format"));
            }
            if (fileName.trimmed().isEmpty())
                return failure(QStringLiteral("needs a file name"));
            return save(fileName);
        }
        if (name == "fullname" || name == "name")
            return success(name == "name" ? QFileInfo(document->fileName).fileName() : document->fileName);
        return unknownMember();
    }

protected:
    bool leavesDocument(const MemberName &name) const override
    {
        return name == "save" || name == "saveas" || name == "fullname" || name == "name";
    }

private:
    AutomationResult save(const QString &fileName)
    {
        QString error;
        if (document->savedPackage.isEmpty() || document->savedChanges != document->changes) {
            QByteArray package;
            if (!WordPackage::build(*document, &package, &error))
                return failure(error);
            document->savedPackage = package;
            document->savedChanges = document->changes;
        }
        if (!WordPackage::save(document->savedPackage, fileName, &error))
            return failure(error);
        document->fileName = fileName;
        return success(true);
    }
};

class DocumentsObject : public AutomationDispatch
{
public:
    explicit DocumentsObject(std::shared_ptr<ApplicationState> state) : state(std::move(state)) {}
    QString typeName() const override { return QStringLiteral("Documents"); }

    AutomationResult invoke(const QByteArray &name, Access, const QVariantList &values) override
    {
        Arguments arguments(values);
        if (name == "count")
            return success(int(state->documents.size()));
        if (name == "item") {
            const int index = arguments.toInt(0);
            if (!arguments.ok())
                return arguments.failed();
            if (index < 1 || index > int(state->documents.size()))
                return failure(QStringLiteral("has no document %1").arg(index));
            return object(std::make_shared<DocumentObject>(state->documents[size_t(index) - 1]));
        }
        if (name != "add")
            return unknownMember();
        if (arguments.has(0) && !arguments.toText(0).isEmpty())
            return failure(QStringLiteral("starts documents only from the blank template"));
        auto document = std::make_shared<WordDocument>();
        state->documents.push_back(document);
        state->active = document;
        return object(std::make_shared<DocumentObject>(document));
    }

private:
    std::shared_ptr<ApplicationState> state;
};

class OptionsObject : public AutomationDispatch
{
public:
    explicit OptionsObject(std::shared_ptr<ApplicationState> state) : state(std::move(state)) {}
    QString typeName() const override { return QStringLiteral("Options"); }

    AutomationResult invoke(const QByteArray &name, Access access, const QVariantList &values) override
    {
        static const QByteArray known[] = { "checkgrammarasyoutype", "checkgrammarwithspelling",
                                            "contextualspeller", "checkspellingasyoutype" };
        if (std::find(std::begin(known), std::end(known), name) == std::end(known))
            return unknownMember();
        if (access == Get)
            return success(state->options.value(name, true) ? -1 : 0);
        Arguments arguments(values);
        const bool on = arguments.toBool(0);
        if (!arguments.ok())
            return arguments.failed();
        state->options[name] = on;
        return success();
    }

private:
    std::shared_ptr<ApplicationState> state;
};

class ApplicationObject : public AutomationDispatch
{
public:
    ApplicationObject() : state(std::make_shared<ApplicationState>()) {}
    QString typeName() const override { return QStringLiteral("Application"); }

    AutomationResult invoke(const QByteArray &name, Access access, const QVariantList &values) override
    {
        Arguments arguments(values);
        if (name == "visible" || name == "displayalerts") {
            bool &flag = name == "visible" ? state->visible : state->displayAlerts;
            if (access == Get)
                return success(flag);
            const bool on = arguments.toBool(0);
            if (!arguments.ok())
                return arguments.failed();
            flag = on;
            return success();
        }
        if (name == "documents")
            return object(std::make_shared<DocumentsObject>(state));
        if (name == "options")
            return object(std::make_shared<OptionsObject>(state));
        if (name == "name")
            return success(QStringLiteral("velreport word processor"));
        if (name != "activedocument" && name != "selection" && name != "activewindow")
            return unknownMember();
        if (!state->active)
            return failure(QStringLiteral("has no document open"));
        if (name == "activedocument")
            return object(std::make_shared<DocumentObject>(state->active));
        if (name == "selection")
            return object(std::make_shared<SelectionObject>(state->active));
        return object(std::make_shared<WindowObject>(state->active));
    }

private:
    std::shared_ptr<ApplicationState> state;
};

} // namespace

AutomationDispatchPtr WordApplication::create()
{
    return std::make_shared<ApplicationObject>();
}

} // namespace VEL_Report
