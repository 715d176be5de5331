// The echo, reverb and multi voice dialogs as the user meets them:
// defaults, presets, the voice count's trackbar and damaged preset files,
// through real input.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>

#include "EchoDialog.h"
#include "EveryGroupDialog.h"
#include "FXResource.h"
#include "MultiVoiceDialog.h"
#include "ReverbDialog.h"
#include "platform/ComboBox.h"
#include "platform/SliderCtrl.h"
#include "platform/testing/MessageBoxRecorder.h"
#include "platform/testing/ModalScript.h"

using platform::testing::DialogDriver;
using platform::testing::ModalScript;

namespace {

// Holds what each dialog needs while it is open. The dialogs get a bare pointer to the fixture's
// document, so the fixture has to outlive every Show.
class EchoEffectDialogsTest : public ::testing::Test {
public:
    // Opens the dialog modally and lets `play` act as the user. `play` is queued before DoModal
    // because that call returns only once the dialog is closed, so each script ends with OK or
    // Escape. The caller owns the dialog and can read its members afterwards or show it again.
    template <class Dialog>
    void Show(Dialog& dialog, std::function<void(DialogDriver&)> play)
    {
        dialog.SetDocument(fixture.doc.get());
        dialog.m_nChannels = 2;
        script.Then(std::move(play));
        dialog.DoModal();
    }

