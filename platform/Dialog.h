#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/DialogTemplate.h"
#include "platform/Wnd.h"

namespace platform {

class CDataExchange;

// A dialog built from a template (one without an id is refused). The object is plain C++ and may be built
// before the window system starts; its window and controls exist only from
// DoModal or Create until the dialog ends or DestroyWindow.
//
// Creation order: the window and every control of the template, then
// OnCreate (a result of -1 fails the creation), then OnInitDialog, whose
// base runs the data exchange into the controls.
class CDialog : public CWnd {
public:
    // The template must outlive the dialog; templates are static resources.
    explicit CDialog(const DialogTemplate& dialogTemplate, CWnd* parent = nullptr);
    ~CDialog() override;

    // Shows the dialog modally and returns the value given to EndDialog, or
    // -1 when the window could not be made or the dialog never ended. The
    // dialog's owner (its parent, else the main window, or the newest window
    // shown over that one) is disabled meanwhile.
    virtual int DoModal();
    // Creates the dialog as a modeless window; visible when the template says
    // so. Like a modal one it stands over its owner, centred on it.
    bool Create(CWnd* parent = nullptr);
    void EndDialog(int result);
    bool DestroyWindow() override;

    const DialogTemplate& Template() const { return dialogTemplate; }
    bool HasEnded() const { return ended; }
    int Result() const { return result; }

    void SetDlgItemText(int id, const std::string& text);
    std::string GetDlgItemText(int id) const;
    // Copies at most `size` - 1 characters and terminates; returns the count.
    int GetDlgItemText(int id, char* out, int size) const;
    void CheckDlgButton(int id, int check);
    int IsDlgButtonChecked(int id) const;
    // Moves (false) or reads back (true) the values of DoDataExchange;
    // false when a control holds a value the exchange refused.
    bool UpdateData(bool saveAndValidate = true);

protected:
    virtual int OnCreate() { return 0; }
    virtual int OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* dx);

    void OnClose() override;
    // Escape cancels and Return presses the default button.
    void OnKeyDown(unsigned key, unsigned repeatCount, unsigned flags) override;

private:
    bool CreateDialogWindow(QWidget* owner);
    void CreateControls();
    void ForgetControls();
    int RunModalLoop();
    int DefaultButtonId() const;

    const DialogTemplate& dialogTemplate;
    CWnd* parent;
    // The dialog's own objects of its controls, for those no member binds.
    std::map<int, std::unique_ptr<CWnd>> controls;
    bool modal = false;
    bool ended = false;
    int result = -1;
    std::function<void()> quitModalLoop;
};

// Tests replace the modal loop: the runner gets the dialog once its window
// is up and initialised, plays the user's part, and DoModal returns what the
// dialog ended with. An empty runner restores the real loop.
using ModalRunner = std::function<void(CDialog&)>;
ModalRunner SetModalRunner(ModalRunner runner);

} // namespace platform
