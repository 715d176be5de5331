/*
 * Shows Qt's file dialog as an embedded child and puts a replace question in front of Qt's own
 * accept.
 */
#include "platform/FileDialogWidget.h"

#include <QFileInfo>

#include "platform/MessageBox.h"

namespace platform {

FileDialogWidget::FileDialogWidget(QWidget* parent, bool askBeforeReplacing)
    : QFileDialog(parent), askBeforeReplacing(askBeforeReplacing)
{
    // A QFileDialog is a separate window by default, even with a parent; this flag lets it sit in
    // the parent's layout.
    setWindowFlags(Qt::Widget);
    setOption(QFileDialog::DontUseNativeDialog);
    // Qt's own question would be a box the program's sink never sees.
    setOption(QFileDialog::DontConfirmOverwrite);
    // The descriptions already name their patterns.
    setOption(QFileDialog::HideNameFilterDetails);
    setFileMode(QFileDialog::AnyFile);
}

void FileDialogWidget::accept()
{
    const QString chosen = selectedFiles().value(0);
    const QFileInfo file(chosen);
    if (askBeforeReplacing && acceptMode() == QFileDialog::AcceptSave && !chosen.isEmpty() && file.exists()
        && !file.isDir()) {
        const std::string text = file.fileName().toStdString() + " already exists.\nDo you want to replace it?";
        const MessageBoxRequest question{text, windowTitle().toStdString(), BoxYesNo | BoxWarning, true};
        // Returning before the base accept sends no finished signal, so the user can pick another
        // name.
        if (ShowMessageBox(question) != AnswerYes)
            return;
    }
    QFileDialog::accept();
}

} // namespace platform
