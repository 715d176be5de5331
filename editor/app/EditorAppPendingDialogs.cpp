// The dialogs of commands whose windows come later. Each shows nothing yet
// and answers as a user who closed it without a change would, so the
// commands behind them already end as they will then.
#include "EditorApp.h"

// As when the record file cannot be opened: nothing is recorded.
int CEditorApp::RunRecordingDialog()
{
    return RESULT_FAILED;
}

void CEditorApp::RunTagDialog(CEditorDoc*, const char*) {}

void CEditorApp::RunMarkerTimesDialog(CEditorDoc*) {}

