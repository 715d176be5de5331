/*
 * Feeds DecoderProgressCallback a fixed run of positions and checks which of them reach the
 * progress dialog and what comes back through the keep-going argument.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "EditorApp.h"
#include "platform/testing/WindowSystem.h"
#include "tests/editor/ui/FakeOperationDialog.h"

TEST(DecoderProgressTest, OnlyAMovedPositionReachesTheProgressWindowAndACancelStopsTheDecoder)
{
    platform::testing::EnsureWindowSystem();
    auto app = std::make_unique<CEditorApp>();
    FakeOperationDialog progress;
    app->importProgress = &progress;
    progress.SetRange(100);

    // The zeros may start the range, so they all go through.
    const int reported[] = {0, 0, 1, 1, 1, 2, -5, 2, 100, 100};
    for (const int position : reported) {
        int keepGoing = -1;
        DecoderProgressCallback(position, &keepGoing);
        EXPECT_EQ(keepGoing, 1) << position;
    }
    // Ten reports leave seven entries: repeats of 1 and 100 are dropped, and -5 arrives as 0, so
    // the 2 after it counts as moved again.
    EXPECT_EQ(progress.positions, (std::vector<uint32_t>{0, 0, 1, 2, 0, 2, 100}));

    progress.m_bCancel = 1;
    int keepGoing = -1;
    DecoderProgressCallback(50, &keepGoing);
    EXPECT_EQ(keepGoing, 0);
    EXPECT_EQ(progress.setPosCalls, 7);
}
