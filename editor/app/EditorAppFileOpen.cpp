#include "EditorApp.h"

#include "platform/FileDialog.h"

namespace {

constexpr const char* OPEN_FILTER =
    "All Formats (*.wav; *.mp3; *.wma; *.ogg; *.oga; *.pcm)|*.wav;*.mp3;*.wma;*.ogg;*.oga;*.pcm;|"
    "Wave Files (*.wav)|*.wav|MP3 Files (*.mp3)|*.mp3|Windows Media Files (*.wma)|*.wma|"
    "OGG Vorbis Files (*.ogg; *.oga)|*.ogg;*.oga|PCM Files (*.pcm)|*.pcm|All Files (*.*) |*.*||";

} // namespace

void CEditorApp::OnFileOpen()
{
    platform::CFileDialog dialog(true, ".wav", nullptr, platform::OFN_HIDEREADONLY | platform::OFN_OVERWRITEPROMPT,
                                 OPEN_FILTER);
    if (dialog.DoModal() == platform::IDOK)
        CreatePCMVersionOfFile(dialog.GetPathName().c_str());
}
