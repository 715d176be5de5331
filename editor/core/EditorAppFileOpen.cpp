#include "EditorApp.h"

// The layer has no open-file dialog yet; files open from the command line,
// the recent list and by dropping them on the main window.
void CEditorApp::OnFileOpen() {}
