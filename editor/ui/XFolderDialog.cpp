/*
 * Lets the user pick a folder from a tree or type it in a combo box with a history. Choosing in
 * the tree fills the combo box, and a folder chosen or typed there moves the tree. m_strPath
 * follows along while the dialog is open, so GetPath gives a confirmed choice only after DoModal
 * has returned IDOK.
 */
#include "XFolderDialog.h"

#include <cstdio>

#include "DialogResources.h"
#include "Resource.h"
#include "platform/DataExchange.h"
#include "platform/File.h"
#include "platform/MessageBox.h"
#include "platform/WindowMessages.h"

namespace {

constexpr int kHistoryItems = 50;
constexpr int kHistoryDropRows = 20;

std::string NotAccessibleMessage(const std::string& folder)
{
    const char* format = "The folder '%s' isn't accessible.";
    // The first call only measures. For "/tmp/x" it gives 37, so 38 bytes are made to hold the
    // terminator, which the resize then drops.
    const int length = std::snprintf(nullptr, 0, format, folder.c_str());
    std::string message(size_t(length) + 1, '\0');
    std::snprintf(message.data(), message.size(), format, folder.c_str());
    message.resize(size_t(length));
    return message;
}

} // namespace

CXFolderDialog::CXFolderDialog(const std::string& initialFolder, int flags, platform::CWnd* parent)
    : CDialog(LoadDialogResource(IDD_XFOLDERDIALOG), parent), m_nFlags(flags), m_strInitialFolder(initialFolder)
{
    MapCommand(IDC_FOLDER_OK, [this] { OnOK(); });
    MapControl(platform::FTN_SELCHANGE, IDC_FOLDER_TREE, [this] { OnFolderSelect(); });
    // A double click selects like a single one and does not close the dialog.
    MapControl(platform::FTN_DBLCLK, IDC_FOLDER_TREE, [this] { OnFolderSelect(); });
    MapControl(platform::CBN_SELCHANGE, IDC_FOLDER_HISTORY, [this] { OnHistorySelect(); });
    MapControl(platform::CBN_KILLFOCUS, IDC_FOLDER_HISTORY, [this] { OnHistoryKillFocus(); });
}

void CXFolderDialog::DoDataExchange(platform::CDataExchange* dx)
{
    platform::DDX_Control(dx, IDC_FOLDER_HISTORY, m_cmbHistory);
    platform::DDX_Control(dx, IDC_FOLDER_TREE, m_treeFolders);
}

int CXFolderDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_strTitle.empty() ? "Select Folder" : m_strTitle);
    m_treeFolders.SelectFolder(m_strInitialFolder.empty() ? "/" : m_strInitialFolder);
    m_cmbHistory.SetHistoryLimit(kHistoryItems);
    m_cmbHistory.SetDropRows(kHistoryDropRows);
    m_cmbHistory.SetCheckExists(true);
    m_cmbHistory.ReadFromProfile("FolderHistory", "Folder", true);
    // The first history entry takes the text even when an initial folder was given; the tree still
    // starts at the initial folder.
    if (m_cmbHistory.GetCount() > 0)
        m_cmbHistory.SetCurSel(0);
    else
        m_cmbHistory.SetWindowText(m_treeFolders.GetSelectedFolder());
    m_cmbHistory.SetFocus();
    // Zero tells the dialog, by the Windows convention, that the focus has been set here.
    return 0;
}

void CXFolderDialog::OnFolderSelect()
{
    m_strPath = m_treeFolders.GetSelectedFolder();
    m_cmbHistory.SetWindowText(m_strPath);
    // A name that is not UTF-8 shows with substitutes; while the text is
    // left as shown, OK takes the folder's own bytes.
    m_strShownPath = m_cmbHistory.GetText();
}

void CXFolderDialog::OnHistorySelect()
{
    const std::string folder = m_cmbHistory.GetText();
    if (!folder.empty() && platform::FolderExists(folder))
        m_treeFolders.SelectFolder(folder);
}

void CXFolderDialog::OnHistoryKillFocus()
{
    const std::string folder = m_cmbHistory.GetText();
    // Text that names no folder leaves m_strPath alone, so the bytes of a folder shown with
    // substitutes survive the loss of focus.
    if (folder.empty() || !platform::FolderExists(folder))
        return;
    m_treeFolders.SelectFolder(folder);
    m_strPath = folder;
}

void CXFolderDialog::OnOK()
{
    const std::string shown = m_cmbHistory.GetText();
    // Text that differs from what the tree selection showed was typed or picked from the history,
    // and is taken literally.
    const std::string text = !m_strPath.empty() && shown == m_strShownPath ? m_strPath : shown;
    // An existing file passes too, so the path handed back need not be a folder.
    if (!platform::FolderExists(text) && !platform::FileExists(text)) {
        platform::ShowMessageBox(NotAccessibleMessage(text), platform::BoxOk);
        return;
    }
    m_strPath = text;
    m_cmbHistory.WriteToProfile(true);
    EndDialog(platform::IDOK);
}
