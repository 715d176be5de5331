// Random bytes as editor.cfg: the reader tells a whole record from a short
// or empty file by the length alone, and whatever a whole record holds, the
// repaired record ends its paths inside their buffers, keeps its indexes in
// range, survives a write and a read unchanged, and never trips a sanitizer.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "EditorConfigFile.h"
#include "FuzzCheck.h"
#include "ScratchFolder.h"

namespace {

// The run's own folder, removed when the run ends.
const std::string& Folder()
{
    static const ScratchFolder folder;
    return folder.Path();
}

bool Terminated(const char* path)
{
    return std::memchr(path, '\0', MAX_PATH_CHARS) != nullptr;
}

void CheckRepaired(const EditorConfig& config)
{
    Check(Terminated(config.tempBaseFolder) && Terminated(config.lastRunFolder), "paths end inside their buffers");
    for (int16_t color : {config.bodyColor, config.outlineColor, config.markerColor})
        Check(color >= 0 && color < COLOR_COUNT, "colour index in the table");
    Check(config.splitMinutes >= MIN_SPLIT_MINUTES && config.splitMinutes <= MAX_SPLIT_MINUTES,
          "split threshold in range");
    for (int16_t stored : {config.inputDevice, config.outputDevice}) {
        for (int count : {0, 1, 4}) {
            const DeviceChoice choice = ChooseDevice(stored, count);
            Check(choice.used == 0 || (choice.used >= 0 && choice.used < count), "device in use exists");
            Check(DeviceToStore(choice, choice.used) == stored, "stored device kept");
        }
    }
    IsTempBaseLengthUsable(config.tempBaseFolder);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = Folder() + "/editor.cfg";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));

    EditorConfig config;
    const ConfigReadResult read = ReadEditorConfigFile(path, &config);
    if (size == 0)
        Check(read == ConfigReadResult::Missing, "an empty file counts as missing");
    else if (size < EDITOR_CONFIG_BYTES)
        Check(read == ConfigReadResult::Short, "a short file is short");
    else
        Check(read == ConfigReadResult::Whole, "a whole record is read");
    if (read != ConfigReadResult::Whole)
        return 0;

    RepairEditorConfig(&config);
    CheckRepaired(config);
    Check(WriteEditorConfigFile(path, config) == ConfigWriteResult::Written, "the record is written");
    EditorConfig again;
    Check(ReadEditorConfigFile(path, &again) == ConfigReadResult::Whole, "the written record reads whole");
    Check(EncodeEditorConfig(again) == EncodeEditorConfig(config), "the record survives a write and a read");
    return 0;
}
