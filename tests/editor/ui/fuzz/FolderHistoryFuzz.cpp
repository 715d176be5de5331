// Bytes as the folder picker's history in the profile: numbered values at
// any index (gaps, repeats, numbers past 999), folders that exist, that do
// not, and raw bytes of any length (line breaks, bytes that are not UTF-8),
// and the current text. The picker opens on it, lists at most 50 existing
// folders without repeats, and after a folder is chosen the profile holds
// that folder first, at most 50 numbered values in a row, and every other
// setting it could read as it was.
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "Resource.h"
#include "ScratchFolder.h"
#include "SlowCallCheck.h"
#include "XFolderDialog.h"
#include "platform/ComboBox.h"
#include "platform/File.h"
#include "platform/Profile.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowSystem.h"

namespace {

const ScratchFolder& Folder()
{
    static const ScratchFolder folder;
    return folder;
}

std::string Numbered(uint32_t index)
{
    char name[32];
    std::snprintf(name, sizeof name, "Folder%04u", index);
    return name;
}

std::string Value(FuzzInput& input)
{
    static const char* const kNames[] = {"a", "b", "A", "gone", "a/", ""};
    switch (input.Byte() % 4) {
    case 0:
    case 1: return Folder().File(kNames[input.Below(std::size(kNames))]);
    default: {
        // Up to past 100 KB, mostly short.
        std::string bytes(std::min<uint32_t>(input.Count(300), 120 * 1024), '\0');
        for (char& byte : bytes)
            byte = char(input.Byte());
        return bytes;
    }
    }
}

std::string ProfileText(FuzzInput& input)
{
    std::string text = "[Keep]\nValue=yes\n[FolderHistory]\n";
    for (uint32_t entries = input.Count(80); entries > 0 && !input.Done(); --entries) {
        const uint32_t index = input.Byte() < 200 ? input.Below(60) : input.Below(1200);
        text += (input.Byte() % 16 ? Numbered(index) : std::string("Folder")) + "=" + Value(input) + "\n";
    }
    return text + "[After]\nValue=yes\n";
}

void CheckShownHistory(platform::testing::DialogDriver& user)
{
    auto& combo = static_cast<platform::CComboBox&>(*user.Dialog().GetDlgItem(IDC_FOLDER_HISTORY));
    Check(combo.GetCount() <= 50, "at most 50 folders are listed");
    std::set<std::string> seen;
    std::string entry;
    for (int i = 0; i < combo.GetCount(); ++i) {
        combo.GetLBText(i, entry);
        Check(platform::FolderExists(entry), "only existing folders are listed");
        Check(seen.insert(entry).second, "no folder is listed twice");
    }
}

} // namespace

// Qt stays up to the end here (no test framework ends it), so the font
// cache it took from fontconfig is still held at the leak check.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        platform::testing::EnsureWindowSystem();
        for (const char* name : {"a", "b", "A", "c"})
            mkdir(Folder().File(name).c_str(), 0700);
        setenv("WENDMOOR_PROFILE_DIR", Folder().File("profile").c_str(), 1);
        mkdir(Folder().File("profile").c_str(), 0700);
        mkdir(Folder().File("profile/Wendmoor").c_str(), 0700);
        return true;
    }();
    (void)ready;
    FuzzInput input(data, size);
    std::ofstream(platform::ProfileFilePath(), std::ios::binary | std::ios::trunc) << ProfileText(input);
    const std::string chosen = Folder().File("c");
    // A broken value may hide the settings after it from the reader; what
    // it could read before, it reads after.
    const std::string keep = platform::GetProfileString("Keep", "Value");
    const std::string after = platform::GetProfileString("After", "Value");

    platform::testing::ModalScript script;
    script.Then([&](platform::testing::DialogDriver& user) {
        CheckShownHistory(user);
        user.SetText(IDC_FOLDER_HISTORY, chosen);
        user.PressReturn();
    });
    CXFolderDialog picker(Folder().Path());
    {
        SlowCallCheck check("CXFolderDialog::DoModal");
        Check(picker.DoModal() == platform::IDOK, "a chosen folder ends the picker with OK");
    }
    Check(picker.GetPath() == chosen, "the chosen folder is the path");
    Check(platform::GetProfileString("FolderHistory", Numbered(0)) == chosen, "the chosen folder is stored first");
    uint32_t run = 0;
    while (run <= 50 && platform::GetProfileString("FolderHistory", Numbered(run), "\x01") != "\x01")
        ++run;
    Check(run <= 50, "at most 50 numbered values in a row from 0000");
    Check(keep == "yes" && platform::GetProfileString("Keep", "Value") == keep, "the setting before the history stays");
    Check(platform::GetProfileString("After", "Value") == after, "the setting after the history stays");
    return 0;
}
