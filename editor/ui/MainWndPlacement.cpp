/*
 * Carries the main window's placement from one run to the next through a single profile string.
 * Saving writes ten numbers with kFormat and restoring reads them back with the same format, so
 * both directions depend on one field order. When nothing usable is stored, or the stored
 * placement cannot be applied, the window is shown with the caller's show command alone.
 */
#include "MainWndPlacement.h"

#include <cstdio>
#include <string>

#include "platform/MainWindow.h"
#include "platform/Profile.h"
#include "platform/WindowPlacement.h"
#include "platform/Wnd.h"

namespace {

constexpr const char* kSection = "Settings";
constexpr const char* kEntry = "MainWndPos";
constexpr const char* kFormat = "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d";

// Valid only when not empty and all ten numbers are read.
bool ReadStoredPlacement(platform::WindowPlacement* placement)
{
    const std::string text = platform::GetProfileString(kSection, kEntry);
    if (text.empty())
        return false;
    platform::Rect& normal = placement->normalPosition;
    // The numbers go straight into `placement`, so a string that breaks off early leaves it half
    // filled; the caller drops it on false.
    return std::sscanf(text.c_str(), kFormat, &placement->flags, &placement->showCmd, &placement->minPosition.x,
                       &placement->minPosition.y, &placement->maxPosition.x, &placement->maxPosition.y,
                       &normal.left, &normal.top, &normal.right, &normal.bottom)
        == 10;
}

} // namespace

void RestoreMainWindowPlacement(int showCommand)
{
    platform::CWnd* window = platform::GetMainWindow();
    if (!window)
        return;
    platform::WindowPlacement placement;
    if (!ReadStoredPlacement(&placement)) {
        platform::ShowWindowCommand(*window, showCommand);
        return;
    }
    // A plain start keeps the stored show command, so a window saved maximized comes back
    // maximized.
    if (showCommand != platform::SW_SHOWNORMAL && showCommand != platform::SW_SHOW)
        placement.showCmd = unsigned(showCommand);
    if (!platform::SetWindowPlacement(*window, placement))
        platform::ShowWindowCommand(*window, showCommand);
}

void SaveMainWindowPlacement(const platform::CWnd& window)
{
    platform::WindowPlacement placement;
    if (!platform::GetWindowPlacement(window, &placement))
        return;
    // Two unsigned numbers of up to 10 characters, eight signed ones of up to 11, nine commas and
    // the end make at most 118.
    char text[128];
    const platform::Rect& normal = placement.normalPosition;
    std::snprintf(text, sizeof text, kFormat, placement.flags, placement.showCmd, placement.minPosition.x,
                  placement.minPosition.y, placement.maxPosition.x, placement.maxPosition.y, normal.left, normal.top,
                  normal.right, normal.bottom);
    platform::WriteProfileString(kSection, kEntry, text);
}
