/*
 * Checks that FakeOperationDialog records what a loop reports and stops it at the chosen call or
 * position.
 */
#include <gtest/gtest.h>

#include "FakeOperationDialog.h"

namespace {

// The shape of every long loop: report, then read the flag.
int CopyLoop(OperationProgress& progress, uint32_t blocks)
{
    progress.SetMessage("Copying...", 0);
    progress.SetRange(blocks);
    for (uint32_t block = 1; block <= blocks; ++block) {
        progress.SetPos(block);
        if (progress.m_bCancel)
            return 2172;
    }
    return 171;
}

} // namespace

TEST(FakeOperationDialog, RecordsTheReportsAndCancelsWhereTold)
{
    // The flag goes up inside the third SetPos, so the loop returns before a fourth call.
    FakeOperationDialog atCall;
    atCall.CancelAtCall(3);
    EXPECT_EQ(CopyLoop(atCall, 10), 2172);
    EXPECT_EQ(atCall.setPosCalls, 3);
    EXPECT_EQ(atCall.messages, std::vector<std::string>{"Copying..."});
    EXPECT_EQ(atCall.ranges, std::vector<uint32_t>{10});

    // The limit is inclusive: the loop stops at 7 itself.
    FakeOperationDialog atPosition;
    atPosition.CancelAtPosition(7);
    EXPECT_EQ(CopyLoop(atPosition, 10), 2172);
    EXPECT_EQ(atPosition.GetPos(), 7u);

    FakeOperationDialog never;
    EXPECT_EQ(CopyLoop(never, 4), 171);
    EXPECT_EQ(never.positions, (std::vector<uint32_t>{1, 2, 3, 4}));
}
