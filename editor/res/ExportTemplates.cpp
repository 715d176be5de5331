/*
 * Describes the notice about sample rates MP3 cannot take and the export dialogs for MP3, WMA and
 * Ogg. The notice is fixed layout data. Each export function instead fills an ExportLayout and
 * hands it to ExportTemplate, which places the controls and works out the dialog's height from the
 * number of tag rows, so adding a field means adding a row and no coordinates.
 */
#include "DialogResources.h"
#include "Resource.h"

using namespace platform;

platform::DialogTemplate Mp3FrequencyDialogTemplate()
{
    // The texts start at 36, clear of the picture that ends at 28, and run to 253, which leaves
    // the same margin of 7 on the right as on the left.
    return DialogTemplate{
        .id = IDD_MP3_FREQUENCY,
        .caption = "MP3 Save Problem",
        .cx = 260,
        .cy = 110,
        .fontFace = "MS Shell Dlg",
        .controls = {
            {IDI_MP3_FREQUENCY, ControlKind::Picture, "", 7, 7, 21, 20},
            {IDC_STATIC, ControlKind::Static,
             "Sorry, in order to save as an MP3 file, the audio must be in one of the following frequencies: "
             "48,000  44,100  32,000  24,000  22050  16,000  12,000  11,025  or 8,000 Hz",
             36, 7, 217, 36},
            {IDC_STATIC, ControlKind::Static,
             "You can convert the audio to one of these formats by going to \"Tools->Change Audio Quality\" via "
             "the pulldown menu.",
             36, 50, 217, 28},
            {IDOK, ControlKind::DefPushButton, "OK", 105, 89, 50, 14},
        },
    };
}

namespace {

// What differs between the three export dialogs; the layout is shared: the
// bit-rate list on top, one row per tag field in a group below, then the
// update button and OK and Cancel.
struct ExportLayout {
    // The callers fill this struct by position, so a field that is added or moved here must be
    // added or moved in all three of them too.
    int id;
    const char* caption;
    const char* rateLabel;
    int rateList;
    int rateListWidth;
    // Set only along with a list 60 wide, which ends at 122, just before the label at 126. The WMA
    // list is 130 wide and would lie under it.
    bool kbitLabel;
    struct Row {
        const char* label;
        int id;
        // 0 leaves the field open to typing; CsReadOnly makes it display only.
        unsigned style;
    };
    std::vector<Row> rows;
    int updateButton;
    const char* updateText;
    int updateWidth;
};

DialogTemplate ExportTemplate(const ExportLayout& layout)
{
    constexpr int kFirstRow = 38;
    constexpr int kRowStep = 17;
    // Everything below the rows hangs on this sum. Six MP3 rows give 38 + 17 * 6 + 4 = 144, so the
    // buttons sit at 153 and the dialog is 174 high: 14 for the buttons and 7 for the margin below
    // them.
    const int groupBottom = kFirstRow + kRowStep * int(layout.rows.size()) + 4;
    const int buttons = groupBottom + 9;
    DialogTemplate result{
        .id = layout.id,
        .caption = layout.caption,
        .cx = 248,
        .cy = buttons + 21,
        .fontFace = "MS Shell Dlg",
        .controls = {
            {IDC_STATIC, ControlKind::Static, layout.rateLabel, 7, 9, 40, 8},
            {layout.rateList, ControlKind::DropDownList, "", 62, 7, layout.rateListWidth, 120,
             CsVScroll | CsGroupStart},
        },
    };
    if (layout.kbitLabel)
        result.controls.push_back({IDC_STATIC, ControlKind::Static, "kbit/s", 126, 9, 30, 8});
    // The last value is a height, not a bottom edge, hence the group's top of 26 is taken off
    // again.
    result.controls.push_back({IDC_STATIC, ControlKind::GroupBox, "Tag Information", 7, 26, 234, groupBottom - 26});
    int y = kFirstRow;
    for (const ExportLayout::Row& row : layout.rows) {
        // The label sits 2 units lower than its edit so that the two texts line up.
        result.controls.push_back({IDC_STATIC, ControlKind::Static, row.label, 15, y + 2, 44, 8});
        result.controls.push_back({row.id, ControlKind::Edit, "", 62, y, 171, 12, row.style});
        y += kRowStep;
    }
    // This button shares its line with OK, which starts at 135, so updateWidth must stay below
    // 128. The widest in use, 96, ends at 103.
    result.controls.push_back(
        {layout.updateButton, ControlKind::PushButton, layout.updateText, 7, buttons, layout.updateWidth, 14});
    result.controls.push_back({IDC_EXPORT_OK, ControlKind::DefPushButton, "OK", 135, buttons, 50, 14});
    // Ends at 241, flush with the right edge of the group above.
    result.controls.push_back({IDC_EXPORT_CANCEL, ControlKind::PushButton, "Cancel", 191, buttons, 50, 14});
    return result;
}

} // namespace

