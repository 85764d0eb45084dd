#include "worddocument.h"

#include "wordcell.h"
#include "wordparagraph.h"
#include "wordrow.h"
#include "wordstory.h"

#include <algorithm>

namespace VEL_Report {

WordDocument::WordDocument()
    : main(std::make_shared<WordStory>(WordStory::Main, this)),
      lastSection(std::make_shared<WordSection>())
{
    lastSection->headerLinked = false;
    lastSection->footerLinked = false;
    selectionStory = main;
    main->attach(&selection);
}

WordDocument::~WordDocument()
{
    if (selectionStory)
        selectionStory->detach(&selection);
    for (const auto &bookmark : qAsConst(bookmarks))
        main->detach(bookmark.get());
}

void WordDocument::setBookmark(const QString &name, int start, int end)
{
    std::shared_ptr<WordSpan> &span = bookmarks[name];
    if (!span) {
        span = std::make_shared<WordSpan>();
        main->attach(span.get());
    }
    span->start = start;
    span->end = end;
}

std::vector<std::shared_ptr<WordSection>> WordDocument::sections() const
{
    std::vector<std::shared_ptr<WordSection>> result;
    for (const WordParagraph *paragraph : main->sectionEnds())
        result.push_back(paragraph->sectionEnd);
    result.push_back(lastSection);
    return result;
}

int WordDocument::sectionIndexAt(int position) const
{
    // The sections that end in a block before the one holding the position.
    const std::vector<WordParagraph *> &ends = main->sectionEnds();
    const int block = main->blockAt(std::max(0, position));
    if (block < 0)
        return int(ends.size());
    const auto after = std::lower_bound(ends.begin(), ends.end(), block, [this](const WordParagraph *paragraph, int index) {
        return main->indexOf(paragraph) < index;
    });
    return int(after - ends.begin());
}

int WordDocument::sectionStart(int index) const
{
    const std::vector<WordParagraph *> &ends = main->sectionEnds();
    if (index <= 0 || index > int(ends.size()))
        return 0;
    const WordParagraph *end = ends[size_t(index) - 1];
    return WordStory::startOf(end) + end->length();
}

std::shared_ptr<WordStory> WordDocument::headerFooter(int sectionIndex, bool footer, int *ownerIndex) const
{
    const auto all = sections();
    int index = std::clamp(sectionIndex, 0, int(all.size()) - 1);
    while (index > 0 && (footer ? all[size_t(index)]->footerLinked : all[size_t(index)]->headerLinked))
        --index;
    std::shared_ptr<WordStory> &story = footer ? all[size_t(index)]->footer : all[size_t(index)]->header;
    if (!story)
        story = std::make_shared<WordStory>(footer ? WordStory::Footer : WordStory::Header,
                                            const_cast<WordDocument *>(this));
    if (ownerIndex)
        *ownerIndex = index;
    return story;
}

bool WordDocument::knownStyle(int number)
{
    return number == -1 || number == -67 || (number <= -2 && number >= -10)
        || (number <= -20 && number >= -28);
}

QString WordDocument::styleId(int number)
{
    if (number == -1)
        return QStringLiteral("Normal");
    if (number == -67)
        return QStringLiteral("BodyText");
    if (number <= -2 && number >= -10)
        return QStringLiteral("Heading%1").arg(-1 - number);
    return QStringLiteral("TOC%1").arg(-19 - number);
}

QString WordDocument::styleName(int number)
{
    if (number == -1)
        return QStringLiteral("Normal");
    if (number == -67)
        return QStringLiteral("Body Text");
    if (number <= -2 && number >= -10)
        return QStringLiteral("heading %1").arg(-1 - number);
    return QStringLiteral("toc %1").arg(-19 - number);
}

int WordDocument::nextStyle(int number)
{
    Q_UNUSED(number)
    return -1;
}

WordStyle WordDocument::builtinStyle(int number)
{
    WordStyle style;
    if (number <= -2 && number >= -10) {
        const int level = -1 - number;
        style.font.bold = true;
        style.font.size = level == 1 ? 16 : level == 2 ? 14 : level == 3 ? 13 : 12;
        style.paragraph.keepNext = 1;
        style.paragraph.keepLines = 1;
    } else if (number <= -20 && number >= -28) {
        style.paragraph.leftIndent = 10.5 * (-20 - number);
    }
    return style;
}

WordStyle *WordDocument::style(int number)
{
    if (!knownStyle(number))
        return nullptr;
    auto found = styles.find(number);
    if (found == styles.end())
        found = styles.insert(number, builtinStyle(number));
    return &found.value();
}

std::vector<WordParagraph *> WordDocument::tocParagraphs() const
{
    std::vector<WordParagraph *> result;
    main->forEachParagraph(0, main->length(), [&](WordParagraph *paragraph, int) {
        for (const auto &object : paragraph->objects) {
            if (object && object->kind == WordInline::Toc) {
                result.push_back(paragraph);
                return;
            }
        }
    });
    return result;
}

QList<WordTocEntry> WordDocument::collectHeadings(int upper, int lower) const
{
    QList<WordTocEntry> entries;
    main->forEachParagraph(0, main->length(), [&](WordParagraph *paragraph, int) {
        if (paragraph->style > -2 || paragraph->style < -10)
            return;
        const int level = -1 - paragraph->style;
        if (level < upper || level > lower)
            return;
        QString text = paragraph->text;
        text.remove(WordObjectChar);
        text.replace(QChar(0x0C), QLatin1Char(' '));
        text = text.trimmed();
        if (!text.isEmpty())
            entries.append(WordTocEntry { level, text });
    });
    return entries;
}

void WordDocument::moveSelection(const std::shared_ptr<WordStory> &story, int start, int end)
{
    if (story != selectionStory) {
        selectionStory->detach(&selection);
        selectionStory = story;
        selectionStory->attach(&selection);
    }
    const int length = story->length();
    selection.start = std::clamp(std::min(start, end), 0, length - 1);
    selection.end = std::clamp(std::max(start, end), selection.start, length);
    hasPendingFormat = false;
}

WordCharFormat WordDocument::formatAt(WordStory *story, int position) const
{
    WordLocation location = story->locate(position);
    if (location.paragraph) {
        if (location.offset > 0)
            return location.paragraph->formats.at(location.offset - 1);
        if (!location.paragraph->formats.isEmpty())
            return location.paragraph->formats.first();
        return location.paragraph->markFormat;
    }
    return WordCharFormat();
}

WordCharFormat WordDocument::formatOf(WordStory *story, int position) const
{
    const WordLocation location = story->locate(position);
    if (location.paragraph) {
        return location.offset < location.paragraph->formats.size() ? location.paragraph->formats.at(location.offset)
                                                                    : location.paragraph->markFormat;
    }
    if (location.rowEnd && !location.rowEnd->cells.empty()
        && location.rowEnd->cells.back()->blocks().back()->kind == WordBlock::Paragraph)
        return static_cast<WordParagraph *>(location.rowEnd->cells.back()->blocks().back().get())->markFormat;
    return WordCharFormat();
}

} // namespace VEL_Report
