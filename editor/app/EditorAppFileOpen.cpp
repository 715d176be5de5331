/*
 * Asks for a path in a file dialog and hands it to the import, which reports its own failures; any
 * answer but OK starts nothing.
 */
#include "EditorApp.h"

#include "FileFormatTable.h"
#include "platform/FileDialog.h"

void CEditorApp::OnFileOpen()
{
    platform::CFileDialog dialog(true, FileFormatTable::DefaultExtension().c_str(), nullptr,
                                 platform::OFN_HIDEREADONLY | platform::OFN_OVERWRITEPROMPT,
                                 FileFormatTable::OpenFilter().c_str());
    if (dialog.DoModal() == platform::IDOK)
        CreatePCMVersionOfFile(dialog.GetPathName().c_str());
}