// The layout is a temporary that lives until ExportTemplate returns, which is long enough as it is
// only read there.
platform::DialogTemplate Mp3ExportDialogTemplate()
{
    // The genre is chosen in the tag editor; here it is only shown.
    return ExportTemplate({IDD_MP3_EXPORT, "MP3 Information", "Bit Rate", IDC_MP3_EXPORT_BIT_RATE, 60, true,
                           {{"Artist", IDC_MP3_EXPORT_ARTIST, 0},
                            {"Title", IDC_MP3_EXPORT_TITLE, 0},
                            {"Album", IDC_MP3_EXPORT_ALBUM, 0},
                            {"Comment", IDC_MP3_EXPORT_COMMENT, 0},
                            {"Genre", IDC_MP3_EXPORT_GENRE, CsReadOnly},
                            {"Year", IDC_MP3_EXPORT_YEAR, 0}},
                           IDC_MP3_EXPORT_UPDATE, "Update Tag Information", 96});
}

// Five rows make this the lowest of the three: the group ends at 127, the buttons sit at 136 and
// the height is 157.
platform::DialogTemplate WmaExportDialogTemplate()
{
    // Shown only: the encoder takes the genre from the document's WMA list.
    return ExportTemplate({IDD_WMA_EXPORT, "WMA Information", "Bit Rate:", IDC_WMA_EXPORT_QUALITY, 130, false,
                           {{"Artist", IDC_WMA_EXPORT_ARTIST, 0},
                            {"Title", IDC_WMA_EXPORT_TITLE, 0},
                            {"Album", IDC_WMA_EXPORT_ALBUM, 0},
                            {"Genre", IDC_WMA_EXPORT_GENRE, CsReadOnly},
                            {"Year", IDC_WMA_EXPORT_YEAR, 0}},
                           IDC_WMA_EXPORT_UPDATE, "Update Info", 60});
}

// Seven rows make this the tallest, with the buttons at 170 and a height of 191. As no field takes
// typing, the bit rate is the only value chosen in the dialog itself.
platform::DialogTemplate OggExportDialogTemplate()
{
    // Shown only: the encoder writes the document's Vorbis comments, which
    // the tag editor behind "Update Tag Info" edits.
    return ExportTemplate({IDD_OGG_EXPORT, "OGG Information", "Bit Rate", IDC_OGG_EXPORT_BIT_RATE, 60, true,
                           {{"Title", IDC_OGG_EXPORT_TITLE, CsReadOnly},
                            {"Artist", IDC_OGG_EXPORT_ARTIST, CsReadOnly},
                            {"Track", IDC_OGG_EXPORT_TRACK, CsReadOnly},
                            {"Album", IDC_OGG_EXPORT_ALBUM, CsReadOnly},
                            {"Date", IDC_OGG_EXPORT_DATE, CsReadOnly},
                            {"Genre", IDC_OGG_EXPORT_GENRE, CsReadOnly},
                            {"Comment", IDC_OGG_EXPORT_COMMENT, CsReadOnly}},
                           IDC_OGG_EXPORT_UPDATE, "Update Tag Info", 70});
}
