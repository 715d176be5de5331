#pragma once

#include <cstdint>

#include "platform/Dialog.h"

// Asks whether to install the Windows Media support that the WMA import
// and the WMA attributes need. The answer is 1 for Yes, 0 for No (also
// Escape and the close box).
class CWMAInstallDialog : public platform::CDialog {
public:
    explicit CWMAInstallDialog(platform::CWnd* parent = nullptr);

    int Answer() const { return answer; }

protected:
    int OnInitDialog() override;
    void OnCancel() override;

private:
    void OnYes();

    int32_t answer = 0;
};
