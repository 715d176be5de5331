#pragma once

#include <string>
#include <vector>

#include "platform/testing/ModalScript.h"

class QFileDialog;

namespace platform::testing {

// Plays the user at a CFileDialog inside a ModalScript step: types into the
// name box, picks an entry of the file types and presses the dialog's
// buttons, all with real input events at Qt's dialog, so its own checks
// (the default extension, the question before replacing a file) run.
class FileDialogDriver {
public:
    explicit FileDialogDriver(DialogDriver& driver);

    // False when the step's dialog is not a file dialog.
    bool IsFileDialog() const { return dialog != nullptr; }
    // The file types as the list shows them, and the one shown (from 0).
    std::vector<std::string> Filters() const;
    int CurrentFilter() const;
    std::string NameBox() const;
    std::string Folder() const;

    bool TypeName(const std::string& text);
    bool SelectFilter(int index);
    // Presses Open or Save.
    bool Accept();
    bool Cancel();

    // Steps for ModalScript::Then: type `path`, pick the file type at
    // `filter` (from 0; -1 leaves it), press Open or Save.
    static ModalScript::Step Choose(const std::string& path, int filter = -1);
    static ModalScript::Step PressCancel();

private:
    QFileDialog* dialog = nullptr;
};

} // namespace platform::testing
