#pragma once

#include <string>

#include "HistoryCombo.h"
#include "platform/Dialog.h"
#include "platform/FolderTree.h"

// Chooses a folder: a tree of the folders, starting at the initial one,
// and below it the folder's name in a combo box that holds the folders
// chosen before (profile section "FolderHistory", at most 50, newest
// first, only folders that still exist). OK takes the typed text when it
// names an existing folder or file, else says the folder isn't accessible
// and stays open.
class CXFolderDialog : public platform::CDialog {
public:
    explicit CXFolderDialog(const std::string& initialFolder = std::string(), int flags = 0,
                            platform::CWnd* parent = nullptr);

    std::string GetPath() const { return m_strPath; }
    void SetTitle(const std::string& title) { m_strTitle = title; }

protected:
    int OnInitDialog() override;
    void DoDataExchange(platform::CDataExchange* dx) override;
    void OnOK() override;

private:
    void OnFolderSelect();
    void OnHistorySelect();
    void OnHistoryKillFocus();

    CHistoryCombo m_cmbHistory;
    platform::CFolderTree m_treeFolders;
    std::string m_strTitle;
    int m_nFlags = 0;
    std::string m_strInitialFolder;
    std::string m_strPath;
    std::string m_strShownPath;
};
