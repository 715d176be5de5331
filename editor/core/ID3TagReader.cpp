/*
 * Reads the tags of an MP3 file into the key-value list and keeps the raw version 3 frames for a
 * later rewrite. ReadFile gets the layout first, then hands the ID3v2 body to the frame walk and
 * the last 128 bytes to ReadV1. Each readable frame is turned into text and stored under its key,
 * so a later frame of the same id overwrites an earlier one. The list is committed once, after
 * both tags have been read without error.
 */
#include "ID3TagReader.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Generic.h"
#include "ID3GenreTable.h"
#include "ID3Layout.h"
#include "platform/File.h"

namespace {

constexpr size_t kValueBytes = 1023;
constexpr uint8_t kUtf8Encoding = 3;

// A cut at 1023 bytes can split a UTF-8 letter; its first bytes go.
void DropSplitLetter(std::string* text)
{
    // Steps back over continuation bytes (10xxxxxx), so that the byte at lead - 1 is the one that
    // starts the last letter.
    size_t lead = text->size();
    while (lead > 0 && (uint8_t((*text)[lead - 1]) & 0xC0) == 0x80)
        --lead;
    if (lead == 0 || uint8_t((*text)[lead - 1]) < 0xC0)
        return;
    const uint8_t first = uint8_t((*text)[lead - 1]);
    const size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : 2;
    // A text ending in E2 82 has a lead byte that promises three bytes but only two are there, so
    // both go. A complete letter stays.
    if (text->size() - (lead - 1) < length)
        text->resize(lead - 1);
}

bool AllDigits(const std::string& text)
{
    // Nine digits at most keep the later atoi within the range of an int.
    if (text.empty() || text.size() > 9)
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

std::string FieldText(const uint8_t* field, size_t width)
{
    // A value that fills its whole field has no terminating zero, so the search must stop at the
    // field's width.
    const void* zero = std::memchr(field, 0, width);
    const size_t length = zero ? size_t(static_cast<const uint8_t*>(zero) - field) : width;
    return std::string(reinterpret_cast<const char*>(field), length);
}

bool ReadExactly(platform::File& file, uint64_t offset, uint8_t* buffer, size_t count)
{
    size_t got = 0;
    // A short read counts as a failure here, unlike in the layout probe, because the callers parse
    // the full count.
    return file.Seek(offset) && file.Read(buffer, count, &got) && got == count;
}

} // namespace

int ID3TagReader::ReadFile(const char* path, ID3Tags* tags)
{
    platform::File file = platform::File::Open(path, platform::FileAccess::Read, platform::FileCreation::OpenExisting);
    ID3Layout layout;
    if (!file.IsOpen() || !ID3Layout::Probe(file, &layout))
        return RESULT_FAILED;
    // Frames of a file read earlier must go, or a rewrite would carry them into this one's tag.
    tags->frames.clear();
    if (layout.v2Version != 0) {
        // Cannot wrap: a layout with a version has a v2End of at least 10.
        std::vector<uint8_t> body(size_t(layout.v2End - ID3Layout::kV2HeaderBytes));
        if (!ReadExactly(file, ID3Layout::kV2HeaderBytes, body.data(), body.size()))
            return RESULT_FAILED;
        tags->includeV2 = 1;
        ReadV2(std::move(body), layout.v2Version, layout.v2Flags, tags);
    }
    if (layout.hasV1) {
        uint8_t block[ID3Layout::kV1Bytes];
        if (!ReadExactly(file, layout.audioEnd, block, sizeof block))
            return RESULT_FAILED;
        tags->includeV1 = 1;
        ReadV1(block, tags);
    }
    tags->list.Commit();
    return RESULT_OK;
}

void ID3TagReader::ReadV2(std::vector<uint8_t> body, int version, uint8_t flags, ID3Tags* tags)
{
    ID3v2FrameWalk walk(std::move(body), version, flags);
    ID3v2FrameWalk::Frame frame;
    while (walk.Next(&frame)) {
        // Apply reads the frame's data, so it must run before the data is moved below. A frame
        // that is not readable gives no values but is still kept for the rewrite.
        Filled gave = frame.readable ? Apply(frame, version, tags) : Filled();
        // Only a version 3 tag is replaced by a rewrite; the others stay in
        // the file, so their frames need no keeping.
        if (version == 3)
            tags->frames.push_back({frame.id, {frame.flags[0], frame.flags[1]}, std::move(frame.data), std::move(gave)});
    }
}

std::string ID3TagReader::FrameValue(const ID3v2FrameWalk::Frame& frame, int version)
{
    // The limit counts raw bytes, the encoding byte included, before any are filtered out.
    const size_t size = frame.data.size() < kValueBytes ? frame.data.size() : kValueBytes;
    const bool utf8 = version == 4 && size > 0 && frame.data[0] == kUtf8Encoding;
    std::string value;
    for (size_t i = 0; i < size; ++i) {
        const uint8_t byte = frame.data[i];
        // This also drops the leading encoding byte and the zero bytes of UTF-16: 01 FF FE 41 00
        // becomes "A".
        if ((byte >= 0x20 && byte <= 0x7E) || (utf8 && byte >= 0x80))
            value += char(byte);
    }
    if (utf8)
        DropSplitLetter(&value);
    return value;
}

ID3TagReader::Filled ID3TagReader::Apply(const ID3v2FrameWalk::Frame& frame, int version, ID3Tags* tags)
{
    const std::string value = FrameValue(frame, version);
    if (frame.id == "TCON")
        return ApplyGenre(value, tags);
    const ID3Tags::FrameKey* known = ID3Tags::FindFrame(frame.id);
    if (!known)
        return {};
    const char* key = known->key;
    tags->list.Set(key, value.c_str());
    return {{key, tags->list.Get(key)}};
}

// "(17)" names genre 17 whatever text follows it; without a number the
// whole text is the genre.
ID3TagReader::Filled ID3TagReader::ApplyGenre(const std::string& value, ID3Tags* tags)
{
    const size_t open = value.find('(');
    const size_t close = open == std::string::npos ? open : value.find(')', open + 1);
    // With no closing bracket the count is huge and substr stops at the end of the text, so "(17"
    // also yields "17". An empty pair "()" yields no number.
    const std::string number = open == std::string::npos ? std::string() : value.substr(open + 1, close - open - 1);
    if (number.empty()) {
        tags->list.Set("V2SpecificGenre", value.c_str());
        tags->list.Set("V2GenreNumber", "-1");
    } else {
        tags->list.Set("V2GenreNumber", number.c_str());
        // "(17)" stores "17" and "Rock". A number outside the table, or text that is not all
        // digits, is stored as the number while V2SpecificGenre keeps what it held.
        const char* name = AllDigits(number) ? ID3GenreTable::GenreName(std::atoi(number.c_str())) : nullptr;
        if (name)
            tags->list.Set("V2SpecificGenre", name);
    }
    return {{"V2GenreNumber", tags->list.Get("V2GenreNumber")},
            {"V2SpecificGenre", tags->list.Get("V2SpecificGenre")}};
}

void ID3TagReader::ReadV1(const uint8_t* block, ID3Tags* tags)
{
    for (const ID3Tags::V1Field& field : ID3Tags::kV1Fields)
        tags->list.Set(field.key, FieldText(block + field.offset, field.width).c_str());
    char genre[8];
    // The byte is taken as signed, so 255, the mark for no genre, becomes "-1"; the writer turns
    // that back into 255.
    std::snprintf(genre, sizeof genre, "%d", int(int8_t(block[127])));
    tags->list.Set("V1Genre", genre);
}
