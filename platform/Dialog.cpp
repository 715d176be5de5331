/*
 * Runs dialogs built from a template, modal or modeless. DoModal and Create both go through
 * CreateDialogWindow, which makes the window, its controls and the objects that wrap them, then
 * calls OnCreate and OnInitDialog. UpdateData passes a CDataExchange through DoDataExchange in
 * either direction, and OnOK ends the dialog only if that succeeds. `ended`, `result`, `modal` and
 * `quitModalLoop` tie EndDialog to the loop in RunModalLoop: EndDialog records the answer and
 * stops the loop, after which DoModal enables the owner and destroys the window.
 */
#include "platform/Dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QLabel>

#include <cerrno>
#include <cstring>

#include "platform/ButtonCheck.h"
#include "platform/DataExchange.h"
#include "platform/DialogControlFactory.h"
#include "platform/DialogControlNames.h"
#include "platform/DispatchScope.h"
#include "platform/HookSlot.h"
#include "platform/LastError.h"
#include "platform/LayerWidget.h"
#include "platform/ModalLoops.h"
#include "platform/OwnedWindows.h"
#include "platform/WindowAccessibility.h"
#include "platform/WndLink.h"

namespace platform {

namespace {

HookSlot<ModalRunner>& Runner()
{
    static HookSlot<ModalRunner> slot;
    return slot;
}

Qt::WindowFlags FlagsOf(unsigned style)
{
    Qt::WindowFlags flags = Qt::Dialog;
    if (!(style & DsCaption))
        flags |= Qt::FramelessWindowHint;
    return flags;
}

QFont FontOf(const DialogTemplate& dialogTemplate)
{
    QFont font(QString::fromStdString(ScreenFontFace(dialogTemplate.fontFace)));
    font.setPixelSize(FontPointsToPixels(dialogTemplate.fontPoints));
    return font;
}

QAbstractButton* ButtonOf(const CWnd* control)
{
    return control ? qobject_cast<QAbstractButton*>(control->GetSafeHwnd()) : nullptr;
}

// A label that names one control is told so: assistive tools read it as
// that control's label, which is all some take for a drop-down list.
void RelateLabels(const DialogControlNames& names, const std::vector<QWidget*>& made)
{
    for (size_t index = 0; index < made.size(); ++index) {
        const int buddy = names.BuddyOf(index);
        if (auto* label = qobject_cast<QLabel*>(made[index]); label && buddy >= 0)
            label->setBuddy(made[size_t(buddy)]);
    }
}

} // namespace

ModalRunner SetModalRunner(ModalRunner runner)
{
    return Runner().Replace(std::move(runner));
}

CDialog::CDialog(const DialogTemplate& dialogTemplate, CWnd* parent) : dialogTemplate(dialogTemplate), parent(parent)
{
    // The lambdas call the virtual methods, so an override in a derived class is what the button
    // runs.
    MapCommand(IDOK, [this] { OnOK(); });
    MapCommand(IDCANCEL, [this] { OnCancel(); });
}

CDialog::~CDialog()
{
    // Members bound by the data exchange belong to the derived class and
    // let go of their controls as they went.
    controls.clear();
}

int CDialog::DoModal()
{
    const QPointer<QWidget> owner = OwnedWindows::OwnerFor(parent);
    // Set before the window is made because OnInitDialog may already call EndDialog, which would
    // otherwise take the modeless way.
    modal = true;
    if (!CreateDialogWindow(owner)) {
        modal = false;
        return -1;
    }
    // Disabling the owner takes the focus from its controls, and enabling it
    // does not give it back; the system gives it back as the dialog ends,
    // and the program follows the focus to know its current document.
    const QPointer<QWidget> focused = QApplication::focusWidget();
    // An owner that was already disabled, by an outer modal dialog for instance, is not enabled at
    // the end.
    const bool ownerWasEnabled = owner && owner->isEnabled();
    if (ownerWasEnabled)
        owner->setEnabled(false);
    ShowWindow(true);
    SetForegroundWindow();
    const int answer = RunModalLoop();
    // The owner is tested again because the QPointer turns null if it was deleted during the loop.
    // It has to be enabled before the focus is restored below: a control in a disabled window
    // counts as disabled.
    if (ownerWasEnabled && owner)
        owner->setEnabled(true);
    modal = false;
    DestroyWindow();
    if (focused && focused->isEnabled() && focused->isVisible())
        focused->setFocus(Qt::OtherFocusReason);
    return answer;
}

int CDialog::RunModalLoop()
{
    // A dialog ended during OnInitDialog skips the loop, which nothing would be left to quit.
    if (!ended && HasWindow()) {
        if (const ModalRunner runner = Runner().Get()) {
            runner(*this);
        } else if (ModalLoopsRefused()) {
            EndDialog(IDCANCEL);
        } else {
            QEventLoop loop;
            quitModalLoop = [&loop] { loop.quit(); };
            ModalLoopScope running([this] { EndDialog(IDCANCEL); });
            loop.exec();
            // The function refers to the local `loop`, so it must not outlive it.
            quitModalLoop = nullptr;
        }
    }
    // Answers -1 when the loop stopped without EndDialog, for example because the window was
    // destroyed.
    return ended ? result : -1;
}

bool CDialog::Create(CWnd* owner)
{
    parent = owner;
    // An unowned window never becomes the owner of the next modal dialog,
    // so that dialog disables the window the user came from, not this one.
    QWidget* ownerWindow = (dialogTemplate.style & DsUnowned) && !owner ? nullptr : OwnedWindows::OwnerFor(owner);
    if (!CreateDialogWindow(ownerWindow))
        return false;
    if (!ownerWindow)
        OwnedWindows::FloatOverMainWindow(GetSafeHwnd());
    if (dialogTemplate.style & DsVisible)
        ShowWindow(true);
    if (dialogTemplate.style & DsSetForeground)
        SetForegroundWindow();
    return true;
}

bool CDialog::CreateDialogWindow(QWidget* owner)
{
    if (HasWindow())
        return false;
    if (dialogTemplate.id == 0) {
        SetLastSystemError(ENOENT);
        return false;
    }
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        SetLastSystemError(ENODEV);
        return false;
    }
    // Cleared for each window, so the same object can be shown again after it ended.
    ended = false;
    result = -1;
    auto* window = new LayerWidget(this, nullptr, FlagsOf(dialogTemplate.style), false);
    window->setWindowTitle(QString::fromStdString(dialogTemplate.caption));
    WindowAccessibility::MarkDialog(window);
    // CreateControls takes the window's font for the controls, so it is set first.
    window->setFont(FontOf(dialogTemplate));
    window->resize(DialogUnitsToPixelsX(dialogTemplate.cx), DialogUnitsToPixelsY(dialogTemplate.cy));
    TakeOwnership(window);
    CreateControls();
    OwnedWindows::StandOver(window, owner);
    OwnedWindows::CentreOn(window, owner);
    if (OnCreate() == -1) {
        DestroyWindow();
        return false;
    }
    OnInitDialog();
    // OnInitDialog may have destroyed the window, and then the creation counts as failed.
    return HasWindow();
}

