/*
 * Turns the entries of a loaded menu bar into owner-drawn ones, then measures and paints them.
 * ConvertToOwnerDraw gives each entry a MyMenuItem and stores its address as the entry's item
 * data; MeasureItemFor and DrawItem get it back from there, so `items` has to live as long as the
 * menu does. The item's title, id and menuBar value decide how its cell is sized and drawn.
 */
#include "MyMenu.h"

#include <algorithm>
#include <cstring>

#include "MainFrm.h"
#include "MenuResources.h"
#include "platform/DeviceContext.h"
#include "platform/WindowDC.h"

using namespace platform;

namespace {

constexpr int kBarHeight = 20;
constexpr int kEntryHeight = 18;
constexpr int kSeparatorHeight = 5;
constexpr int kPixelsPerCharacter = 5;
constexpr int kTitleIndent = 15;
constexpr ColorRef kWhite = RGB(255, 255, 255);
constexpr ColorRef kSelected = RGB(0, 128, 255);
constexpr char kFiller[] = "NADA";

// Five pixels a character, unless the title is wider in the font at hand:
// then the title and a small margin, so no title is ever clipped.
unsigned CellWidth(CDC& dc, const MyMenuItem& item, int indent)
{
    // "File" in the bar counts 4 * 5 = 20 pixels; if the font makes it 24 wide, 24 plus twice
    // textOffset, 30, is used.
    const int counted = kPixelsPerCharacter * int(item.title.size()) + indent;
    const int needed = indent + dc.GetTextExtent(item.title.c_str()).cx + 2 * CMyMenu::textOffset;
    return unsigned(std::max(counted, needed));
}

void DrawSeparator(CDC& dc, const Rect& cell)
{
    dc.FillSolidRect(cell, kWhite);
    const int middle = (cell.top + cell.bottom) / 2;
    dc.FillSolidRect({cell.left + CMyMenu::separatorInset, middle, cell.right, middle + 1}, RGB(0, 0, 0));
}

} // namespace

int CMyMenu::separatorInset = 7;
int CMyMenu::textOffset = 3;

CMyMenu::CMyMenu(CMainFrame* owner) : owner(owner) {}

CMyMenu::~CMyMenu()
{
    // The pull-down menus go with the bar's menu: let go of them first.
    submenus.clear();
    // Members are destroyed after this body, so the menu is gone before the MyMenuItem objects its
    // entries point to.
    DestroyMenu();
}

bool CMyMenu::LoadOwnerDrawMenu(unsigned id)
{
    const bool loaded = LoadMenu(LoadMenuResource(int(id)));
    if (loaded)
        ConvertToOwnerDraw(1);
    return loaded;
}

void CMyMenu::ConvertToOwnerDraw(int menuBar)
{
    if (!menuBar)
        return;
    for (int position = 0; position < GetMenuItemCount(); ++position) {
        auto item = std::make_unique<MyMenuItem>();
        item->id = GetMenuItemID(position);
        // The title is read before ModifyMenu, as an owner-drawn entry holds item data in place of
        // its text.
        item->title = GetMenuString(position).substr(0, 1024);
        item->menuBar = menuBar;
        ModifyMenu(unsigned(position), MF_BYPOSITION | MF_OWNERDRAW, unsigned(item->id),
                   reinterpret_cast<uintptr_t>(item.get()));
        // Moving the pointer leaves the item itself where it is, so the address given to the menu
        // stays good as the vector grows.
        items.push_back(std::move(item));
        if (CMenu* popup = GetSubMenu(position)) {
            auto submenu = std::make_unique<CMyMenu>(owner);
            submenu->Attach(popup->GetSafeHmenu());
            // With 0 this returns at once: the pull-down menu is wrapped but its entries are left
            // alone.
            submenu->ConvertToOwnerDraw(0);
            submenus.push_back(std::move(submenu));
        }
    }
}

CWnd* CMyMenu::OwnerWindow() const
{
    return owner;
}

void CMyMenu::MeasureItem(MEASUREITEMSTRUCT* item)
{
    MeasureItemFor(OwnerWindow(), item);
}

void CMyMenu::MeasureItemFor(CWnd* window, MEASUREITEMSTRUCT* measure)
{
    const auto* item = measure ? reinterpret_cast<const MyMenuItem*>(measure->itemData) : nullptr;
    // An entry without item data keeps the sizes it came with.
    if (!item)
        return;
    CWindowDC dc(window);
    if (item->menuBar) {
        measure->itemHeight = kBarHeight;
        measure->itemWidth = CellWidth(dc, *item, 0);
    } else if (item->id != 0) {
        measure->itemHeight = kEntryHeight;
        measure->itemWidth = CellWidth(dc, *item, kTitleIndent);
    } else {
        measure->itemHeight = kSeparatorHeight;
    }
}

void CMyMenu::DrawItem(DRAWITEMSTRUCT* draw)
{
    const auto* item = draw && draw->CtlType == ODT_MENU ? reinterpret_cast<const MyMenuItem*>(draw->itemData) : nullptr;
    if (!item || !draw->pDC)
        return;
    CDC& dc = *draw->pDC;
    Rect cell = draw->rcItem;
    // Handled before the selection test, so the filler never turns blue.
    if (item->menuBar && item->title == kFiller) {
        CWnd* window = OwnerWindow();
        // Stretches the cell past the client width, 1000 giving a right edge of 1006, and never
        // makes it narrower.
        if (window)
            cell.right = std::max(cell.right, window->GetClientRect().Width() + 6);
        dc.FillSolidRect(cell, kWhite);
        return;
    }
    if (!item->menuBar && item->id == 0) {
        DrawSeparator(dc, cell);
        return;
    }
    dc.SetBkMode(TRANSPARENT);
    if (draw->itemState & (ODS_SELECTED | ODS_FOCUS)) {
        dc.FillSolidRect(cell, kSelected);
        dc.SetTextColor(kWhite);
        dc.SetBkColor(kSelected);
    } else {
        dc.FillSolidRect(cell, kWhite);
    }
    if (item->menuBar) {
        dc.DrawText(item->title.c_str(), cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    } else {
        const Rect text{cell.left + kTitleIndent, cell.top + textOffset, cell.right, cell.bottom};
        dc.DrawText(item->title.c_str(), text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
}
