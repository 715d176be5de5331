/*
 * Builds the folder tree lazily from a single root item. Expanding an item reads its folder once
 * and adds the subfolders as children in byte order. SelectPath walks down from the root one name
 * at a time, listing each level on the way and finding the name by binary search, which depends on
 * that order.
 */
#include "platform/FolderTreeWidget.h"

#include <dirent.h>
#include <sys/stat.h>

#include <QHeaderView>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/ScrollBarLook.h"

namespace platform {

namespace {

constexpr int kPathRole = Qt::UserRole;
// Set once a folder has been read, so that it is not read again.
constexpr int kListedRole = Qt::UserRole + 1;

bool IsFolder(const std::string& parent, const dirent* entry)
{
    if (entry->d_type == DT_DIR)
        return true;
    // Some file systems report no type at all, so an unknown entry is checked like a link.
    if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN)
        return false;
    // A link to a folder is a folder to the user; only these few need a stat.
    struct stat info {};
    return stat((parent + "/" + entry->d_name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The names of the subfolders, in byte order; hidden ones are left out as
// a file manager does.
std::vector<std::string> SubfolderNames(const std::string& folder)
{
    std::vector<std::string> names;
    // A folder that cannot be opened gives no names and so looks like one without subfolders.
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.empty() ? "/" : folder.c_str()), closedir);
    if (!dir)
        return names;
    while (const dirent* entry = readdir(dir.get())) {
        if (entry->d_name[0] != '.' && IsFolder(folder, entry))
            names.emplace_back(entry->d_name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

QByteArray Join(const QByteArray& folder, const QByteArray& name)
{
    // The root already ends in a slash: "/" and "usr" give "/usr", while "/usr" and "lib" give
    // "/usr/lib".
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

QTreeWidgetItem* MakeItem(const QByteArray& path, const QString& shown)
{
    auto* item = new QTreeWidgetItem(QStringList{shown});
    // The path is kept as bytes beside the shown text, since decoding a name may not be
    // reversible.
    item->setData(0, kPathRole, path);
    // Whether it has subfolders is learnt only when it opens.
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return item;
}

} // namespace

FolderTreeWidget::FolderTreeWidget(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setUniformRowHeights(true);
    header()->setStretchLastSection(true);
    ScrollBarLook::Apply(this);
    addTopLevelItem(MakeItem("/", QStringLiteral("/")));
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { ListSubfolders(item); });
}

QByteArray FolderTreeWidget::PathOf(const QTreeWidgetItem* item)
{
    return item ? item->data(0, kPathRole).toByteArray() : QByteArray();
}

void FolderTreeWidget::ListSubfolders(QTreeWidgetItem* item)
{
    if (item->data(0, kListedRole).toBool())
        return;
    item->setData(0, kListedRole, true);
    const QByteArray folder = PathOf(item);
    QList<QTreeWidgetItem*> children;
    for (const std::string& name : SubfolderNames(folder.toStdString())) {
        const QByteArray bytes = QByteArray::fromStdString(name);
        children.append(MakeItem(Join(folder, bytes), QString::fromLocal8Bit(bytes)));
    }
    // The expand arrow was shown on trust; it goes now that the folder is known to have nothing to
    // show.
    if (children.isEmpty())
        item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    item->addChildren(children);
}

QTreeWidgetItem* FolderTreeWidget::ChildNamed(QTreeWidgetItem* item, const QByteArray& name)
{
    ListSubfolders(item);
    // Siblings share the same parent prefix, so their full paths sort just as their names do.
    const QByteArray wanted = Join(PathOf(item), name);
    // The children are in byte order, so a binary search finds the name.
    int low = 0;
    // The range excludes `high`. Among bin, etc and usr, a search for usr tries index 1, moves
    // `low` to 2 and finds it there.
    int high = item->childCount();
    while (low < high) {
        const int middle = (low + high) / 2;
        const QByteArray path = PathOf(item->child(middle));
        if (path == wanted)
            return item->child(middle);
        if (path < wanted)
            low = middle + 1;
        else
            high = middle;
    }
    return nullptr;
}

QTreeWidgetItem* FolderTreeWidget::SelectPath(const QByteArray& path)
{
    if (!path.startsWith('/'))
        return nullptr;
    QTreeWidgetItem* item = topLevelItem(0);
    for (const QByteArray& name : path.split('/')) {
        // Leading, doubled and trailing slashes give empty parts: "/usr//lib/" visits only usr and
        // lib.
        if (name.isEmpty() || name == ".")
            continue;
        QTreeWidgetItem* child = ChildNamed(item, name);
        // The walk stops at the deepest folder found. Hidden folders are not listed, so
        // "/home/.cache" selects "/home", and ".." ends the walk too.
        if (!child)
            break;
        // ChildNamed has already listed this level, so expanding works even while the tree's
        // signals are blocked.
        item->setExpanded(true);
        item = child;
    }
    // The chosen folder opens too, so its subfolders show.
    ListSubfolders(item);
    item->setExpanded(true);
    setCurrentItem(item);
    scrollToItem(item, QAbstractItemView::PositionAtTop);
    return item;
}

} // namespace platform
