#ifndef WORDOBJECTS_P_H
#define WORDOBJECTS_P_H

// What the objects of the in-process word-processor server share: argument
// reading, the base object, the handles of document items, the border and
// format targets and the factories one file's objects use for another's.

#include "automation/automationdispatch.h"
#include "wordcell.h"
#include "worddocument.h"
#include "wordenums.h"
#include "wordparagraph.h"
#include "wordrow.h"
#include "wordstory.h"
#include "wordtable.h"

#include <QtCore/QHash>

#include <cmath>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace VEL_Report {
namespace WordServer {

using DocumentPtr = std::shared_ptr<WordDocument>;
using StoryPtr = std::shared_ptr<WordStory>;
using Access = AutomationDispatch::Access;

inline AutomationResult failure(const QString &error) { return AutomationResult::failure(error); }
inline AutomationResult success(const QVariant &value = QVariant()) { return AutomationResult::success(value); }
inline AutomationResult object(const AutomationDispatchPtr &dispatch) { return AutomationResult::withObject(dispatch); }
inline AutomationResult unknownMember() { return failure(QStringLiteral("is unknown")); }
// The failure of an object whose document item ("a cell", "a table") is gone.
inline AutomationResult gone(const char *what)
{
    return failure(QStringLiteral("belongs to %1 that is gone").arg(QLatin1String(what)));
}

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

// The members of a server class that has many, by name: each access finds
// its function in one look-up instead of a chain of comparisons.
template<typename Object>
class MemberTable
{
public:
    using Function = AutomationResult (Object::*)(const MemberName &name, Access access, const QVariantList &values);

    MemberTable(std::initializer_list<std::pair<const char *, Function>> members)
    {
        for (const auto &member : members)
            functions.insert(QByteArray(member.first), member.second);
    }
    Function find(const QByteArray &name) const { return functions.value(name, nullptr); }

private:
    QHash<QByteArray, Function> functions;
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

// A server object over one item of the document held by a weak handle: each
// access first finds the item still there (and, where the class asks, still
// in its document), or fails with "belongs to <what> that is gone".
template<typename T>
class HandleObject : public WordObject
{
public:
    using Reachable = bool (*)(T &item);

    HandleObject(DocumentPtr document, const std::shared_ptr<T> &item, const char *what,
                 Reachable reachable = nullptr)
        : WordObject(std::move(document)), handle(item), what(what), reachable(reachable) {}

    std::shared_ptr<T> live() const { return handle.lock(); }

protected:
    AutomationResult member(const MemberName &name, Access access, const QVariantList &values) final
    {
        const std::shared_ptr<T> item = handle.lock();
        if (!item || (reachable && !reachable(*item)))
            return gone();
        return itemMember(item, name, access, values);
    }
    virtual AutomationResult itemMember(const std::shared_ptr<T> &item, const MemberName &name, Access access,
                                        const QVariantList &values) = 0;
    AutomationResult gone() const { return WordServer::gone(what); }

private:
    std::weak_ptr<T> handle;
    const char *what;
    Reachable reachable;
};

// Handles of the model's items, found in the containers that own them.
template<typename T>
std::shared_ptr<T> handleOf(const std::vector<std::shared_ptr<T>> &items, const T *item)
{
    for (const auto &candidate : items) {
        if (candidate.get() == item)
            return candidate;
    }
    return nullptr;
}
std::shared_ptr<WordTable> tableHandle(WordTable *table);
std::shared_ptr<WordCell> cellHandle(WordCell *cell);
std::shared_ptr<WordRow> rowHandle(WordRow *row);
std::vector<std::weak_ptr<WordCell>> cellHandles(const std::vector<WordCell *> &cells);

// The position of a cell in its table's grid, in points from the row's start.
struct CellPlace
{
    int row = 0;
    double left = 0;
    double right = 0;
};
CellPlace placeOf(const WordCell *cell);
bool overlaps(const CellPlace &a, const CellPlace &b);

// What borders act on: the paragraphs of a span or a block of cells.
class BorderTarget
{
public:
    virtual ~BorderTarget() = default;
    virtual void setBorder(int side, int style) = 0;
    virtual int border(int side) const = 0;
};
std::shared_ptr<BorderTarget> cellBorders(const std::vector<WordCell *> &cells);
std::shared_ptr<BorderTarget> paragraphBorders(StoryPtr story, int from, int to);
// The border of the side the access's first argument names.
AutomationResult borderFor(const DocumentPtr &document, const std::shared_ptr<BorderTarget> &target,
                           const QVariantList &values);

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
// The owner keeps the target alive as long as the font or format object lives.
AutomationDispatchPtr makeFont(const DocumentPtr &document, AutomationDispatchPtr owner, FormatTarget *target);
AutomationDispatchPtr makeParagraphFormat(const DocumentPtr &document, AutomationDispatchPtr owner,
                                          FormatTarget *target, std::shared_ptr<BorderTarget> borders);

// The text of a story with the word processor's marks: 13 ends a paragraph,
// 12 a section, 7 a cell and a row.
QString storyText(const WordStory *story);
std::shared_ptr<WordPicture> loadPicture(const QString &path, QString *error);
// Moves the one selection onto a span of any story; a header or footer story
// brings the header and footer view of its section with it.
void selectSpan(WordDocument *document, const StoryPtr &story, int start, int end);
// Inserts an empty row shaped like the model row before the index-th row.
void insertRow(WordTable *table, int index, const WordRow *model);

// A span of a story: the base of ranges and of the selection, with the
// members they share.
class SpanObject : public WordObject, public FormatTarget
{
public:
    explicit SpanObject(DocumentPtr document) : WordObject(std::move(document)) {}

