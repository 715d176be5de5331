#include <gtest/gtest.h>

#include "DialogResources.h"
#include "platform/Dialog.h"
#include "platform/testing/MessageBoxRecorder.h"
#include "platform/testing/TextFit.h"
#include "platform/testing/WindowSystem.h"

// Run as well with QT_SCALE_FACTOR=2 (see CMakeLists.txt): a text that fits
// at one scale may not at another, as the glyphs are hinted differently.
TEST(DialogTextFit, EveryTemplateTextFitsItsControl)
{
    platform::testing::EnsureWindowSystem();
    platform::testing::MessageBoxRecorder boxes;
    const std::vector<int> ids = DialogResourceIds();
    ASSERT_GE(ids.size(), 18u);
    for (int id : ids) {
        platform::CDialog dialog(LoadDialogResource(id));
        ASSERT_TRUE(dialog.Create()) << "template " << id;
        for (const std::string& fault : platform::testing::TextsThatDoNotFit(dialog))
            ADD_FAILURE() << "template " << id << " (" << dialog.GetWindowText() << "): " << fault;
        dialog.DestroyWindow();
    }
    EXPECT_EQ(boxes.Count(), 0u);
}
