/*
 * Points the desktop's environment variables at a missing folder, or unsets them, and restores
 * them at the end. The environment belongs to the whole process, so overlapping objects must be
 * destroyed in reverse order.
 */
#include "NoDesktopPrograms.h"

#include <cstdlib>

namespace {

constexpr const char* kNames[] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_DIRS", "BROWSER"};
constexpr char kNowhere[] = "/nonexistent/wendmoor-no-desktop";

} // namespace

NoDesktopPrograms::NoDesktopPrograms()
{
    for (const char* name : kNames) {
        const char* value = std::getenv(name);
        // An unset variable is kept apart from an empty one, so each is restored as it was.
        saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        if (std::string(name) == "BROWSER")
            unsetenv(name);
        else
            setenv(name, kNowhere, 1);
    }
}

NoDesktopPrograms::~NoDesktopPrograms()
{
    for (const auto& [name, value] : saved) {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
}
