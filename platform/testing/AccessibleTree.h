#pragma once

#include <QAccessible>

#include <string>
#include <vector>

class QObject;

namespace platform::testing {

// What assistive tools see of one object: its role, the name they say, the
// keys they announce and the name of the label related to it, if any.
struct AccessibleNode {
    QAccessible::Role role = QAccessible::NoRole;
    std::string name;
    std::string shortcut;
    std::string label;
};

// The object and everything below it, depth first, as a screen reader walks
// the tree: menus reached through their entries, hidden parts included.
std::vector<AccessibleNode> AccessibleTree(QObject* root);

// The nodes of `tree` with the role.
std::vector<AccessibleNode> WithRole(const std::vector<AccessibleNode>& tree, QAccessible::Role role);

} // namespace platform::testing
