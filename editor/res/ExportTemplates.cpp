#include "DialogResources.h"
#include "Resource.h"

using namespace platform;

platform::DialogTemplate Mp3FrequencyDialogTemplate()
{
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

// A label and its field on one row of an export dialog's tag group.
void AddTagRow(std::vector<DialogControl>* controls, const char* label, int id, int y, unsigned style = 0)
{
    controls->push_back({IDC_STATIC, ControlKind::Static, label, 15, y + 2, 44, 8});
    controls->push_back({id, ControlKind::Edit, "", 62, y, 171, 12, style});
}

} // namespace

platform::DialogTemplate Mp3ExportDialogTemplate()
{
    DialogTemplate result{
        .id = IDD_MP3_EXPORT,
        .caption = "MP3 Information",
        .cx = 248,
        .cy = 174,
        .fontFace = "MS Shell Dlg",
        .controls = {
            {IDC_STATIC, ControlKind::Static, "Bit Rate", 7, 9, 40, 8},
            {IDC_MP3_EXPORT_BIT_RATE, ControlKind::DropDownList, "", 62, 7, 60, 120, CsVScroll | CsGroupStart},
            {IDC_STATIC, ControlKind::Static, "kbit/s", 126, 9, 30, 8},
            {IDC_STATIC, ControlKind::GroupBox, "Tag Information", 7, 26, 234, 118},
        },
    };
    AddTagRow(&result.controls, "Artist", IDC_MP3_EXPORT_ARTIST, 38);
    AddTagRow(&result.controls, "Title", IDC_MP3_EXPORT_TITLE, 55);
    AddTagRow(&result.controls, "Album", IDC_MP3_EXPORT_ALBUM, 72);
    AddTagRow(&result.controls, "Comment", IDC_MP3_EXPORT_COMMENT, 89);
    // The genre is chosen in the tag editor; here it is only shown.
    AddTagRow(&result.controls, "Genre", IDC_MP3_EXPORT_GENRE, 106, CsReadOnly);
    AddTagRow(&result.controls, "Year", IDC_MP3_EXPORT_YEAR, 123);
    result.controls.push_back(
        {IDC_MP3_EXPORT_UPDATE, ControlKind::PushButton, "Update Tag Information", 7, 153, 96, 14});
    result.controls.push_back({IDC_EXPORT_OK, ControlKind::DefPushButton, "OK", 135, 153, 50, 14});
    result.controls.push_back({IDC_EXPORT_CANCEL, ControlKind::PushButton, "Cancel", 191, 153, 50, 14});
    return result;
}

platform::DialogTemplate WmaExportDialogTemplate()
{
    DialogTemplate result{
        .id = IDD_WMA_EXPORT,
        .caption = "WMA Information",
        .cx = 248,
        .cy = 158,
        .fontFace = "MS Shell Dlg",
        .controls = {
            {IDC_STATIC, ControlKind::Static, "Bit Rate:", 7, 9, 40, 8},
            {IDC_WMA_EXPORT_QUALITY, ControlKind::DropDownList, "", 62, 7, 130, 120, CsVScroll | CsGroupStart},
            {IDC_STATIC, ControlKind::GroupBox, "Tag Information", 7, 26, 234, 101},
        },
    };
    AddTagRow(&result.controls, "Artist", IDC_WMA_EXPORT_ARTIST, 38);
    AddTagRow(&result.controls, "Title", IDC_WMA_EXPORT_TITLE, 55);
    AddTagRow(&result.controls, "Album", IDC_WMA_EXPORT_ALBUM, 72);
    // Shown only: the encoder takes the genre from the document's WMA list.
    AddTagRow(&result.controls, "Genre", IDC_WMA_EXPORT_GENRE, 89, CsReadOnly);
    AddTagRow(&result.controls, "Year", IDC_WMA_EXPORT_YEAR, 106);
    result.controls.push_back({IDC_WMA_EXPORT_UPDATE, ControlKind::PushButton, "Update Info", 7, 137, 60, 14});
    result.controls.push_back({IDC_EXPORT_OK, ControlKind::DefPushButton, "OK", 135, 137, 50, 14});
    result.controls.push_back({IDC_EXPORT_CANCEL, ControlKind::PushButton, "Cancel", 191, 137, 50, 14});
    return result;
}

platform::DialogTemplate OggExportDialogTemplate()
{
    DialogTemplate result{
        .id = IDD_OGG_EXPORT,
        .caption = "OGG Information",
        .cx = 248,
        .cy = 196,
        .fontFace = "MS Shell Dlg",
        .controls = {
            {IDC_STATIC, ControlKind::Static, "Bit Rate", 7, 9, 40, 8},
            {IDC_OGG_EXPORT_BIT_RATE, ControlKind::DropDownList, "", 62, 7, 60, 120, CsVScroll | CsGroupStart},
            {IDC_STATIC, ControlKind::Static, "kbit/s", 126, 9, 30, 8},
            {IDC_STATIC, ControlKind::GroupBox, "Tag Information", 7, 26, 234, 135},
        },
    };
    // Shown only: the encoder writes the document's Vorbis comments, which
    // the tag editor behind "Update Tag Info" edits.
    AddTagRow(&result.controls, "Title", IDC_OGG_EXPORT_TITLE, 38, CsReadOnly);
    AddTagRow(&result.controls, "Artist", IDC_OGG_EXPORT_ARTIST, 55, CsReadOnly);
    AddTagRow(&result.controls, "Track", IDC_OGG_EXPORT_TRACK, 72, CsReadOnly);
    AddTagRow(&result.controls, "Album", IDC_OGG_EXPORT_ALBUM, 89, CsReadOnly);
    AddTagRow(&result.controls, "Date", IDC_OGG_EXPORT_DATE, 106, CsReadOnly);
    AddTagRow(&result.controls, "Genre", IDC_OGG_EXPORT_GENRE, 123, CsReadOnly);
    AddTagRow(&result.controls, "Comment", IDC_OGG_EXPORT_COMMENT, 140, CsReadOnly);
    result.controls.push_back({IDC_OGG_EXPORT_UPDATE, ControlKind::PushButton, "Update Tag Info", 7, 172, 70, 14});
    result.controls.push_back({IDC_EXPORT_OK, ControlKind::DefPushButton, "OK", 135, 172, 50, 14});
    result.controls.push_back({IDC_EXPORT_CANCEL, ControlKind::PushButton, "Cancel", 191, 172, 50, 14});
    return result;
}
