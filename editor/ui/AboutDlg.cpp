/*
 * Fills the About box with the product picture and three links. DoDataExchange ties the link
 * members to their controls, which has to happen before OnInitDialog gives them text and targets.
 */
#include "AboutDlg.h"

#include "DialogResources.h"
#include "LinkTargets.h"
#include "ProductPicture.h"
#include "Resource.h"
#include "platform/DataExchange.h"

CAboutDlg::CAboutDlg(platform::CWnd* parent) : CDialog(LoadDialogResource(IDD_ABOUTBOX), parent) {}

void CAboutDlg::DoDataExchange(platform::CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    platform::DDX_Control(dx, IDC_LINK_WEB, m_web);
    platform::DDX_Control(dx, IDC_LINK_MAIL, m_mail);
    platform::DDX_Control(dx, IDC_LINK_MANUAL, m_mp3Library);
}

int CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ShowProductPicture(*this);
    m_web.ShowPlainLink(LinkTargets::WebPage(), LinkTargets::WebPage());
    // Here text and target differ: the plain address is shown, while SupportMail supplies what a
    // click opens.
    m_mail.ShowPlainLink(WENDMOOR_SUPPORT_ADDRESS, LinkTargets::SupportMail());
    m_mp3Library.ShowPlainLink(LinkTargets::Mp3LibraryPage(), LinkTargets::Mp3LibraryPage());
    return 1;
}
