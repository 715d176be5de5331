/*
 * Checks the wording of the MP3 rate warning in its dialog resource, then runs the dialog and
 * closes it with OK.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogResources.h"
#include "MP3FrequencyDialog.h"
#include "Resource.h"
#include "platform/testing/ModalScript.h"

using platform::IDOK;
using platform::testing::DialogDriver;
using platform::testing::ModalScript;

TEST(MP3FrequencyDialog, NamesTheRatesMp3TakesAndClosesWithOk)
{
    std::vector<std::string> texts;
    // Static texts are compared as a whole list in resource order, so an added or reordered one
    // fails too.
    for (const platform::DialogControl& control : LoadDialogResource(IDD_MP3_FREQUENCY).controls)
        if (control.kind == platform::ControlKind::Static)
            texts.push_back(control.text);
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "Sorry, in order to save as an MP3 file, the audio must be in one of the following "
                         "frequencies: 48,000  44,100  32,000  24,000  22050  16,000  12,000  11,025  or 8,000 Hz",
                         "You can convert the audio to one of these formats by going to \"Tools->Change Audio "
                         "Quality\" via the pulldown menu."}));

    ModalScript script;
    CMP3FrequencyDialog dialog;
    std::string caption;
    // Queued before DoModal, which does not return until the dialog closes. The caption is read
    // inside the script, while the window still exists.
    script.Then([&](DialogDriver& user) {
        caption = user.Dialog().GetWindowText();
        user.Press(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(caption, "MP3 Save Problem");
    EXPECT_EQ(script.Shown(), std::vector<int>{IDD_MP3_FREQUENCY});
}
