#ifndef DIRECTORYNODE_H
#define DIRECTORYNODE_H

#include <QtCore/QList>
#include <QtCore/QString>

namespace VEL_Report {

class TextFragment;

// One numbered heading of the directory (table of contents). The links are
// non-owning pointers within one DirectoryTree, which owns the nodes; a node
// owns its runs.
class DirectoryNode
{
public:
    // The name is not kept; the root is made with "root".
    explicit DirectoryNode(const QString &name);
    DirectoryNode(const QString &name, const QString &gradeText, const QString &numberText);
    // Frees the runs; linked nodes are left alone.
    ~DirectoryNode();

    // Appends a copy of each fragment, in order; the caller keeps its own.
    void appendRuns(const QList<TextFragment *> &fragments);
    // True when other is a node of the same grade text.
    bool sameGrade(const DirectoryNode *other) const;

    DirectoryNode *parent = nullptr;
    DirectoryNode *previous = nullptr;
    DirectoryNode *next = nullptr;
    DirectoryNode *firstChild = nullptr;
    QList<TextFragment *> runs;
    QString gradeText;
    QString numberText; // with its trailing blank
    QString pageText;   // filled by the exporter

private:
    Q_DISABLE_COPY(DirectoryNode)
};

} // namespace VEL_Report

#endif // DIRECTORYNODE_H
