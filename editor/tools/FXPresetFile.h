#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FXPresetRecord.h"

// A preset file: the user records of one stem, back to back. The file is
// outside input: it may be short, long or damaged, and a rewrite must never
// leave it half written.
class FXPresetFile {
public:
    // Whatever the file holds is kept in memory up to this size; a larger
    // file is listed but never rewritten.
    static constexpr size_t MAX_KEPT_BYTES = 16u << 20;

    struct Contents {
        // The records that fit the store, the last one perhaps partial
        // (its missing bytes zero).
        std::vector<FXPresetRecord> listed;
        // The bytes past the listed records, written back unchanged so that
        // records the store has no room for are not lost.
        std::vector<uint8_t> unlisted;
        bool tooLarge = false;
    };

    // Splits file bytes into at most `room` records of `recordSize` bytes.
    static Contents Split(const uint8_t* data, size_t length, size_t recordSize, size_t room);
    // A missing, unreadable or empty file gives empty contents.
    static Contents Read(const std::string& path, size_t recordSize, size_t room);

    enum class WriteResult { Written, OpenFailed, WriteFailed };
    // Writes the records and then the unlisted bytes into a file beside the
    // preset file and renames it over the preset file only when every write
    // went through; otherwise the old file stays as it was. A record that
    // cannot be written is reported (ReportError) and the next is tried.
    static WriteResult Write(const std::string& path, const std::vector<const FXPresetRecord*>& records,
                             const std::vector<uint8_t>& unlisted);
};
