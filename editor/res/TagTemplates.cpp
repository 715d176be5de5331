// The tag editors' templates.
#include <string>
#include <vector>

#include "DialogResources.h"
#include "TagResource.h"

using platform::ControlKind;
using platform::DialogControl;
using platform::DialogTemplate;

namespace {

// A label and its edit (or drop list) on one row.
void Row(std::vector<DialogControl>* controls, const char* label, int id, int x, int y, int labelWidth, int fieldWidth,
         ControlKind kind = ControlKind::Edit, int height = 12, unsigned style = 0)
{
    // Two units lower than the field, so the 8-unit text sits in the middle of a 12-unit edit.
    controls->push_back({platform::IDC_STATIC, ControlKind::Static, label, x, y + 2, labelWidth, 8});
    // The field starts 4 units after the label: x 15 with a 46-unit label gives 65. A drop list
    // ignores `height` and gets 120, since on Windows that figure includes the opened list.
    controls->push_back({id, kind, "", x + labelWidth + 4, y, fieldWidth, kind == ControlKind::DropDownList ? 120 : height,
                         style});
}

struct Field {
    const char* label;
    int id;
};

// The group of seven basic fields the Ogg and WMA editors share in shape;
// the last is the multi-line comment.
void BasicGroup(std::vector<DialogControl>* controls, const char* caption, const Field (&fields)[7])
{
    // The group reaches from y 7 to 155, and its fields end at x 15 + 46 + 4 + 222 = 287, inside
    // the frame's 293.
    controls->push_back({platform::IDC_STATIC, ControlKind::GroupBox, caption, 7, 7, 286, 148});
    for (int i = 0; i < 6; ++i)
        Row(controls, fields[i].label, fields[i].id, 15, 20 + 16 * i, 46, 222);
    // The seventh row keeps the 16-unit step (20 + 16 * 6 = 116) but is 32 high, so it ends at
    // 148, still within the group.
    Row(controls, fields[6].label, fields[6].id, 15, 116, 46, 222, ControlKind::Edit, 32,
        platform::CsMultiLine | platform::CsVScroll);
}

// A drop list of extra tags with one value edit under it. The frame starts 5 units below the basic
// group, so a taller basic group has to move this one.
void AdditionalGroup(std::vector<DialogControl>* controls, const char* caption, int keys, int value)
{
    controls->push_back({platform::IDC_STATIC, ControlKind::GroupBox, caption, 7, 160, 286, 52});
    // Ends at x 203, which leaves the right side of the row to the buttons each dialog adds from
    // 207 on.
    Row(controls, "Info Label:", keys, 15, 174, 46, 138, ControlKind::DropDownList);
    Row(controls, "Value:", value, 15, 192, 46, 222);
}

} // namespace

// The edits and the Cancel button all end at x 253, 7 units from the right edge.
platform::DialogTemplate KeyValueEditDialogTemplate()
{
    DialogTemplate dialog{.id = IDD_KEY_VALUE_EDIT, .caption = "Tag Info", .cx = 260, .cy = 74, .fontFace = "MS Shell Dlg", .controls = {}};
    Row(&dialog.controls, "Name:", IDC_TAG_NAME, 7, 9, 30, 212);
    Row(&dialog.controls, "Value:", IDC_TAG_VALUE, 7, 27, 30, 212);
    dialog.controls.push_back({platform::IDOK, ControlKind::DefPushButton, "OK", 146, 52, 50, 14});
    dialog.controls.push_back({platform::IDCANCEL, ControlKind::PushButton, "Cancel", 203, 52, 50, 14});
    return dialog;
}

platform::DialogTemplate OggInfoDialogTemplate()
{
    DialogTemplate dialog{.id = IDD_OGG_INFO, .caption = "OGG Information", .cx = 300, .cy = 240, .fontFace = "MS Shell Dlg", .controls = {}};
    // The order counts: BasicGroup makes the seventh entry the multi-line field. An eighth would
    // not compile, but a shorter list would, and its last labels would be null pointers.
    BasicGroup(&dialog.controls, "OGG Basic Information",
               {{"Title:", IDC_OGGTAG_TITLE},
                {"Artist:", IDC_OGGTAG_ARTIST},
                {"Album:", IDC_OGGTAG_ALBUM},
                {"Track:", IDC_OGGTAG_TRACK},
                {"Date:", IDC_OGGTAG_DATE},
                {"Genre:", IDC_OGGTAG_GENRE},
                {"Comment:", IDC_OGGTAG_COMMENT}});
    AdditionalGroup(&dialog.controls, "OGG Additional Information", IDC_OGGTAG_KEYS, IDC_OGGTAG_VALUE);
    auto& controls = dialog.controls;
    // Three 26-unit buttons, 28 apart, fill the space right of the drop list and end at 289,
    // within the frame.
    controls.push_back({IDC_OGGTAG_ADD, ControlKind::PushButton, "Add", 207, 173, 26, 14});
    controls.push_back({IDC_OGGTAG_EDIT, ControlKind::PushButton, "Edit", 235, 173, 26, 14});
    controls.push_back({IDC_OGGTAG_DEL, ControlKind::PushButton, "Del", 263, 173, 26, 14});
    controls.push_back({IDC_OGGTAG_UPDATE, ControlKind::DefPushButton, "Update", 186, 219, 50, 14});
    // This Cancel has its own id, not IDCANCEL as in the name and value dialog, so its click has
    // to be mapped under that id.
    controls.push_back({IDC_OGGTAG_CANCEL, ControlKind::PushButton, "Cancel", 243, 219, 50, 14});
    return dialog;
}

