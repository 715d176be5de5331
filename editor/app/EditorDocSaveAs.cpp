// Save As: the save-file dialog offers the document's own format first,
// and the document takes the chosen path and its name only once the file
// is written there.
#include <cstdio>
#include <cstring>
#include <string>

#include "EditorDoc.h"
#include "Generic.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"

namespace {

struct SaveFilter {
    const char* code;
    const char* filter;
};

// By the format code of the document's path; a wave document and one whose
// path has no three-letter extension get the last.
constexpr SaveFilter SAVE_FILTERS[] = {
    {"MP3", "MP3 Files (*.mp3)|*.mp3|Wave Files (*.wav)|*.wav|Windows Media Files (*.wma)|*.wma|"
            "OGG Vorbis Files (*.ogg)|*.ogg|PCM Files (*.pcm)|*.pcm|All Files (*.*) |*.*||"},
    {"WMA", "Windows Media Files (*.wma)|*.wma|Wave Files (*.wav)|*.wav|MP3 Files (*.mp3)|*.mp3|"
            "OGG Vorbis Files (*.ogg)|*.ogg|PCM Files (*.pcm)|*.pcm|All Files (*.*) |*.*||"},
    {"OGG", "OGG Vorbis Files (*.ogg)|*.ogg|Wave Files (*.wav)|*.wav|MP3 Files (*.mp3)|*.mp3|"
            "Windows Media Files (*.wma)|*.wma|PCM Files (*.pcm)|*.pcm|All Files (*.*) |*.*||"},
    {"PCM", "PCM Files (*.pcm)|*.pcm|Wave Files (*.wav)|*.wav|MP3 Files (*.mp3)|*.mp3|"
            "Windows Media Files (*.wma)|*.wma|OGG Vorbis Files (*.ogg)|*.ogg|All Files (*.*) |*.*||"},
    {"WAV", "Wave Files (*.wav)|*.wav|MP3 Files (*.mp3)|*.mp3|Windows Media Files (*.wma)|*.wma|"
            "OGG Vorbis Files (*.ogg)|*.ogg|PCM Files (*.pcm)|*.pcm|All Files (*.*) |*.*||"},
};

const char* SaveFilterFor(const char* code)
{
    for (const SaveFilter& entry : SAVE_FILTERS)
        if (std::strcmp(code, entry.code) == 0)
            return entry.filter;
    return SAVE_FILTERS[std::size(SAVE_FILTERS) - 1].filter;
}

// The document's path without the extension the dialog would add back; a
// raw file keeps its own, as any other extension makes a raw file.
std::string DefaultSaveName(const char* path, const char* code)
{
    std::string name = path;
    if (code[0] != '\0' && std::strcmp(code, "PCM") != 0)
        name.resize(name.size() - 4);
    return name;
}

} // namespace

int CEditorDoc::SaveDocumentAs()
{
    char code[4];
    GetFormatCode(documentPath, code);
    platform::CFileDialog dialog(false, ".wav", DefaultSaveName(documentPath, code).c_str(),
                                 platform::OFN_HIDEREADONLY | platform::OFN_OVERWRITEPROMPT, SaveFilterFor(code));
    if (dialog.DoModal() != platform::IDOK)
        return RESULT_OK;
    const std::string chosen = dialog.GetPathName();
    // A path cut to fit would save somewhere the user never chose.
    if (chosen.size() >= sizeof documentPath) {
        platform::ShowMessageBox("Sorry, the path is too long to save to:\n" + chosen, platform::BoxInformation);
        return RESULT_FAILED;
    }
    char kept[sizeof documentPath];
    std::memcpy(kept, documentPath, sizeof kept);
    std::snprintf(documentPath, sizeof documentPath, "%s", chosen.c_str());
    const int result = SaveDocument();
    if (result != RESULT_OK) {
        std::memcpy(documentPath, kept, sizeof kept);
        return result;
    }
    char name[MAX_PATH_CHARS];
    GetFileNamePart(documentPath, name);
    SetTitle(name);
    return RESULT_OK;
}
