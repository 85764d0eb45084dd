/*
 * Keeps the outline as parent, sibling and first-child links, with a set of the same nodes beside
 * them. Adding and removing must change both together: the destructor frees what the set holds,
 * while preorderNodes follows only the links.
 */
#include "directorytree.h"

#include "directorynode.h"

namespace VEL_Report {

DirectoryTree::DirectoryTree(DirectoryNode *root)
    : m_root(root)
{
    if (m_root)
        m_nodes.insert(m_root);
}

DirectoryTree::~DirectoryTree()
{
    for (const DirectoryNode *node : qAsConst(m_nodes))
        delete node;
}

DirectoryNode *DirectoryTree::root() const
{
    return m_root;
}

bool DirectoryTree::contains(const DirectoryNode *node) const
{
    return node && m_nodes.contains(node);
}

bool DirectoryTree::appendChild(DirectoryNode *node, DirectoryNode *parent)
{
    if (!node || node == m_root || contains(node) || !contains(parent))
        return false;
    // A linked node may sit in another tree, which would then delete it as well.
    if (node->parent || node->previous || node->next || node->firstChild)
        return false;

    node->parent = parent;
    if (!parent->firstChild) {
        parent->firstChild = node;
    } else {
        DirectoryNode *last = parent->firstChild;
        while (last->next)
            last = last->next;
        node->previous = last;
        last->next = node;
    }
    m_nodes.insert(node);
    return true;
}

bool DirectoryTree::removeLeaf(DirectoryNode *node)
{
    // contains only compares the pointer, so it must come before node->firstChild reads through
    // it.
    if (node == m_root || !contains(node) || node->firstChild)
        return false;

    if (node->next)
        node->next->previous = node->previous;
    if (node->previous)
        node->previous->next = node->next;
    // A removed first child hands its place to its next sibling, or the parent would point at
    // freed memory.
    if (node->parent && node->parent->firstChild == node)
        node->parent->firstChild = node->next;
    m_nodes.remove(node);
    delete node;
    return true;
}

QList<DirectoryNode *> DirectoryTree::preorderNodes() const
{
    QList<DirectoryNode *> nodes;
    DirectoryNode *node = m_root;
    while (node) {
        // With A (child A1) and B below the root, the walk goes down to A and A1, climbs to A,
        // steps to B, then climbs to the root and ends.
        if (node->firstChild) {
            node = node->firstChild;
        } else {
            // Climb until a node has a next sibling; passing the root ends the walk.
            while (node && node != m_root && !node->next)
                node = node->parent;
            node = (node && node != m_root) ? node->next : nullptr;
        }
        if (node)
            nodes.append(node);
    }
    return nodes;
}

} // namespace VEL_Report
