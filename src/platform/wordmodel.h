#ifndef WORDMODEL_H
#define WORDMODEL_H

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/QVector>

#include <functional>
#include <memory>
#include <vector>

// The in-memory document of the word-processor server: stories of paragraphs
// and tables, measured in one character stream per story the way the word
// processor counts (one position per character, paragraph mark, end-of-cell
// and end-of-row mark), sections with their headers and footers, and styles.

namespace VEL_Report {

class WordCell;
class WordContainer;
class WordDocument;
class WordRow;
class WordStory;
class WordTable;

enum WordBorderSide { BorderTop, BorderLeft, BorderBottom, BorderRight,
                      BorderHorizontal, BorderVertical };

struct WordCharFormat
{
    QString name;
    double size = 0; // 0 the paragraph style's size
    bool bold = false;
    bool italic = false;
    bool superscript = false;
    bool subscript = false;
    int color = -1; // -1 automatic, else red + green * 256 + blue * 65536

    bool operator==(const WordCharFormat &other) const;
    bool operator!=(const WordCharFormat &other) const { return !(*this == other); }
};

struct WordParagraphFormat
{
    int alignment = -1; // -1 inherited, 0 left, 1 centre, 2 right, 3 justify
    double leftIndent = 0;
    double rightIndent = 0;
    int leftChars = 0;
    bool snapToGrid = true;
    double linesBefore = -1;
    double linesAfter = -1;
    int lineRule = 0; // 0 single, 1 one and a half, 2 double, 3 at least, 4 exactly, 5 multiple
    double lineSpacing = 12;
    bool keepNext = false;
    bool keepLines = false;
    int borders[4] = { -1, -1, -1, -1 }; // top, left, bottom, right: -1 none set, 0 none, 1 single
};

struct WordPicture
{
    QByteArray data;
    QString extension; // "png" or "jpeg"
    QSize pixels;
    double width = 0;  // points
    double height = 0;
    bool lockAspectRatio = false;
    int wrapSide = 0;
    int relativeHorizontal = 0;
    int relativeVertical = 0;
    double left = 0;
    double top = 0;

    void setWidth(double points);
    void setHeight(double points);
};

struct WordTocEntry
{
    int level = 1;
    QString text;
};

struct WordTocData
{
    int upperLevel = 1;
    int lowerLevel = 9;
    QList<WordTocEntry> entries;
};

// One position of the stream that is no plain character.
struct WordInline
{
    enum Kind { Field, Picture, Toc };
    Kind kind = Field;
    int fieldType = 0; // the word processor's field type numbers: 33 page, 26 number of pages
    std::shared_ptr<WordPicture> picture;
    std::shared_ptr<WordTocData> toc;
};

struct WordSection
{
    double pageWidth = 595.3;
    double pageHeight = 841.9;
    bool landscape = false;
    double topMargin = 72;
    double bottomMargin = 72;
    double leftMargin = 72;
    double rightMargin = 72;
    double headerDistance = 36;
    double footerDistance = 36;
    std::shared_ptr<WordStory> header;
    std::shared_ptr<WordStory> footer;
    bool headerLinked = true;
    bool footerLinked = true;
    bool restartNumbering = false;
    int startingNumber = 1;
    QString numberFormat = QStringLiteral("decimal");

    double textWidth() const { return pageWidth - leftMargin - rightMargin; }
};

class WordBlock
{
public:
    enum Kind { Paragraph, Table };
    explicit WordBlock(Kind kind) : kind(kind) {}
    virtual ~WordBlock();
    virtual int length() const = 0;
    virtual std::shared_ptr<WordBlock> clone() const = 0;

    const Kind kind;
    WordContainer *parent = nullptr;
};

class WordParagraph : public WordBlock
{
public:
    WordParagraph() : WordBlock(Paragraph) {}
    int length() const override { return text.size() + 1; }
    std::shared_ptr<WordBlock> clone() const override;
    void changed();

    QString text; // objects stand as U+FFFC, page breaks as U+000C
    QVector<WordCharFormat> formats;
    QVector<std::shared_ptr<WordInline>> objects;
    WordParagraphFormat format;
    WordCharFormat markFormat;
    int style = -1; // built-in style number
    std::shared_ptr<WordSection> sectionEnd; // set when this mark ends a section
};

class WordContainer
{
public:
    virtual ~WordContainer();
    int length() const;
    virtual void invalidate();
    virtual WordCell *asCell() { return nullptr; }
    virtual WordStory *asStory() { return nullptr; }
    int indexOf(const WordBlock *block) const;
    void insertBlock(int index, const std::shared_ptr<WordBlock> &block);
    std::shared_ptr<WordBlock> takeBlock(int index);
    WordStory *story();
    bool isEmpty() const; // one paragraph without text

    std::vector<std::shared_ptr<WordBlock>> blocks;

protected:
    mutable int cachedLength = -1;
};

class WordCell : public WordContainer
{
public:
    WordCell *asCell() override { return this; }
    void invalidate() override;
    std::shared_ptr<WordCell> clone() const;

