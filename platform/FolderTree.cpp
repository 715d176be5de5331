/*
 * Passes each call on to the FolderTreeWidget behind the window. Without such a widget the answers
 * are false, an empty string or 0.
 */
#include "platform/FolderTree.h"

#include <QSignalBlocker>

#include "platform/FolderTreeWidget.h"

namespace platform {

namespace {

FolderTreeWidget* TreeOf(const CWnd& window)
{
    return dynamic_cast<FolderTreeWidget*>(window.GetSafeHwnd());
}

int CountItems(const QTreeWidgetItem* item)
{
    int count = 1;
    for (int i = 0; i < item->childCount(); ++i)
        count += CountItems(item->child(i));
    return count;
}

} // namespace

// Changes made by the program tell the parent nothing, as the system's tree does.

bool CFolderTree::SelectFolder(const std::string& path)
{
    FolderTreeWidget* tree = TreeOf(*this);
    if (!tree)
        return false;
    // This also silences itemExpanded, the signal that makes the widget list subfolders, so
    // SelectPath has to list them itself.
    const QSignalBlocker quiet(tree);
    return tree->SelectPath(QByteArray::fromStdString(path)) != nullptr;
}

std::string CFolderTree::GetSelectedFolder() const
{
    const FolderTreeWidget* tree = TreeOf(*this);
    return tree ? FolderTreeWidget::PathOf(tree->currentItem()).toStdString() : std::string();
}

int CFolderTree::GetItemCount() const
{
    const FolderTreeWidget* tree = TreeOf(*this);
    // The root "/" is the first top-level item, and the count includes it: a root with three
    // unopened subfolders gives 4.
    return tree && tree->topLevelItemCount() > 0 ? CountItems(tree->topLevelItem(0)) : 0;
}

} // namespace platform
