#ifndef WORDSTORY_H
#define WORDSTORY_H

#include "wordcontainer.h"
#include "wordmodel.h"

#include <functional>
#include <memory>
#include <vector>

namespace VEL_Report {

// One character stream: the main text, or a header or footer. Its edits keep
// the live spans of ranges and the selection in step.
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
    // The paragraphs whose marks end sections, in story order.
    const std::vector<WordParagraph *> &sectionEnds() const { return m_sectionEnds; }

    const Kind kind;
    WordDocument *const document;
    std::vector<std::shared_ptr<WordPicture>> shapes;

protected:
    void blockInserted(const WordBlock *block) override;
    void blockTaken(const WordBlock *block) override;

private:
    // The location a block inserted at position goes before: the start of the
    // paragraph there, which a mark splits off where position lies inside it
    // (position moves past the mark). No paragraph when there is none or the
    // mark cannot be placed.
    WordLocation paragraphStartAt(int &position);

    std::vector<WordSpan *> spans;
    std::vector<WordParagraph *> m_sectionEnds;
};

} // namespace VEL_Report

#endif // WORDSTORY_H
