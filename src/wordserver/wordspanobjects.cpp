#include "wordobjects_p.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtGui/QImage>
#include <QtGui/QImageReader>

#include <algorithm>

namespace VEL_Report {
namespace WordServer {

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

namespace {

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

// The size and aspect lock of a picture, inline or floating.
AutomationResult pictureSize(WordPicture &picture, const MemberName &name, Access access, Arguments &arguments)
{
    if (name == "width" || name == "height") {
        if (access == AutomationDispatch::Get)
            return success(name == "width" ? picture.width : picture.height);
        const double value = arguments.toDouble(0);
        if (!arguments.ok())
            return arguments.failed();
        if (value <= 0 || value > 1584)
            return failure(QStringLiteral("rejects the size %1").arg(value));
        name == "width" ? picture.setWidth(value) : picture.setHeight(value);
        return success();
    }
    if (name == "lockaspectratio") {
        if (access == AutomationDispatch::Get)
            return success(picture.lockAspectRatio ? -1 : 0);
        picture.lockAspectRatio = arguments.toBool(0);
        return arguments.ok() ? success() : arguments.failed();
    }
    return unknownMember();
}

// "InlineShape": the size of a picture in the text.
class InlineShapeObject : public HandleObject<WordPicture>
{
public:
    InlineShapeObject(DocumentPtr document, const std::shared_ptr<WordPicture> &picture)
        : HandleObject(std::move(document), picture, "a picture") {}
    QString typeName() const override { return QStringLiteral("InlineShape"); }

protected:
    AutomationResult itemMember(const std::shared_ptr<WordPicture> &live, const MemberName &name, Access access,
                                const QVariantList &values) override
    {
        Arguments arguments(values);
        return pictureSize(*live, name, access, arguments);
    }
};

// "InlineShapes": the pictures of a span, and a new one placed at its start.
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

// "Fields": the fields of a span, and a new one in place of a range.
class FieldsObject : public WordObject
{
public:
    FieldsObject(DocumentPtr document, AutomationDispatchPtr owner, StoryPtr story, WordSpan *span)
        : WordObject(std::move(document)), owner(std::move(owner)), story(std::move(story)), span(span) {}
    QString typeName() const override { return QStringLiteral("Fields"); }

