#pragma once

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QPointer>

class QAction;
class QWidget;

namespace platform {

// What assistive tools see of a menu entry. A menu resource writes the keys
// of an entry into its title ("Cu&t\tCtrl+X"), which the toolkit would read
// out whole as the entry's name; here the name is the title alone and the
// keys are the entry's shortcut, as the system's menus report them.
class MenuItemAccessibility : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit MenuItemAccessibility(QAction* action);

    // Makes the toolkit ask this class for every menu entry from now on.
    static void Install();

    // "Cu&t\tCtrl+X" is named "Cut" with the shortcut "Ctrl+X".
    static QString NameOf(const QString& title);
    static QString ShortcutOf(const QString& title);

    void* interface_cast(QAccessible::InterfaceType type) override;
    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

    QStringList actionNames() const override;
    void doAction(const QString& name) override;
    QStringList keyBindingsForAction(const QString& name) const override;

private:
    // The menu or menu bar holding the entry; null once it is in none.
    QWidget* Holder() const;

    QPointer<QAction> action;
};

} // namespace platform
