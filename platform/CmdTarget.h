#pragma once

#include <functional>
#include <vector>

namespace platform {

class CCmdUI;

// Notification codes of commands. Menu items, toolbar buttons, accelerators
// and a button's click carry CN_COMMAND; controls send their own codes.
inline constexpr int CN_COMMAND = 0;
inline constexpr int CN_UPDATE_COMMAND_UI = -1;

// What commands reach: menu items, toolbar buttons, accelerators and control
// notifications are offered, by command id and notification code, to the
// application, documents, frames, views and dialogs alike.
//
// A class declares its handlers in its constructor, as a message map lists
// them; a derived class's entry for the same command wins over its base's.
class CCmdTarget {
public:
    CCmdTarget() = default;
    virtual ~CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // Offers command `id` with notification `code`; true when it was handled.
    // With CN_UPDATE_COMMAND_UI, `ui` is the item to update. With CN_COMMAND
    // and a `ui`, nothing runs: the answer tells whether a handler exists.
    // Windows that route further (view, frames) override it and pass the
    // command on in the class library's order.
    virtual bool OnCmdMsg(unsigned id, int code, CCmdUI* ui = nullptr);

    // A menu item, toolbar button or accelerator: runs the command unless its
    // update handler disables it, as the item may have gone stale since it
    // was last shown. True when a handler ran.
    bool ExecuteCommand(unsigned id);

protected:
    // Commands: CN_COMMAND of one id or of an inclusive range of ids.
    void MapCommand(unsigned id, std::function<void()> handler);
    void MapCommandRange(unsigned first, unsigned last, std::function<void(unsigned id)> handler);
    // A control's notification `code` (a change, a selection) from control `id`.
    void MapControl(int code, unsigned id, std::function<void()> handler);
    void MapControlRange(int code, unsigned first, unsigned last, std::function<void(unsigned id)> handler);
    // Update handlers: enable, check and title of menu items and buttons.
    void MapUpdateCommandUI(unsigned id, std::function<void(CCmdUI*)> handler);
    void MapUpdateCommandUIRange(unsigned first, unsigned last, std::function<void(CCmdUI*)> handler);

private:
    struct MapEntry {
        unsigned first;
        unsigned last;
        int code;
        std::function<void(unsigned)> command;
        std::function<void(CCmdUI*)> update;
    };
    const MapEntry* Find(unsigned id, int code) const;

    std::vector<MapEntry> entries;
};

} // namespace platform
