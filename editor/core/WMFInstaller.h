#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Runs the installer of the Windows Media support (the libraries the WMA
// import and attributes load), when the settings name one, and waits for
// it on the calling thread with no message pump: the program stands still
// until the installer ends, the session ends, or half an hour is up.
//
// The settings (profile section "WMA Runtime"): "Installer0000",
// "Installer0001", ... the installer's program and arguments, run without
// a shell; a program named by a relative path is taken from the program
// folder, a bare name from PATH. "DownloadAddress": where the failure
// notice's link leads.
class CWMFInstaller {
public:
    static constexpr uint32_t kWaitStepMilliseconds = 250;
    static constexpr uint32_t kLongestWaitMilliseconds = 1800000;
    static constexpr uint32_t kTerminatedExitCode = 0x80004005; // E_FAIL

    // The installer's argument list, or empty when the settings name none.
    static std::vector<std::string> InstallerCommand();
    static std::string DownloadAddress();

    // 1 when the installer ran and, when `wait` is set, ended with exit
    // code 0 within the half hour; 0 otherwise, with Failure() saying why.
    int Run(int wait);
    // Run(1) under the wait cursor.
    int RunWithWaitCursor();
    const std::string& Failure() const { return failure; }

private:
    int Fail(const std::string& why);

    std::string failure;
};
