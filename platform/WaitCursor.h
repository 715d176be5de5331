#pragma once

namespace platform {

// The wait cursor over every window of the program while the object
// lives, the arrow (or what was shown before) again afterwards. Nests.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    // True while one is shown; for tests.
    static bool Shown();
};

} // namespace platform
