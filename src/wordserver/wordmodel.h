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

// The records of the word-processor server's in-memory document: formats,
// pictures, fields, sections, styles and positions. Its stories count one
// position per character, paragraph mark, end-of-cell and end-of-row mark,
// the way the word processor does.

namespace VEL_Report {

class WordBlock;
class WordCell;
class WordContainer;
class WordDocument;
class WordParagraph;
class WordRow;
class WordStory;
class WordTable;

// Pictures, fields and the table of contents stand in the text as this character.
constexpr QChar WordObjectChar(0xFFFC);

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
    int keepNext = -1; // -1 the style's, 0 off, 1 on; likewise keepLines
    int keepLines = -1;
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
    int fieldType = 0; // the word processor's field type numbers: 33 page, 26 number of pages, 37 page reference
    QString bookmark;  // the bookmark a page reference gives the page of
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

struct WordStyle
{
    WordParagraphFormat paragraph;
    WordCharFormat font;
};

} // namespace VEL_Report

#endif // WORDMODEL_H