    WordRow *row = nullptr;
    double width = 0;
    int verticalAlignment = 0; // 0 top, 1 centre, 3 bottom
    int borders[4] = { 1, 1, 1, 1 };
    double padding[4] = { -1, -1, -1, -1 }; // top, bottom, left, right; -1 the table's
    int verticalMerge = 0; // 0 none, 1 starts a merged range, 2 continues one
};

class WordRow
{
public:
    int length() const;
    void invalidate();
    int indexOf(const WordCell *cell) const;
    std::shared_ptr<WordRow> clone() const;

    WordTable *table = nullptr;
    std::vector<std::shared_ptr<WordCell>> cells;
    double height = 0;
    bool heading = false;
    bool hasIndent = false;
    double leftIndent = 0;
    int alignment = -1;

private:
    friend class WordTable;
    mutable int cachedLength = -1;
};

class WordTable : public WordBlock
{
public:
    WordTable() : WordBlock(Table) {}
    int length() const override;
    std::shared_ptr<WordBlock> clone() const override;
    void invalidate();
    int indexOf(const WordRow *row) const;
    void adoptRow(int index, const std::shared_ptr<WordRow> &row);

    std::vector<std::shared_ptr<WordRow>> rows;
    double padding[4] = { 0, 0, 5.4, 5.4 }; // top, bottom, left, right
    double indent = 0;
    QString style;
    int autoFit = 0;

private:
    mutable int cachedLength = -1;
};

// A span of positions that follows the edits of its story.
struct WordSpan
{
    int start = 0;
    int end = 0;
};

struct WordLocation
{
    WordParagraph *paragraph = nullptr; // at text[offset], or at the mark when offset == size
    int offset = 0;
    WordRow *rowEnd = nullptr;          // at the end-of-row mark of this row
    bool storyEnd = false;
};

class WordStory : public WordContainer
{
public:
    enum Kind { Main, Header, Footer };
    WordStory(Kind kind, WordDocument *document);
    WordStory *asStory() override { return this; }
    std::shared_ptr<WordStory> clone() const;

    void attach(WordSpan *span);
    void detach(WordSpan *span);
    void adjust(int at, int removed, int inserted);

    WordLocation locate(int position) const;
    static int startOf(const WordBlock *block);
    static int startOf(const WordRow *row);
    static int startOf(const WordCell *cell);
    static int startOf(const WordContainer *container);

    // Edits; each keeps the live spans in step.
    bool insertText(int position, const QString &text, const WordCharFormat &format);
    bool insertMark(int position, const std::shared_ptr<WordSection> &sectionEnd = nullptr);
    bool insertInline(int position, const std::shared_ptr<WordInline> &object,
                      const WordCharFormat &format);
    void remove(int from, int to);
    std::shared_ptr<WordTable> insertTable(int position, int rows, int columns, double width,
                                           const WordCharFormat &format);
    std::shared_ptr<WordParagraph> insertParagraphBlock(int position);
    // A structural change inside [start, start + oldLength): spans inside stay at start.
    void replaced(int start, int oldLength, int newLength);

    void forEachParagraph(int from, int to,
                          const std::function<void(WordParagraph *, int)> &visit) const;
    WordCell *cellAt(int position) const;
    std::vector<WordCell *> cellsIn(int from, int to) const;
    double widthAt(int position) const;

    const Kind kind;
    WordDocument *const document;
    std::vector<std::shared_ptr<WordPicture>> shapes;

private:
    std::vector<WordSpan *> spans;
};

struct WordStyle
{
    WordParagraphFormat paragraph;
    WordCharFormat font;
};

class WordDocument
{
public:
    WordDocument();
    ~WordDocument();

    std::vector<std::shared_ptr<WordSection>> sections() const;
    int sectionIndexAt(int position) const; // from 0
    int sectionStart(int index) const;
    std::shared_ptr<WordStory> headerFooter(int sectionIndex, bool footer, int *ownerIndex = nullptr) const;
    WordStyle *style(int number);
    static WordStyle builtinStyle(int number);
    static bool knownStyle(int number);
    static QString styleId(int number);
    static QString styleName(int number);
    std::vector<WordParagraph *> tocParagraphs() const;
    QList<WordTocEntry> collectHeadings(int upper, int lower) const;

    std::shared_ptr<WordStory> main;
    std::shared_ptr<WordSection> lastSection;
    QMap<int, WordStyle> styles;
    QString fileName;

    // The one live selection, in whichever story it stands.
    std::shared_ptr<WordStory> selectionStory;
    WordSpan selection;
    WordCharFormat pendingFormat;
    bool hasPendingFormat = false;
    int viewSection = -1; // the section whose header or footer is shown, -1 the main text
    bool viewFooter = false;
    int mainPosition = 0;
    int viewType = 3;

    void moveSelection(const std::shared_ptr<WordStory> &story, int start, int end);
    // The format text inserted at a position takes: that of the character before it.
    WordCharFormat formatAt(WordStory *story, int position) const;
    // The format of the character (or mark) at a position.
    WordCharFormat formatOf(WordStory *story, int position) const;
};

} // namespace VEL_Report

#endif // WORDMODEL_H
