#include "wordobjects_p.h"

#include <algorithm>

namespace VEL_Report {
namespace WordServer {

namespace {

// "PageNumbers": the page number of a section's header or footer, its alignment, style and start.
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
            return gone("a section");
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

// "Header" and "Footer" of a section: the link to the section before, its range, shapes and page numbers.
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
            return gone("a section");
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
            auto shapes = makeShapes(document, story);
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

// "PageSetup": orientation, margins and page size of sections.
class PageSetupObject : public WordObject
{
public:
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

// "Style": the font and paragraph format of a built-in style.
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
            return object(makeFont(document, shared_from_this(), this));
        if (name == "paragraphformat")
            return object(makeParagraphFormat(document, shared_from_this(), this, nullptr));
        if (name == "namelocal" || name == "name")
            return success(WordDocument::styleName(number));
        return unknownMember();
    }

private:
    int number;
};

// "TableOfContents": the heading levels of a table of contents, and its update.
class TableOfContentsObject : public HandleObject<WordTocData>
{
public:
    TableOfContentsObject(DocumentPtr document, const std::shared_ptr<WordTocData> &toc)
        : HandleObject(std::move(document), toc, "a table of contents") {}
    QString typeName() const override { return QStringLiteral("TableOfContents"); }

protected:
    AutomationResult itemMember(const std::shared_ptr<WordTocData> &live, const MemberName &name, Access access,
                                const QVariantList &values) override
    {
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

// "TablesOfContents": the tables of contents of the main text, and a new one in place of a range.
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

// "View": the view type, and whether the main text or a header or footer is shown.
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

// "Pane": the view of the window's one pane.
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

// "Window": the document's window, its view and pane.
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

AutomationDispatchPtr makeHeaderFooter(const DocumentPtr &document, int section, bool footer)
{
    return std::make_shared<HeaderFooterObject>(document, section, footer);
}

AutomationDispatchPtr makePageSetup(const DocumentPtr &document, bool selectionOnly)
{
    return std::make_shared<PageSetupObject>(document, selectionOnly);
}

AutomationDispatchPtr makeStyle(const DocumentPtr &document, int number)
{
    return std::make_shared<StyleObject>(document, number);
}

AutomationDispatchPtr makeTablesOfContents(const DocumentPtr &document)
{
    return std::make_shared<TablesOfContentsObject>(document);
}

AutomationDispatchPtr makeWindow(const DocumentPtr &document)
{
    return std::make_shared<WindowObject>(document);
}

} // namespace WordServer
} // namespace VEL_Report
