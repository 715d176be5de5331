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
// colour, device or split threshold the program cannot use goes back to its
// default. Device counts are those of the machine now.
void RepairEditorConfig(EditorConfig* config, int inputDevices, int outputDevices);

enum class ConfigReadResult {
    Whole,   // a whole record was read (a longer file's rest is ignored)
    Short,   // the file ended, or failed, before a whole record: nothing is kept
    Missing, // the file is missing, unreadable or empty
};
ConfigReadResult ReadEditorConfigFile(const std::string& path, EditorConfig* config);

enum class ConfigWriteResult {
    Written,
    OpenFailed,  // no file could be created beside editor.cfg
    WriteFailed, // writing, closing or replacing failed; editor.cfg is as before
};
// Writes the record to a new file beside `path` and renames it over `path`,
// so a failed write never leaves a partial editor.cfg. The last system error
// tells why a write failed.
ConfigWriteResult WriteEditorConfigFile(const std::string& path, const EditorConfig& config);
