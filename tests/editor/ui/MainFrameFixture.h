#pragma once

#include <cstdlib>
#include <memory>

#include "MainFrm.h"
#include "tests/editor/app/DocumentFixture.h"
#include "platform/MainWindow.h"
#include "platform/testing/WindowSystem.h"

// The document fixture's application with the main frame shown, its
// profile in the test's own folder.
class MainFrameFixture : public DocumentFixture {
public:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        setenv("WENDMOOR_PROFILE_DIR", (folder + "/profile").c_str(), 1);
        frame = std::make_unique<CMainFrame>();
        ASSERT_TRUE(frame->LoadFrame("Wendmoor", {0, 0, 900, 600}));
        if (showFrame)
            frame->ShowWindow(true);
    }
    void TearDown() override
    {
        platform::SetMainWindow(nullptr);
        frame->DestroyWindow();
        platform::testing::FlushDestroyedWindows();
        frame.reset();
        unsetenv("WENDMOOR_PROFILE_DIR");
        DocumentFixture::TearDown();
    }

    std::unique_ptr<CMainFrame> frame;
    // Cleared by a test that goes as start-up does, opening things before the frame shows.
    bool showFrame = true;
};
