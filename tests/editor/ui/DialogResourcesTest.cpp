/*
 * Loads dialog templates by id and checks that each reports that id and repeats no control id,
 * then that an unknown id produces one report and a dialog that cannot be shown.
 */
#include <gtest/gtest.h>

#include <set>

#include "DialogResources.h"
#include "Resource.h"
#include "platform/Dialog.h"
#include "platform/testing/MessageBoxRecorder.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowSystem.h"

TEST(DialogResources, EveryTemplateLoadsByItsIdAndItsControlIdsAreItsOwn)
{
    platform::testing::MessageBoxRecorder boxes;
    for (int id : {IDD_OPERATION, IDD_INTRO, IDD_INTRO2, IDD_TEMP_FILE, IDD_SPLIT_SETTINGS, IDD_VOLUME, IDD_COPY_CHANNEL,
                   IDD_MUTE, IDD_INVERT, IDD_REVERSE, IDD_SWAP}) {
        const platform::DialogTemplate& t = LoadDialogResource(id);
        EXPECT_EQ(t.id, id);
        std::set<int> controls;
        for (const platform::DialogControl& control : t.controls) {
            // Controls with IDC_STATIC may share that id, so they stay out of the set; for the
            // others, insert gives false in second on a repeat.
            if (control.id != platform::IDC_STATIC) {
                EXPECT_TRUE(controls.insert(control.id).second) << "template " << id << ", control " << control.id;
            }
        }
    }
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST(DialogResources, AnUnknownIdIsReportedAndMakesNoDialog)
{
    platform::testing::EnsureWindowSystem();
    platform::testing::MessageBoxRecorder boxes;
    boxes.Answer(platform::AnswerCancel); // no copy of the report
    platform::CDialog dialog(LoadDialogResource(4242));
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.Last().find("There is no dialog template 4242."), std::string::npos) << boxes.Last();
    platform::testing::ModalScript script;
    // The one box was counted before these calls: DoModal answers -1 and Create false, and the
    // script sees no dialog.
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_FALSE(dialog.Create());
    EXPECT_TRUE(script.Shown().empty());
}
