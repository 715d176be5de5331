#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EditorConfigFile.h"
#include "Generic.h"
#include "Resource.h"
#include "ScratchFolder.h"
#include "tests/editor/ui/DocumentWindowFixture.h"
#include "platform/ComboBox.h"
#include "platform/File.h"
#include "platform/HookSlot.h"
#include "platform/testing/FakeWaveBackend.h"
#include "platform/testing/MenuDriver.h"
#include "platform/testing/ModalScript.h"

using platform::WaveDirection;
using platform::testing::ChooseMenuCommand;
using platform::testing::DialogDriver;
using platform::testing::FakeWaveBackend;
using platform::testing::ModalScript;

namespace {

// Two inputs and three outputs, named as a machine's cards would be.
class IODeviceDialogTest : public DocumentWindowFixture {
public:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        devices->SetProductName(WaveDirection::Input, 0, "Default device");
        devices->SetProductName(WaveDirection::Input, 1, "USB Mic: Capture");
        devices->SetProductName(WaveDirection::Output, 0, "Default device");
        devices->SetProductName(WaveDirection::Output, 1, "HDA Intel: Analog");
        devices->SetProductName(WaveDirection::Output, 2, "HDA Intel: HDMI 0");
        ASSERT_EQ(setenv("WENDMOOR_PROGRAM_DIR", programFolder.Path().c_str(), 1), 0);
    }
    // The main frame writes the settings as it goes, so the test's program
    // folder stays named until then.
    void TearDown() override
    {
        DocumentWindowFixture::TearDown();
        unsetenv("WENDMOOR_PROGRAM_DIR");
    }

    // Stores the two numbers, opens the dialog through the Settings menu
    // and lets `user` play it.
    void OpenFromMenu(int input, int output, const std::function<void(DialogDriver&)>& user)
    {
        app->config.inputDevice = int16_t(input);
        app->config.outputDevice = int16_t(output);
        ModalScript script;
        script.Then(user);
        ASSERT_TRUE(ChooseMenuCommand(*frame, ID_SETTINGS_IO_DEVICE));
        EXPECT_EQ(script.Shown(), std::vector<int>{IDD_IO_DEVICE});
    }

    std::shared_ptr<FakeWaveBackend> devices = std::make_shared<FakeWaveBackend>(3, 2);
    platform::ScopedHook<std::shared_ptr<platform::WaveBackend>> installed{platform::SetWaveBackend, devices};
    ScratchFolder programFolder;
};

struct ListState {
    std::vector<std::string> entries;
    int selected = -1;
};

ListState List(DialogDriver& user, int id)
{
    ListState state;
    auto* list = dynamic_cast<platform::CComboBox*>(user.Dialog().GetDlgItem(id));
    if (!list)
        return state;
    for (int i = 0; i < list->GetCount(); ++i) {
        std::string text;
        list->GetLBText(i, text);
        state.entries.push_back(text);
    }
    state.selected = list->GetCurSel();
    return state;
}

} // namespace

