#pragma once

#include <string>
#include <vector>

namespace platform {

// One entry of a menu resource: a command (id not 0), a pull-down menu (id
// 0 and a text; its entries in `popup`) or a separator (id 0, no text). The text
// marks its mnemonic with '&' and may show its keys after a tab.
struct MenuItemTemplate {
    std::string text;
    unsigned id = 0;
    std::vector<MenuItemTemplate> popup;
    bool grayed = false;
    bool checked = false;
};

inline MenuItemTemplate MenuCommand(std::string text, unsigned id)
{
    return {std::move(text), id, {}};
}

inline MenuItemTemplate MenuSeparator()
{
    return {};
}

inline MenuItemTemplate MenuPopup(std::string text, std::vector<MenuItemTemplate> entries)
{
    return {std::move(text), 0, std::move(entries)};
}

// A menu resource: the menu bar's entries, or, for a context menu, a bar
// whose first entry holds the popup.
struct MenuTemplate {
    int id = 0;
    std::vector<MenuItemTemplate> items;
};

} // namespace platform
