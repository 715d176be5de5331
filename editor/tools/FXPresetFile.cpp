/*
 * Loads a preset file as records of one fixed size and saves it by replacing the whole file. Read
 * passes the bytes to Split, which makes records until the caller's room is used up and keeps the
 * rest raw. Write puts those raw bytes back after the records, so presets that found no place
 * survive. When `tooLarge` is set only the start was held, and writing it back would lose the
 * remainder.
 */
#include "FXPresetFile.h"

#include <algorithm>

#include "Generic.h"
#include "platform/File.h"

FXPresetFile::Contents FXPresetFile::Split(const uint8_t* data, size_t length, size_t recordSize, size_t room)
{
    Contents contents;
    // A size of 0 would never advance `at`, and the loop would not end.
    if (recordSize == 0)
        return contents;
    size_t at = 0;
    while (at < length && contents.listed.size() < room) {
        // A short tail still becomes a record: 250 bytes at size 100 give 100, 100 and 50.
        const size_t got = std::min(recordSize, length - at);
        contents.listed.push_back(FXPresetRecord::FromBytes(data + at, got, recordSize));
        at += got;
    }
    contents.unlisted.assign(data + at, data + length);
    return contents;
}

FXPresetFile::Contents FXPresetFile::Read(const std::string& path, size_t recordSize, size_t room)
{
    platform::File file = platform::File::Open(path, platform::FileAccess::Read, platform::FileCreation::OpenExisting);
    uint64_t size = 0;
    // A missing, empty or irregular file simply means no presets.
    if (!file.IsOpen() || !file.IsRegular() || !file.Size(&size) || size == 0)
        return {};
    const bool tooLarge = size > MAX_KEPT_BYTES;
    std::vector<uint8_t> bytes(size_t(std::min<uint64_t>(size, MAX_KEPT_BYTES)));
    size_t got = 0;
    if (!file.Read(bytes.data(), bytes.size(), &got))
        got = 0;
    Contents contents = Split(bytes.data(), got, recordSize, room);
    contents.tooLarge = tooLarge;
    return contents;
}

FXPresetFile::WriteResult FXPresetFile::Write(const std::string& path, const std::vector<const FXPresetRecord*>& records,
                                              const std::vector<uint8_t>& unlisted)
{
    // Everything goes to a separate path first, so the old presets stay in place until the new
    // file is complete.
    const std::string fresh = platform::ProcessPrivatePath(path);
    platform::File file =
        platform::File::Open(fresh, platform::FileAccess::Write, platform::FileCreation::CreateAlways);
    if (!file.IsOpen())
        return WriteResult::OpenFailed;
    bool whole = true;
    for (const FXPresetRecord* record : records) {
        if (!file.Write(record->Bytes(), record->Size())) {
            ReportError("FXDialog", __LINE__, "Failed to write preset data.");
            whole = false;
        }
    }
    if (!unlisted.empty() && !file.Write(unlisted.data(), unlisted.size())) {
        ReportError("FXDialog", __LINE__, "Failed to write preset data.");
        whole = false;
    }
    // A file that did not close or could not replace the old one was not
    // saved either; the records that failed were named already.
    const bool closed = file.Close();
    // The order matters: the file is moved only after every write and the close succeeded.
    const bool replaced = whole && closed && platform::MoveFile(fresh, path);
    if (!replaced) {
        if (whole)
            ReportError("FXDialog", __LINE__, "Failed to write preset data.");
        platform::DeleteFile(fresh);
        return WriteResult::WriteFailed;
    }
    return WriteResult::Written;
}
