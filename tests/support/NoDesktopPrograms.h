#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// For the life of the object the desktop names no default programs and no
// $BROWSER, so a failed open has nothing to fall back on whatever the
// machine running the tests has installed.
class NoDesktopPrograms {
public:
    NoDesktopPrograms();
    ~NoDesktopPrograms();
    NoDesktopPrograms(const NoDesktopPrograms&) = delete;
    NoDesktopPrograms& operator=(const NoDesktopPrograms&) = delete;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};
