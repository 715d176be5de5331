// Echo, reverb and multi voice from the Effects menu, with the values
// typed into their dialogs, then Undo and Redo from the Edit menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FXResource.h"
#include "MenuResources.h"
#include "tests/editor/ui/DocumentWindowFixture.h"
#include "platform/testing/MenuDriver.h"
#include "platform/testing/ModalScript.h"

using platform::testing::ChooseMenuCommand;
using platform::testing::DialogDriver;
using platform::testing::ModalScript;

namespace {

// 40 frames at 8000 Hz with an impulse of 10000 in frame 0; with a 1 ms
// delay the taps land 8 frames apart.
std::vector<int> Taps(const std::vector<int>& taps)
{
    // Frames without a tap stay silent: {10000, 5000} sets samples[0] and samples[8]. Five taps
    // are the limit, the fifth at index 32; a sixth would fall on 40, past the end.
    std::vector<int> samples(40, 0);
    for (size_t k = 0; k < taps.size(); ++k)
        samples[k * 8] = taps[k];
    return samples;
}

class EchoEffectsMenuTest : public DocumentWindowFixture {
public:
    // Reads the file anew on each call with its current size, so a change of length shows up as
    // well as a change of samples.
    Bytes WorkFile() const { return Contents(edoc->workFile.pcmPath, edoc->workFile.pcmSize); }
};

TEST_F(EchoEffectsMenuTest, AnImpulseThroughEachEffectWithTypedValuesAndUndo)
{
    // With 50 typed for both the second volume and the decline, the echo halves from 10000 to 625;
    // multi voice has no decline and stays at 5000.
    const struct {
        unsigned command;
        bool hasDecline;
        std::vector<int> taps;
    } cases[] = {
        {ID_EFFECTS_ECHO, true, {10000, 5000, 2500, 1250, 625}},
        {ID_EFFECTS_REVERB, true, {10000, 5000, 2500, 2500, 1875}},
        {ID_EFFECTS_MULTI_VOICE, false, {10000, 5000, 5000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        OpenWindow(16, 1, Pcm16(Taps({10000})));
        // An ASSERT inside OpenWindow leaves only that function, so this stops the test before it
        // uses a document that was not made.
        ASSERT_FALSE(HasFatalFailure());
        const Bytes original = WorkFile();
        // Clears what earlier cases left, so the last check counts only this case's message boxes.
        boxes.Clear();
        ModalScript script;
        script.Then([&](DialogDriver& user) {
            // The unit is chosen first so that the volumes typed next are taken as percentages.
            ASSERT_TRUE(user.Select(IDC_FX_UNITS, 1)); // percent
            const std::pair<int, const char*> typed[] = {
                {IDC_FX_VOLUME1_LEFT, "100"}, {IDC_FX_VOLUME2_LEFT, "50"}, {IDC_FX_VALUE3_LEFT, "1"}};
            for (const auto& [id, text] : typed) {
                ASSERT_TRUE(user.SetText(id, text));
                ASSERT_TRUE(user.Focus(IDC_FX_PRESET_NAME)); // the edit loses the focus
            }
            if (c.hasDecline) {
                ASSERT_TRUE(user.SetText(IDC_FX_VALUE5_LEFT, "50"));
                ASSERT_TRUE(user.Focus(IDC_FX_PRESET_NAME));
            }
            ASSERT_TRUE(user.Press(platform::IDOK));
        });
        ASSERT_TRUE(ChooseMenuCommand(*frame, c.command));
        // Nothing pending means the dialog opened and the typing step ran.
        EXPECT_EQ(script.Pending(), 0u);
        EXPECT_EQ(WorkFile(), Pcm16(Taps(c.taps)));
        EXPECT_EQ(edoc->undoCount, 1);
        ASSERT_TRUE(ChooseMenuCommand(*frame, ID_EDIT_UNDO));
        EXPECT_EQ(WorkFile(), original);
        ASSERT_TRUE(ChooseMenuCommand(*frame, ID_EDIT_REDO));
        EXPECT_EQ(WorkFile(), Pcm16(Taps(c.taps)));
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{});
    }
}

} // namespace
