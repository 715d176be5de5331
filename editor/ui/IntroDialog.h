#pragma once

#include "HyperLink.h"
#include "platform/Dialog.h"

// First page of the first run: the welcome, the maker's support mail and
// web page, and where the manual is. OK closes it.
class CIntroDialog : public platform::CDialog {
public:
    explicit CIntroDialog(platform::CWnd* parent = nullptr);

    CHyperLink m_web;
    CHyperLink m_mail;
    CHyperLink m_manual;

protected:
    int OnInitDialog() override;
    void DoDataExchange(platform::CDataExchange* dx) override;
};
