// Save As: the save-file dialog offers the document's own format first,
// and the document takes the chosen path and its name only once the file
// is written there.
#include <cstdio>
#include <cstring>
#include <string>

#include "EditorDoc.h"
#include "FileFormatTable.h"
#include "Generic.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"

namespace {

// The document's path without the extension the dialog would add back; a
// raw file keeps its own, as any other extension makes a raw file.
std::string DefaultSaveName(const char* path)
{
    std::string name = path;
    const FileFormat* format = FileFormatTable::Find(name);
    if (format && !format->IsRawPcm())
        name.resize(name.size() - 4);
    return name;
}

} // namespace

int CEditorDoc::SaveDocumentAs()
{
    platform::CFileDialog dialog(false, FileFormatTable::DefaultExtension().c_str(),
                                 DefaultSaveName(documentPath).c_str(),
                                 platform::OFN_HIDEREADONLY | platform::OFN_OVERWRITEPROMPT,
                                 FileFormatTable::SaveFilter(documentPath).c_str());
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
