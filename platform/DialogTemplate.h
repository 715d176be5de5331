#pragma once

#include <string>
#include <vector>

#include "platform/Geometry.h"

namespace platform {

enum class ControlKind {
    Static,
    Edit,
    PushButton,
    DefPushButton,
    CheckBox,
    RadioButton,
    GroupBox,
    DropDownList,
    Progress,
    Spin,
    Picture,
    ListBox,
    ComboBox, // editable, with a drop-down list
    ScrollBar,
    Trackbar,
    FolderTree, // the file system's folders, listed as they open
};

enum ControlStyle : unsigned {
    CsHidden = 0x001,
    CsDisabled = 0x002,
    CsReadOnly = 0x004,
    CsRightAlign = 0x008,
    CsCenter = 0x010,
    CsMultiLine = 0x020,
    CsVScroll = 0x040,
    CsGroupStart = 0x080,
    CsSmooth = 0x100,
    CsVertical = 0x200,  // a vertical scroll bar or trackbar
    CsOwnerDraw = 0x400, // a button its parent paints (WM_DRAWITEM)
};

enum DialogStyle : unsigned {
    DsCaption = 0x01,       // a title bar with the close box
    DsModalFrame = 0x02,
    DsVisible = 0x04,
    DsSetForeground = 0x08,
    DsAppWindow = 0x10,     // its own taskbar entry
    DsUnowned = 0x20,       // a modeless window of no owner: no modal window waits through it
};

// Controls without an id of their own (labels) carry this one.
inline constexpr int IDC_STATIC = -1;
// The two buttons every dialog understands.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

// One control: place and size in dialog units.
struct DialogControl {
    int id = IDC_STATIC;
    ControlKind kind = ControlKind::Static;
    std::string text;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    unsigned style = 0;
};

// A dialog resource: the caption, the client size in dialog units, the font
// and the controls in tab order.
struct DialogTemplate {
    int id = 0;
    std::string caption;
    int cx = 0;
    int cy = 0;
    std::string fontFace = "MS Sans Serif";
    int fontPoints = 8;
    unsigned style = DsCaption | DsModalFrame;
    std::vector<DialogControl> controls;

    const DialogControl* Find(int controlId) const;
};

// Dialog units are fixed here, not measured from the font a machine happens
// to have: one horizontal unit is 6/4 pixel and one vertical unit 13/8 pixel,
// the base units (6 x 13) of the 8-point dialog font at 96 dpi the layouts
// were drawn for. Liberation Sans, metric-compatible with the faces the
// layouts name, fills them alike at 11 pixels (8 points at 96 dpi). Results
// round half away from zero as the system's MulDiv does.
int DialogUnitsToPixelsX(int units);
int DialogUnitsToPixelsY(int units);
Rect DialogUnitsToPixels(int x, int y, int cx, int cy);
int FontPointsToPixels(int points);

// The installed face that stands in for a face a template names.
std::string ScreenFontFace(const std::string& templateFace);

} // namespace platform
