#include "EditorApp.h"

#include <cstring>
#include <string>

#include "platform/File.h"

namespace {
CEditorApp* theApp = nullptr;
}

CEditorApp* AfxGetApp()
{
    return theApp;
}

CEditorApp::CEditorApp()
{
    theApp = this;
}

CEditorApp::~CEditorApp()
{
    if (theApp == this)
        theApp = nullptr;
}

void CEditorApp::GetConfigPath(char* out) const
{
    char folder[MAX_PATH_CHARS];
    GetProgramFolder(folder);
    const std::string path = std::string(folder) + "/editor.cfg";
    std::strncpy(out, path.c_str(), MAX_PATH_CHARS - 1);
    out[MAX_PATH_CHARS - 1] = '\0';
}

int CEditorApp::ConfigExists() const
{
    char path[MAX_PATH_CHARS];
    GetConfigPath(path);
    platform::File file = platform::File::Open(path, platform::FileAccess::Read, platform::FileCreation::OpenExisting);
    uint64_t size = 0;
    return file.IsOpen() && file.Size(&size) && size > 0 ? 1 : 0;
}

void CEditorApp::SetConfig(const EditorConfig& record)
{
    config = record;
}
