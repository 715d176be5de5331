/*
 * Rewrites an MP3 file with the tags held in an ID3Tags. UpdateTags builds the new ID3v2 tag in
 * memory, then writes tag, audio and ID3v1 block in that order to a separate target, which it
 * commits only when every write succeeded. V2Tag passes unedited frames on byte for byte and
 * encodes new ones from the list for the rest. A failure puts a text in the caller's message and
 * returns RESULT_FAILED.
 */
#include "ID3TagWriter.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Generic.h"
#include "ID3Layout.h"
#include "platform/EncoderTarget.h"
#include "platform/File.h"
#include "platform/LastError.h"

namespace {

// The tag header stores its size in four bytes of seven bits, 28 bits in all, so 268435455 is the
// largest body it can state.
constexpr uint64_t kLargestTagBody = (uint64_t(1) << 28) - 1;
constexpr size_t kCopyChunk = 1 << 20;

// The layout of a frame's data; an id that ShapeOf does not single out is plain text.
enum class Shape { Text, Url, Comment, Genre };

Shape ShapeOf(const std::string& id)
{
    return id == "WXXX" ? Shape::Url : id == "COMM" ? Shape::Comment : id == "TCON" ? Shape::Genre : Shape::Text;
}

using Bytes = std::vector<uint8_t>;

std::string Value(const CKeyValueList& list, const char* key)
{
    const char* value = list.Get(key);
    return value ? value : "";
}

void Append(Bytes* out, const std::string& text)
{
    out->insert(out->end(), text.begin(), text.end());
}

// Most significant byte first: 258 in four bytes is 00 00 01 02.
void AppendBigEndian(Bytes* out, uint64_t value, int count)
{
    for (int i = count - 1; i >= 0; --i)
        out->push_back(uint8_t(value >> (8 * i)));
}

// The UTF-16 code units of a UTF-8 text; false when it is not UTF-8.
bool Utf16Units(const std::string& text, std::vector<uint16_t>* units)
{
    for (size_t i = 0; i < text.size();) {
        const uint8_t lead = uint8_t(text[i]);
        // The lead byte tells the letter's length; 0 marks a byte that cannot start one, such as a
        // stray continuation byte.
        const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size())
            return false;
        // The shift leaves just the lead byte's payload bits: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four.
        uint32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            if ((uint8_t(text[i + k]) & 0xC0) != 0x80)
                return false;
            point = (point << 6) | (uint8_t(text[i + k]) & 0x3F);
        }
        if (point > 0x10FFFF)
            return false;
        // Points above 0xFFFF need a surrogate pair. For 0x1F600 the remainder is 0xF600, which
        // gives 0xD83D and 0xDE00.
        if (point >= 0x10000) {
            units->push_back(uint16_t(0xD800 + ((point - 0x10000) >> 10)));
            units->push_back(uint16_t(0xDC00 + ((point - 0x10000) & 0x3FF)));
        } else {
            units->push_back(uint16_t(point));
        }
        i += length;
    }
    return true;
}

bool IsAscii(const std::string& text)
{
    for (char c : text) {
        if (uint8_t(c) >= 0x80)
            return false;
    }
    return true;
}

// A text frame's encoding byte and text. Plain ASCII goes as it is; letters
// beyond it (UTF-8 in the list, from a version 4 tag or another format's
// tags) go as UTF-16 with its byte order mark, which version 3 readers know.
struct EncodedText {
    uint8_t encoding = 0;
    Bytes text;
    Bytes terminator{0};
};

EncodedText Encode(const std::string& text)
{
    EncodedText encoded;
    std::vector<uint16_t> units;
    // Text that is not valid UTF-8 also goes out unchanged under encoding 0. The units gathered
    // before the bad byte are then ignored.
    if (IsAscii(text) || !Utf16Units(text, &units)) {
        Append(&encoded.text, text);
        return encoded;
    }
    encoded.encoding = 1;
    encoded.terminator = {0, 0};
    // The mark FF FE announces little-endian units, so the loop below must push the low byte
    // first.
    encoded.text = {0xFF, 0xFE};
    for (uint16_t unit : units) {
        encoded.text.push_back(uint8_t(unit));
        encoded.text.push_back(uint8_t(unit >> 8));
    }
    return encoded;
}