platform::DialogTemplate WmaInfoDialogTemplate()
{
    DialogTemplate dialog{.id = IDD_WMA_INFO, .caption = "WMA Information", .cx = 300, .cy = 240, .fontFace = "MS Shell Dlg", .controls = {}};
    BasicGroup(&dialog.controls, "WMA Basic Information",
               {{"Title:", IDC_WMATAG_TITLE},
                {"Artist:", IDC_WMATAG_ARTIST},
                {"Album:", IDC_WMATAG_ALBUM},
                {"Track:", IDC_WMATAG_TRACK},
                {"Year:", IDC_WMATAG_YEAR},
                {"Genre:", IDC_WMATAG_GENRE},
                {"Description:", IDC_WMATAG_DESCRIPTION}});
    AdditionalGroup(&dialog.controls, "WMA Additional Information", IDC_WMATAG_KEYS, IDC_WMATAG_VALUE);
    auto& controls = dialog.controls;
    // A single button, in the place of the first of the three Ogg ones.
    controls.push_back({IDC_WMATAG_EDIT, ControlKind::PushButton, "Edit", 207, 173, 26, 14});
    controls.push_back({IDC_WMATAG_UPDATE, ControlKind::DefPushButton, "Update", 186, 219, 50, 14});
    controls.push_back({IDC_WMATAG_CANCEL, ControlKind::PushButton, "Cancel", 243, 219, 50, 14});
    return dialog;
}

// Two columns: ID3v1 and the copy buttons on the left, x 7 to 207, and ID3v2 on the right, 213 to
// 423.
platform::DialogTemplate Mp3InfoDialogTemplate()
{
    DialogTemplate dialog{.id = IDD_MP3_INFO, .caption = "MP3 Information", .cx = 430, .cy = 262, .fontFace = "MS Shell Dlg", .controls = {}};
    auto& controls = dialog.controls;
    controls.push_back({platform::IDC_STATIC, ControlKind::GroupBox, "ID3v1 Information", 7, 7, 200, 140});
    controls.push_back({IDC_MP3TAG_INCLUDE_V1, ControlKind::CheckBox, "Include ID3v1 Info", 15, 19, 120, 10});
    const Field v1[] = {{"Title:", IDC_MP3TAG_V1_TITLE}, {"Artist:", IDC_MP3TAG_V1_ARTIST}, {"Album:", IDC_MP3TAG_V1_ALBUM},
                        {"Year:", IDC_MP3TAG_V1_YEAR}};
    for (int i = 0; i < 4; ++i)
        Row(&controls, v1[i].label, v1[i].id, 15, 33 + 16 * i, 40, 140);
    // Genre and Comment carry on the 16-unit step after the loop's last row at 81. Genre needs
    // another control kind than the loop gives.
    Row(&controls, "Genre:", IDC_MP3TAG_V1_GENRE, 15, 97, 40, 140, ControlKind::DropDownList);
    Row(&controls, "Comment:", IDC_MP3TAG_V1_COMMENT, 15, 113, 40, 140);

    controls.push_back({platform::IDC_STATIC, ControlKind::GroupBox, "ID3 Operations", 7, 152, 200, 56});
    controls.push_back({IDC_MP3TAG_COPY_V1_TO_V2, ControlKind::PushButton, "Copy ID3v1 to ID3v2", 15, 166, 184, 14});
    controls.push_back({IDC_MP3TAG_COPY_V2_TO_V1, ControlKind::PushButton, "Copy ID3v2 to ID3v1", 15, 186, 184, 14});

    controls.push_back({platform::IDC_STATIC, ControlKind::GroupBox, "ID3v2 Information", 213, 7, 210, 248});
    controls.push_back({IDC_MP3TAG_INCLUDE_V2, ControlKind::CheckBox, "Include ID3v2 Info", 221, 19, 120, 10});
    const Field v2[] = {{"Track:", IDC_MP3TAG_TRACK},        {"Title:", IDC_MP3TAG_V2_TITLE},
                        {"Artist:", IDC_MP3TAG_V2_ARTIST},   {"Album:", IDC_MP3TAG_V2_ALBUM},
                        {"Year:", IDC_MP3TAG_V2_YEAR},       {"Genre:", IDC_MP3TAG_V2_GENRE},
                        {"Specific Genre:", IDC_MP3TAG_SPECIFIC_GENRE}, {"Comment:", IDC_MP3TAG_V2_COMMENT},
                        {"Composer:", IDC_MP3TAG_COMPOSER},  {"Original Artist:", IDC_MP3TAG_ORIG_ARTIST},
                        {"Copyright:", IDC_MP3TAG_COPYRIGHT}, {"URL:", IDC_MP3TAG_URL},
                        {"Encoded By:", IDC_MP3TAG_ENCODED_BY}};
    // The count must match v2. The last row is at 33 + 16 * 12 = 225 and ends at 237, inside the
    // group's 255.
    for (int i = 0; i < 13; ++i) {
        // Chosen by id and not by position, so reordering the rows keeps Genre a drop list.
        const ControlKind kind = v2[i].id == IDC_MP3TAG_V2_GENRE ? ControlKind::DropDownList : ControlKind::Edit;
        Row(&controls, v2[i].label, v2[i].id, 221, 33 + 16 * i, 56, 138, kind);
    }
    // Under the left column; Cancel ends at x 207, flush with its groups.
    controls.push_back({IDC_MP3TAG_UPDATE, ControlKind::DefPushButton, "Update", 93, 241, 54, 14});
    controls.push_back({IDC_MP3TAG_CANCEL, ControlKind::PushButton, "Cancel", 153, 241, 54, 14});
    return dialog;
}
