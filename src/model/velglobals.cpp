#include "velglobals.h"

#include "directorynode.h"
#include "directorytree.h"

namespace VEL_Report {

DataRegistry dataRegistry;
QSet<QObject *> filledRecords;

RecordIndexCache *recordIndexCache = nullptr;

QHash<int, int> headingCounters;
QHash<int, DirectoryNode *> lastHeadingNode;

DirectoryNode *directoryRoot = nullptr;
DirectoryTree *directoryTree = nullptr;

void startDirectoryTree()
{
    releaseDirectoryTree();
    directoryRoot = new DirectoryNode(QStringLiteral("root"));
    directoryTree = new DirectoryTree(directoryRoot);
    headingCounters.clear();
    lastHeadingNode.clear();
}

void releaseDirectoryTree()
{
    // The last headings point into the tree: forget them with it.
    lastHeadingNode.clear();
    delete directoryTree;
    directoryTree = nullptr;
    directoryRoot = nullptr;
}

} // namespace VEL_Report
