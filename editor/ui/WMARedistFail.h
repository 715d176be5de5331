#pragma once

#include <string>

#include "HyperLink.h"
#include "platform/Dialog.h"

// The notice that the Windows Media support could not be installed: why
// (set before DoModal: what failed to load, the loader's reason, what
// provides it) and a link to where it can be had.
class WMARedistFail : public platform::CDialog {
public:
    explicit WMARedistFail(platform::CWnd* parent = nullptr);

    void SetReason(const std::string& text) { reason = text; }
    CHyperLink& Link() { return link; }

protected:
    int OnInitDialog() override;
    void DoDataExchange(platform::CDataExchange* dx) override;

private:
    CHyperLink link;
    std::string reason;
};
