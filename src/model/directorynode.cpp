/*
 * Fills the nodes of a heading outline with copied text runs and frees those runs again. Linking
 * nodes to each other is left to DirectoryTree.
 */
#include "directorynode.h"

#include "textfragment.h"

namespace VEL_Report {

DirectoryNode::DirectoryNode(const QString &name)
{
    Q_UNUSED(name)
}

DirectoryNode::DirectoryNode(const QString &name, const QString &gradeText, const QString &numberText)
    : gradeText(gradeText)
    , numberText(numberText)
{
    Q_UNUSED(name)
}

DirectoryNode::~DirectoryNode()
{
    deleteFragments(runs);
}

void DirectoryNode::appendRuns(const QList<TextFragment *> &fragments)
{
    for (const TextFragment *fragment : fragments) {
        if (!fragment)
            continue;
        // Each node needs its own copy, because its destructor deletes the runs.
        auto *run = new TextFragment;
        run->copyFrom(fragment);
        runs.append(run);
    }
}

bool DirectoryNode::sameGrade(const DirectoryNode *other) const
{
    return other && other->gradeText == gradeText;
}

} // namespace VEL_Report