    AutomationResult member(const MemberName &name, Access, const QVariantList &values) override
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

private:
    AutomationDispatchPtr owner;
    StoryPtr story;
    WordSpan *span;
};

// "Bookmarks": the bookmarks of the main text.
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

// "WrapFormat": the side of a floating picture the text flows around.
class WrapFormatObject : public HandleObject<WordPicture>
{
public:
    WrapFormatObject(DocumentPtr document, const std::shared_ptr<WordPicture> &picture)
        : HandleObject(std::move(document), picture, "a shape") {}
    QString typeName() const override { return QStringLiteral("WrapFormat"); }

protected:
    AutomationResult itemMember(const std::shared_ptr<WordPicture> &live, const MemberName &name, Access access,
                                const QVariantList &values) override
    {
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
};

// "Shape": a picture floating over a header or footer, placed behind the text.
class ShapeObject : public HandleObject<WordPicture>
{
public:
    ShapeObject(DocumentPtr document, const std::shared_ptr<WordPicture> &picture)
        : HandleObject(std::move(document), picture, "a shape") {}
    QString typeName() const override { return QStringLiteral("Shape"); }

protected:
    AutomationResult itemMember(const std::shared_ptr<WordPicture> &live, const MemberName &name, Access access,
                                const QVariantList &values) override
    {
        Arguments arguments(values);
        if (name == "wrapformat")
            return object(std::make_shared<WrapFormatObject>(document, live));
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
        if (name == "left" || name == "top") {
            double &position = name == "left" ? live->left : live->top;
            if (access == Get)
                return success(position);
            const double value = arguments.toDouble(0);
            if (!arguments.ok())
                return arguments.failed();
            // -999995 centres the shape, as the word processor's position constants do.
            if (std::fabs(value) > 1584 && value != -999995)
                return failure(QStringLiteral("rejects the position %1").arg(value));
            position = value;
            return success();
        }
        return pictureSize(*live, name, access, arguments);
    }
};

// "Shapes": the floating pictures of a header or footer story.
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

} // namespace

void SpanObject::editFont(const std::function<void(WordCharFormat &)> &edit)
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

// The format text typed over the span takes: the selection's pending one,
// else that of its first character (of the one before it when empty).
WordCharFormat SpanObject::font() const
{
    auto *self = const_cast<SpanObject *>(this);
    if (isSelection() && document->hasPendingFormat)
        return document->pendingFormat;
    if (self->span()->end > self->span()->start)
        return document->formatOf(story().get(), self->span()->start);
    return document->formatAt(story().get(), self->span()->start);
}

void SpanObject::editParagraphs(const std::function<void(WordParagraphFormat &)> &edit)
{
    story()->forEachParagraph(span()->start, span()->end,
                              [&](WordParagraph *paragraph, int) { edit(paragraph->format); });
}

WordParagraphFormat SpanObject::paragraphFormat() const
{
    WordParagraphFormat format;
    auto *self = const_cast<SpanObject *>(this);
    story()->forEachParagraph(self->span()->start, self->span()->start,
                              [&](WordParagraph *paragraph, int) { format = paragraph->format; });
    return format;
}

std::shared_ptr<BorderTarget> SpanObject::borders()
{
    StoryPtr st = story();
    if (st->cellAt(span()->start))
        return cellBorders(st->cellsIn(span()->start, span()->end));
    return paragraphBorders(st, span()->start, span()->end);
}

void SpanObject::replaceText(const QString &text, bool coverNew)
{
    WordSpan *s = span();
    StoryPtr st = story();
    // New text takes the span's font.
    const WordCharFormat format = font();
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

bool SpanObject::common(const MemberName &name, Access access, const QVariantList &values, AutomationResult *result)
{
    static const MemberTable<SpanObject> members {
        { "start", &SpanObject::startOrEnd },
        { "end", &SpanObject::startOrEnd },
        { "text", &SpanObject::text },
        { "settext", &SpanObject::text },
        { "font", &SpanObject::fontMember },
        { "setbold", &SpanObject::setBold },
        { "paragraphformat", &SpanObject::paragraphFormatMember },
        { "borders", &SpanObject::bordersMember },
        { "tables", &SpanObject::tables },
        { "cells", &SpanObject::cells },
        { "rows", &SpanObject::rowsAndColumns },
        { "columns", &SpanObject::rowsAndColumns },
        { "row", &SpanObject::rowsAndColumns },
        { "column", &SpanObject::rowsAndColumns },
        { "inlineshapes", &SpanObject::inlineShapes },
        { "fields", &SpanObject::fields },
        { "style", &SpanObject::style },
    };
    const auto function = members.find(name);
    if (!function)
        return false;
    *result = (this->*function)(name, access, values);
    return true;
}

AutomationResult SpanObject::startOrEnd(const MemberName &name, Access access, const QVariantList &values)
{
    WordSpan *s = span();
    if (access == Get)
        return success(name == "start" ? s->start : s->end);
    Arguments arguments(values);
    const int value = arguments.toInt(0);
    if (!arguments.ok())
        return arguments.failed();
    StoryPtr st = story();
    const int position = std::clamp(value, 0, st->length());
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
    return success();
}

AutomationResult SpanObject::text(const MemberName &name, Access access, const QVariantList &values)
{
    WordSpan *s = span();
    if (access == Get && name == "text")
        return success(storyText(story().get()).mid(s->start, s->end - s->start));
    Arguments arguments(values);
    const QString text = arguments.toText(0);
    if (!arguments.ok())
        return arguments.failed();
    replaceText(text, true);
    return success();
}

AutomationResult SpanObject::fontMember(const MemberName &, Access, const QVariantList &)
{
    return object(makeFont(document, shared_from_this(), this));
}

AutomationResult SpanObject::setBold(const MemberName &, Access, const QVariantList &values)
{
    Arguments arguments(values);
    const bool bold = arguments.toBool(0);
    if (!arguments.ok())
        return arguments.failed();
    editFont([bold](WordCharFormat &f) { f.bold = bold; });
    return success();
}

AutomationResult SpanObject::paragraphFormatMember(const MemberName &, Access, const QVariantList &)
{
    return object(makeParagraphFormat(document, shared_from_this(), this,
                                      paragraphBorders(story(), span()->start, span()->end)));
}

AutomationResult SpanObject::bordersMember(const MemberName &, Access, const QVariantList &values)
{
    return borderFor(document, borders(), values);
}

AutomationResult SpanObject::tables(const MemberName &, Access, const QVariantList &values)
{
    auto tables = makeTables(document, story(), shared_from_this(), span());
    return values.isEmpty() ? object(tables) : tables->invoke("item", Get, values);
}

AutomationResult SpanObject::cells(const MemberName &, Access, const QVariantList &values)
{
    const auto cells = story()->cellsIn(span()->start, span()->end);
    if (cells.empty())
        return failure(QStringLiteral("is not in a table"));
    if (values.isEmpty())
        return object(makeCells(document, cells));
    Arguments arguments(values);
    const int index = arguments.toInt(0);
    if (!arguments.ok())
        return arguments.failed();
    if (index < 1 || index > int(cells.size()))
        return failure(QStringLiteral("has no cell %1").arg(index));
    return object(makeCell(document, cells[size_t(index) - 1]));
}

AutomationResult SpanObject::rowsAndColumns(const MemberName &name, Access, const QVariantList &)
{
    WordSpan *s = span();
    StoryPtr st = story();
    WordCell *cell = st->cellAt(s->start);
    if (!cell)
        return failure(QStringLiteral("is not in a table"));
    WordTable *table = cell->row->table;
    if (name == "row" || name == "column")
        return success(name == "row" ? table->indexOf(cell->row) + 1 : cell->row->indexOf(cell) + 1);
    if (name == "columns")
        return object(makeColumns(document, table));
    std::vector<WordRow *> rows;
    for (WordCell *covered : st->cellsIn(s->start, s->end)) {
        if (std::find(rows.begin(), rows.end(), covered->row) == rows.end())
            rows.push_back(covered->row);
    }
    return object(makeRows(document, table, rows));
}

AutomationResult SpanObject::inlineShapes(const MemberName &, Access, const QVariantList &values)
{
    auto shapes = std::make_shared<InlineShapesObject>(document, shared_from_this(), story(), span());
    if (values.isEmpty())
        return object(shapes);
    Arguments arguments(values);
    return shapes->item(arguments);
}

AutomationResult SpanObject::fields(const MemberName &, Access, const QVariantList &)
{
    return object(makeFields(document, shared_from_this(), story(), span()));
}

AutomationResult SpanObject::style(const MemberName &, Access access, const QVariantList &values)
{
    WordSpan *s = span();
    StoryPtr st = story();
    if (access == Get) {
        int style = -1;
        st->forEachParagraph(s->start, s->start, [&](WordParagraph *p, int) { style = p->style; });
        return success(style);
    }
    Arguments arguments(values);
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
    if (!arguments.ok())
        return arguments.failed();
    if (!known)
        return failure(QStringLiteral("rejects the style %1").arg(arguments.at(0).toString()));
    st->forEachParagraph(s->start, s->end, [&](WordParagraph *p, int) { p->style = style; });
    return success();
}

RangeObject::RangeObject(DocumentPtr document, StoryPtr story, int start, int end)
    : SpanObject(std::move(document)), storyPtr(std::move(story))
{
    range.start = start;
    range.end = end;
    storyPtr->attach(&range);
}

RangeObject::~RangeObject()
{
    storyPtr->detach(&range);
}

AutomationResult RangeObject::member(const MemberName &name, Access access, const QVariantList &values)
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

AutomationDispatchPtr makeRange(const DocumentPtr &document, const StoryPtr &story, int start, int end)
{
    return std::make_shared<RangeObject>(document, story, start, end);
}

AutomationDispatchPtr makeFields(const DocumentPtr &document, const AutomationDispatchPtr &owner,
                                 const StoryPtr &story, WordSpan *span)
{
    return std::make_shared<FieldsObject>(document, owner, story, span);
}

AutomationDispatchPtr makeBookmarks(const DocumentPtr &document)
{
    return std::make_shared<BookmarksObject>(document);
}

AutomationDispatchPtr makeShapes(const DocumentPtr &document, const StoryPtr &story)
{
    return std::make_shared<ShapesObject>(document, story);
}

} // namespace WordServer
} // namespace VEL_Report
