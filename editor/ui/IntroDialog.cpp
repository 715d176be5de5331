/*
 * Builds the welcome page: DoDataExchange ties the three link controls to their members, and
 * OnInitDialog then gives them their texts and targets along with the picture and the thanks.
 */
#include "IntroDialog.h"

#include "DialogResources.h"
#include "LinkTargets.h"
#include "ProductPicture.h"
#include "Resource.h"
#include "platform/DataExchange.h"

namespace {

constexpr char kThanks[] =
    "Thank you for choosing the Wendmoor Audio Editor.  The full manual opens from the \"Help\" button of the "
    "toolbar (or F1) and is also online:";

} // namespace

CIntroDialog::CIntroDialog(platform::CWnd* parent) : CDialog(LoadDialogResource(IDD_INTRO), parent) {}

void CIntroDialog::DoDataExchange(platform::CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    platform::DDX_Control(dx, IDC_LINK_WEB, m_web);
    platform::DDX_Control(dx, IDC_LINK_MAIL, m_mail);
    platform::DDX_Control(dx, IDC_LINK_MANUAL, m_manual);
}

int CIntroDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    ShowProductPicture(*this);
    // The web and manual links pass one string for both arguments; the mail link pairs the plain
    // address with the SupportMail target.
    m_web.ShowPlainLink(LinkTargets::WebPage(), LinkTargets::WebPage());
    m_mail.ShowPlainLink(WENDMOOR_SUPPORT_ADDRESS, LinkTargets::SupportMail());
    m_manual.ShowPlainLink(LinkTargets::OnlineManual(), LinkTargets::OnlineManual());
    SetDlgItemText(IDC_WELCOME_TEXT, kThanks);
    return 1;
}
