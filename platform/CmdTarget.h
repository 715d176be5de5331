#pragma once

namespace platform {

// What commands reach: menu items, toolbar buttons, accelerators and control
// notifications are offered, by command id and notification code, to the
// application, documents, frames, views and dialogs alike.
class CCmdTarget {
public:
    CCmdTarget() = default;
    virtual ~CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // Offers command `id` with notification `code`; true when it was handled.
    virtual bool OnCmdMsg(unsigned id, int code)
    {
        (void)id;
        (void)code;
        return false;
    }
};

} // namespace platform
