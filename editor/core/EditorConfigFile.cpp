/*
 * Turns the settings record into its 548-byte file image and back, and reads and replaces the file
 * that holds it. Reading passes the bytes through DecodeEditorConfig and hands out the values as
 * stored, so RepairEditorConfig has to run before the paths, colours or split threshold are used.
 * Writing encodes the record, fills a file private to this process and renames it into place.
 * ChooseDevice and DeviceToStore form a pair around a run: the first picks a number to use, the
 * second decides what goes back into the record.
 */
#include "EditorConfigFile.h"

#include <cerrno>
#include <cstring>

#include "platform/File.h"
#include "platform/LastError.h"

namespace {

// Writes the fields in file order, little-endian whatever the host.
class ImageWriter {
public:
    explicit ImageWriter(EditorConfigImage& image) : image(image) {}
    void Bytes(const char* field, size_t size)
    {
        std::memcpy(image.data() + at, field, size);
        at += size;
    }
    void Int16(int16_t value) { Unsigned(uint16_t(value), 2); }
    void Int32(int32_t value) { Unsigned(uint32_t(value), 4); }

private:
    void Unsigned(uint32_t value, size_t size)
    {
        // Lowest byte first: 548 is 0x0224 and goes out as 24 02 when size is 2. The position only
        // moves forward, so the field sizes must not add up to more than the image holds.
        for (size_t i = 0; i < size; ++i)
            image[at++] = uint8_t(value >> (8 * i));
    }
    EditorConfigImage& image;
    size_t at = 0;
};

class ImageReader {
public:
    explicit ImageReader(const EditorConfigImage& image) : image(image) {}
    void Bytes(char* field, size_t size)
    {
        std::memcpy(field, image.data() + at, size);
        at += size;
    }
    // The cast through uint16_t restores the sign: the bytes FF FF are gathered as 65535 and
    // become -1.
    int16_t Int16() { return int16_t(uint16_t(Unsigned(2))); }
    int32_t Int32() { return int32_t(Unsigned(4)); }

private:
    uint32_t Unsigned(size_t size)
    {
        uint32_t value = 0;
        for (size_t i = 0; i < size; ++i)
            value |= uint32_t(image[at++]) << (8 * i);
        return value;
    }
    const EditorConfigImage& image;
    size_t at = 0;
};

// Ends the text in the last byte of the buffer. A path that filled all of it loses one character;
// a shorter one reads the same as before.
void EndPath(char* path)
{
    path[MAX_PATH_CHARS - 1] = '\0';
}

int16_t IndexOrDefault(int16_t index, int16_t count, int16_t fallback)
{
    return index >= 0 && index < count ? index : fallback;
}

} // namespace

// The fields go out in the order DecodeEditorConfig takes them in, so a change here needs its twin
// there. The sizes add up to 260 + 2 + 2 + 4 + 4 + 260 + 4 * 2 + 4 + 2 + 2 = 548.
EditorConfigImage EncodeEditorConfig(const EditorConfig& config)
{
    EditorConfigImage image{};
    ImageWriter out(image);
    out.Bytes(config.tempBaseFolder, sizeof config.tempBaseFolder);
    out.Int16(config.inputDevice);
    out.Int16(config.outputDevice);
    out.Int32(config.showAudioQuality);
    out.Int32(config.showAudioLevels);
    out.Bytes(config.lastRunFolder, sizeof config.lastRunFolder);
    out.Int16(config.bodyColor);
    out.Int16(config.outlineColor);
    out.Int16(config.markerColor);
    out.Int16(0); // padding, written as zero
    out.Int32(config.splitOnLoad);
    out.Int16(config.splitMinutes);
    out.Int16(0);
    return image;
}

EditorConfig DecodeEditorConfig(const EditorConfigImage& image)
{
    EditorConfig config;
    ImageReader in(image);
    in.Bytes(config.tempBaseFolder, sizeof config.tempBaseFolder);
    config.inputDevice = in.Int16();
    config.outputDevice = in.Int16();
    config.showAudioQuality = in.Int32();
    config.showAudioLevels = in.Int32();
    in.Bytes(config.lastRunFolder, sizeof config.lastRunFolder);
    config.bodyColor = in.Int16();
    config.outlineColor = in.Int16();
    config.markerColor = in.Int16();
    in.Int16(); // padding is not read into the record
    config.splitOnLoad = in.Int32();
    config.splitMinutes = in.Int16();
    return config;
}

