// The names assistive tools say for a template's controls, from the labels
// and group boxes a sighted user connects them with.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "platform/DialogControlNames.h"

using namespace platform;

namespace {

// One dialog with the shapes the program's templates use: a grid of edits
// under band headings, two group boxes each with "Left:" and "Right:"
// edits, a scale of labels beside a tall bar, a sentence running over an
// edit, a description under an edit, fields inside sentences, a drop-down
// list whose template height holds its open list, and a group box whose
// list has no label of its own, right after a label of another box.
DialogTemplate Shapes()
{
    // The expected names rest on the positions and sizes below, so moving one entry can change the
    // name of another.
    DialogTemplate t{.id = 1, .caption = "Shapes", .cx = 400, .cy = 300, .controls = {}};
    // Rows give id, kind, text, left, top, width, height and style. Labels and group boxes share
    // IDC_STATIC, so an id can't tell them apart and the tests look labels up by their text.
    t.controls = {
        {IDC_STATIC, ControlKind::Static, "60 Hz", 40, 10, 29, 8, CsCenter},
        {IDC_STATIC, ControlKind::Static, "170 Hz", 71, 10, 29, 8, CsCenter},
        {IDC_STATIC, ControlKind::Static, "Left:", 7, 22, 30, 8},
        {100, ControlKind::Edit, "", 40, 20, 29, 12},
        {101, ControlKind::Edit, "", 71, 20, 29, 12},
        {IDC_STATIC, ControlKind::Static, "Right:", 7, 37, 30, 8},
        {102, ControlKind::Edit, "", 40, 35, 29, 12},
        {103, ControlKind::Edit, "", 71, 35, 29, 12},

        {IDC_STATIC, ControlKind::GroupBox, "Delay", 7, 60, 155, 32},
        {IDC_STATIC, ControlKind::Static, "Left:", 13, 75, 22, 8},
        {200, ControlKind::Edit, "", 36, 73, 34, 12},
        {IDC_STATIC, ControlKind::Static, "Right:", 89, 75, 22, 8},
        {201, ControlKind::Edit, "", 112, 73, 34, 12},
        {IDC_STATIC, ControlKind::GroupBox, "Depth", 168, 60, 155, 32},
        {IDC_STATIC, ControlKind::Static, "Left:", 174, 75, 22, 8},
        {202, ControlKind::Edit, "", 197, 73, 34, 12},

        {IDC_STATIC, ControlKind::Static, "+10 dB", 7, 100, 28, 8, CsRightAlign},
        {IDC_STATIC, ControlKind::Static, "-90 dB", 7, 200, 28, 8, CsRightAlign},
        {300, ControlKind::ScrollBar, "", 40, 101, 10, 110, CsVertical},
        {IDC_STATIC, ControlKind::Static, "&Tempo:", 60, 120, 30, 8},
        {301, ControlKind::ScrollBar, "", 92, 119, 100, 10},

        {IDC_STATIC, ControlKind::Static, "Type the name the new file should have here:", 60, 140, 200, 8},
        {IDC_STATIC, ControlKind::Static, "Name:", 60, 152, 30, 8},
        {400, ControlKind::Edit, "", 92, 150, 100, 12},

        {IDC_STATIC, ControlKind::Static, "Scroll Value", 60, 170, 50, 8},
        {IDC_STATIC, ControlKind::GroupBox, "Presets", 60, 185, 250, 58},
        {500, ControlKind::ListBox, "", 67, 196, 122, 42},
        {IDC_STATIC, ControlKind::Static, "Preset Name:", 195, 196, 108, 8},
        {501, ControlKind::Edit, "", 195, 206, 108, 12},
        {502, ControlKind::PushButton, "&Add", 195, 223, 52, 14},
        {503, ControlKind::CheckBox, "Lock", 250, 223, 52, 14},
        {IDC_STATIC, ControlKind::GroupBox, "Temporary Files", 200, 100, 190, 70},
        {600, ControlKind::Edit, "", 207, 112, 120, 12},
        {IDC_STATIC, ControlKind::Static, "Temporary files hold a copy of the audio.", 207, 128, 170, 30},

        {IDC_STATIC, ControlKind::Static, "Units:", 200, 262, 30, 8},
        {505, ControlKind::DropDownList, "", 232, 260, 60, 60},
        {504, ControlKind::ComboBox, "", 340, 235, 50, 50},

        {700, ControlKind::RadioButton, "Split audio file into", 7, 262, 80, 10},
        {701, ControlKind::Edit, "", 90, 261, 24, 12},
        {702, ControlKind::Spin, "", 114, 261, 10, 12},
        {IDC_STATIC, ControlKind::Static, "separate files.", 128, 262, 60, 8},
        {IDC_STATIC, ControlKind::Static, "Each file will be approximately", 19, 278, 110, 8},
        {703, ControlKind::Edit, "", 130, 276, 60, 12},
    };
    return t;
}

// Edit 100 starts at 40, right under "60 Hz" at 40, and shares its row with "Left:", which gives
// "60 Hz Left". Edit 103 at 71 takes "170 Hz" although edit 101 lies between them.
TEST(DialogControlNames, ControlsAreNamedByTheirLabelsAndGroups)
{
    const DialogTemplate shapes = Shapes();
    const DialogControlNames names(shapes);
    // List 505 has a template height of 60 from 260, which would reach 320, below the dialog's own
    // 300; "Units:" at 262 is level with the top of it, the part shown while closed. Spin 702
    // begins at 114, where edit 701 ends (90 + 24), and is expected to carry the same name.
    const struct {
        int id;
        const char* name;
        const char* why;
    } cases[] = {
        {100, "60 Hz Left", "heading above, row label at the left"},
        {103, "170 Hz Right", "the heading still counts past the row above"},
        {200, "Delay Left", "\"Left\" also names a field of another box"},
        {201, "Delay Right", "\"Right\" too"},
        {202, "Depth Left", ""},
        {300, "", "neither the scale beside it nor a heading above fields of another kind"},
        {301, "Tempo", "the label on its row, without \"&\" and \":\""},
        {400, "Name", "a sentence that merely runs over it is no heading"},
        {600, "Temporary Files", "the sentence below it describes it; its box names it"},
        {500, "Presets", "no label in its box: the box's caption, not the label before it"},
        {501, "Preset Name", "a heading of its own; the box is not repeated"},
        {502, "Add", "its own caption"},
        {503, "Lock", ""},
        {505, "Units", "on the row of its shown part, not of its open list"},
        {504, "", "nothing names it"},
        {701, "Split audio file into", "a sentence begun by a choice's caption"},
        {702, "Split audio file into", ""},
        {703, "Each file will be approximately", "a sentence's end above it heads no column"},
    };
    // Two cases rule out false headings. Bar 300 shares its left edge, 40, with "60 Hz" yet stays
    // unnamed, and "separate files." lies above edit 703 but adds nothing to its name.
    for (const auto& c : cases) {
        // At takes a position in the controls, not an id, so the id is searched for first. An id
        // absent from the template would give the index one past the end, so the cases must use
        // ids from Shapes.
        const auto at = size_t(std::find_if(shapes.controls.begin(), shapes.controls.end(),
                                             [&](const DialogControl& control) { return control.id == c.id; }) -
                               shapes.controls.begin());
        EXPECT_EQ(names.At(at), c.name) << c.id << ": " << c.why;
    }
}

// A label is related to the one control it alone names.
TEST(DialogControlNames, LabelsNamingOneControlAloneAreItsBuddies)
{
    const DialogTemplate shapes = Shapes();
    const DialogControlNames names(shapes);
    // Gives the id of the control a label names, -1 when the label has no buddy and -2 when no
    // control has that text, so a misspelt label can't pass for one without a buddy. The search
    // stops at the first match: "Left:" stands three times in the template, and the grid's is the
    // one tested.
    auto buddyOf = [&](const std::string& label) {
        for (size_t at = 0; at < shapes.controls.size(); ++at) {
            if (shapes.controls[at].text == label) {
                const int buddy = names.BuddyOf(at);
                // The buddy is an index into the controls, so its sign is checked before the cast,
                // which would turn a negative number into a huge index.
                return buddy < 0 ? -1 : shapes.controls[size_t(buddy)].id;
            }
        }
        return -2;
    };
    EXPECT_EQ(buddyOf("Units:"), 505);
    EXPECT_EQ(buddyOf("Preset Name:"), 501);
    EXPECT_EQ(buddyOf("&Tempo:"), 301);
    // "60 Hz" stands over edits 100 and 102, and the grid's "Left:" beside edits 100 and 101, so
    // neither belongs to one control.
    EXPECT_EQ(buddyOf("60 Hz"), -1) << "names its column with the row labels";
    EXPECT_EQ(buddyOf("Left:"), -1) << "names a row of fields";
    EXPECT_EQ(buddyOf("Scroll Value"), -1) << "names nothing";
}

TEST(DialogControlNames, CaptionsLoseTheirMnemonicAndColon)
{
    // Outer blanks go too, while the one inside "Slope Type" stays. Blanks or a colon alone leave
    // an empty name.
    const std::pair<const char*, const char*> captions[] = {
        {"&Name:", "Name"}, {" Slope Type: ", "Slope Type"}, {"OK", "OK"}, {"", ""}, {"  ", ""}, {":", ""},
    };
    for (const auto& [text, said] : captions)
        EXPECT_EQ(DialogControlNames::Caption(text), said) << text;
}

} // namespace
