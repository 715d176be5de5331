#pragma once

#include <QFileDialog>

namespace platform {

// Qt's own file dialog, drawn by Qt on every platform (a native one could
// not be embedded, scripted or run offscreen), living inside a CFileDialog's
// window. It asks before an existing file is replaced through the
// program's message boxes, so the question is scripted like every other.
class FileDialogWidget : public QFileDialog {
public:
    FileDialogWidget(QWidget* parent, bool askBeforeReplacing);

    void accept() override;

private:
    bool askBeforeReplacing;
};

} // namespace platform
