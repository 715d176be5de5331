/*
 * Wraps a QMenu tree in CMenu objects, one for each pull-down menu, and turns clicks into window
 * commands. Build creates the entries from a template and keeps submenus in step with the QMenu's
 * actions, with a null slot for each entry that has no pull-down menu. The root holds the owner
 * window for the whole tree, so one SetOwner serves the levels below, and the root alone deletes
 * its QMenu. As a menu opens, UpdateItems lets the owner refresh the entries; a click then goes to
 * that same owner.
 */
#include "platform/Menu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include <utility>

#include "platform/CmdUI.h"
#include "platform/DispatchScope.h"
#include "platform/MenuItemAccessibility.h"
#include "platform/OwnerDrawMenuBarStyle.h"
#include "platform/ModalLoops.h"
#include "platform/Wnd.h"

namespace platform {

namespace {

// An entry's command, kept with its action.
unsigned CommandOf(const QAction* action)
{
    // Zero means that the entry has no command, which lets callers skip pull-down menus and
    // separators with one test.
    return action->menu() || action->isSeparator() ? 0 : action->data().toUInt();
}

// A menu entry as its update handler sees it.
class MenuItemCmdUI : public CCmdUI {
public:
    explicit MenuItemCmdUI(QAction* action) : CCmdUI(CommandOf(action)), action(action) {}

protected:
    void ApplyEnable(bool on) override { action->setEnabled(on); }
    void ApplyCheck(int check) override
    {
        // Only a checkable action can show a check, so this comes before setChecked.
        action->setCheckable(true);
        action->setChecked(check != 0);
    }
    void ApplyText(const std::string& text) override { action->setText(QString::fromStdString(text)); }

private:
    QAction* action;
};

} // namespace

CMenu::CMenu() : root(this) {}

CMenu::CMenu(CMenu* root) : root(root) {}

CMenu::~CMenu()
{
    DestroyMenu();
}

bool CMenu::LoadMenu(const MenuTemplate& resource)
{
    // A QMenu is a widget and needs a QApplication; a plain QCoreApplication is not enough.
    if (menu || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    MenuItemAccessibility::Install();
    menu = new QMenu();
    Build(resource.items);
    return true;
}

bool CMenu::Attach(QMenu* handle)
{
    if (menu || !handle)
        return false;
    menu = handle;
    // Marks the handle as borrowed: DestroyMenu and the destructor then let go of it without
    // deleting it.
    attached = true;
    return true;
}

QMenu* CMenu::Detach()
{
    if (!attached)
        return nullptr;
    // Owner-drawn entries are registered with this object, while the actions live on in the
    // borrowed menu, so the registrations have to end here.
    for (QAction* action : menu->actions())
        OwnerDrawMenuBarStyle::Forget(action, this);
    attached = false;
    return std::exchange(menu, nullptr);
}

bool CMenu::DestroyMenu()
{
    if (attached)
        return Detach() != nullptr;
    if (!menu)
        return false;
    for (QAction* action : menu->actions())
        OwnerDrawMenuBarStyle::Forget(action, this);
    // The pull-down wrappers go first: their destructors still walk the actions of their own
    // QMenus, which are children of this one and would be gone after the delete below.
    submenus.clear();
    // A pull-down menu's window belongs to its parent's.
    if (root == this)
        delete menu;
    menu = nullptr;
    return true;
}

void CMenu::Build(const std::vector<MenuItemTemplate>& items)
{
    // With the QMenu as context, the connection ends when the QMenu is deleted.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [this] { UpdateItems(); });
    for (const MenuItemTemplate& item : items) {
        const QString text = QString::fromStdString(item.text);
        // An id of 0 without text is a separator, an id of 0 with text is a pull-down menu, and
        // any other id is a command.
        if (item.id == 0 && item.text.empty()) {
            menu->addSeparator();
            submenus.emplace_back();
        } else if (item.id == 0) {
            auto popup = std::unique_ptr<CMenu>(new CMenu(root));
            // The new QMenu is a child of the parent's QMenu, which deletes it. The wrapper has
            // another root, so its own DestroyMenu does not.
            popup->menu = new QMenu(text, menu);
            popup->Build(item.popup);
            menu->addMenu(popup->menu);
            submenus.push_back(std::move(popup));
        } else {
            AddCommand(item);
        }
    }
}

void CMenu::AddCommand(const MenuItemTemplate& item)
{
    QAction* action = menu->addAction(QString::fromStdString(item.text));
    action->setData(item.id);
    action->setEnabled(!item.grayed);
    action->setCheckable(item.checked);
    action->setChecked(item.checked);
    const unsigned id = item.id;
    QObject::connect(action, &QAction::triggered, menu, [this, action, id](bool checked) {
        // The command's handlers decide the check, not the click.
        if (action->isCheckable())
            action->setChecked(!checked);
        DispatchScope dispatching;
        // The owner is looked up at the click, so a SetOwner made after the menu was built still
        // counts.
        if (CWnd* window = Owner())
            window->ExecuteCommand(id);
    });
    submenus.emplace_back();
}

bool CMenu::AppendMenu(unsigned flags, unsigned id, const std::string& text)
{
    if (!menu)
        return false;
    if (flags & MF_SEPARATOR) {
        menu->addSeparator();
        submenus.emplace_back();
        return true;
    }
    if (id == 0)
        return false;
    MenuItemTemplate item = MenuCommand(text, id);
    // Both flags lead to the same disabled state, as a QAction knows only one.
    item.grayed = flags & (MF_GRAYED | MF_DISABLED);
    item.checked = flags & MF_CHECKED;
    AddCommand(item);
    return true;
}

int CMenu::PositionOf(unsigned id) const
{
    for (int position = 0; position < GetMenuItemCount(); ++position) {
        // Pull-down menus answer -1 and separators 0, so neither can match. This looks at the
        // menu's own entries and does not go down into pull-down menus as FindCommand does.
        if (GetMenuItemID(position) > 0 && unsigned(GetMenuItemID(position)) == id)
            return position;
    }
    return -1;
}

bool CMenu::DeleteMenu(unsigned idOrPosition, unsigned flags)
{
    const int position = flags & MF_BYPOSITION ? int(idOrPosition) : PositionOf(idOrPosition);
    QAction* action = ActionAt(position);
    if (!action)
        return false;
    // Erasing the slot keeps later positions in step with the actions. It also destroys the
    // pull-down wrapper while its QMenu still exists, which its destructor needs; the QMenu itself
    // is deleted below.
    submenus.erase(submenus.begin() + position);
    menu->removeAction(action);
    // A pull-down menu owns its entry; a command's entry is the menu's own.
    if (QMenu* popup = action->menu())
        delete popup;
    else
        delete action;
    return true;
}

int CMenu::GetMenuItemCount() const
{
    return menu ? int(menu->actions().size()) : -1;
}

QAction* CMenu::ActionAt(int position) const
{
    if (!menu || position < 0 || position >= menu->actions().size())
        return nullptr;
    return menu->actions().at(position);
}

int CMenu::GetMenuItemID(int position) const
{
    const QAction* action = ActionAt(position);
    if (!action || action->menu())
        return -1;
    return int(CommandOf(action));
}

std::string CMenu::GetMenuString(int position) const
{
    const QAction* action = ActionAt(position);
    return action ? action->text().toStdString() : std::string();
}

CMenu* CMenu::GetSubMenu(int position) const
{
    return position >= 0 && position < int(submenus.size()) ? submenus[size_t(position)].get() : nullptr;
}

QAction* CMenu::FindCommand(unsigned id) const
{
    if (!menu)
        return nullptr;
    // This level is searched before the pull-down menus, so of two entries with the same command
    // the shallower one wins, and within a level the first.
    for (QAction* action : menu->actions()) {
        if (!action->menu() && !action->isSeparator() && CommandOf(action) == id)
            return action;
    }
    for (const auto& popup : submenus) {
        if (QAction* action = popup ? popup->FindCommand(id) : nullptr)
            return action;
    }
    return nullptr;
}

unsigned CMenu::CheckMenuItem(unsigned id, unsigned flags)
{
    return ChangeItem(id, MF_CHECKED, [flags](QAction& action) {
        action.setCheckable(true);
        action.setChecked(flags & MF_CHECKED);
    });
}

unsigned CMenu::EnableMenuItem(unsigned id, unsigned flags)
{
    return ChangeItem(id, MF_GRAYED,
                      [flags](QAction& action) { action.setEnabled(!(flags & (MF_GRAYED | MF_DISABLED))); });
}

unsigned CMenu::ChangeItem(unsigned id, unsigned answered, const std::function<void(QAction&)>& change)
{
    QAction* action = FindCommand(id);
    if (!action)
        return kNoMenuItem;
    // The state is read before the change. A checked and grayed entry gives 0x0008 | 0x0001 =
    // 0x0009, of which EnableMenuItem answers 0x0001 and CheckMenuItem 0x0008.
    const unsigned previous = (action->isChecked() ? MF_CHECKED : 0) | (action->isEnabled() ? 0 : MF_GRAYED);
    change(*action);
    return previous & answered;
}

bool CMenu::ModifyMenu(unsigned position, unsigned flags, unsigned, uintptr_t itemData)
{
    // Without MF_BYPOSITION no entry is looked up, and the call fails.
    QAction* action = flags & MF_BYPOSITION ? ActionAt(int(position)) : nullptr;
    if (!action || !(flags & MF_OWNERDRAW))
        return false;
    OwnerDrawMenuBarStyle::Adopt(action, this, itemData);
    return true;
}

void CMenu::MeasureItem(MEASUREITEMSTRUCT*) {}

void CMenu::DrawItem(DRAWITEMSTRUCT*) {}

bool CMenu::TrackPopupMenu(unsigned, int x, int y, CWnd* window)
{
    if (!menu || !window || ModalLoopsRefused())
        return false;
    // The owner must be set before exec, because the menu's opening runs UpdateItems. For a
    // pull-down menu this changes the owner of the whole tree.
    SetOwner(window);
    QMenu* shown = menu;
    // The end of the session closes a menu nobody will choose from.
    ModalLoopScope running([shown] { shown->close(); });
    shown->exec(QPoint(x, y));
    // True says that the menu was shown, not that an entry was chosen.
    return true;
}

void CMenu::SetOwner(CWnd* window)
{
    root->owner = window;
}

CWnd* CMenu::Owner() const
{
    return root->owner;
}

void CMenu::UpdateItems()
{
    CWnd* window = Owner();
    if (!window || !menu)
        return;
    for (QAction* action : menu->actions()) {
        if (CommandOf(action) == 0)
            continue;
        MenuItemCmdUI item(action);
        item.DoUpdate(*window, true);
    }
}

} // namespace platform
