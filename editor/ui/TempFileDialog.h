#pragma once

#include <string>

#include "platform/Dialog.h"

// The temp base folder setting. The caller puts the folder in m_strFolder
// before showing the dialog and reads it back after OK. OK refuses a folder
// too long to hold the run folders, with a message, and stays open.
class CTempFileDialog : public platform::CDialog {
public:
    explicit CTempFileDialog(platform::CWnd* parent = nullptr);

    std::string m_strFolder;

protected:
    void DoDataExchange(platform::CDataExchange* dx) override;
    void OnOK() override;

private:
    void OnBrowse();
};
