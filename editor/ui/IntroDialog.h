#pragma once

#include "platform/Dialog.h"

// First page of the first run: the welcome. OK closes it.
class CIntroDialog : public platform::CDialog {
public:
    explicit CIntroDialog(platform::CWnd* parent = nullptr);
};
