#pragma once

#include <string>

#include "platform/Wnd.h"

namespace platform {

// What a folder tree tells its parent through WM_COMMAND.
inline constexpr int FTN_SELCHANGE = 1; // the user selected a folder
inline constexpr int FTN_DBLCLK = 2;    // the user double-clicked a folder

// A tree of the file system's folders from "/". Each folder lists its
// subfolders only when it is first expanded, one level at a time, so a
// folder of tens of thousands of subfolders opens at once and nothing
// below it is read. Paths are bytes as the file system keeps them; names
// that are not UTF-8 only show with substitutes.
class CFolderTree : public CWnd {
public:
    // Expands the folders down to `path` and selects it; when it does not
    // exist, the deepest folder of it that does. False when none could be.
    bool SelectFolder(const std::string& path);
    // The selected folder, or empty.
    std::string GetSelectedFolder() const;
    // The number of folders listed so far (the tree's items).
    int GetItemCount() const;
};

} // namespace platform
