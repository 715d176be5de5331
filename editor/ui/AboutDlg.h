#pragma once

#include "HyperLink.h"
#include "platform/Dialog.h"

// The About box: the product, the maker's support mail and web page, and
// the credit for the MP3 library the MP3 import uses, each a link.
class CAboutDlg : public platform::CDialog {
public:
    explicit CAboutDlg(platform::CWnd* parent = nullptr);

    CHyperLink m_web;
    CHyperLink m_mail;
    CHyperLink m_mp3Library;

protected:
    int OnInitDialog() override;
    void DoDataExchange(platform::CDataExchange* dx) override;
};
