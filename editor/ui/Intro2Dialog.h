#pragma once

#include <string>

#include "platform/Dialog.h"

// Second page of the first run: the temp base folder, proposed as the
// system's temp folder, and the licence agreement. OK hands a new settings
// record holding only that folder to the application and writes it; any
// other way out stores nothing. A folder too long to hold the run folders
// is refused with a message, and the page stays open.
class CIntro2Dialog : public platform::CDialog {
public:
    explicit CIntro2Dialog(platform::CWnd* parent = nullptr);

    std::string m_strBrowsedFolder = "/";

protected:
    int OnInitDialog() override;
    void OnOkButton();
    void OnBrowse();
};