// Neither path is touched, so both keep what the record already held.
void SetFirstRunDefaults(EditorConfig* config)
{
    config->inputDevice = 0;
    config->outputDevice = 0;
    config->showAudioQuality = 1;
    config->showAudioLevels = 1;
    config->bodyColor = DEFAULT_BODY_COLOR;
    config->outlineColor = DEFAULT_OUTLINE_COLOR;
    config->markerColor = DEFAULT_MARKER_COLOR;
    config->splitOnLoad = 1;
    config->splitMinutes = DEFAULT_SPLIT_MINUTES;
}

void RepairEditorConfig(EditorConfig* config)
{
    EndPath(config->tempBaseFolder);
    EndPath(config->lastRunFolder);
    // With nine colours, index 8 is kept, while 9 or -1 goes back to that field's own default.
    config->bodyColor = IndexOrDefault(config->bodyColor, COLOR_COUNT, DEFAULT_BODY_COLOR);
    config->outlineColor = IndexOrDefault(config->outlineColor, COLOR_COUNT, DEFAULT_OUTLINE_COLOR);
    config->markerColor = IndexOrDefault(config->markerColor, COLOR_COUNT, DEFAULT_MARKER_COLOR);
    // Both bounds are allowed: 1 and 120 stay, 0 and 121 become 12.
    if (config->splitMinutes < MIN_SPLIT_MINUTES || config->splitMinutes > MAX_SPLIT_MINUTES)
        config->splitMinutes = DEFAULT_SPLIT_MINUTES;
}

DeviceChoice ChooseDevice(int16_t stored, int deviceCount)
{
    // With two devices, a stored 3 gives {3, 0} and a stored 1 gives {1, 1}.
    return {stored, stored >= 0 && stored < deviceCount ? stored : int16_t(0)};
}

int16_t DeviceToStore(const DeviceChoice& choice, int16_t current)
{
    // After {3, 0}, a current device 0 stores 3 again, while a current device 1 is stored as 1.
    return current == choice.used ? choice.stored : current;
}

bool IsTempBaseLengthUsable(const std::string& folder)
{
    // Path buffers hold 260 characters, which makes the limit 260 - 1 - 15 - 49 = 195.
    return folder.size() <= MAX_TEMP_BASE_CHARS;
}

std::string TempBaseTooLongMessage(const std::string& folder)
{
    return "Error: Temp directory " + folder + " is too long.  Please choose a temp directory of at most "
        + std::to_string(MAX_TEMP_BASE_CHARS) + " characters.";
}

std::string TempBaseNotWritableMessage(const std::string& folder)
{
    return "Error: Temp directory " + folder + " is not writable.  Please choose a new temp directory.";
}

ConfigReadResult ReadEditorConfigFile(const std::string& path, EditorConfig* config)
{
    platform::File file = platform::File::Open(path, platform::FileAccess::Read, platform::FileCreation::OpenExisting);
    if (!file.IsOpen())
        return platform::GetLastSystemError() == ENOENT ? ConfigReadResult::Missing : ConfigReadResult::Unreadable;
    if (!file.IsRegular())
        return ConfigReadResult::NotAFile;
    uint64_t size = 0;
    if (!file.Size(&size))
        return ConfigReadResult::Unreadable;
    // An empty file holds no settings at all, so it counts as missing and not as cut short.
    if (size == 0)
        return ConfigReadResult::Missing;
    EditorConfigImage image{};
    size_t got = 0;
    if (!file.Read(image.data(), image.size(), &got))
        return ConfigReadResult::Unreadable;
    // The caller's record is assigned only after this test, so each result but Whole leaves it as
    // it was.
    if (got < image.size())
        return ConfigReadResult::Short;
    *config = DecodeEditorConfig(image);
    return ConfigReadResult::Whole;
}

namespace {

ConfigWriteResult FailWrite(const std::string& partPath)
{
    const int error = platform::GetLastSystemError();
    platform::DeleteFile(partPath);
    platform::SetLastSystemError(error); // the cause, not the clean-up's result
    return ConfigWriteResult::WriteFailed;
}

} // namespace

ConfigWriteResult WriteEditorConfigFile(const std::string& path, const EditorConfig& config)
{
    const std::string partPath = platform::ProcessPrivatePath(path);
    platform::File file =
        platform::File::Open(partPath, platform::FileAccess::Write, platform::FileCreation::CreateAlways);
    if (!file.IsOpen())
        return ConfigWriteResult::OpenFailed;
    const EditorConfigImage image = EncodeEditorConfig(config);
    // Close is checked too, because a delayed write error may show up only there, and the rename
    // must not put an incomplete file over the old one.
    if (!file.Write(image.data(), image.size()) || !file.Close())
        return FailWrite(partPath);
    if (!platform::MoveFile(partPath, path))
        return FailWrite(partPath);
    return ConfigWriteResult::Written;
}
