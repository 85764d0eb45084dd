#ifndef WORDPARAGRAPH_H
#define WORDPARAGRAPH_H

#include "wordblock.h"
#include "wordmodel.h"

#include <memory>

namespace VEL_Report {

class WordBlock;

// A paragraph: its characters with their formats, and its mark, which may end a section.
class WordParagraph : public WordBlock
{
public:
    WordParagraph() : WordBlock(Paragraph) {}
    int length() const override { return text.size() + 1; }
    std::shared_ptr<WordBlock> clone() const override;
    // The text changed its length by delta; the containers above follow.
    void grown(int delta);

    QString text; // objects stand as U+FFFC, page breaks as U+000C
    QVector<WordCharFormat> formats;
    QVector<std::shared_ptr<WordInline>> objects;
    WordParagraphFormat format;
    WordCharFormat markFormat;
    int style = -1; // built-in style number
    std::shared_ptr<WordSection> sectionEnd; // set when this mark ends a section, before it is placed
};

} // namespace VEL_Report

#endif // WORDPARAGRAPH_H
