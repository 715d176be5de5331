#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EditorConfigFile.h"
#include "Generic.h"
#include "OperationCodes.h"
#include "Resource.h"
#include "ScratchFolder.h"
#include "tests/editor/ui/DocumentWindowFixture.h"
#include "platform/ComboBox.h"
#include "platform/HookSlot.h"
#include "platform/VirtualKeyCodes.h"
#include "platform/WindowMessages.h"
#include "platform/testing/FakeWaveBackend.h"
#include "platform/testing/KeyboardDriver.h"
#include "platform/testing/MenuDriver.h"
#include "platform/testing/ModalScript.h"

using platform::WaveDirection;
using platform::testing::ChooseMenuCommand;
using platform::testing::DialogDriver;
using platform::testing::FakeWaveBackend;
using platform::testing::ModalScript;
using platform::testing::PressKey;

namespace {

constexpr const char* kReset =
    "The temporary file path has been reset.  Please close and restart the Wendmoor Audio Editor.";

// The main window with a settings file of its own in the test's program
// folder, read as start-up reads it.
class SettingsDialogs : public DocumentWindowFixture {
public:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        ASSERT_EQ(setenv("WENDMOOR_PROGRAM_DIR", programFolder.Path().c_str(), 1), 0);
    }
    void TearDown() override
    {
        DocumentWindowFixture::TearDown();
        unsetenv("WENDMOOR_PROGRAM_DIR");
    }

    // editor.cfg with the defaults and `tempBase`, read in.
    void StoreSettings(const std::string& tempBase)
    {
        EditorConfig record{};
        SetFirstRunDefaults(&record);
        std::snprintf(record.tempBaseFolder, sizeof record.tempBaseFolder, "%s", tempBase.c_str());
        ASSERT_EQ(WriteEditorConfigFile(ConfigPath(), record), ConfigWriteResult::Written);
        ASSERT_EQ(app->ReadConfig(BOTH_FILES), RESULT_OK);
        boxes.Clear();
    }
    std::string ConfigPath() const { return programFolder.File("editor.cfg"); }
    std::string StoredTempBase() const
    {
        EditorConfig written{};
        EXPECT_EQ(ReadEditorConfigFile(ConfigPath(), &written), ConfigReadResult::Whole);
        return written.tempBaseFolder;
    }

    // Chooses the command from the menu bar and plays `user` in the dialog
    // it opens, which must be `dialogTemplate`.
    void FromMenu(unsigned command, int dialogTemplate, const ModalScript::Step& user)
    {
        ModalScript script;
        script.Then(user);
        ASSERT_TRUE(ChooseMenuCommand(*frame, command));
        EXPECT_EQ(script.Shown(), std::vector<int>{dialogTemplate});
    }

    ScratchFolder programFolder;
};

} // namespace

