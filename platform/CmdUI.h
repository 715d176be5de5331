#pragma once

#include <string>

namespace platform {

class CCmdTarget;

// One menu item or toolbar button as its update handler sees it. The base
// only records what the handler asked; menus and toolbars apply it to their
// items.
class CCmdUI {
public:
    explicit CCmdUI(unsigned id) : m_nID(id) {}
    virtual ~CCmdUI() = default;
    CCmdUI(const CCmdUI&) = delete;
    CCmdUI& operator=(const CCmdUI&) = delete;

    void Enable(bool on = true);
    // 0 unchecked, 1 checked, 2 indeterminate.
    void SetCheck(int check = 1);
    void SetText(const std::string& text);

    // Offers the item to `target`'s update handlers. With none, and
    // `disableIfNoHandler`, the item is enabled exactly when some handler
    // of the command exists.
    void DoUpdate(CCmdTarget& target, bool disableIfNoHandler);

    bool IsEnabled() const { return enabled; }

    const unsigned m_nID;

protected:
    virtual void ApplyEnable(bool) {}
    virtual void ApplyCheck(int) {}
    virtual void ApplyText(const std::string&) {}

private:
    bool enabled = true;
    bool enableChanged = false;
};

} // namespace platform
