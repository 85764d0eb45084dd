#ifndef WORDDOCUMENT_H
#define WORDDOCUMENT_H

#include "wordmodel.h"
#include <QtCore/QMap>

#include <memory>
#include <vector>

namespace VEL_Report {

class WordParagraph;
class WordStory;

// A document: the main story, its sections with their headers and footers,
// the built-in styles it changed and the one live selection.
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
    // The style a paragraph typed after one of this style takes.
    static int nextStyle(int number);
    std::vector<WordParagraph *> tocParagraphs() const;
    QList<WordTocEntry> collectHeadings(int upper, int lower) const;

    // Marks a span of the main text under a name; it follows the text's edits.
    void setBookmark(const QString &name, int start, int end);

    std::shared_ptr<WordStory> main;
    std::shared_ptr<WordSection> lastSection;
    QMap<QString, std::shared_ptr<WordSpan>> bookmarks;
    QMap<int, WordStyle> styles;
    QString fileName;
    // Accesses that may have changed the document, and the package of the
    // last save with their count then: a save after none writes it again.
    quint64 changes = 0;
    quint64 savedChanges = 0;
    QByteArray savedPackage;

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

#endif // WORDDOCUMENT_H
