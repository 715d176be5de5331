/*
 * Presents each QAction of a menu or menu bar to assistive tools as an item of its own. Install
 * registers a factory with Qt, which builds an item when a tool asks about an action and refuses
 * actions that no menu or bar holds. Place, parent, window and state depend on Holder, which is
 * looked up anew on each call because an action can move. Names and shortcuts are read from the
 * entry's title, and doAction accepts just what actionNames offers at that moment.
 */
#include "platform/MenuItemAccessibility.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>

namespace platform {

// A pull-down menu's entry sits in its parent menu and, for the top menu,
// in the menu bar too; the bar is where the user meets it.
QWidget* MenuItemAccessibility::Holder() const
{
    QWidget* holder = nullptr;
    for (QObject* object : action ? action->associatedObjects() : QObjectList()) {
        if (auto* bar = qobject_cast<QMenuBar*>(object))
            return bar;
        // The first menu is only remembered, since a menu bar may still follow in the list. A null
        // action gives an empty list and so no holder.
        if (auto* menu = qobject_cast<QMenu*>(object); menu && !holder)
            holder = menu;
    }
    return holder;
}

namespace {

QAccessibleInterface* MenuItemInterface(const QString&, QObject* object)
{
    auto* action = qobject_cast<QAction*>(object);
    if (!action)
        return nullptr;
    // Validity depends on the holder, so the item is built first and dropped again if the action
    // sits elsewhere, such as in a toolbar alone. Null leaves the object to Qt's other factories.
    auto* item = new MenuItemAccessibility(action);
    if (item->isValid())
        return item;
    delete item;
    return nullptr;
}

} // namespace

MenuItemAccessibility::MenuItemAccessibility(QAction* action) : action(action) {}

void MenuItemAccessibility::Install()
{
    // The static's initializer runs once, so the repeated calls from LoadMenu register the factory
    // a single time.
    static const bool installed = [] {
        QAccessible::installFactory(MenuItemInterface);
        return true;
    }();
    (void)installed;
}

QString MenuItemAccessibility::NameOf(const QString& title)
{
    QString name;
    const QString shown = title.section(QLatin1Char('\t'), 0, 0);
    for (qsizetype i = 0; i < shown.size(); ++i) {
        // "&&" stands for one ampersand; a single one marks the mnemonic.
        if (shown[i] == QLatin1Char('&') && ++i == shown.size())
            break;
        name += shown[i];
    }
    return name;
}

QString MenuItemAccessibility::ShortcutOf(const QString& title)
{
    // Everything after the first tab, as in "&Open\tCtrl+O"; a title without a tab gives an empty
    // string.
    return title.section(QLatin1Char('\t'), 1).trimmed();
}

void* MenuItemAccessibility::interface_cast(QAccessible::InterfaceType type)
{
    // The cast comes before the conversion to void*, so the caller gets the address of the action
    // interface part of this object.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

bool MenuItemAccessibility::isValid() const
{
    return Holder() != nullptr;
}

QObject* MenuItemAccessibility::object() const
{
    return action;
}

QWindow* MenuItemAccessibility::window() const
{
    QWidget* owner = Holder();
    // The handle is null too while the top-level window has no native window yet.
    return owner ? owner->window()->windowHandle() : nullptr;
}

QAccessibleInterface* MenuItemAccessibility::parent() const
{
    return QAccessible::queryAccessibleInterface(Holder());
}

QAccessibleInterface* MenuItemAccessibility::child(int index) const
{
    // An item has at most one child, its pull-down menu, at index 0.
    return index == 0 && childCount() == 1 ? QAccessible::queryAccessibleInterface(action->menu()) : nullptr;
}

int MenuItemAccessibility::childCount() const
{
    return action && action->menu() ? 1 : 0;
}

int MenuItemAccessibility::indexOfChild(const QAccessibleInterface* child) const
{
    // Compares the objects behind the interfaces, not the interface pointers.
    return child && childCount() == 1 && child->object() == action->menu() ? 0 : -1;
}

QAccessibleInterface* MenuItemAccessibility::childAt(int, int) const
{
    return nullptr;
}

QString MenuItemAccessibility::text(QAccessible::Text kind) const
{
    if (!action)
        return {};
    if (kind == QAccessible::Name)
        return NameOf(action->text());
    if (kind != QAccessible::Accelerator)
        return {};
    const QString shortcut = ShortcutOf(action->text());
    // A title without a shortcut text falls back to its mnemonic: "&File" gives Alt+F where the
    // platform uses mnemonics.
    return shortcut.isEmpty() ? QKeySequence::mnemonic(action->text()).toString(QKeySequence::NativeText) : shortcut;
}

QRect MenuItemAccessibility::rect() const
{
    QWidget* owner = Holder();
    if (!owner)
        return {};
    QRect place;
    if (auto* menu = qobject_cast<QMenu*>(owner))
        place = menu->actionGeometry(action);
    else if (auto* bar = qobject_cast<QMenuBar*>(owner))
        place = bar->actionGeometry(action);
    // actionGeometry answers in the holder's coordinates, while accessibility clients expect
    // screen coordinates.
    return place.translated(owner->mapToGlobal(QPoint(0, 0)));
}

QAccessible::Role MenuItemAccessibility::role() const
{
    return action && action->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
}

QAccessible::State MenuItemAccessibility::state() const
{
    QAccessible::State state;
    QWidget* owner = Holder();
    // Holder is null for a null action, so past this test the action can be used without another
    // check.
    if (!owner)
        return state;
    state.invisible = !owner->isVisible() || !action->isVisible();
    state.disabled = action->isSeparator() || !action->isEnabled();
    state.checkable = action->isCheckable();
    state.checked = action->isChecked();
    state.hasPopup = action->menu() != nullptr;
    // Follows from the line on disabled: separators count as disabled and are therefore not
    // focusable either.
    state.focusable = !state.disabled;
    QAction* active = nullptr;
    if (auto* menu = qobject_cast<QMenu*>(owner))
        active = menu->activeAction();
    else if (auto* bar = qobject_cast<QMenuBar*>(owner))
        active = bar->activeAction();
    // Keyboard focus stays with the menu or bar, so the entry it has active is the one reported as
    // focused.
    state.focused = active == action;
    state.hotTracked = owner->style()->styleHint(QStyle::SH_Menu_MouseTracking);
    return state;
}

QStringList MenuItemAccessibility::actionNames() const
{
    if (!action || action->isSeparator() || !action->isEnabled())
        return {};
    return {action->menu() ? showMenuAction() : pressAction()};
}

void MenuItemAccessibility::doAction(const QString& name)
{
    // Checks again at the time of the call, as the entry may have been disabled since the tool
    // read the names. A null action offers no names and ends here too.
    if (!actionNames().contains(name))
        return;
    QWidget* owner = Holder();
    if (!action->menu())
        action->trigger();
    else if (auto* menu = qobject_cast<QMenu*>(owner))
        menu->setActiveAction(action);
    else if (auto* bar = qobject_cast<QMenuBar*>(owner))
        bar->setActiveAction(action);
}

QStringList MenuItemAccessibility::keyBindingsForAction(const QString& name) const
{
    const QString shortcut = action ? ShortcutOf(action->text()) : QString();
    // Reports only the shortcut written in the title; the mnemonic that text falls back to is left
    // out.
    if (shortcut.isEmpty() || !actionNames().contains(name))
        return {};
    return {shortcut};
}

} // namespace platform
