#pragma once

#include <memory>
#include <string>
#include <vector>

#include "EditorApp.h"
#include "EditorDoc.h"
#include "FXDialog.h"
#include "ScratchFolder.h"
#include "platform/DialogTemplate.h"
#include "platform/testing/DialogDriver.h"

// A template with every group of the family, laid out as the effect
// dialogs lay theirs out.
const platform::DialogTemplate& EveryGroupTemplate();

// The shared base with every group switched on, as a subclass constructor
// would: volumes -90..+10 dB, delay and LFO delay 0..100 ms, decline
// 0..100 %, LFO frequency 0.01..10 Hz, LFO phase 0..360 degrees, ratios
// 0.5..2. The stem decides the preset file and the delay rule.
class EveryGroupDialog : public CFXDialog {
public:
    explicit EveryGroupDialog(const char* stem = "chorus", int effectType = 3);

    // Two built-in records, so the store has something to refuse removing.
    void AddDefaultPresets(platform::CListBox* list) override;
    int updates = 0;

    using CFXDialog::ApplyPresetFields;

protected:
    void UpdateLiveEffect() override { ++updates; }
};

// An application with one current document (stereo unless told), its
// program folder a scratch folder of the test's own, so preset files are
// written there.
class ToolsFixture {
public:
    explicit ToolsFixture(int channels = 2);
    ~ToolsFixture();

    ScratchFolder programFolder;
    ScratchFolder runFolder;
    std::unique_ptr<CEditorApp> app;
    std::unique_ptr<CEditorDoc> doc;
};

// Where a bar's thumb stands, -1 without the bar.
int BarPosition(platform::testing::DialogDriver& user, int id);
// The names the preset list shows, in order.
std::vector<std::string> Listed(platform::testing::DialogDriver& user);
// Types into an edit and moves on, as the user's Tab would.
void Type(platform::testing::DialogDriver& user, int id, const std::string& text);
