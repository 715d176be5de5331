// Entry points of the application that later work fills in; start-up and
// the documents already call them.
#include "EditorApp.h"

void CEditorApp::OnPlay() {}
