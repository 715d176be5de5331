#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Hears from an Ogg Vorbis decode while it runs.
class OggVorbisListener {
public:
    virtual ~OggVorbisListener() = default;
    // Once the source is open: its length in bytes.
    virtual void SourceOpened(uint64_t length) = 0;
    // After every read of the source: the bytes read so far. Returning
    // false stops a decode (reading comments cannot be stopped).
    virtual bool BytesRead(uint64_t bytes) = 0;
    // The comments of one stream's comment header ("KEY=value"), in order.
    virtual void StreamComments(const std::vector<std::string>& comments) = 0;
};

// A decoded float sample as 16 bits: x * 32767.0 truncated toward zero,
// clamped to -32768..32767 (a NaN from damaged data gives 0).
int16_t VorbisSampleTo16Bits(float sample);

enum class OggVorbisStatus { Ok, Cancelled, Failed };

struct OggVorbisOutcome {
    OggVorbisStatus status = OggVorbisStatus::Failed;
    std::string message; // what to show the user when Failed
    int16_t channels = 0;
    int32_t sampleRate = 0;
    uint32_t pcmSize = 0; // bytes of 16-bit little-endian frames written
    bool endedEarly = false; // Ok, but the file stops inside a stream
};

// Decodes Ogg Vorbis with libogg and libvorbis, reading the source 4096
// bytes at a time. Every float sample becomes 16 bits as x * 32767.0
// truncated toward zero and clamped to -32768..32767. Streams chained one
// after another go into the same PCM file; a chained stream whose channels
// or rate differ from the first is refused, as the PCM file has one format.
// A file that stops inside a stream (its last pages missing) gives the audio
// of the whole pages before the cut, marked as ended early; one cut before
// any audio fails. After anything but Ok the PCM file is empty (or gone,
// when the decode made it).
// On every return the files are closed and every library object is cleared.
class OggVorbisDecoder {
public:
    explicit OggVorbisDecoder(OggVorbisListener& listener);
    ~OggVorbisDecoder();
    OggVorbisDecoder(const OggVorbisDecoder&) = delete;
    OggVorbisDecoder& operator=(const OggVorbisDecoder&) = delete;

    // The whole file into `pcmPath` as interleaved 16-bit frames.
    OggVorbisOutcome Decode(const std::string& source, const std::string& pcmPath);
    // The comment header of the first stream only. A file shorter than 4096
    // bytes without a page gives Ok and no comments.
    OggVorbisOutcome ReadComments(const std::string& source);

private:
    struct State;

    OggVorbisStatus Fail(std::string message);
    OggVorbisStatus OpenSource(const std::string& source);
    OggVorbisStatus ReadChunk(size_t* got);
    OggVorbisStatus ReadFirstPage(bool shortFileIsEmpty);
    OggVorbisStatus NextPage(bool* found);
    OggVorbisStatus ReadHeaders();
    OggVorbisStatus ReadSecondaryHeaders();
    OggVorbisStatus CheckChainedFormat(int stream);
    OggVorbisStatus DecodeStream();
    OggVorbisStatus DecodePage();
    OggVorbisStatus WriteSamples();
    bool WriteFrames(size_t bytes);
    OggVorbisStatus DecodeAll(const std::string& pcmPath);
    void ClearStream();
    void Finish();

    OggVorbisListener& listener;
    std::unique_ptr<State> state;
    OggVorbisOutcome outcome;
};

} // namespace platform
