#pragma once

#include <string>
#include <vector>

namespace platform {

// The separator's place in a toolbar resource.
inline constexpr unsigned ID_SEPARATOR = 0;

// One button of a toolbar resource; the tooltip also names the button to
// assistive technology. A placeholder, whose place a control of the bar's
// owner takes (a field, a slider), has no tooltip but names that control.
struct ToolBarButtonTemplate {
    unsigned id = ID_SEPARATOR;
    std::string tooltip;
    std::string placedName = {};
};

// A toolbar resource: the size of every button's picture and the buttons in
// order. As in the class library, a button is 7 pixels wider and higher
// than its picture.
struct ToolBarTemplate {
    int id = 0;
    int imageWidth = 0;
    int imageHeight = 0;
    std::vector<ToolBarButtonTemplate> buttons;
};

} // namespace platform
