#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

#include "platform/HookSlot.h"
#include "platform/ModalLoops.h"
#include "platform/OwnedWindows.h"

namespace platform {

namespace {

QMessageBox::Icon IconOf(unsigned style)
{
    switch (style & 0xF0) {
    case BoxStop: return QMessageBox::Critical;
    case BoxQuestion: return QMessageBox::Question;
    case BoxWarning: return QMessageBox::Warning;
    case BoxInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButtons ButtonsOf(unsigned style)
{
    switch (style & 0x0F) {
    case BoxOkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case BoxYesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case BoxYesNo: return QMessageBox::Yes | QMessageBox::No;
    default: return QMessageBox::Ok;
    }
}

int AnswerOf(int button)
{
    switch (button) {
    case QMessageBox::Cancel: return AnswerCancel;
    case QMessageBox::Yes: return AnswerYes;
    case QMessageBox::No: return AnswerNo;
    default: return AnswerOk;
    }
}

int ShowRealBox(const MessageBoxRequest& request)
{
    // Every box also goes to the error stream, so its text is kept where no
    // window can show it, and where nobody is left to read it (the end of
    // the session answers it Cancel at once).
    std::fprintf(stderr, "%s: %s\n", request.caption.c_str(), request.text.c_str());
    std::fflush(stderr);
    if (!qApp)
        return AnswerOk;
    if (ModalLoopsRefused())
        return AnswerCancel;
    // An ownerless box is not centred on the program's windows, but it
    // blocks them all, so it stands over them like an owned one.
    QWidget* owner = OwnedWindows::OwnerFor(nullptr);
    QMessageBox box(IconOf(request.style), QString::fromStdString(request.caption),
                    QString::fromStdString(request.text), ButtonsOf(request.style),
                    request.owned ? owner : nullptr);
    OwnedWindows::StandOver(&box, owner);
    ModalLoopScope running([&box] { box.done(QMessageBox::Cancel); });
    return AnswerOf(box.exec());
}

// Function-local, so a box can be shown even during static initialisation.
HookSlot<MessageBoxSink>& SinkSlot()
{
    static HookSlot<MessageBoxSink> slot;
    return slot;
}

} // namespace

MessageBoxSink SetMessageBoxSink(MessageBoxSink sink)
{
    return SinkSlot().Replace(std::move(sink));
}

const std::string& ApplicationTitle()
{
    static const std::string title = "Editor";
    return title;
}

int ShowMessageBox(const std::string& text, unsigned style)
{
    return ShowMessageBox(MessageBoxRequest{text, ApplicationTitle(), style, true});
}

int ShowMessageBox(const MessageBoxRequest& request)
{
    const MessageBoxSink sink = SinkSlot().Get();
    return sink ? sink(request) : ShowRealBox(request);
}

namespace {

HookSlot<BeepSink> beepSlot;

} // namespace

void MessageBeep(unsigned style)
{
    if (const BeepSink sink = beepSlot.Get()) {
        sink(style);
        return;
    }
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::beep();
}

BeepSink SetBeepSink(BeepSink sink)
{
    return beepSlot.Replace(std::move(sink));
}

} // namespace platform
