/*
 * Builds the help contents window and the window that shows one topic. The contents are two
 * columns of rows, each tying a control id to a topic number, with the wording looked up in the
 * topic table while the template is built. The topic window is an empty shell, one layout for
 * whichever topic is put in it.
 */
#include "DialogResources.h"
#include "HelpTopics.h"
#include "Resource.h"

using namespace platform;

namespace {

// Both the frame's height and the row step use this, so they stay in agreement when it changes.
constexpr int kRowHeight = 11;

// One column of topic links under its group's title.
void AddTopicColumn(std::vector<DialogControl>* controls, const char* group, int x,
                    std::initializer_list<std::pair<int, int>> staticsAndTopics)
{
    const int rows = int(staticsAndTopics.size());
    // Nine topics give 16 + 9 * 11 = 115, so the frame ends at 122, above the line of text at 134.
    controls->push_back({IDC_STATIC, ControlKind::GroupBox, group, x, 7, 150, 16 + rows * kRowHeight});
    int y = 20;
    for (const auto& [id, topic] : staticsAndTopics) {
        // A topic number without an entry gives an empty title, and so a blank row.
        controls->push_back({id, ControlKind::Static, HelpTopicTitle(topic), x + 8, y, 134, 8});
        y += kRowHeight;
    }
}

} // namespace

platform::DialogTemplate HelpDialogTemplate()
{
    DialogTemplate help{
        .id = IDD_HELP,
        .caption = "Wendmoor Audio Editor - Help",
        .cx = 322,
        .cy = 160,
        .fontFace = "Microsoft Sans Serif",
        .style = DsCaption | DsModalFrame,
    };
    // In each pair the control id comes first and the topic number second. The ids follow no
    // single formula, so whatever handles a click has to use the same pairs.
    AddTopicColumn(&help.controls, "The Basics", 7,
                   {{21151, 1}, {11153, 3}, {11152, 4}, {21155, 5}, {11157, 7}, {21158, 8}, {11161, 11},
                    {1162, 12}, {1167, 13}});
    // The two columns together list each entry of the topic table once; a new topic needs a row
    // here to show up in this window.
    AddTopicColumn(&help.controls, "Frequently Asked Questions", 165,
                   {{11163, 14}, {11165, 16}, {11166, 17}, {1168, 18}, {21169, 19}, {1174, 20}, {11171, 21},
                    {11172, 22}, {11175, 23}});
    help.controls.push_back({IDC_STATIC, ControlKind::Static, "Still Have Questions?", 7, 134, 90, 8});
    help.controls.push_back({IDC_HELP_MAIL, ControlKind::Static, "Click here to email us.", 100, 134, 120, 8});
    help.controls.push_back({IDCANCEL, ControlKind::PushButton, "Close", 265, 139, 50, 14});
    return help;
}

// The four radios match the four picture slots of a HelpTopic, 55 apart from x = 177.
platform::DialogTemplate HelpTopicDialogTemplate()
{
    return DialogTemplate{
        .id = IDD_HELP_TOPIC,
        .caption = "",
        .cx = 402,
        .cy = 175,
        .fontFace = "Microsoft Sans Serif",
        .style = DsCaption | DsModalFrame | DsVisible,
        .controls = {
            {IDC_HELP_TOPIC_TEXT, ControlKind::Edit, "", 7, 7, 164, 142, CsReadOnly | CsMultiLine | CsVScroll},
            // The picture is drawn at (268, 21) pixels, 295 x 218, inside this frame.
            {IDC_HELP_PICTURE_FRAME, ControlKind::Static, "", 177, 11, 200, 138},
            {IDC_VISUAL_AID_1, ControlKind::RadioButton, "Visual Aid 1", 177, 156, 54, 12, CsGroupStart},
            {IDC_VISUAL_AID_2, ControlKind::RadioButton, "Visual Aid 2", 232, 156, 54, 12},
            {IDC_VISUAL_AID_3, ControlKind::RadioButton, "Visual Aid 3", 287, 156, 54, 12},
            {IDC_VISUAL_AID_4, ControlKind::RadioButton, "Visual Aid 4", 342, 156, 54, 12},
            {IDCANCEL, ControlKind::PushButton, "Close", 7, 155, 50, 14},
        },
    };
}