// The lists hold the device names in the numbers the probes and the player
// use, with the stored devices selected; a stored device this machine lacks
// is shown by its number rather than passed off as device 0.
TEST_F(IODeviceDialogTest, ListsNameTheDevicesInDeviceOrderWithTheStoredOnesSelected)
{
    const struct {
        int input, output;
        ListState inputs, outputs;
    } cases[] = {
        {1, 2, {{"Default device", "USB Mic: Capture"}, 1},
         {{"Default device", "HDA Intel: Analog", "HDA Intel: HDMI 0"}, 2}},
        {0, 0, {{"Default device", "USB Mic: Capture"}, 0},
         {{"Default device", "HDA Intel: Analog", "HDA Intel: HDMI 0"}, 0}},
        {5, 1, {{"Default device", "USB Mic: Capture", "5 (not present)"}, 2},
         {{"Default device", "HDA Intel: Analog", "HDA Intel: HDMI 0"}, 1}},
        {1, -1, {{"Default device", "USB Mic: Capture"}, 1},
         {{"Default device", "HDA Intel: Analog", "HDA Intel: HDMI 0", "-1 (not present)"}, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stored " << c.input << ", " << c.output);
        std::string caption;
        ListState inputs, outputs;
        OpenFromMenu(c.input, c.output, [&](DialogDriver& user) {
            caption = user.Dialog().GetWindowText();
            inputs = List(user, IDC_INPUT_DEVICE);
            outputs = List(user, IDC_OUTPUT_DEVICE);
            user.Press(IDC_IO_DEVICE_CANCEL);
        });
        EXPECT_EQ(caption, "I/O Device Settings");
        EXPECT_EQ(inputs.entries, c.inputs.entries);
        EXPECT_EQ(inputs.selected, c.inputs.selected);
        EXPECT_EQ(outputs.entries, c.outputs.entries);
        EXPECT_EQ(outputs.selected, c.outputs.selected);
    }
}

// OK stores the two selections in memory only; Cancel and Escape store
// nothing; a missing device's entry left alone keeps its number.
TEST_F(IODeviceDialogTest, OkStoresTheSelectionsAndTheOtherWaysOutStoreNothing)
{
    enum Close { Ok, CancelButton, Escape };
    const struct {
        const char* label;
        int input, output;  // stored before
        int pickIn, pickOut; // -1: list left alone
        Close close;
        int wantIn, wantOut;
    } cases[] = {
        {"both picked", 0, 0, 1, 2, Ok, 1, 2},
        {"untouched", 1, 2, -1, -1, Ok, 1, 2},
        {"cancel button", 0, 0, 1, 2, CancelButton, 0, 0},
        {"escape", 0, 0, 1, 2, Escape, 0, 0},
        {"missing input kept", 7, 0, -1, 1, Ok, 7, 1},
        {"missing output kept", 1, 9, 0, -1, Ok, 0, 9},
        {"missing input replaced", 7, 0, 1, -1, Ok, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        OpenFromMenu(c.input, c.output, [&](DialogDriver& user) {
            if (c.pickIn >= 0)
                EXPECT_TRUE(user.Select(IDC_INPUT_DEVICE, c.pickIn));
            if (c.pickOut >= 0)
                EXPECT_TRUE(user.Select(IDC_OUTPUT_DEVICE, c.pickOut));
            if (c.close == Ok)
                user.Press(IDC_OK_BUTTON);
            else if (c.close == CancelButton)
                user.Press(IDC_IO_DEVICE_CANCEL);
            else
                user.PressEscape();
        });
        EXPECT_EQ(app->config.inputDevice, c.wantIn);
        EXPECT_EQ(app->config.outputDevice, c.wantOut);
    }
    EXPECT_FALSE(platform::FileExists(programFolder.File("editor.cfg"))) << "the choice waits for the next write";
    EXPECT_EQ(boxes.Count(), 0u);
}

// The probes of a new document ask the devices chosen in the dialog.
TEST_F(IODeviceDialogTest, ANewDocumentProbesTheDevicesChosen)
{
    OpenFromMenu(0, 0, [](DialogDriver& user) {
        user.Select(IDC_INPUT_DEVICE, 1);
        user.Select(IDC_OUTPUT_DEVICE, 2);
        user.Press(IDC_OK_BUTTON);
    });
    devices->Accept(WaveDirection::Output, 2, 44100, 16, 2);
    devices->Accept(WaveDirection::Input, 1, 44100, 16, 2);
    ModalScript script;
    script.Then([](DialogDriver& user) { user.Press(platform::IDOK); });
    CEditorDoc document;
    EXPECT_TRUE(document.OnNewDocument());
    std::vector<std::pair<WaveDirection, int>> asked;
    for (const FakeWaveBackend::Probe& probe : devices->Probes())
        asked.push_back({probe.direction, probe.device});
    const std::vector<std::pair<WaveDirection, int>> expected{{WaveDirection::Output, 2}, {WaveDirection::Input, 1}};
    EXPECT_EQ(asked, expected);
}

// A settings file naming an input device this machine lacks: the run uses
// the default device, the dialog shows the missing one by its number, and
// the file keeps it unless the user picks a device, the default one too.
TEST_F(IODeviceDialogTest, AStoredDeviceThisMachineLacksIsKeptUntilTheUserPicksAnother)
{
    const struct {
        const char* label;
        int pickIn; // -1: list left alone
        bool ok;
        int stored;
    } cases[] = {
        {"left alone", -1, true, 5},
        {"default picked", 0, true, 0},
        {"other picked", 1, true, 1},
        {"cancelled", 1, false, 5},
    };
    const std::string configPath = programFolder.File("editor.cfg");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EditorConfig record{};
        SetFirstRunDefaults(&record);
        std::snprintf(record.tempBaseFolder, sizeof record.tempBaseFolder, "%s", folder.c_str());
        record.inputDevice = 5;
        record.outputDevice = 1;
        ASSERT_EQ(WriteEditorConfigFile(configPath, record), ConfigWriteResult::Written);
        ASSERT_EQ(app->ReadConfig(BOTH_FILES), RESULT_OK);
        EXPECT_EQ(app->config.inputDevice, 0) << "the run uses the default device";
        ListState inputs;
        ModalScript script;
        script.Then([&](DialogDriver& user) {
            inputs = List(user, IDC_INPUT_DEVICE);
            if (c.pickIn >= 0)
                user.Select(IDC_INPUT_DEVICE, c.pickIn);
            user.Press(c.ok ? IDC_OK_BUTTON : IDC_IO_DEVICE_CANCEL);
        });
        ASSERT_TRUE(ChooseMenuCommand(*frame, ID_SETTINGS_IO_DEVICE));
        EXPECT_EQ(inputs.entries, (std::vector<std::string>{"Default device", "USB Mic: Capture", "5 (not present)"}));
        EXPECT_EQ(inputs.selected, 2);
        ASSERT_EQ(app->WriteConfig(), 1);
        EditorConfig written{};
        ASSERT_EQ(ReadEditorConfigFile(configPath, &written), ConfigReadResult::Whole);
        EXPECT_EQ(written.inputDevice, c.stored);
        EXPECT_EQ(written.outputDevice, 1);
    }
}
