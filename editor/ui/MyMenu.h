#pragma once

#include <memory>
#include <vector>

#include "MyMenuItem.h"
#include "platform/Menu.h"

class CMainFrame;
namespace platform {
class CWnd;
}

// The main window's menu bar, drawn by the program: white cells with their
// titles centred, the selected one blue with white text, and the filler
// entry "NADA" painting the rest of the bar white. The pull-down menus keep
// the system's look.
class CMyMenu : public platform::CMenu {
public:
    explicit CMyMenu(CMainFrame* owner);
    ~CMyMenu() override;

    bool LoadOwnerDrawMenu(unsigned id);
    // Only the bar's entries (menuBar 1) become owner-drawn; each pull-down
    // menu gets a CMyMenu of its own, left as it is.
    void ConvertToOwnerDraw(int menuBar);

    void MeasureItem(platform::MEASUREITEMSTRUCT* item) override;
    void DrawItem(platform::DRAWITEMSTRUCT* item) override;
    // The measuring, in `owner`'s font.
    static void MeasureItemFor(platform::CWnd* owner, platform::MEASUREITEMSTRUCT* item);

    size_t ItemCount() const { return items.size(); }
    size_t SubmenuCount() const { return submenus.size(); }

    // Shared by every menu: where a separator's line starts and how far a
    // title keeps from its cell's edges.
    static int separatorInset;
    static int textOffset;

private:
    platform::CWnd* OwnerWindow() const;

    CMainFrame* owner;
    std::vector<std::unique_ptr<CMyMenu>> submenus;
    std::vector<std::unique_ptr<MyMenuItem>> items;
};
