#pragma once

#include "platform/Dialog.h"

// Second page of the first run: the temp base folder, with the system's
// temp folder proposed. OK hands the application a new settings record that
// holds only the folder and writes it; any other way out stores nothing.
class CIntro2Dialog : public platform::CDialog {
public:
    explicit CIntro2Dialog(platform::CWnd* parent = nullptr);

protected:
    int OnInitDialog() override;

private:
    void OnOkButton();
};
