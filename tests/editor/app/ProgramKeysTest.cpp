#include <filesystem>
#include <string>
#include <vector>

#include "AudioFixtures.h"
#include "DocumentFixture.h"
#include "EditorView.h"
#include "ImportFixture.h"
#include "MainFrm.h"
#include "MyToolBarLower.h"
#include "Resource.h"
#include "platform/MDIChildWnd.h"
#include "platform/MessagePump.h"
#include "platform/VirtualKeyCodes.h"
#include "platform/WindowEvents.h"
#include "platform/testing/KeyboardDriver.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/UserInput.h"
#include "platform/testing/WindowSystem.h"

using platform::testing::PressKey;
using platform::testing::UserInput;

namespace {

// The started program, driven through its main window's keys.
class ProgramKeys : public ImportFixture {
protected:
    // The data of a 44-byte-header wave file.
    static Bytes WaveData(const std::string& path)
    {
        const Bytes bytes = ReadBytes(path);
        return bytes.size() < 44 ? Bytes{} : Bytes(bytes.begin() + 44, bytes.end());
    }
};

} // namespace

// The program on a wave file: a selection dragged with the mouse and cut
// with Ctrl+X leaves the work file and, after Ctrl+S, the saved file
// without it; Ctrl+Z and another save bring the bytes back as they were.
TEST_F(ProgramKeys, CutSaveUndoAndSaveByKeysChangeTheWorkAndSavedFiles)
{
    const Bytes pcm = Ramp(8192, 7);
    const std::string path = Write("tone.wav", MakeWave(2, 8000, 16, pcm));
    ASSERT_EQ(Import(path), 1);
    CEditorDoc* doc = Document(0);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(app->GetCurrentDoc(), doc);
    ASSERT_NE(app->currentView, nullptr);
    ASSERT_EQ(WorkBytes(doc), pcm);

    // A drag across the middle of the wave area (it starts right of the
    // amplitude scale).
    CEditorView& view = *app->currentView;
    platform::PumpWaitingMessages();
    view.Invalidate();
    view.UpdateWindow();
    const int width = view.GetClientRect().Width();
    ASSERT_GT(view.WaveWidth(), 200);
    UserInput::Press(view, UserInput::Button::Left, {width / 3, 20});
    UserInput::Move(view, {width / 2, 20}, platform::MK_LBUTTON);
    UserInput::Move(view, {2 * width / 3, 20}, platform::MK_LBUTTON);
    UserInput::Release(view, UserInput::Button::Left, {2 * width / 3, 20});
    const uint32_t first = doc->selectionStart;
    const uint32_t last = doc->selectionEnd;
    ASSERT_LT(first, last);
    ASSERT_LE(last, pcm.size());
    EXPECT_EQ(first % 4, 0u);
    EXPECT_EQ(last % 4, 0u);

    platform::CWnd& mainWindow = *app->GetMainWnd();
    PressKey(mainWindow, 'X', platform::FCONTROL);
    const Bytes cut = Cat({Slice(pcm, 0, first), Slice(pcm, last, pcm.size())});
    EXPECT_EQ(WorkBytes(doc), cut);
    EXPECT_EQ(doc->dataLength, pcm.size() - (last - first));
    // Ctrl+S writes the imported wave file over in place.
    PressKey(mainWindow, 'S', platform::FCONTROL);
    EXPECT_EQ(WaveData(path), cut);
    EXPECT_FALSE(doc->IsModified());

    PressKey(mainWindow, 'Z', platform::FCONTROL);
    EXPECT_EQ(WorkBytes(doc), pcm);
    EXPECT_EQ(doc->dataLength, pcm.size());
    PressKey(mainWindow, 'S', platform::FCONTROL | platform::FSHIFT);
    EXPECT_EQ(WaveData(path), pcm);
    EXPECT_EQ(boxes.Count(), 0u);
}

// Record without a document asks for the format of a new one first; with
// no recording dialog yet, it ends there and gives the buttons back.
TEST_F(ProgramKeys, RecordWithoutADocumentMakesOneFirst)
{
    platform::testing::ModalScript script;
    script.Then([](platform::testing::DialogDriver& user) { user.Press(platform::IDCANCEL); });
    script.Then([](platform::testing::DialogDriver& user) {
        user.Check(IDC_NEW_MONO, true);
        user.Check(IDC_NEW_STEREO, false);
        user.Check(IDC_NEW_8BIT, true);
        user.Check(IDC_NEW_16BIT, false);
        user.SetText(IDC_NEW_RATE, "6000");
        user.Press(platform::IDOK);
    });
    // The recording it was made for, stopped before anything was recorded.
    script.Then([](platform::testing::DialogDriver& user) { user.Press(IDC_RECORD_STOP); });
    devices->Accept(platform::WaveDirection::Output, 0, 6000, 8, 1);
    devices->Accept(platform::WaveDirection::Input, 0, 6000, 8, 1);
    // Left over from an import: File New must ask all the same.
    app->pendingImport = 1;
    platform::CWnd& mainWindow = *app->GetMainWnd();
    PressKey(mainWindow, 'R', platform::FCONTROL);
    EXPECT_EQ(DocumentCount(), 0);
    PressKey(mainWindow, 'R', platform::FCONTROL | platform::FSHIFT);
    EXPECT_EQ(script.Shown(), (std::vector<int>{IDD_NEW_AUDIO, IDD_NEW_AUDIO, IDD_RECORDING}));
    EXPECT_EQ(app->pendingImport, 0);
    ASSERT_EQ(DocumentCount(), 1);
    EXPECT_EQ(app->GetCurrentDoc(), Document(0));
    // Nothing was recorded, so nothing was inserted.
    EXPECT_EQ(Document(0)->undoCount, 0);
    EXPECT_FALSE(Document(0)->IsModified());
    EXPECT_EQ(app->mainFrame->LowerToolBar().GetState(ID_RECORD) & platform::TBSTATE_INDETERMINATE, 0u);
    EXPECT_EQ(app->mainFrame->UpperToolBar().GetState(ID_FILE_OPEN) & platform::TBSTATE_INDETERMINATE, 0u);
    EXPECT_EQ(boxes.Count(), 0u);
}

