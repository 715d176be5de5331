#pragma once

#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "platform/ToolBarTemplate.h"
#include "platform/Wnd.h"

namespace platform {

class CCmdTarget;
class ToolBarButton;

// Button states, as the toolbar control keeps them.
inline constexpr unsigned TBSTATE_CHECKED = 0x01;
inline constexpr unsigned TBSTATE_PRESSED = 0x02;
inline constexpr unsigned TBSTATE_ENABLED = 0x04;
inline constexpr unsigned TBSTATE_HIDDEN = 0x08;
inline constexpr unsigned TBSTATE_INDETERMINATE = 0x10;
// Button styles: a separator is a gap of its own width, and may keep an id
// to hold a control placed in it.
inline constexpr unsigned TBBS_BUTTON = 0x00;
inline constexpr unsigned TBBS_SEPARATOR = 0x01;
// Where the frame docks the bar.
inline constexpr unsigned CBRS_ALIGN_TOP = 0x2000;
inline constexpr unsigned CBRS_ALIGN_BOTTOM = 0x8000;
inline constexpr unsigned AFX_IDW_TOOLBAR = 0xE800;

// A row of command buttons docked at the top or bottom of a frame. A button
// that is clicked sends its command to the bar's owner, the frame; the idle
// pass runs the frame's update handlers for every button
// (platform/IdleUpdate.h). A button takes clicks only while it is enabled
// and not indeterminate.
//
// The base paints plain buttons; a bar with pictures of its own overrides
// OnPaint and draws each button at GetItemRect by its state and the hot item.
class CToolBar : public CWnd {
public:
    CToolBar();
    ~CToolBar() override;

    // `style`: WsVisible and one of CBRS_ALIGN_TOP or CBRS_ALIGN_BOTTOM.
    bool CreateEx(CWnd* parent, unsigned style = WsVisible | CBRS_ALIGN_TOP, unsigned id = AFX_IDW_TOOLBAR);
    // Sets the buttons and their size; every button starts enabled.
    bool LoadToolBar(const ToolBarTemplate& resource);

    int GetCount() const;
    unsigned GetItemID(int index) const;
    // The index of the first button with `id`, or -1.
    int CommandToIndex(unsigned id) const;
    void GetItemRect(int index, Rect* rect) const;
    void GetButtonInfo(int index, unsigned& id, unsigned& style, int& width) const;
    // A separator's width is the gap it leaves; a button's is the button size.
    void SetButtonInfo(int index, unsigned id, unsigned style, int width);
    Size GetButtonSize() const { return buttonSize; }
    unsigned GetBarStyle() const { return barStyle; }

    // The state of the button with command `id`; 0 when there is none.
    unsigned GetState(unsigned id) const;
    bool SetState(unsigned id, unsigned state);
    // The index of the button under the mouse, or -1.
    int GetHotItem() const { return hotItem; }

    // Offers each button (separators aside) to `target`'s update handlers.
    virtual void OnUpdateCmdUI(CCmdTarget& target, bool disableIfNoHandler);

protected:
    void OnPaint() override;

private:
    struct Button;
    void Relayout();
    void NameControlsInGaps();
    void Refresh(Button& button);
    void SetStateAt(int index, unsigned state);
    void SetHot(int index, bool hot);
    void Click(int index);

    std::vector<Button> buttons;
    Size buttonSize;
    unsigned barStyle = CBRS_ALIGN_TOP;
    int hotItem = -1;
    CWnd* owner = nullptr;
};

} // namespace platform
