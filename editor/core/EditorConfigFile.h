#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "EditorConfig.h"

// The file format of editor.cfg: the record's byte image, its defaults,
// the repair of what a damaged or foreign file can hold, and the file's
// reading and replacing. The application object decides what to show.

inline constexpr size_t EDITOR_CONFIG_BYTES = 548;
using EditorConfigImage = std::array<uint8_t, EDITOR_CONFIG_BYTES>;

// The first run's settings (the temp folder is chosen separately).
inline constexpr int16_t DEFAULT_BODY_COLOR = 0;    // "Blue"
inline constexpr int16_t DEFAULT_OUTLINE_COLOR = 7; // "Black"
inline constexpr int16_t DEFAULT_MARKER_COLOR = 2;  // "White"
inline constexpr int16_t COLOR_COUNT = 9;
inline constexpr int16_t DEFAULT_SPLIT_MINUTES = 12;
// The split settings dialog's range for the threshold.
inline constexpr int16_t MIN_SPLIT_MINUTES = 1;
inline constexpr int16_t MAX_SPLIT_MINUTES = 120;

EditorConfigImage EncodeEditorConfig(const EditorConfig& config);
EditorConfig DecodeEditorConfig(const EditorConfigImage& image);

// Every field but the temp folder, which the first-run page chooses.
void SetFirstRunDefaults(EditorConfig* config);

// The file is outside input: both paths end inside their buffers, and a
// colour or split threshold the program cannot use goes back to its
// default. Device numbers are the machine's business (ChooseDevice).
void RepairEditorConfig(EditorConfig* config);

// A stored device number this machine lacks today (an unplugged interface)
// gives way to the default device for the run, but the stored number is
// kept for the day the device is back: it is written again unless the user
// chose another device meanwhile.
struct DeviceChoice {
    int16_t stored = 0;
    int16_t used = 0;
};
DeviceChoice ChooseDevice(int16_t stored, int deviceCount);
// What to store for a device that is `current` now.
int16_t DeviceToStore(const DeviceChoice& choice, int16_t current);

// The run folder ("/" and fourteen digits) and the longest temp file name in
// it must fit under the path limit below the temp base folder.
inline constexpr size_t RUN_FOLDER_NAME_CHARS = 14;
inline constexpr size_t TEMP_FILE_NAME_RESERVE = 48;
inline constexpr size_t MAX_TEMP_BASE_CHARS =
    size_t(MAX_PATH_CHARS) - 1 - (1 + RUN_FOLDER_NAME_CHARS) - (1 + TEMP_FILE_NAME_RESERVE);
bool IsTempBaseLengthUsable(const std::string& folder);
// The message for a folder that fails IsTempBaseLengthUsable.
std::string TempBaseTooLongMessage(const std::string& folder);
// The message for a chosen folder where no file can be made.
std::string TempBaseNotWritableMessage(const std::string& folder);

enum class ConfigReadResult {
    Whole,      // a whole record was read (a longer file's rest is ignored)
    Short,      // the file ended before a whole record: nothing is kept
    Missing,    // there is no file, or it is empty
    Unreadable, // the file exists but cannot be opened or read; the last system error tells why
    NotAFile,   // a folder, pipe, socket or device has the file's name
};
ConfigReadResult ReadEditorConfigFile(const std::string& path, EditorConfig* config);

enum class ConfigWriteResult {
    Written,
    OpenFailed,  // no file could be created beside editor.cfg
    WriteFailed, // writing, closing or replacing failed; editor.cfg is as before
};
// Writes the record to a new file beside `path`, named for this process
// alone, and renames it over `path`, so a failed write never leaves a
// partial editor.cfg and two copies writing at once never meet. The last
// system error tells why a write failed.
ConfigWriteResult WriteEditorConfigFile(const std::string& path, const EditorConfig& config);
