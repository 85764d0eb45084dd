#ifndef DIRECTORYTREE_H
#define DIRECTORYTREE_H

#include <QtCore/QList>
#include <QtCore/QSet>

namespace VEL_Report {

class DirectoryNode;

// The outline of a report's numbered headings below one root node. The tree
// owns its root and every node it has linked in, each with its runs.
class DirectoryTree
{
public:
    // Takes over root; a null root gives a tree that takes no nodes.
    explicit DirectoryTree(DirectoryNode *root);
    ~DirectoryTree();

    DirectoryNode *root() const;
    // True for the root and every node linked in and not removed; false for null.
    bool contains(const DirectoryNode *node) const;
    // Links a detached node as the last child of parent, which must be in the
    // tree, and takes it over. Refused (false, tree and node unchanged, node
    // still the caller's): a null node or parent, the root, a node already in
    // the tree or carrying any link, a parent outside the tree.
    bool appendChild(DirectoryNode *node, DirectoryNode *parent);
    // Unlinks and frees a node of the tree without children; the root and
    // nodes outside the tree are refused.
    bool removeLeaf(DirectoryNode *node);
    // Every node but the root, in document order.
    QList<DirectoryNode *> preorderNodes() const;

private:
    DirectoryNode *m_root;
    // The nodes the tree owns, so that membership needs no walk.
    QSet<const DirectoryNode *> m_nodes;

    Q_DISABLE_COPY(DirectoryTree)
};

} // namespace VEL_Report

#endif // DIRECTORYTREE_H
