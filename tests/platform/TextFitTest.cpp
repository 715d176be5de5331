#include <gtest/gtest.h>

#include "platform/Dialog.h"
#include "platform/testing/TextFit.h"
#include "platform/testing/WindowSystem.h"

using namespace platform;

namespace {

// One control per row, each in a dialog of its own, so a fault names the row.
struct FitCase {
    DialogControl control;
    bool fits;
};

bool Fits(const DialogControl& control)
{
    DialogTemplate fixture{.id = 9100, .caption = "Fit", .cx = 300, .cy = 100, .controls = {control}};
    CDialog dialog(fixture);
    EXPECT_TRUE(dialog.Create());
    const bool fits = platform::testing::TextsThatDoNotFit(dialog).empty();
    dialog.DestroyWindow();
    return fits;
}

} // namespace

TEST(TextFit, FindsTextsWiderOrTallerThanTheirControl)
{
    platform::testing::EnsureWindowSystem();
    const char* note = "Note: Large audio files can be loaded more efficiently when splitting.";
    const FitCase cases[] = {
        // A one-line label too narrow for its last word wraps it out of sight.
        {{IDC_STATIC, ControlKind::Static, "or longer.", 0, 0, 25, 8}, false},
        {{IDC_STATIC, ControlKind::Static, "or longer.", 0, 0, 40, 8}, true},
        // A label of several lines may wrap as long as the lines fit its height.
        {{IDC_STATIC, ControlKind::Static, note, 0, 0, 120, 8}, false},
        {{IDC_STATIC, ControlKind::Static, note, 0, 0, 120, 30}, true},
        // A word longer than the label is cut whatever the height.
        {{IDC_STATIC, ControlKind::Static, "Unbreakablewordthatrunson", 0, 0, 30, 40}, false},
        // The indicator takes its room from the text's.
        {{10, ControlKind::CheckBox, "Ask to split", 0, 0, 40, 10}, false},
        {{10, ControlKind::CheckBox, "Ask to split", 0, 0, 60, 10}, true},
        {{10, ControlKind::RadioButton, "Mono", 0, 0, 20, 10}, false},
        {{10, ControlKind::RadioButton, "Mono", 0, 0, 40, 10}, true},
        {{10, ControlKind::PushButton, "Browse for a folder...", 0, 0, 50, 14}, false},
        {{10, ControlKind::PushButton, "&Browse...", 0, 0, 50, 14}, true},
        {{IDC_STATIC, ControlKind::GroupBox, "Temporary File Settings", 0, 0, 50, 40}, false},
        {{IDC_STATIC, ControlKind::GroupBox, "Temporary File Settings", 0, 0, 150, 40}, true},
        // Empty texts are the program's to fill.
        {{IDC_STATIC, ControlKind::Static, "", 0, 0, 1, 1}, true},
    };
    for (const FitCase& c : cases)
        EXPECT_EQ(Fits(c.control), c.fits) << "\"" << c.control.text << "\" in " << c.control.cx << " x " << c.control.cy;
}
