#pragma once

#include <string>

// What one converted entry of the owner-drawn menu carries to its measuring
// and drawing.
struct MyMenuItem {
    int id = 0;          // the command; -1 opens a pull-down menu, 0 a separator
    std::string title;
    int menuBar = 0;     // 1 for an entry of the menu bar
    int reserved[4] = {-1, -1, -1, -1};
};
