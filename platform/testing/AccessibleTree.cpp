/*
 * Flattens the accessible objects below a root into plain records that can be kept and filtered
 * without holding on to the interfaces. One recursive walk fills the list, a parent before its
 * children, and shares a set of visited nodes.
 */
#include "platform/testing/AccessibleTree.h"

#include <QAccessibleInterface>

#include <set>

namespace platform::testing {

namespace {

std::string LabelOf(QAccessibleInterface* node)
{
    const auto labels = node->relations(QAccessible::Label);
    // The first label counts when several are related to the node.
    return labels.empty() ? std::string() : labels.front().first->text(QAccessible::Name).toStdString();
}

void Walk(QAccessibleInterface* node, std::set<QAccessibleInterface*>* seen, std::vector<AccessibleNode>* tree)
{
    // insert gives false for a node already met, so one reachable by two paths is listed once and
    // a cycle ends the recursion.
    if (!node || !node->isValid() || !seen->insert(node).second)
        return;
    tree->push_back({node->role(), node->text(QAccessible::Name).toStdString(),
                     node->text(QAccessible::Accelerator).toStdString(), LabelOf(node)});
    for (int i = 0; i < node->childCount(); ++i)
        Walk(node->child(i), seen, tree);
}

} // namespace

std::vector<AccessibleNode> AccessibleTree(QObject* root)
{
    std::vector<AccessibleNode> tree;
    std::set<QAccessibleInterface*> seen;
    Walk(QAccessible::queryAccessibleInterface(root), &seen, &tree);
    return tree;
}

std::vector<AccessibleNode> WithRole(const std::vector<AccessibleNode>& tree, QAccessible::Role role)
{
    std::vector<AccessibleNode> found;
    for (const AccessibleNode& node : tree) {
        if (node.role == role)
            found.push_back(node);
    }
    return found;
}

} // namespace platform::testing
