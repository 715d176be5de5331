#pragma once

#include <QByteArray>
#include <QTreeWidget>

namespace platform {

// The Qt side of CFolderTree: a tree whose items hold the folder paths as
// bytes and list their subfolders on first expansion.
class FolderTreeWidget : public QTreeWidget {
public:
    explicit FolderTreeWidget(QWidget* parent);

    static QByteArray PathOf(const QTreeWidgetItem* item);
    QTreeWidgetItem* SelectPath(const QByteArray& path);

private:
    void ListSubfolders(QTreeWidgetItem* item);
    QTreeWidgetItem* ChildNamed(QTreeWidgetItem* item, const QByteArray& name);
};

} // namespace platform
