/*
 * Encodes a settings record in memory and writes the image in one go; the caller gets no result.
 */
#include "BenchEditorConfig.h"

#include <cstdio>
#include <fstream>

#include "EditorConfigFile.h"

void WriteBenchEditorConfig(const std::string& path, const std::string& tempBase)
{
    EditorConfig record;
    std::snprintf(record.tempBaseFolder, sizeof record.tempBaseFolder, "%s", tempBase.c_str());
    SetFirstRunDefaults(&record);
    // Set after the defaults, so these zeros are what gets encoded.
    record.showAudioLevels = 0;
    record.showAudioQuality = 0;
    record.splitOnLoad = 0;
    const EditorConfigImage image = EncodeEditorConfig(record);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
}
