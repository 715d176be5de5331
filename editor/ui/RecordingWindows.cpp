/*
 * Answers a recorder failure with a modal report that has no parent window.
 */
#include "RecordingWindows.h"

#include "AudioIOFailureDialog.h"

void RecordingWindows::RecordingFailed()
{
    CAudioIOFailureDialog report(nullptr);
    report.SetKind("record");
    report.DoModal();
}