// Only another folder that serves is stored, with the notice; one where no
// file can be made is refused with its reason while the dialog stays open,
// and editor.cfg keeps the folder it had.
TEST_F(SettingsDialogs, TempFolderIsStoredOnlyWhenChangedToAFolderThatServes)
{
    const ScratchFolder chosen;
    const std::string aFile = chosen.File("not-a-folder");
    WriteText(aFile, "x");
    struct Case {
        const char* label;
        std::string typed; // empty: left as shown
        bool refused;
        std::string stored;
        std::vector<std::string> boxes;
    };
    const std::string missing = chosen.Path() + "/missing/folder";
    const Case cases[] = {
        {"unchanged", "", false, folder, {}},
        {"missing folder", missing, true, folder, {TempBaseNotWritableMessage(missing)}},
        {"a file", aFile, true, folder, {TempBaseNotWritableMessage(aFile)}},
        {"another folder", chosen.Path(), false, chosen.Path(), {kReset}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        StoreSettings(folder);
        const auto writtenBefore = ReadBytes(ConfigPath());
        bool stayedOpen = false;
        FromMenu(ID_SETTINGS_TEMP_FILE, IDD_TEMP_FILE, [&](DialogDriver& user) {
            EXPECT_EQ(user.Text(IDC_TEMP_FOLDER), folder);
            if (!c.typed.empty())
                user.SetText(IDC_TEMP_FOLDER, c.typed);
            user.Press(IDC_OK_BUTTON);
            stayedOpen = !user.Dialog().HasEnded();
            if (stayedOpen)
                user.Press(platform::IDCANCEL);
        });
        EXPECT_EQ(stayedOpen, c.refused);
        EXPECT_EQ(boxes.Texts(), c.boxes);
        EXPECT_EQ(StoredTempBase(), c.stored);
        if (c.stored == folder) {
            EXPECT_EQ(ReadBytes(ConfigPath()), writtenBefore) << "nothing is written";
        }
    }
}

// The spin moves the threshold by one a click or an arrow key, between 1 and
// 120; Escape keeps a moved threshold but does not read the check box.
TEST_F(SettingsDialogs, SplitThresholdMovesByOneWithinItsLimits)
{
    struct Case {
        int16_t start;
        unsigned code; // SB_LINEUP is the up arrow
        int clicks;
        bool keys;
        int16_t minutes;
    };
    const Case cases[] = {
        {12, platform::SB_LINEUP, 3, false, 15}, {12, platform::SB_LINEDOWN, 2, false, 10},
        {120, platform::SB_LINEUP, 1, false, 120}, {1, platform::SB_LINEDOWN, 1, false, 1},
        {118, platform::SB_LINEUP, 5, false, 120}, {3, platform::SB_LINEDOWN, 5, false, 1},
        {12, platform::SB_LINEUP, 2, true, 14}, {12, platform::SB_LINEDOWN, 2, true, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + (c.code == platform::SB_LINEUP ? " up " : " down ")
                     + std::to_string(c.clicks) + (c.keys ? " keys" : " clicks"));
        app->splitSettingsDialog.m_nMinutes = c.start;
        app->splitSettingsDialog.m_bAskToSplit = 1;
        std::vector<std::string> shown;
        FromMenu(ID_SETTINGS_SPLIT_FILE, IDD_SPLIT_SETTINGS, [&](DialogDriver& user) {
            user.Check(IDC_ASK_TO_SPLIT, false);
            if (c.keys)
                user.Focus(IDC_SPLIT_SPIN);
            for (int i = 0; i < c.clicks; ++i) {
                if (c.keys)
                    PressKey(user.Dialog(), c.code == platform::SB_LINEUP ? platform::VK_UP : platform::VK_DOWN);
                else
                    user.Scroll(IDC_SPLIT_SPIN, c.code);
                shown.push_back(user.Text(IDC_SPLIT_MINUTES));
            }
            user.PressEscape();
        });
        ASSERT_EQ(shown.size(), size_t(c.clicks));
        EXPECT_EQ(shown.back(), std::to_string(c.minutes) + ":00.000");
        EXPECT_EQ(app->splitSettingsDialog.m_nMinutes, c.minutes);
        EXPECT_EQ(app->splitSettingsDialog.m_bAskToSplit, 1);
    }
}

// The question for ten minutes of 44100 Hz 16-bit stereo: "Don't split"
// comes checked, three parts are 03:20.000 each, the spin keeps the count
// within 2 and 10, and a radio's click is the answer however the box closes.
TEST_F(SettingsDialogs, SplitQuestionShowsThePartLengthAndTakesTheRadioClicked)
{
    CSplitOnLoad& question = app->splitOnLoadDialog;
    question.m_nDataSize = 10 * 60 * 176400;
    question.m_nSampleRate = 44100;
    question.m_nBits = 16;
    question.m_nChannels = 2;
    question.m_nParts = 2;
    ModalScript script;
    std::vector<std::string> lengths;
    std::vector<std::string> counts;
    script.Then([&](DialogDriver& user) {
        EXPECT_TRUE(user.IsChecked(IDC_DONT_SPLIT));
        EXPECT_FALSE(user.IsChecked(IDC_SPLIT_INTO));
        EXPECT_FALSE(user.IsChecked(IDC_SPLIT_DONT_ASK));
        lengths.push_back(user.Text(IDC_SPLIT_PART_LENGTH));
        user.Scroll(IDC_SPLIT_PARTS_SPIN, platform::SB_LINEUP);
        lengths.push_back(user.Text(IDC_SPLIT_PART_LENGTH));
        for (int i = 0; i < 9; ++i)
            user.Scroll(IDC_SPLIT_PARTS_SPIN, platform::SB_LINEUP);
        counts.push_back(user.Text(IDC_SPLIT_PARTS));
        for (int i = 0; i < 9; ++i)
            user.Scroll(IDC_SPLIT_PARTS_SPIN, platform::SB_LINEDOWN);
        counts.push_back(user.Text(IDC_SPLIT_PARTS));
        user.Scroll(IDC_SPLIT_PARTS_SPIN, platform::SB_LINEUP);
        user.Check(IDC_SPLIT_INTO, true);
        user.PressEscape();
    });
    question.DoModal();
    EXPECT_EQ(lengths, (std::vector<std::string>{"05:00.000", "03:20.000"}));
    EXPECT_EQ(counts, (std::vector<std::string>{"10", "2"}));
    EXPECT_EQ(question.m_nParts, 3);
    EXPECT_EQ(question.m_bSplit, 1);
    EXPECT_EQ(question.m_bDontAsk, 0);
}

// "Don't ask this again" is the user's answer of this time only: once the
// user asked for the question again in the settings, the next question
// does not come with the box already checked, nor keep the old answer.
TEST_F(SettingsDialogs, DontAskAgainCountsOnlyWhenCheckedThatTime)
{
    CSplitOnLoad& question = app->splitOnLoadDialog;
    question.m_nDataSize = 176400;
    question.m_nSampleRate = 44100;
    question.m_nBits = 16;
    question.m_nChannels = 2;
    ModalScript script;
    script.Then([](DialogDriver& user) {
        user.Check(IDC_SPLIT_DONT_ASK, true);
        user.Press(platform::IDOK);
    });
    bool checkedAgain = true;
    script.Then([&](DialogDriver& user) {
        checkedAgain = user.IsChecked(IDC_SPLIT_DONT_ASK);
        user.PressEscape();
    });
    question.DoModal();
    EXPECT_EQ(question.m_bDontAsk, 1);
    question.DoModal();
    EXPECT_FALSE(checkedAgain);
    EXPECT_EQ(question.m_bDontAsk, 0);
}

namespace {

// New documents on a machine whose one output and input take 6000 and
// 22050 Hz, 16-bit stereo and mono.
class NewAudioDialog : public DocumentWindowFixture {
public:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        for (int rate : {6000, 22050}) {
            for (int channels : {1, 2}) {
                devices->Accept(WaveDirection::Output, 0, rate, 16, channels);
                devices->Accept(WaveDirection::Input, 0, rate, 16, channels);
            }
        }
    }

    // File New as the command runs it; the document made, or null.
    CEditorDoc* FileNew(const ModalScript::Step& user)
    {
        ModalScript script;
        script.Then(user);
        boxes.Clear();
        app->pendingImport = 0;
        auto* made = static_cast<CEditorDoc*>(docTemplate->OpenDocumentFile(nullptr));
        EXPECT_EQ(script.Shown(), std::vector<int>{IDD_NEW_AUDIO});
        return made;
    }

    std::shared_ptr<FakeWaveBackend> devices = std::make_shared<FakeWaveBackend>(1, 1);
    platform::ScopedHook<std::shared_ptr<platform::WaveBackend>> installed{platform::SetWaveBackend, devices};
};

std::vector<std::string> Entries(DialogDriver& user, int id)
{
    std::vector<std::string> entries;
    auto* list = dynamic_cast<platform::CComboBox*>(user.Dialog().GetDlgItem(id));
    for (int i = 0; list && i < list->GetCount(); ++i) {
        std::string text;
        list->GetLBText(i, text);
        entries.push_back(text);
    }
    return entries;
}

} // namespace

