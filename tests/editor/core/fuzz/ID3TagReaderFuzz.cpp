// Random bytes as an MP3 file: reading its tags never reads past what the
// file holds, stalls, or stores more than a list takes; a rewrite of the
// same bytes keeps everything between the tags it replaces.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "Generic.h"
#include "ID3Layout.h"
#include "ID3TagReader.h"
#include "ID3TagWriter.h"
#include "ID3Tags.h"
#include "ScratchFolder.h"
#include "SlowCallCheck.h"

namespace {

const ScratchFolder& Folder()
{
    static const ScratchFolder folder;
    return folder;
}

void CheckBounded(const ID3Tags& tags)
{
    for (const char* key : ID3Tags::kKeys) {
        const char* value = tags.list.Get(key);
        Check(value != nullptr, "every key stays in the list");
        Check(std::strlen(value) <= 1023, "values hold at most 1023 characters");
    }
    Check(tags.list.Count() == size_t(ID3Tags::kKeyCount), "no key is added");
}

// Frames built from the input: an id the reader knows (or not), a size
// byte that is the true size or, one time in four, any size at all, two
// flag bytes and the data.
std::vector<uint8_t> FramesFrom(const uint8_t* data, size_t size)
{
    static const char* const kIds[] = {"TIT2", "TPE1", "TCON", "COMM", "WXXX", "TRCK", "APIC", "TXXX", "\0\0\0\0"};
    std::vector<uint8_t> body;
    size_t at = 0;
    while (size - at >= 4) {
        const uint8_t pick = data[at];
        const size_t length = std::min<size_t>(data[at + 1], size - at - 4);
        const uint32_t claimed = pick & 0x30 ? uint32_t(length) : uint32_t(data[at + 1]) * 0x01010101u;
        body.insert(body.end(), kIds[pick % 9], kIds[pick % 9] + 4);
        for (int shift = 24; shift >= 0; shift -= 8)
            body.push_back(uint8_t(claimed >> shift));
        body.insert(body.end(), {data[at + 2], data[at + 3]});
        body.insert(body.end(), data + at + 4, data + at + 4 + length);
        at += 4 + length;
    }
    return body;
}

// The first byte picks a shape, so random inputs reach the tag walks: the
// rest as it is, behind a version 2, 3 or 4 header, or made into frames
// behind one, with or without a "TAG" block at the end.
std::vector<uint8_t> Shaped(const uint8_t* data, size_t size)
{
    if (size == 0)
        return {};
    const uint8_t shape = data[0];
    std::vector<uint8_t> file;
    if (shape & 8) {
        const std::vector<uint8_t> body = FramesFrom(data + 1, size - 1);
        const size_t tagSize = body.size() & 0x0FFFFFFF;
        file = {'I', 'D', '3', uint8_t(2 + shape % 3), 0, uint8_t(shape & 0xC0), uint8_t(tagSize >> 21 & 0x7F),
                uint8_t(tagSize >> 14 & 0x7F), uint8_t(tagSize >> 7 & 0x7F), uint8_t(tagSize & 0x7F)};
        file.insert(file.end(), body.begin(), body.end());
        file.resize(file.size() + (shape & 0x10 ? 200 : 0), 0xAA);
    } else {
        if (shape % 4 != 0)
            file = {'I', 'D', '3', uint8_t(1 + shape % 4), 0};
        file.insert(file.end(), data + 1, data + size);
    }
    if ((shape & 4) && file.size() >= 128)
        std::memcpy(file.data() + file.size() - 128, "TAG", 3);
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t inputSize)
{
    const std::vector<uint8_t> file = Shaped(input, inputSize);
    const uint8_t* data = file.data();
    const size_t size = file.size();
    const std::string path = Folder().File("song.mp3");
    WriteBytes(path, file);

    ID3Tags tags;
    {
        SlowCallCheck check("ID3TagReader::ReadFile");
        Check(ID3TagReader::ReadFile(path.c_str(), &tags) == RESULT_OK, "a readable file reads");
    }
    CheckBounded(tags);

    const bool tailIsTag = size >= 128 && std::memcmp(data + size - 128, "TAG", 3) == 0;
    const ID3Layout layout = ID3Layout::Of(data, size, size, tailIsTag);
    Check(layout.audioStart <= layout.audioEnd && layout.audioEnd <= size, "the audio lies inside the file");

    tags.includeV1 = int(size & 1);
    std::string message;
    std::vector<uint8_t> tag;
    {
        SlowCallCheck check("ID3TagWriter::UpdateTags");
        tag = tags.includeV2 ? ID3TagWriter::V2Tag(tags) : std::vector<uint8_t>();
        Check(ID3TagWriter::UpdateTags(path.c_str(), tags, &message) == RESULT_OK, "the rewrite succeeds");
    }
    const std::vector<uint8_t> written = ReadBytes(path);
    const size_t audio = size_t(layout.audioEnd - layout.audioStart);
    Check(written.size() == tag.size() + audio + (tags.includeV1 ? 128 : 0), "the new file has its parts");
    Check(std::equal(data + layout.audioStart, data + layout.audioEnd, written.begin() + long(tag.size())),
          "the audio is unchanged");
    return 0;
}
