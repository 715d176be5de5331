#pragma once

#include <string>
#include <vector>

#include "platform/Dialog.h"
#include "platform/FileFilter.h"

namespace platform {

class FileDialogWidget;

// The class library's flags for its file dialogs that callers pass. Qt's
// dialog has no "open as read-only" box, so there is none to hide.
enum FileDialogFlags : unsigned {
    OFN_OVERWRITEPROMPT = 0x0002,
    OFN_HIDEREADONLY = 0x0004,
};

// The template id both file dialogs report, as the system's common dialog
// template is one for opening and saving.
inline constexpr int FILEOPENORD = 1536;

// The open- and save-file dialog of the class library: a modal CDialog
// ("Open" or "Save As") whose window holds Qt's file dialog, so a test's
// ModalScript plays the user there as at any other modal dialog (see
// platform/testing/FileDialogDriver.h).
//
// `filter` is the class library's text ("Description|*.a;*.b|...||"); the
// first entry is the one shown first. A typed name without an extension
// gets that of the file type chosen ("*.mp3"), as the system's dialog gives
// it, or, while the type names none ("*.*"), `defaultExtension` (with or
// without its dot). With
// OFN_OVERWRITEPROMPT a save dialog asks before it returns an existing file.
class CFileDialog : public CDialog {
public:
    explicit CFileDialog(bool openFileDialog, const char* defaultExtension = nullptr, const char* fileName = nullptr,
                         unsigned flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* filter = nullptr,
                         CWnd* parent = nullptr);
    ~CFileDialog() override;

    // The chosen file's full path and its name alone; empty until the user
    // chose one with OK.
    const std::string& GetPathName() const { return pathName; }
    std::string GetFileName() const;
    // The entry of the filter list shown when the dialog closed, counted
    // from 1 as the class library counts it.
    int GetFilterIndex() const { return filterIndex; }
    const std::vector<FileFilter>& Filters() const { return filters; }

protected:
    int OnInitDialog() override;
    // Return anywhere in the window chooses as the dialog's own button does.
    void OnOK() override;

private:
    void PlaceInitialFile(FileDialogWidget* widget) const;
    void Finished(FileDialogWidget* widget, bool chosen);
    int FilterIndexOf(const std::string& shown) const;
    void AddExtensionOf(FileDialogWidget* widget, const std::string& shown) const;

    bool openFileDialog;
    std::string defaultExtension;
    std::string initialFile;
    unsigned flags;
    std::vector<FileFilter> filters;
    std::vector<std::string> qtFilters;
    std::string pathName;
    int filterIndex = 1;
};

} // namespace platform
