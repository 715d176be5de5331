#pragma once

#include <string>

#include "platform/Dialog.h"

// The temp base folder setting. The caller puts the folder in m_strFolder
// before showing the dialog and reads it back after OK. OK refuses another
// folder, with its reason, when it is too long to hold the run folders or
// no file can be made in it, and stays open; the unchanged folder is taken
// as it is, since nothing changes.
class CTempFileDialog : public platform::CDialog {
public:
    explicit CTempFileDialog(platform::CWnd* parent = nullptr);

    std::string m_strFolder;

protected:
    int OnInitDialog() override;
    void OnOK() override;

private:
    void OnBrowse();
    // The reason the folder cannot serve, or "" when it can.
    std::string RefusalOf(const std::string& folder) const;

    std::string shownFolder;
};