    ToolsFixture fixture;
    ModalScript script;
    platform::testing::MessageBoxRecorder boxes;
};

// Gives an empty list when the control is missing or no combo box, so the comparison in the test
// fails instead of a null pointer being followed.
std::vector<std::string> ComboEntries(DialogDriver& user, int id)
{
    std::vector<std::string> entries;
    auto* combo = dynamic_cast<platform::CComboBox*>(user.Dialog().GetDlgItem(id));
    for (int i = 0; combo && i < combo->GetCount(); ++i) {
        std::string text;
        combo->GetLBText(i, text);
        entries.push_back(text);
    }
    return entries;
}

// -1 stands for a missing trackbar; it lies outside 1..10, so it can't match a count a test
// expects.
int VoiceBar(DialogDriver& user)
{
    auto* bar = dynamic_cast<platform::CSliderCtrl*>(user.Dialog().GetDlgItem(IDC_MULTI_VOICE_BAR));
    return bar ? bar->GetPos() : -1;
}

// One row per dialog. `make` builds the dialog only when its row is played, so no row starts with
// values another one left.
struct Opening {
    const char* what;
    std::function<std::unique_ptr<CEchoToolDialog>()> make;
    int templateId;
    const char* caption;
    std::vector<std::pair<int, const char*>> shown;
    std::vector<std::string> presets;
    // Size of one preset record. The test also uses it to tell multi voice, at 176 bytes, from the
    // other two, at 180.
    size_t recordBytes;
};

TEST_F(EchoEffectDialogsTest, EachOpensWithItsDefaultsPresetsAndScrollTool)
{
    const std::vector<std::string> scrollTool{"Dry Volume", "Wet Volume", "Delay", "Decline Percentage"};
    const Opening openings[] = {
        {"echo", [] { return std::make_unique<CEchoDialog>(); }, 345, "Echo / Delay",
         {{IDC_FX_VOLUME1_LEFT, "-2.00"}, {IDC_FX_VOLUME2_RIGHT, "-4.00"}, {IDC_FX_VALUE3_LEFT, "300.00"},
          {IDC_FX_VALUE5_RIGHT, "50.00"}, {IDC_FX_VOLUME1_UNIT_LEFT, "dB"}},
         {"Typical Echo", "Canyon Echo", "Small Room", "Auditorium", "Crystalized"}, 180},
        {"reverb", [] { return std::make_unique<CReverbDialog>(); }, 351, "Reverb",
         {{IDC_FX_VOLUME1_RIGHT, "-2.00"}, {IDC_FX_VOLUME2_LEFT, "-4.00"}, {IDC_FX_VALUE3_RIGHT, "300.00"},
          {IDC_FX_VALUE5_LEFT, "50.00"}},
         {"Typical Reverb", "Small Room", "Large Room", "Robotic"}, 180},
        {"multi voice", [] { return std::make_unique<CMultiVoiceDialog>(); }, 353, "Multi Voice",
         {{IDC_FX_VOLUME1_LEFT, "-5.00"}, {IDC_FX_VOLUME2_RIGHT, "-4.00"}, {IDC_FX_VALUE3_LEFT, "45.00"},
          {IDC_MULTI_VOICE_COUNT, "2"}},
         {"Simple Chorus I", "Simple Chorus II", "Hallway", "Computer"}, 176},
    };
    for (const Opening& o : openings) {
        SCOPED_TRACE(o.what);
        std::unique_ptr<CEchoToolDialog> dialog = o.make();
        // Capturing by reference is fine here: the script runs inside Show, while the row and the
        // list of tools still exist.
        Show(*dialog, [&](DialogDriver& user) {
            EXPECT_EQ(user.Dialog().GetWindowText(), o.caption);
            EXPECT_TRUE(user.IsChecked(IDC_FX_APPLY_ALL));
            EXPECT_TRUE(user.IsChecked(IDC_FX_LOCK));
            for (const auto& [id, text] : o.shown)
                EXPECT_EQ(user.Text(id), text) << id;
            EXPECT_EQ(Listed(user), o.presets);
            EXPECT_EQ(ComboEntries(user, IDC_FX_SCROLL_TOOL), scrollTool);
            // Typed values are held within their ranges and mirrored while locked.
            Type(user, IDC_FX_VALUE3_LEFT, "5000");
            // Typed on the left and read on the right, so one check covers both the limit and the
            // lock. 5000 is held to 500 in multi voice and to 1000 in echo and reverb.
            EXPECT_EQ(user.Text(IDC_FX_VALUE3_RIGHT), o.recordBytes == 176 ? "500.00" : "1000.00");
            Type(user, IDC_FX_VOLUME2_LEFT, "20");
            EXPECT_EQ(user.Text(IDC_FX_VOLUME2_RIGHT), "10.00");
            user.Press(platform::IDOK);
        });
        EXPECT_EQ(script.Shown().back(), o.templateId);
        // OK sets the flag; the trackbar test below shows Escape clearing it.
        EXPECT_EQ(dialog->m_bPerform, 1);
        ASSERT_EQ(size_t(dialog->m_nBuiltInPresets), o.presets.size());
        for (int i = 0; i < dialog->m_nBuiltInPresets; ++i)
            EXPECT_EQ(dialog->m_pPresets[size_t(i)]->Size(), o.recordBytes);
    }
}

TEST_F(EchoEffectDialogsTest, PresetsSetEveryValueInItsForm)
{
    CReverbDialog reverb;
    Show(reverb, [](DialogDriver& user) {
        ASSERT_TRUE(user.DoubleClick(IDC_FX_PRESET_LIST, 2)); // "Large Room"
        // This preset switches the lock off, as its channels differ: the delay is 329 on the left
        // and 177 on the right, the decline 70 and 50. A value mirrored or put on the wrong side
        // would show.
        EXPECT_FALSE(user.IsChecked(IDC_FX_LOCK));
        EXPECT_EQ(user.Text(IDC_FX_VALUE3_LEFT), "329.00");
        EXPECT_EQ(user.Text(IDC_FX_VALUE5_RIGHT), "50.00");
        user.Press(platform::IDOK);
    });
    // The preset gives its levels as percents, so the flag has to be set along with the number.
    EXPECT_EQ(reverb.m_volume1.bPercentSet[0], 1);
    EXPECT_EQ(reverb.m_volume1.percent[0], 70.0f);
    EXPECT_EQ(reverb.m_volume2.percent[1], 54.0f);
    EXPECT_EQ(reverb.m_value5.value[0], 70.0f);
    // What the dialog hands to the echo passes has to agree with its fields; the right channel is
    // read here, where the delay is 177 and not the left's 329.
    const EchoToolParameters parameters = reverb.Parameters();
    EXPECT_EQ(parameters.passes.kind, EchoPassKind::Reverb);
    EXPECT_EQ(parameters.passes.dryPercent[1], 100.0f);
    EXPECT_EQ(parameters.passes.delayMilliseconds[1], 177.0f);

    CMultiVoiceDialog voices;
    Show(voices, [](DialogDriver& user) {
        ASSERT_TRUE(user.DoubleClick(IDC_FX_PRESET_LIST, 3)); // "Computer"
        EXPECT_EQ(VoiceBar(user), 10);
        EXPECT_EQ(user.Text(IDC_MULTI_VOICE_COUNT), "10");
        // A second preset in the same opening has to replace all the first one set: the count
        // falls from 10 to 4, and 4 is what OK keeps.
        ASSERT_TRUE(user.DoubleClick(IDC_FX_PRESET_LIST, 2)); // "Hallway"
        EXPECT_EQ(VoiceBar(user), 4);
        EXPECT_EQ(user.Text(IDC_FX_VOLUME1_LEFT), "-5.50");
        EXPECT_EQ(user.Text(IDC_FX_VALUE3_RIGHT), "22.00");
        user.Press(platform::IDOK);
    });
    EXPECT_EQ(voices.m_nVoices, 4);
    EXPECT_EQ(voices.Parameters().passes.voices, 4);
}

// The trackbar moves by the keys and by the mouse, within 1..10; the edit
// follows it and a user preset keeps the count at its offset.
TEST_F(EchoEffectDialogsTest, TheVoiceCountFollowsTheTrackbar)
{
    CMultiVoiceDialog dialog;
    Show(dialog, [](DialogDriver& user) {
        EXPECT_EQ(VoiceBar(user), 2);
        // A line down raises the count by one, here from the default 2 to 3.
        ASSERT_TRUE(user.Scroll(IDC_MULTI_VOICE_BAR, platform::SB_LINEDOWN));
        EXPECT_EQ(user.Text(IDC_MULTI_VOICE_COUNT), "3");
        ASSERT_TRUE(user.Scroll(IDC_MULTI_VOICE_BAR, platform::SB_BOTTOM));
        EXPECT_EQ(user.Text(IDC_MULTI_VOICE_COUNT), "10");
        // Already at the top of the range, so one more step has to leave 10 and not give 11.
        ASSERT_TRUE(user.Scroll(IDC_MULTI_VOICE_BAR, platform::SB_LINEDOWN));
        EXPECT_EQ(user.Text(IDC_MULTI_VOICE_COUNT), "10");
        ASSERT_TRUE(user.Scroll(IDC_MULTI_VOICE_BAR, platform::SB_TOP));
        EXPECT_EQ(user.Text(IDC_MULTI_VOICE_COUNT), "1");
        ASSERT_TRUE(user.DragThumb(IDC_MULTI_VOICE_BAR, 7));
        EXPECT_EQ(user.Text(IDC_MULTI_VOICE_COUNT), "7");
        Type(user, IDC_FX_PRESET_NAME, "Seven");
        ASSERT_TRUE(user.Press(IDC_FX_PRESET_ADD));
        // Moves the count off the saved 7, so that picking the preset again proves it was loaded
        // and not just left standing.
        ASSERT_TRUE(user.Scroll(IDC_MULTI_VOICE_BAR, platform::SB_LINEUP));
        EXPECT_EQ(user.Text(IDC_MULTI_VOICE_COUNT), "6");
        // The four built-in presets take entries 0 to 3, so the first one the user adds is entry
        // 4.
        ASSERT_TRUE(user.DoubleClick(IDC_FX_PRESET_LIST, 4));
        EXPECT_EQ(VoiceBar(user), 7);
        user.Press(platform::IDOK);
    });
    EXPECT_EQ(dialog.m_nVoices, 7);
    std::ifstream file(dialog.PresetPath(), std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // One record exactly: the file holds the added preset and none of the built-in ones.
    ASSERT_EQ(bytes.size(), 176u);
    int32_t stored = 0;
    // The count is the last four bytes of the record, 176 - 4 = 172. It is copied out because a
    // char buffer need not be aligned for an int32_t.
    std::memcpy(&stored, bytes.data() + 172, 4);
    EXPECT_EQ(stored, 7);

    // The count persists to the next opening; Escape keeps it and clears the flag.
    Show(dialog, [](DialogDriver& user) {
        // The same dialog object is shown again, so the 7 comes from its own member and no preset
        // is picked.
        EXPECT_EQ(VoiceBar(user), 7);
        user.PressEscape();
    });
    EXPECT_EQ(dialog.m_bPerform, 0);
}

// A preset file may hold anything: each value comes in held to its range,
// and a value that is no number leaves the dialog's own.
TEST_F(EchoEffectDialogsTest, DamagedPresetFilesApplySafely)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The decline is held to 10..100 and the delay to 0..1000, so -5 and -20 become 10 and 0, and
    // 1e9 becomes 100 and 1000. The order of the rows matters: the NaN row expects the 10 and 0
    // that "negative" left behind.
    const struct {
        const char* name;
        float decline;
        float delay;
        float expectedDecline;
        float expectedDelay;
    } echoes[] = {
        {"no decline", 0, 10, 10, 10},       {"negative", -5, -20, 10, 0},
        {"nan", nan, nan, 10, 0}, // keeps what the one before set
        {"huge", 1e9f, 1e9f, 100, 1000},
    };
    // One dialog serves all the rows; a new one for each would give the NaN row the defaults to
    // keep.
    CEchoDialog echo;
    {
        // The stream closes at the end of this block, so the records are written out before a
        // dialog opens.
        std::ofstream file(echo.PresetPath(), std::ios::binary);
        for (const auto& e : echoes) {
            EchoPresetLayout layout{};
            // The layout starts zeroed and the copy stops one byte short, so the name always ends
            // in a zero byte.
            std::strncpy(layout.name, e.name, sizeof layout.name - 1);
            // Neither 0 nor 1, to show that the lock is stored as a plain 1 whatever nonzero value
            // the file holds.
            layout.volumes.lock = 7;
            layout.volumes.volume2[0] = layout.volumes.volume2[1] = -4;
            layout.delay[0] = layout.delay[1] = e.delay;
            layout.decline[0] = layout.decline[1] = e.decline;
            file.write(reinterpret_cast<const char*>(&layout), sizeof layout);
        }
    }
    for (int i = 0; i < int(std::size(echoes)); ++i) {
        SCOPED_TRACE(echoes[i].name);
        Show(echo, [i](DialogDriver& user) {
            // Five built-in echo presets come first, so record i of the file is entry 5 + i.
            ASSERT_TRUE(user.DoubleClick(IDC_FX_PRESET_LIST, 5 + i));
            user.Press(platform::IDOK);
        });
        EXPECT_EQ(echo.m_bLock, 1);
        EXPECT_EQ(echo.m_value5.value[0], echoes[i].expectedDecline);
        EXPECT_EQ(echo.m_value3.value[1], echoes[i].expectedDelay);
        EXPECT_GE(EchoPassCount(echo.Parameters().passes), 1);
        // 39 is the pass count at the highest wet level, 10 dB, with the lowest decline, 10;
        // values held to their ranges can't ask for more.
        EXPECT_LE(EchoPassCount(echo.Parameters().passes), 39);
    }

    CMultiVoiceDialog voices;
    {
        std::ofstream file(voices.PresetPath(), std::ios::binary);
        for (const int32_t count : {0, 99, -3}) {
            MultiVoicePresetLayout layout{};
            // All three records share a name, so only their place in the list tells them apart.
            std::strncpy(layout.name, "odd", sizeof layout.name - 1);
            layout.voices = count;
            file.write(reinterpret_cast<const char*>(&layout), sizeof layout);
        }
    }
    // Entries 4 to 6 follow the four built-in presets and match the counts in the order written: 0
    // becomes 1, 99 becomes 10 and -3 becomes 1.
    for (const auto& [entry, expected] : std::vector<std::pair<int, int>>{{4, 1}, {5, 10}, {6, 1}}) {
        Show(voices, [entry](DialogDriver& user) {
            ASSERT_TRUE(user.DoubleClick(IDC_FX_PRESET_LIST, entry));
            user.Press(platform::IDOK);
        });
        EXPECT_EQ(voices.m_nVoices, expected) << entry;
    }
    // Damaged values are corrected silently: none of the seven openings may bring up a message
    // box.
    EXPECT_EQ(boxes.Count(), 0u);
}

} // namespace
