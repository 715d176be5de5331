/*
 * Binds the numbered topic links and the mail link to the dialog's controls and opens a chosen
 * topic in the application's topic window. Topic numbers start at 1 while the link array starts at
 * 0, so each access shifts by one. Closing goes through the application.
 */
#include "HelpDialog.h"

#include <string>

#include "DialogResources.h"
#include "EditorApp.h"
#include "LinkTargets.h"
#include "Resource.h"
#include "platform/DataExchange.h"
#include "platform/MessageBox.h"

namespace {

// The template's statics and the topics they show; topics 2, 6, 9, 10 and
// 15 have a link but no static.
constexpr struct {
    int id;
    int topic;
} kTopicStatics[] = {
    {21151, 1},  {11153, 3},  {11152, 4},  {21155, 5},  {11157, 7},  {21158, 8},
    {21169, 19}, {11171, 21}, {11172, 22}, {11161, 11}, {1162, 12},  {1167, 13},
    {11163, 14}, {11165, 16}, {11166, 17}, {1168, 18},  {1174, 20},  {11175, 23},
};

} // namespace

CHelpDialog::CHelpDialog() : CDialog(LoadDialogResource(IDD_HELP))
{
    for (int n = 0; n < kTopicLinks; ++n)
        m_topics[n].SetText(std::to_string(n + 1));
}

void CHelpDialog::DoDataExchange(platform::CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    // Topic 19, for instance, binds control 21169 to m_topics[18].
    for (const auto& bound : kTopicStatics)
        platform::DDX_Control(dx, bound.id, m_topics[bound.topic - 1]);
    platform::DDX_Control(dx, IDC_HELP_MAIL, m_mail);
}

int CHelpDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (CActionLink& link : m_topics)
        link.RebuildLinkFont(0);
    // Attaching the control gave an empty target the label's caption; this puts the mail target in
    // its place and leaves the shown text alone.
    m_mail.SetLinkTarget(LinkTargets::SupportMail());
    m_mail.RebuildLinkFont(0);
    return 1;
}

void CHelpDialog::OnCancel()
{
    if (CEditorApp* app = AfxGetApp())
        app->CloseHelpDialog();
}

void CHelpDialog::OnViewHelpInfo(int topic)
{
    CEditorApp* app = AfxGetApp();
    if (!app)
        return;
    CHelpTopicDialog& window = app->helpTopicDialog;
    if (window.HasWindow()) {
        platform::ShowMessageBox("Please close the current help topic before opening a new one.",
                                 platform::BoxInformation);
        return;
    }
    // The window must exist first, since ShowTopic writes into its controls.
    if (window.Create(this))
        window.ShowTopic(topic);
}
