#pragma once

#include <cstddef>
#include <cstdint>

#include "Generic.h"

// The program's persistent settings, stored as editor.cfg: 548 bytes,
// little-endian, no header and no version. The file is read and written
// field by field (EditorConfigFile), so this layout is the file's only on
// hosts that match it; the asserts keep the two in step.
struct EditorConfig {
    char tempBaseFolder[MAX_PATH_CHARS] = {}; // each run makes its temp folder under it
    int16_t inputDevice = 0;                  // wave device numbers (platform/WaveDevices.h)
    int16_t outputDevice = 0;
    int32_t showAudioQuality = 0; // panels shown at start
    int32_t showAudioLevels = 0;
    char lastRunFolder[MAX_PATH_CHARS] = {}; // removed at the next start
    int16_t bodyColor = 0;                   // indexes 0 to 8 into the colour table
    int16_t outlineColor = 0;
    int16_t markerColor = 0;
    int16_t padding1 = 0;
    int32_t splitOnLoad = 0;  // offer to split long files when they are opened
    int16_t splitMinutes = 0; // how long is long
    int16_t padding2 = 0;
};

static_assert(sizeof(EditorConfig) == 548);
static_assert(offsetof(EditorConfig, tempBaseFolder) == 0);
static_assert(offsetof(EditorConfig, inputDevice) == 260);
static_assert(offsetof(EditorConfig, outputDevice) == 262);
static_assert(offsetof(EditorConfig, showAudioQuality) == 264);
static_assert(offsetof(EditorConfig, showAudioLevels) == 268);
static_assert(offsetof(EditorConfig, lastRunFolder) == 272);
static_assert(offsetof(EditorConfig, bodyColor) == 532);
static_assert(offsetof(EditorConfig, outlineColor) == 534);
static_assert(offsetof(EditorConfig, markerColor) == 536);
static_assert(offsetof(EditorConfig, splitOnLoad) == 540);
static_assert(offsetof(EditorConfig, splitMinutes) == 544);
