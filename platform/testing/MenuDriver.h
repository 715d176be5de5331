#pragma once

namespace platform {
class CWnd;
}

namespace platform::testing {

// Chooses the entry of command `id` from the menu bar of `frame` as the
// user does: a click on the pull-down menu's title opens it (its update
// handlers run), and the entry, when they left it enabled, is chosen, which
// closes the menu and sends the command. False when no pull-down menu of
// the bar holds the entry itself, or the entry is disabled.
bool ChooseMenuCommand(CWnd& frame, unsigned id);

} // namespace platform::testing