std::string GenreText(const CKeyValueList& list)
{
    const char* number = list.Get("V2GenreNumber");
    const std::string specific = Value(list, "V2SpecificGenre");
    // Number "17" with name "Rock" gives "(17)Rock", the form ApplyGenre in the reader takes
    // apart. A missing number or "-1" leaves the name alone.
    if (number && std::strcmp(number, "-1") != 0)
        return "(" + std::string(number) + ")" + specific;
    return specific;
}

Bytes NewFrameData(const ID3Tags::FrameKey& slot, const CKeyValueList& list)
{
    if (ShapeOf(slot.id) == Shape::Url) {
        // One zero is the encoding byte, the other ends an empty description. The address follows
        // without an encoding of its own.
        Bytes data{0, 0};
        Append(&data, Value(list, slot.key));
        return data;
    }
    const EncodedText text = Encode(ShapeOf(slot.id) == Shape::Genre ? GenreText(list) : Value(list, slot.key));
    Bytes data{text.encoding};
    if (ShapeOf(slot.id) == Shape::Comment) {
        // A comment has a three-byte language and a description before its text. Both are left
        // blank, so "Hi" becomes 00, 00 00 00, 00, 48 69. In UTF-16 the empty description needs
        // its own byte order mark and a two-byte terminator.
        data.insert(data.end(), 3, 0);
        if (text.encoding == 1)
            data.insert(data.end(), {0xFF, 0xFE});
        data.insert(data.end(), text.terminator.begin(), text.terminator.end());
    }
    data.insert(data.end(), text.text.begin(), text.text.end());
    return data;
}

void AppendFrame(Bytes* out, const std::string& id, const uint8_t* flags, const Bytes& data)
{
    Append(out, id);
    // Version 3 frame sizes are plain 32-bit numbers, unlike the seven-bit size in the tag header.
    AppendBigEndian(out, data.size(), 4);
    out->push_back(flags[0]);
    out->push_back(flags[1]);
    out->insert(out->end(), data.begin(), data.end());
}

// The frame of the tag that was read which gave the slot its value: the
// last of its id that gave any.
const ID3Tags::Frame* SourceOf(const ID3Tags& tags, const char* id)
{
    const ID3Tags::Frame* source = nullptr;
    for (const ID3Tags::Frame& frame : tags.frames) {
        if (frame.id == id && !frame.gave.empty())
            source = &frame;
    }
    return source;
}

// Other comments and links (by language or description) go just before
// the one the editor shows, so that reading the file again, where the last
// of an id gives the value, finds the same one.
void AppendOthersOfId(Bytes* out, const ID3Tags& tags, const char* id, const ID3Tags::Frame* source)
{
    const Shape shape = ShapeOf(id);
    if (shape != Shape::Comment && shape != Shape::Url)
        return;
    for (const ID3Tags::Frame& frame : tags.frames) {
        // The source is recognised by its address, so it must point into this same tags.frames.
        // With no source, all frames of the id are copied.
        if (frame.id == id && &frame != source)
            AppendFrame(out, frame.id, frame.flags, frame.data);
    }
}

bool CopyRange(platform::File& from, platform::EncoderTarget& to, uint64_t start, uint64_t length)
{
    if (!from.Seek(start))
        return false;
    Bytes buffer(length < kCopyChunk ? size_t(length) : kCopyChunk);
    while (length > 0) {
        size_t got = 0;
        const size_t want = length < buffer.size() ? size_t(length) : buffer.size();
        // Reading nothing while bytes are still due means the file ended early; without this test
        // the loop would never finish.
        if (!from.Read(buffer.data(), want, &got) || got == 0 || !to.Write(buffer.data(), got))
            return false;
        length -= got;
    }
    return true;
}

std::string Named(const char* format, const std::string& path)
{
    // The first call only measures. The text then needs one extra character for the terminator,
    // which the last resize takes off again. The format must hold exactly one %s.
    const int length = std::snprintf(nullptr, 0, format, path.c_str());
    std::string text(size_t(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, path.c_str());
    text.resize(size_t(length));
    return text;
}

int Fail(std::string* message, std::string text)
{
    *message = std::move(text);
    return RESULT_FAILED;
}

} // namespace