    virtual StoryPtr story() const = 0;
    virtual WordSpan *span() = 0;
    virtual bool isSelection() const { return false; }

    void editFont(const std::function<void(WordCharFormat &)> &edit) override;
    WordCharFormat font() const override;
    void editParagraphs(const std::function<void(WordParagraphFormat &)> &edit) override;
    WordParagraphFormat paragraphFormat() const override;

protected:
    // The members both share; false when the name is none of them.
    bool common(const MemberName &name, Access access, const QVariantList &values, AutomationResult *result);

private:
    std::shared_ptr<BorderTarget> borders();
    void replaceText(const QString &text, bool coverNew);

    AutomationResult startOrEnd(const MemberName &name, Access access, const QVariantList &values);
    AutomationResult text(const MemberName &name, Access access, const QVariantList &values);
    AutomationResult fontMember(const MemberName &name, Access access, const QVariantList &values);
    AutomationResult setBold(const MemberName &name, Access access, const QVariantList &values);
    AutomationResult paragraphFormatMember(const MemberName &name, Access access, const QVariantList &values);
    AutomationResult bordersMember(const MemberName &name, Access access, const QVariantList &values);
    AutomationResult tables(const MemberName &name, Access access, const QVariantList &values);
    AutomationResult cells(const MemberName &name, Access access, const QVariantList &values);
    AutomationResult rowsAndColumns(const MemberName &name, Access access, const QVariantList &values);
    AutomationResult inlineShapes(const MemberName &name, Access access, const QVariantList &values);
    AutomationResult fields(const MemberName &name, Access access, const QVariantList &values);
    AutomationResult style(const MemberName &name, Access access, const QVariantList &values);
};

// A range: a span of a story that follows the edits around it.
class RangeObject : public SpanObject
{
public:
    RangeObject(DocumentPtr document, StoryPtr story, int start, int end);
    ~RangeObject() override;

    QString typeName() const override { return QStringLiteral("Range"); }
    StoryPtr story() const override { return storyPtr; }
    WordSpan *span() override { return &range; }

protected:
    AutomationResult member(const MemberName &name, Access access, const QVariantList &values) override;

private:
    StoryPtr storyPtr;
    WordSpan range;
};

// The factories by which the objects of one file hand out those of another.
AutomationDispatchPtr makeRange(const DocumentPtr &document, const StoryPtr &story, int start, int end);
AutomationDispatchPtr makeFields(const DocumentPtr &document, const AutomationDispatchPtr &owner,
                                 const StoryPtr &story, WordSpan *span);
AutomationDispatchPtr makeBookmarks(const DocumentPtr &document);
AutomationDispatchPtr makeShapes(const DocumentPtr &document, const StoryPtr &story);
AutomationDispatchPtr makeTable(const DocumentPtr &document, WordTable *table);
// The tables of a whole story, or those of a span of one.
AutomationDispatchPtr makeTables(const DocumentPtr &document, const StoryPtr &story,
                                 const AutomationDispatchPtr &owner = nullptr, WordSpan *span = nullptr);
AutomationDispatchPtr makeCell(const DocumentPtr &document, WordCell *cell);
AutomationDispatchPtr makeCells(const DocumentPtr &document, const std::vector<WordCell *> &cells);
AutomationDispatchPtr makeRow(const DocumentPtr &document, WordRow *row);
AutomationDispatchPtr makeRows(const DocumentPtr &document, WordTable *table, std::vector<WordRow *> rows);
AutomationDispatchPtr makeColumns(const DocumentPtr &document, WordTable *table);
AutomationDispatchPtr makeHeaderFooter(const DocumentPtr &document, int section, bool footer);
// The page set-up of every section, or of the sections of the selection.
AutomationDispatchPtr makePageSetup(const DocumentPtr &document, bool selectionOnly);
AutomationDispatchPtr makeStyle(const DocumentPtr &document, int number);
AutomationDispatchPtr makeTablesOfContents(const DocumentPtr &document);
AutomationDispatchPtr makeWindow(const DocumentPtr &document);

} // namespace WordServer
} // namespace VEL_Report

#endif // WORDOBJECTS_P_H
