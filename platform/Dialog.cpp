#include "platform/Dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>

#include <cerrno>
#include <cstring>

#include "platform/DataExchange.h"
#include "platform/DialogControlFactory.h"
#include "platform/DispatchScope.h"
#include "platform/HookSlot.h"
#include "platform/LastError.h"
#include "platform/LayerWidget.h"
#include "platform/MainWindow.h"
#include "platform/ModalLoops.h"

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

void CentreOver(CWnd& window, const CWnd& owner)
{
    const Rect over = owner.GetWindowRect();
    const Rect own = window.GetWindowRect();
    const int left = over.left + (over.Width() - own.Width()) / 2;
    const int top = over.top + (over.Height() - own.Height()) / 2;
    window.MoveWindow({left, top, left + own.Width(), top + own.Height()}, false);
}

QAbstractButton* ButtonOf(const CWnd* control)
{
    return control ? qobject_cast<QAbstractButton*>(control->GetSafeHwnd()) : nullptr;
}

} // namespace

ModalRunner SetModalRunner(ModalRunner runner)
{
    return Runner().Replace(std::move(runner));
}

CDialog::CDialog(const DialogTemplate& dialogTemplate, CWnd* parent) : dialogTemplate(dialogTemplate), parent(parent) {}

CDialog::~CDialog()
{
    // Members bound by the data exchange belong to the derived class and
    // are gone by now.
    bound.clear();
    controls.clear();
}

int CDialog::DoModal()
{
    CWnd* owner = parent ? parent : GetMainWindow();
    if (owner && !owner->HasWindow())
        owner = nullptr;
    modal = true;
    if (!CreateDialogWindow(owner)) {
        modal = false;
        return -1;
    }
    const bool ownerWasEnabled = owner && owner->IsWindowEnabled();
    if (ownerWasEnabled)
        owner->EnableWindow(false);
    ShowWindow(true);
    SetForegroundWindow();
    const int answer = RunModalLoop();
    if (ownerWasEnabled && owner->HasWindow())
        owner->EnableWindow(true);
    modal = false;
    DestroyWindow();
    return answer;
}

int CDialog::RunModalLoop()
{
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
            quitModalLoop = nullptr;
        }
    }
    return ended ? result : -1;
}

bool CDialog::Create(CWnd* owner)
{
    parent = owner;
    if (!CreateDialogWindow(owner))
        return false;
    if (dialogTemplate.style & DsVisible)
        ShowWindow(true);
    if (dialogTemplate.style & DsSetForeground)
        SetForegroundWindow();
    return true;
}

bool CDialog::CreateDialogWindow(CWnd* owner)
{
    if (HasWindow())
        return false;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        SetLastSystemError(ENODEV);
        return false;
    }
    ended = false;
    result = -1;
    auto* window = new LayerWidget(this, nullptr, FlagsOf(dialogTemplate.style), false);
    window->setWindowTitle(QString::fromStdString(dialogTemplate.caption));
    window->setFont(FontOf(dialogTemplate));
    window->resize(DialogUnitsToPixelsX(dialogTemplate.cx), DialogUnitsToPixelsY(dialogTemplate.cy));
    TakeOwnership(window);
    CreateControls();
    if (owner)
        CentreOver(*this, *owner);
    if (OnCreate() == -1) {
        DestroyWindow();
        return false;
    }
    OnInitDialog();
    return HasWindow();
}

void CDialog::CreateControls()
{
    QWidget* window = GetSafeHwnd();
    DialogControlFactory factory(window, window->font());
    for (const DialogControl& control : dialogTemplate.controls) {
        QWidget* widget = factory.Create(control);
        if (control.id == IDC_STATIC)
            continue;
        auto wrapper = std::make_unique<CWnd>();
        wrapper->Attach(widget);
        controls[control.id] = std::move(wrapper);
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            const int id = control.id;
            QObject::connect(button, &QAbstractButton::clicked, window, [this, id] {
                DispatchScope dispatching;
                OnCommand(id);
            });
        }
    }
}

void CDialog::Bind(CWnd& control, int id)
{
    auto found = controls.find(id);
    if (found == controls.end() || !found->second->HasWindow())
        return;
    control.Attach(found->second->GetSafeHwnd());
    bound.push_back(&control);
}

void CDialog::ForgetControls()
{
    for (CWnd* control : bound)
        control->Detach();
    bound.clear();
    controls.clear();
}

bool CDialog::DestroyWindow()
{
    if (!HasWindow())
        return false;
    ForgetControls();
    if (quitModalLoop)
        quitModalLoop();
    return CWnd::DestroyWindow();
}

void CDialog::EndDialog(int value)
{
    ended = true;
    result = value;
    if (modal) {
        if (quitModalLoop)
            quitModalLoop();
    } else {
        ShowWindow(false);
    }
}

bool CDialog::OnCommand(int id)
{
    auto found = commands.find(id);
    if (found != commands.end()) {
        found->second();
        return true;
    }
    if (id == IDOK) {
        OnOK();
        return true;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return true;
    }
    return false;
}

void CDialog::MapCommand(int id, std::function<void()> handler)
{
    commands[id] = std::move(handler);
}

int CDialog::OnInitDialog()
{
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
    return true;
}

void CDialog::OnClose()
{
    OnCommand(IDCANCEL);
}

bool CDialog::OnKeyDown(VirtualKey key)
{
    if (key == VirtualKey::Escape) {
        OnCommand(IDCANCEL);
        return true;
    }
    const int id = DefaultButtonId();
    const CWnd* button = GetDlgItem(id);
    if (!button || button->IsWindowEnabled())
        OnCommand(id);
    return true;
}

int CDialog::DefaultButtonId() const
{
    for (const DialogControl& control : dialogTemplate.controls)
        if (control.kind == ControlKind::DefPushButton)
            return control.id;
    return IDOK;
}

CWnd* CDialog::GetDlgItem(int id) const
{
    auto found = controls.find(id);
    return found != controls.end() && found->second->HasWindow() ? found->second.get() : nullptr;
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
    const size_t count = std::min(text.size(), size_t(size - 1));
    std::memcpy(out, text.data(), count);
    out[count] = '\0';
    return int(count);
}

void CDialog::CheckDlgButton(int id, int check)
{
    if (QAbstractButton* button = ButtonOf(GetDlgItem(id))) {
        button->setCheckable(true);
        button->setChecked(check != 0);
    }
}

int CDialog::IsDlgButtonChecked(int id) const
{
    const QAbstractButton* button = ButtonOf(GetDlgItem(id));
    return button && button->isChecked() ? 1 : 0;
}

} // namespace platform
