/*
 * Turns a failure kind into the dialog's title, paragraph and support mail subject through one
 * table. SetKind has to be called before the dialog opens, because OnInitDialog reads the kind
 * once and builds the texts and the link from it.
 */
#include "AudioIOFailureDialog.h"

#include "DialogResources.h"
#include "EditorApp.h"
#include "Resource.h"
#include "WindowsVersion.h"
#include "platform/DataExchange.h"

namespace {

constexpr size_t kKindChars = 255;

// One row per kind. The subject ends in a dash and a space because the Windows version name is
// appended to it.
struct FailureTexts {
    const char* kind;
    const char* title;
    const char* paragraph;
    const char* subject;
};

constexpr FailureTexts kFailures[] = {
    {"playback", "Playback Failure",
     "Interruption in playback due to playback mechanism not receiving audio in a timely manner.  This is usually "
     "caused by one of the following:",
     "Playback Mechanism Failure - "},
    {"monitor", "Monitor Failure",
     "Interruption in monitoring (record) due to monitor mechanism not receiving audio in a timely manner.  This is "
     "usually caused by one of the following:",
     "Monitor (Record) Mechanism Failure - "},
    {"record", "Recording Failure",
     "Interruption in recording due to recording mechanism not receiving audio in a timely manner.  This is usually "
     "caused by one of the following:",
     "Recording Mechanism Failure - "},
};

} // namespace

CAudioIOFailureDialog::CAudioIOFailureDialog(platform::CWnd* parent)
    : CDialog(LoadDialogResource(IDD_AUDIO_IO_FAILURE), parent)
{
}

void CAudioIOFailureDialog::SetKind(const std::string& text)
{
    kind = text.substr(0, kKindChars);
}

void CAudioIOFailureDialog::DoDataExchange(platform::CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    platform::DDX_Control(dx, IDC_FAILURE_LINK, link);
}

int CAudioIOFailureDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    std::string subject;
    for (const FailureTexts& failure : kFailures) {
        // The match is exact, case included. An unknown kind leaves the title and paragraph
        // untouched and the subject with the version name alone.
        if (kind == failure.kind) {
            SetWindowText(failure.title);
            SetDlgItemText(IDC_FAILURE_PARAGRAPH, failure.paragraph);
            subject = failure.subject;
        }
    }
    const CEditorApp* app = AfxGetApp();
    // With no application object the version is looked up as 0, so the link is still built.
    subject += WindowsVersionName(app ? app->windowsVersion : 0);
    link.SetLinkTarget(std::string("mailto:") + WENDMOOR_SUPPORT_ADDRESS + "?subject=" + subject);
    link.RebuildLinkFont(0);
    return 1;
}