std::vector<uint8_t> ID3TagWriter::V2Tag(const ID3Tags& tags)
{
    Bytes frames;
    for (const ID3Tags::FrameKey& slot : ID3Tags::kFrames) {
        const ID3Tags::Frame* source = SourceOf(tags, slot.id);
        AppendOthersOfId(&frames, tags, slot.id, source);
        // An unedited frame keeps its flags and raw data, so encodings and descriptions that the
        // list cannot hold survive. Otherwise a fresh frame is written, even when the slot's value
        // is empty.
        if (source && tags.Unedited(*source)) {
            AppendFrame(&frames, source->id, source->flags, source->data);
        } else {
            const uint8_t noFlags[2] = {0, 0};
            AppendFrame(&frames, slot.id, noFlags, NewFrameData(slot, tags.list));
        }
    }
    // Frames the editor does not show go on as they came; a second frame of
    // one of its other ids would contradict the one it writes.
    for (const ID3Tags::Frame& frame : tags.frames) {
        if (!ID3Tags::FindFrame(frame.id))
            AppendFrame(&frames, frame.id, frame.flags, frame.data);
    }
    // Empty stands for "too large". It cannot be mistaken for a real tag, which has at least its
    // ten header bytes.
    if (frames.size() > kLargestTagBody)
        return {};
    Bytes tag{'I', 'D', '3', 3, 0, 0};
    // Seven bits a byte, the inverse of SevenBitValue: a size of 257 is written as 00 00 02 01.
    for (int shift = 21; shift >= 0; shift -= 7)
        tag.push_back(uint8_t((frames.size() >> shift) & 0x7F));
    tag.insert(tag.end(), frames.begin(), frames.end());
    return tag;
}

std::array<uint8_t, 128> ID3TagWriter::V1Block(const CKeyValueList& list)
{
    std::array<uint8_t, 128> block{};
    std::memcpy(block.data(), "TAG", 3);
    for (const ID3Tags::V1Field& field : ID3Tags::kV1Fields) {
        const std::string value = Value(list, field.key);
        // Longer values are cut to the field. Shorter ones are padded by the zeros the block
        // starts with, and a value that fills the field has no terminator.
        std::memcpy(block.data() + field.offset, value.data(), value.size() < field.width ? value.size() : field.width);
    }
    const std::string genre = Value(list, "V1Genre");
    const long number = std::strtol(genre.c_str(), nullptr, 10);
    // An empty or negative genre is stored as 255, meaning none; "17" is stored as 17.
    block[127] = !genre.empty() && number >= 0 ? uint8_t(number) : 0xFF;
    return block;
}

int ID3TagWriter::UpdateTags(const char* path, const ID3Tags& tags, std::string* message)
{
    platform::File source = platform::File::Open(path, platform::FileAccess::Read, platform::FileCreation::OpenExisting);
    ID3Layout layout;
    if (!source.IsOpen() || !ID3Layout::Probe(source, &layout)) {
        char text[64];
        std::snprintf(text, sizeof text, "   Error: (%ld)", long(platform::GetLastSystemError()));
        return Fail(message, Named("MP3Info: Failed to open MP3 file (%s)", path) + text);
    }
    // Without includeV2 the tag stays empty, and since copying starts after an old version 3 tag,
    // that tag is removed.
    const Bytes tag = tags.includeV2 ? V2Tag(tags) : Bytes();
    // This is checked before the target is opened, so a tag that is too large leaves nothing to
    // undo.
    if (tags.includeV2 && tag.empty())
        return Fail(message, Named("MP3Info: Unable to write to mp3 file %s", path));
    platform::EncoderTarget target(path);
    if (!target.Open())
        return Fail(message, "CMP3InfoDialog::UpdateTags: Failed to create temp file");
    const std::array<uint8_t, 128> block = V1Block(tags.list);
    // The order is the file's layout. The copied range stops before an old ID3v1 block, so the new
    // block replaces it, and without includeV1 it is dropped. The && chain stops at the first
    // failed step.
    const bool written = target.Write(tag.data(), tag.size()) &&
                         CopyRange(source, target, layout.audioStart, layout.audioEnd - layout.audioStart) &&
                         (!tags.includeV1 || target.Write(block.data(), block.size()));
    // Closed before Commit, so that this function no longer holds the file at path open when the
    // target is committed.
    source.Close();
    if (!written || !target.Commit())
        return Fail(message, Named("MP3Info: Unable to write to mp3 file %s", path));
    return RESULT_OK;
}
