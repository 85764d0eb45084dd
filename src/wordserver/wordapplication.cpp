#include "wordapplication.h"

#include "wordobjects_p.h"
#include "wordpackage.h"

#include <QtCore/QFileInfo>
#include <QtCore/QMap>

#include <algorithm>

namespace VEL_Report {
namespace WordServer {

namespace {

// "Selection": the document's one insertion point or selection, typing,
// breaks and movement, and what a span answers for.
class SelectionObject : public SpanObject
{
public:
    explicit SelectionObject(DocumentPtr document) : SpanObject(std::move(document)) {}
    QString typeName() const override { return QStringLiteral("Selection"); }
    StoryPtr story() const override { return document->selectionStory; }
    WordSpan *span() override { return &document->selection; }
    bool isSelection() const override { return true; }

protected:
    AutomationResult member(const MemberName &name, Access access, const QVariantList &values) override
    {
        static const MemberTable<SelectionObject> members {
            { "typetext", &SelectionObject::typeText },
            { "typeparagraph", &SelectionObject::typeParagraph },
            { "typebackspace", &SelectionObject::typeBackspace },
            { "insertnewpage", &SelectionObject::insertBreak },
            { "insertbreak", &SelectionObject::insertBreak },
            { "goto", &SelectionObject::goTo },
            { "endof", &SelectionObject::endOf },
            { "movedown", &SelectionObject::move },
            { "moveright", &SelectionObject::move },
            { "setrange", &SelectionObject::setRange },
            { "gettext", &SelectionObject::text },
            { "range", &SelectionObject::range },
            { "headerfooter", &SelectionObject::headerFooter },
            { "pagesetup", &SelectionObject::pageSetup },
            { "insertrowsbelow", &SelectionObject::insertRowsBelow },
        };
        if (const auto function = members.find(name))
            return (this->*function)(name, access, values);
        AutomationResult result;
        if (common(name, access, values, &result))
            return result;
        return unknownMember();
    }

private:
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

    AutomationResult typeText(const MemberName &, Access, const QVariantList &values)
    {
        Arguments arguments(values);
        const QString text = arguments.toText(0);
        if (!arguments.ok())
            return arguments.failed();
        const WordCharFormat format = font();
        if (story()->locate(document->selection.start).rowEnd)
            return failure(QStringLiteral("cannot type at the end of a table row"));
        type([&](WordStory *story, int at) {
            const int before = story->length();
            story->insertText(at, text, format);
            return story->length() - before;
        });
        return success();
    }

