#pragma once

#include <string>

#include "HyperLink.h"
#include "platform/Dialog.h"

// The report shown once when the GUI thread has repeatedly failed to keep
// the wave device fed: what failed ("playback", "record" or "monitor", set
// before DoModal), the likely causes, and a support mail link whose subject
// names the failure and the Windows version.
class CAudioIOFailureDialog : public platform::CDialog {
public:
    explicit CAudioIOFailureDialog(platform::CWnd* parent = nullptr);

    // At most 255 characters are kept.
    void SetKind(const std::string& kind);
    const std::string& GetKind() const { return kind; }
    CHyperLink& Link() { return link; }

protected:
    int OnInitDialog() override;
    void DoDataExchange(platform::CDataExchange* dx) override;

private:
    CHyperLink link;
    std::string kind;
};
