#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include <new>

#include "platform/HookSlot.h"

namespace platform {

namespace {

HookSlot<ClipboardSink> sinkSlot;

// Qt owns the clipboard memory, so the allocation is the only step of the
// block's life that can fail here; opening needs a running GUI application.
int CopyToSystemClipboard(const std::string& text)
{
    QString block;
    try {
        block = QString::fromStdString(text);
    } catch (const std::bad_alloc&) {
        return ClipboardAlloc;
    }
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    QClipboard* clipboard = application ? QGuiApplication::clipboard() : nullptr;
    if (!clipboard)
        return ClipboardOpen;
    clipboard->setText(block);
    return clipboard->text() == block ? ClipboardOk : ClipboardSet;
}

} // namespace

int CopyTextToClipboard(const std::string& text)
{
    const ClipboardSink sink = sinkSlot.Get();
    return sink ? sink(text) : CopyToSystemClipboard(text);
}

ClipboardSink SetClipboardSink(ClipboardSink sink)
{
    return sinkSlot.Replace(std::move(sink));
}

} // namespace platform