    AutomationResult typeParagraph(const MemberName &, Access, const QVariantList &)
    {
        if (story()->locate(document->selection.start).rowEnd)
            return failure(QStringLiteral("cannot type at the end of a table row"));
        const WordCharFormat format = font();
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

    AutomationResult typeBackspace(const MemberName &, Access, const QVariantList &)
    {
        StoryPtr st = story();
        WordSpan &s = document->selection;
        if (s.start != s.end) {
            st->remove(s.start, s.end);
            s.end = s.start;
            return success();
        }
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
        return success();
    }

    AutomationResult insertBreak(const MemberName &name, Access, const QVariantList &values)
    {
        Arguments arguments(values);
        int breakType = 7;
        if (name == "insertbreak") {
            breakType = arguments.has(0) ? arguments.toEnum(0, WordEnums::BreakType) : 7;
            if (!arguments.ok())
                return arguments.failed();
        }
        StoryPtr st = story();
        const WordSpan &s = document->selection;
        const WordCharFormat format = font();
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

    AutomationResult goTo(const MemberName &, Access, const QVariantList &values)
    {
        Arguments arguments(values);
        const int what = arguments.has(0) ? arguments.toEnum(0, WordEnums::GoToItem) : 0;
        const int which = arguments.has(1) ? arguments.toEnum(1, WordEnums::GoToDirection) : 1;
        const int count = arguments.has(2) ? arguments.toInt(2) : 1;
        if (!arguments.ok())
            return arguments.failed();
        Q_UNUSED(what);
        const int sectionCount = int(document->sections().size());
        const int current = document->viewSection >= 0 ? document->viewSection
                                                       : document->sectionIndexAt(document->selection.start);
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

    AutomationResult endOf(const MemberName &, Access, const QVariantList &values)
    {
        Arguments arguments(values);
        const int unit = arguments.has(0) ? arguments.toEnum(0, WordEnums::Unit) : 5;
        const int extend = arguments.has(1) ? arguments.toEnum(1, WordEnums::MovementType) : 0;
        if (!arguments.ok())
            return arguments.failed();
        StoryPtr st = story();
        const WordSpan &s = document->selection;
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

    AutomationResult move(const MemberName &name, Access, const QVariantList &values)
    {
        Arguments arguments(values);
        const int count = arguments.has(1) ? arguments.toInt(1) : 1;
        const int extend = arguments.has(2) ? arguments.toEnum(2, WordEnums::MovementType) : 0;
        if (!arguments.ok())
            return arguments.failed();
        StoryPtr st = story();
        const WordSpan &s = document->selection;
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

    AutomationResult setRange(const MemberName &, Access, const QVariantList &values)
    {
        Arguments arguments(values);
        const int start = arguments.toInt(0), end = arguments.toInt(1);
        if (!arguments.ok())
            return arguments.failed();
        StoryPtr st = story();
        document->moveSelection(st, std::clamp(start, 0, st->length()), std::clamp(end, 0, st->length()));
        return success();
    }

    AutomationResult text(const MemberName &, Access, const QVariantList &)
    {
        const WordSpan &s = document->selection;
        return success(storyText(story().get()).mid(s.start, s.end - s.start));
    }

    AutomationResult range(const MemberName &, Access, const QVariantList &)
    {
        return object(makeRange(document, story(), document->selection.start, document->selection.end));
    }

    AutomationResult headerFooter(const MemberName &, Access, const QVariantList &)
    {
        if (document->viewSection < 0)
            return failure(QStringLiteral("is not in a header or footer"));
        return object(makeHeaderFooter(document, document->viewSection, document->viewFooter));
    }

    AutomationResult pageSetup(const MemberName &, Access, const QVariantList &)
    {
        return object(makePageSetup(document, true));
    }

    AutomationResult insertRowsBelow(const MemberName &, Access, const QVariantList &values)
    {
        Arguments arguments(values);
        const int count = arguments.has(0) ? arguments.toInt(0) : 1;
        if (!arguments.ok())
            return arguments.failed();
        const WordSpan &s = document->selection;
        WordCell *cell = story()->cellAt(std::max(s.start, s.end - 1));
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
};

// What the application keeps while its object lives: its flags, options and documents.
struct ApplicationState
{
    bool visible = false;
    bool displayAlerts = true;
    std::vector<DocumentPtr> documents;
    DocumentPtr active;
    QMap<QByteArray, bool> options;
};

// "Document": one document, its stories, tables, styles, bookmarks and fields, and saving it.
class DocumentObject : public WordObject
{
public:
    explicit DocumentObject(DocumentPtr document) : WordObject(std::move(document)) {}
    QString typeName() const override { return QStringLiteral("Document"); }

    AutomationResult member(const MemberName &name, Access, const QVariantList &values) override
    {
        Arguments arguments(values);
        if (name == "pagesetup")
            return object(makePageSetup(document, false));
        if (name == "tables") {
            auto tables = makeTables(document, document->main);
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
            return object(makeStyle(document, number));
        }
        if (name == "tablesofcontents") {
            auto tocs = makeTablesOfContents(document);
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
            return object(makeBookmarks(document));
        if (name == "fields") {
            auto range = std::static_pointer_cast<RangeObject>(makeRange(document, document->main, 0, document->main->length()));
            return object(makeFields(document, range, document->main, range->span()));
        }
        if (name == "selection")
            return object(std::make_shared<SelectionObject>(document));
        if (name == "activewindow")
            return object(makeWindow(document));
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

// "Documents": the open documents, and a new blank one.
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

// "Options": the proofing options of the application.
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

// "Application": the root object, its flags, documents, options and the active document.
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
        return object(makeWindow(state->active));
    }

private:
    std::shared_ptr<ApplicationState> state;
};

} // namespace

} // namespace WordServer

AutomationDispatchPtr WordApplication::create()
{
    return std::make_shared<WordServer::ApplicationObject>();
}

} // namespace VEL_Report