// The first showing offers 44100 Hz 16-bit stereo; a rate picked from the
// list fills the field; Cancel makes nothing but keeps the choice for the
// next showing.
TEST_F(NewAudioDialog, FirstShowingAndTheChoiceKeptAfterCancel)
{
    std::vector<std::string> rates;
    EXPECT_EQ(FileNew([&](DialogDriver& user) {
                  rates = Entries(user, IDC_NEW_RATE_LIST);
                  EXPECT_TRUE(user.IsChecked(IDC_NEW_STEREO));
                  EXPECT_TRUE(user.IsChecked(IDC_NEW_16BIT));
                  EXPECT_EQ(user.Text(IDC_NEW_RATE), "44100");
                  user.PickWithMouse(IDC_NEW_RATE_LIST, 4);
                  EXPECT_EQ(user.Text(IDC_NEW_RATE), "22050");
                  user.Check(IDC_NEW_MONO, true);
                  user.Press(platform::IDCANCEL);
              }),
              nullptr);
    EXPECT_EQ(rates, (std::vector<std::string>{"48000", "44100", "32000", "24000", "22050", "16000", "12000",
                                               "11025", "8000"}));
    CEditorDoc* made = FileNew([](DialogDriver& user) {
        EXPECT_TRUE(user.IsChecked(IDC_NEW_MONO));
        EXPECT_TRUE(user.IsChecked(IDC_NEW_16BIT));
        EXPECT_EQ(user.Text(IDC_NEW_RATE), "22050");
        user.Press(platform::IDOK);
    });
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->sampleRate, 22050);
    EXPECT_EQ(made->channels, 1);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{});
}

// A typed rate is read as the number it is: a number too long for the
// rate's 32 bits is refused as too high, never taken as the small rate it
// would wrap round to (4294973296 is 2^32 + 6000).
TEST_F(NewAudioDialog, TypedRatesAreReadWithoutWrapping)
{
    const std::string below = "Sorry, sample rates cannot go below 6000 Hz.";
    const std::string tooHigh = "Sorry, sample rate of 2147483647 Hz is not supported by the current output device.";
    const struct {
        const char* typed;
        bool made;
        std::string box;
    } cases[] = {
        {"6000", true, ""},
        {"6000 Hz", true, ""},
        {"", false, below},
        {"abc", false, below},
        {"4294973296", false, tooHigh},
        {"99999999999999999999", false, tooHigh},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        CEditorDoc* made = FileNew([&](DialogDriver& user) {
            user.SetText(IDC_NEW_RATE, c.typed);
            user.PressReturn();
        });
        EXPECT_EQ(made != nullptr, c.made);
        EXPECT_EQ(boxes.Last(), c.box);
    }
}