// The time fields show the times of the document in front; once its window
// is closed by its close box, they show no time at all.
TEST_F(ProgramKeys, ClosingTheDocumentClearsTheTimeFields)
{
    ASSERT_EQ(Import(Write("tone.wav", MakeWave(2, 8000, 16, Ramp(64000, 7)))), 1);
    CEditorView& view = *app->currentView;
    platform::PumpWaitingMessages();
    view.Invalidate();
    view.UpdateWindow();
    const int width = view.GetClientRect().Width();
    UserInput::Press(view, UserInput::Button::Left, {width / 3, 20});
    UserInput::Move(view, {2 * width / 3, 20}, platform::MK_LBUTTON);
    UserInput::Release(view, UserInput::Button::Left, {2 * width / 3, 20});
    // A cut shows the times of what is left; saved, the document closes
    // without a question.
    PressKey(*app->GetMainWnd(), 'X', platform::FCONTROL);
    PressKey(*app->GetMainWnd(), 'S', platform::FCONTROL);
    CMyToolBarLower& bar = app->mainFrame->LowerToolBar();
    const auto fields = [&bar] {
        return std::vector<std::string>{bar.StartField().GetWindowText(), bar.EndField().GetWindowText(),
                                        bar.LengthField().GetWindowText()};
    };
    ASSERT_NE(fields(), (std::vector<std::string>(3, "00:00.000")));

    platform::WindowEvents::Close(*app->mainFrame->MDIGetActive());
    platform::testing::FlushDestroyedWindows();
    EXPECT_EQ(DocumentCount(), 0);
    EXPECT_EQ(fields(), (std::vector<std::string>(3, "00:00.000")));
    EXPECT_EQ(boxes.Count(), 0u) << boxes.Last();
}

namespace {

size_t OpenDescriptors()
{
    return size_t(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                std::filesystem::directory_iterator()));
}

size_t FilesIn(const std::string& folder)
{
    return size_t(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
}

} // namespace

// A hundred rounds of Ctrl+X, Ctrl+Z and Ctrl+Y, each on another range of
// a 16-bit stereo file: every step leaves the exact bytes, and the rounds
// hold no more descriptors or files than the first ones did, however often
// the rings wrap and their slots are reused.
TEST_F(ProgramKeys, AHundredRoundsOfCutUndoAndRedoKeepTheDataAndNoMoreFiles)
{
    Bytes data = Ramp(1 << 17, 3);
    for (size_t i = 0; i < data.size(); i += 7)
        data[i] = uint8_t(i / 7);
    ASSERT_EQ(Import(Write("long.wav", MakeWave(2, 44100, 16, data))), 1);
    CEditorDoc* doc = Document(0);
    ASSERT_EQ(WorkBytes(doc), data);
    platform::CWnd& mainWindow = *app->GetMainWnd();
    const std::string runFolder = GetRunTempFolder();
    size_t descriptors = 0;
    size_t files = 0;
    for (uint32_t round = 0; round < 100; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Ranges of whole frames, spread over the data, their peak
        // companions as the view sets them.
        const uint32_t first = (round * 7919u * 64u) % uint32_t(data.size() - 8192) / 4 * 4;
        const uint32_t last = first + 1000 + round % 5 * 4;
        doc->selectionStart = first;
        doc->selectionEnd = last;
        doc->selectionLength = last - first;
        doc->peakSelectionStart = first / 128 * 4;
        doc->peakSelectionEnd = last / 128 * 4;
        const Bytes cut = Cat({Slice(data, 0, first), Slice(data, last, data.size())});
        PressKey(mainWindow, 'X', platform::FCONTROL);
        ASSERT_EQ(WorkBytes(doc), cut);
        PressKey(mainWindow, 'Z', platform::FCONTROL);
        ASSERT_EQ(WorkBytes(doc), data);
        PressKey(mainWindow, 'Y', platform::FCONTROL);
        ASSERT_EQ(WorkBytes(doc), cut);
        ASSERT_EQ(doc->dataLength, cut.size());
        ASSERT_EQ(boxes.Count(), 0u) << boxes.Last();
        data = cut;
        // By then the undo ring is full and has wrapped.
        if (round == 8) {
            descriptors = OpenDescriptors();
            files = FilesIn(runFolder);
        } else if (round > 8) {
            ASSERT_LE(OpenDescriptors(), descriptors);
            ASSERT_LE(FilesIn(runFolder), files);
        }
    }
}
