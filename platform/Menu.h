#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/MenuTemplate.h"
#include "platform/OwnerDraw.h"

class QAction;
class QMenu;

namespace platform {

class CWnd;

// Flags of the menu calls.
inline constexpr unsigned MF_BYCOMMAND = 0x0000;
inline constexpr unsigned MF_ENABLED = 0x0000;
inline constexpr unsigned MF_UNCHECKED = 0x0000;
inline constexpr unsigned MF_GRAYED = 0x0001;
inline constexpr unsigned MF_DISABLED = 0x0002;
inline constexpr unsigned MF_CHECKED = 0x0008;
inline constexpr unsigned MF_STRING = 0x0000;
inline constexpr unsigned MF_OWNERDRAW = 0x0100;
inline constexpr unsigned MF_BYPOSITION = 0x0400;
inline constexpr unsigned MF_SEPARATOR = 0x0800;
inline constexpr unsigned TPM_LEFTALIGN = 0x0000;
inline constexpr unsigned TPM_RIGHTBUTTON = 0x0002;
// Answers of CheckMenuItem and EnableMenuItem for an id not in the menu.
inline constexpr unsigned kNoMenuItem = 0xFFFFFFFF;

// A menu: a menu bar (a frame's SetMenu) or, through its first entry, a
// context menu (TrackPopupMenu). Entries are found by position in the menu
// they belong to, or by command anywhere below it.
//
// Each pull-down menu runs its window's update handlers as it opens; a
// chosen entry goes to its window as a command (CCmdTarget::ExecuteCommand).
//
// An owner-drawn entry of a menu bar (ModifyMenu with MF_OWNERDRAW) is
// sized by the menu's MeasureItem and painted by its DrawItem; the bar
// right of the last cell is left to the last entry's DrawItem, which may
// paint past its cell. Keys, mnemonics and what assistive tools see stay
// those of a plain bar.
class CMenu {
public:
    CMenu();
    virtual ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    // Builds the menu from a resource; false when it already holds one or
    // the window system is not up.
    bool LoadMenu(const MenuTemplate& resource);
    bool DestroyMenu();
    bool HasMenu() const { return menu != nullptr; }
    // Makes this object answer for a menu it does not own (a pull-down menu
    // of another CMenu); Detach lets go of it again.
    bool Attach(QMenu* handle);
    QMenu* Detach();

    int GetMenuItemCount() const;
    // The command of the entry at `position`: 0 for a separator, -1 for a
    // pull-down menu or a position outside the menu.
    int GetMenuItemID(int position) const;
    std::string GetMenuString(int position) const;
    // The pull-down menu of the entry at `position`, owned by this menu.
    CMenu* GetSubMenu(int position) const;

    // Adds a command (MF_STRING, with MF_CHECKED or MF_GRAYED) or a
    // separator (MF_SEPARATOR) at the end of the menu.
    bool AppendMenu(unsigned flags, unsigned id = 0, const std::string& text = std::string());
    // Removes the entry at `position` (MF_BYPOSITION) or the entry of
    // command `id` (MF_BYCOMMAND), with its pull-down menu.
    bool DeleteMenu(unsigned idOrPosition, unsigned flags);

    // Both return the entry's former state (MF_CHECKED or MF_GRAYED), or
    // kNoMenuItem when no entry has the command.
    unsigned CheckMenuItem(unsigned id, unsigned flags);
    unsigned EnableMenuItem(unsigned id, unsigned flags);

    // MF_BYPOSITION | MF_OWNERDRAW: the entry at `position` keeps its
    // command, title and pull-down menu and is drawn by this menu from now
    // on, `itemData` handed to MeasureItem and DrawItem. Other flags are
    // not supported.
    bool ModifyMenu(unsigned position, unsigned flags, unsigned id, uintptr_t itemData);
    virtual void MeasureItem(MEASUREITEMSTRUCT* item);
    virtual void DrawItem(DRAWITEMSTRUCT* item);

    // Shows the menu as a popup at (x, y), screen coordinates, and waits
    // until it closes; a chosen entry goes to `owner`.
    bool TrackPopupMenu(unsigned flags, int x, int y, CWnd* owner);

    // The window whose handlers update the menu and get its commands.
    void SetOwner(CWnd* window);
    // Runs the owner's update handlers for the commands of this menu (not of
    // its pull-down menus, which run them as they open).
    void UpdateItems();

    QMenu* GetSafeHmenu() const { return menu; }

private:
    explicit CMenu(CMenu* root);
    void Build(const std::vector<MenuItemTemplate>& items);
    void AddCommand(const MenuItemTemplate& item);
    int PositionOf(unsigned id) const;
    QAction* FindCommand(unsigned id) const;
    // Changes the entry of command `id`; answers its former state, of the
    // flags in `answered`.
    unsigned ChangeItem(unsigned id, unsigned answered, const std::function<void(QAction&)>& change);
    QAction* ActionAt(int position) const;
    CWnd* Owner() const;

    CMenu* root;
    QMenu* menu = nullptr;
    bool attached = false;
    std::vector<std::unique_ptr<CMenu>> submenus; // by position; null where none
    CWnd* owner = nullptr;
};

} // namespace platform
