#include "AudioFixtures.h"
#include "DocumentFixture.h"
#include "EditorView.h"
#include "ImportFixture.h"
#include "platform/VirtualKeyCodes.h"
#include "platform/testing/KeyboardDriver.h"

using platform::testing::PressKey;

namespace {

class EditKeysEndToEnd : public ImportFixture {};

} // namespace

// The program on a wave file: a selection cut with Ctrl+X leaves the work
// file without it, and Ctrl+Z brings the bytes back as they were.
TEST_F(EditKeysEndToEnd, CutAndUndoByKeysChangeTheWorkFile)
{
    const Bytes pcm = Ramp(8192, 7);
    ASSERT_EQ(Import(Write("tone.wav", MakeWave(2, 8000, 16, pcm))), 1);
    CEditorDoc* doc = Document(0);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(app->GetCurrentDoc(), doc);
    ASSERT_NE(app->currentView, nullptr);
    ASSERT_EQ(WorkBytes(doc), pcm);

    doc->selectionStart = 1000;
    doc->selectionEnd = 3000;
    app->currentView->ByteSelectionToPeakSelection(doc);
    platform::CWnd& mainWindow = *app->GetMainWnd();
    PressKey(mainWindow, 'X', platform::FCONTROL);
    EXPECT_EQ(WorkBytes(doc), Cat({Slice(pcm, 0, 1000), Slice(pcm, 3000, pcm.size())}));
    EXPECT_EQ(doc->dataLength, pcm.size() - 2000);

    PressKey(mainWindow, 'Z', platform::FCONTROL);
    EXPECT_EQ(WorkBytes(doc), pcm);
    EXPECT_EQ(doc->dataLength, pcm.size());
    EXPECT_EQ(boxes.Count(), 0u);
}
