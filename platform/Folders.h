#pragma once

#include <string>

namespace platform {

// The folder of the running executable, where the program's own libraries
// are loaded from.
std::string ExecutableFolder();

// The program folder: editor.cfg, presets and the program's data files live
// here. It is the executable's folder unless WENDMOOR_PROGRAM_DIR names another.
std::string ProgramFolder();

// The system's temp folder: WENDMOOR_TEMP_DIR, else TMPDIR, else /tmp.
std::string SystemTempFolder();

} // namespace platform