void CDialog::CreateControls()
{
    QWidget* window = GetSafeHwnd();
    DialogControlFactory factory(window, window->font());
    const DialogControlNames names(dialogTemplate);
    std::vector<QWidget*> made;
    for (size_t index = 0; index < dialogTemplate.controls.size(); ++index) {
        const DialogControl& control = dialogTemplate.controls[index];
        QWidget* widget = factory.Create(control, names.At(index));
        // Static controls are listed too, since RelateLabels needs an index in `made` to match the
        // one in the template.
        made.push_back(widget);
        // IDC_STATIC can be shared by many controls, so it could not serve as a key.
        if (control.id == IDC_STATIC)
            continue;
        std::unique_ptr<CWnd> object = DialogControlFactory::MakeObject(control.kind);
        object->Attach(widget);
        controls[control.id] = std::move(object);
    }
    RelateLabels(names, made);
}

void CDialog::ForgetControls()
{
    // Bound members and the dialog's own objects alike let go of the controls.
    for (QWidget* child : GetSafeHwnd()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (CWnd* control = FromHandle(child); control && child->property(kIdProperty).isValid())
            control->Detach();
    controls.clear();
}

bool CDialog::DestroyWindow()
{
    if (!HasWindow())
        return false;
    ForgetControls();
    // The loop must return when its window goes. `ended` is not set here, so unless EndDialog ran
    // first the answer is -1.
    if (quitModalLoop)
        quitModalLoop();
    return CWnd::DestroyWindow();
}

void CDialog::EndDialog(int value)
{
    ended = true;
    result = value;
    // A modal window is left for DoModal to destroy once the loop is back; a modeless one is only
    // hidden and still exists. `quitModalLoop` is empty when RunModalLoop has no event loop of its
    // own running.
    if (modal) {
        if (quitModalLoop)
            quitModalLoop();
    } else {
        ShowWindow(false);
    }
}

int CDialog::OnInitDialog()
{
    // This first exchange fills the controls and binds the DDX_Control members, so an override
    // that needs them calls this method first.
    UpdateData(false);
    return 1;
}

void CDialog::OnOK()
{
    if (UpdateData(true))
        EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::DoDataExchange(CDataExchange*) {}

bool CDialog::UpdateData(bool saveAndValidate)
{
    if (!HasWindow())
        return false;
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return !dx.HasFailed();
}

void CDialog::OnClose()
{
    // Closing takes the same way as the Cancel button, so a handler mapped to IDCANCEL sees both.
    SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

void CDialog::OnKeyDown(unsigned key, unsigned repeatCount, unsigned flags)
{
    if (key == VK_ESCAPE) {
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return;
    }
    if (key != VK_RETURN) {
        CWnd::OnKeyDown(key, repeatCount, flags);
        return;
    }
    const int id = DefaultButtonId();
    const CWnd* button = GetDlgItem(id);
    // Return on a disabled default button does nothing. Without such a control the command is
    // still sent, with 0 as its handle.
    if (!button || button->IsWindowEnabled())
        SendMessage(WM_COMMAND, MAKEWPARAM(unsigned(id), BN_CLICKED), button ? reinterpret_cast<LPARAM>(button->GetSafeHwnd()) : 0);
}

int CDialog::DefaultButtonId() const
{
    for (const DialogControl& control : dialogTemplate.controls)
        if (control.kind == ControlKind::DefPushButton)
            return control.id;
    return IDOK;
}

void CDialog::SetDlgItemText(int id, const std::string& text)
{
    if (CWnd* control = GetDlgItem(id))
        control->SetWindowText(text);
}

std::string CDialog::GetDlgItemText(int id) const
{
    const CWnd* control = GetDlgItem(id);
    return control ? control->GetWindowText() : std::string();
}

int CDialog::GetDlgItemText(int id, char* out, int size) const
{
    if (!out || size <= 0)
        return 0;
    const std::string text = GetDlgItemText(id);
    // One byte is kept for the terminating zero: with size 5, the text platform gives plat and the
    // answer 4.
    const size_t count = std::min(text.size(), size_t(size - 1));
    std::memcpy(out, text.data(), count);
    out[count] = '\0';
    return int(count);
}

void CDialog::CheckDlgButton(int id, int check)
{
    SetButtonCheck(ButtonOf(GetDlgItem(id)), check != 0);
}

int CDialog::IsDlgButtonChecked(int id) const
{
    const QAbstractButton* button = ButtonOf(GetDlgItem(id));
    return button && button->isChecked() ? 1 : 0;
}

} // namespace platform
