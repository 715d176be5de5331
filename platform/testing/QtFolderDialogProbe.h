#pragma once

#include <string>

namespace platform::testing {

// Qt's own folder dialog (its non-native one, folders only) as a yardstick
// for the program's picker: how long it takes to open on a folder, list it
// and answer a key (Escape closes it).
class QtFolderDialogProbe {
public:
    // Seconds from the dialog's creation until Escape has closed it, after
    // its list of `folder` has loaded; negative when it never loads.
    static double OpenListAndEscapeSeconds(const std::string& folder);
};

} // namespace platform::testing
