/*
 * Turns an Ogg Vorbis file into raw 16-bit PCM, or reads just its comments. Source bytes go in
 * chunks through the Ogg sync buffer, which yields pages; pages yield packets, packets yield float
 * samples, and these are gathered and written in large blocks. Everything a run needs sits in one
 * State, made at its start and dropped by Finish. The steps pass a status upward and the first
 * that is not Ok ends the run, except that a cut file which already gave audio is turned back into
 * Ok. The outcome's status must be set before Finish, which reads it to decide the PCM file's
 * fate.
 */
#include "platform/OggVorbisDecoder.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <sys/stat.h>

#include <ogg/ogg.h>
#include <vorbis/codec.h>

#include "platform/File.h"

namespace platform {

namespace {

// Also the reach of the search for the first page: ReadFirstPage looks in one chunk only.
constexpr size_t kReadBytes = 4096;
// Samples converted per step, over all channels.
constexpr int kConvertSamples = 4096;
// Converted frames are gathered and written this many bytes at a time, at
// offsets that are multiples of it: so written, the PCM file's pages are
// kept in large pieces, which makes every later mapping of it cheaper.
// Not more: once the memory freed by earlier files had been handed back to
// the machine that hosts this one, megabyte writes took five times as long
// as quarter-megabyte ones.
constexpr size_t kWriteBytes = 1 << 18;
// The size is reported in 32 bits, so WriteSamples stops before the total passes this.
constexpr uint64_t kLargestPcm = 0xFFFFFFFFu;

// Compares device and inode, so a link to the source counts as the source too. A path that does
// not exist yet is never the same file.
bool SameFile(const std::string& a, const std::string& b)
{
    struct stat first {};
    struct stat second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

// Whether the sync buffer holds the start of a page whose rest never came.
bool PartPageLeft(const ogg_sync_state& sync)
{
    // A tail shorter than four bytes is compared over its own length: a lone "Og" counts as a
    // begun page, while other trailing bytes do not.
    const long left = sync.fill - sync.returned;
    return sync.data != nullptr && left > 0 &&
           std::memcmp(sync.data + sync.returned, "OggS", size_t(std::min(left, 4L))) == 0;
}

} // namespace

int16_t VorbisSampleTo16Bits(float sample)
{
    // 0.5 gives 16383.5 and so 16383; -1.0 gives -32767, and -32768 is reached only by samples
    // beyond full scale.
    const double scaled = double(sample) * 32767.0;
    if (scaled >= 32767.0)
        return 32767;
    if (scaled <= -32768.0)
        return -32768;
    // A NaN fails both comparisons above and arrives here; converting it to an integer would be
    // undefined.
    if (scaled != scaled)
        return 0;
    return int16_t(scaled);
}

// Everything one run owns. The library structs are plain C objects without destructors, so each
// Ready flag records that its init was reached and its clear call is due; infoReady covers both
// info and comment.
struct OggVorbisDecoder::State {
    std::string sourcePath;
    File source;
    std::string pcmPath;
    File pcm;
    bool pcmExisted = false;
    bool cancellable = true;
    bool atEnd = false;
    bool cutShort = false; // the source ended inside a stream
    uint64_t bytesRead = 0;
    uint64_t pcmBytes = 0;
    int serial = 0;
    int channels = 0;
    long rate = 0;

    ogg_sync_state sync {};
    ogg_stream_state stream {};
    ogg_page page {};
    ogg_packet packet {};
    vorbis_info info {};
    vorbis_comment comment {};
    vorbis_dsp_state dsp {};
    vorbis_block block {};
    bool syncReady = false;
    bool streamReady = false;
    bool infoReady = false;
    bool dspReady = false;
    bool blockReady = false;

    // Converted bytes not yet written; pcmBytes counts them already, so it runs ahead of the file.
    std::vector<uint8_t> frames;
};

OggVorbisDecoder::OggVorbisDecoder(OggVorbisListener& listener) : listener(listener) {}

OggVorbisDecoder::~OggVorbisDecoder()
{
    if (state)
        Finish();
}

// Keeps the message in the outcome and returns Failed, so a step can report and leave in one
// statement. The outcome's own status is set later, by Decode or ReadComments.
OggVorbisStatus OggVorbisDecoder::Fail(std::string message)
{
    outcome.message = std::move(message);
    return OggVorbisStatus::Failed;
}

OggVorbisStatus OggVorbisDecoder::OpenSource(const std::string& source)
{
    state->sourcePath = source;
    // Only a regular file: opening a FIFO named like an Ogg file would wait for a writer.
    struct stat info {};
    if (::stat(source.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        state->source = File::Open(source, FileAccess::Read, FileCreation::OpenExisting);
    uint64_t length = 0;
    if (!state->source.IsOpen() || !state->source.Size(&length))
        return Fail("Import OGG File: Failed to open OGG File: " + source + "\n");
    listener.SourceOpened(length);
    ogg_sync_init(&state->sync);
    state->syncReady = true;
    return OggVorbisStatus::Ok;
}

// The one place that reads the source. A read of zero bytes marks the end, and the listener hears
// of that one too, with an unchanged total.
OggVorbisStatus OggVorbisDecoder::ReadChunk(size_t* got)
{
    char* buffer = ogg_sync_buffer(&state->sync, long(kReadBytes));
    *got = 0;
    if (buffer == nullptr || !state->source.Read(buffer, kReadBytes, got))
        return Fail("Import OGG File: Failed to read OGG File: " + state->sourcePath + "\n");
    ogg_sync_wrote(&state->sync, long(*got));
    state->bytesRead += *got;
    state->atEnd = *got == 0;
    if (!listener.BytesRead(state->bytesRead) && state->cancellable)
        return OggVorbisStatus::Cancelled;
    return OggVorbisStatus::Ok;
}

OggVorbisStatus OggVorbisDecoder::ReadFirstPage(bool shortFileIsEmpty)
{
    size_t got = 0;
    const OggVorbisStatus read = ReadChunk(&got);
    if (read != OggVorbisStatus::Ok)
        return read;
    int result;
    // A negative result means bytes were skipped to find a page start; asking again moves on until
    // a page (1) or a need for more data (0).
    while ((result = ogg_sync_pageout(&state->sync, &state->page)) < 0) {
    }
    if (result == 1)
        return OggVorbisStatus::Ok;
    // No page in the first block. Where only comments are wanted a short
    // file has none to give; a decode is refused either way, or an empty
    // or foreign file would load as a document without audio.
    if (shortFileIsEmpty && got < kReadBytes)
        return OggVorbisStatus::Cancelled;
    return Fail("Input does not appear to be Ogg");
}

// Finds the start of the next chained stream. Running out of data here is a normal end, with found
// false and status Ok, unlike in DecodeStream, where it means a cut.
OggVorbisStatus OggVorbisDecoder::NextPage(bool* found)
{
    for (;;) {
        const int result = ogg_sync_pageout(&state->sync, &state->page);
        if (result == 1) {
            *found = true;
            return OggVorbisStatus::Ok;
        }
        if (result < 0)
            continue;
        if (state->atEnd) {
            *found = false;
            return OggVorbisStatus::Ok;
        }
        size_t got = 0;
        const OggVorbisStatus read = ReadChunk(&got);
        if (read != OggVorbisStatus::Ok)
            return read;
    }
}

// Expects the stream's first page in state->page, left there by ReadFirstPage or NextPage. The
// identification header must come from that page; the other two may lie on later ones.
OggVorbisStatus OggVorbisDecoder::ReadHeaders()
{
    state->serial = ogg_page_serialno(&state->page);
    ogg_stream_init(&state->stream, state->serial);
    state->streamReady = true;
    vorbis_info_init(&state->info);
    vorbis_comment_init(&state->comment);
    state->infoReady = true;
    if (ogg_stream_pagein(&state->stream, &state->page) < 0)
        return Fail("Error reading first page of Ogg data.");
    if (ogg_stream_packetout(&state->stream, &state->packet) != 1)
        return Fail("Error reading initial header packet.");
    if (vorbis_synthesis_headerin(&state->info, &state->comment, &state->packet) < 0)
        return Fail("This Ogg bitstream does not contain Vorbis audio data.");
    const OggVorbisStatus secondary = ReadSecondaryHeaders();
    if (secondary != OggVorbisStatus::Ok)
        return secondary;

    std::vector<std::string> comments;
    for (int i = 0; i < state->comment.comments; ++i) {
        const char* text = state->comment.user_comments[i];
        const int length = state->comment.comment_lengths[i];
        if (text != nullptr && length >= 0)
            comments.emplace_back(text, size_t(length));
    }
    listener.StreamComments(comments);
    return OggVorbisStatus::Ok;
}

// Collects the comment and setup headers, which may share a page or span several. Packets after
// the second stay in the stream state for DecodePage.
OggVorbisStatus OggVorbisDecoder::ReadSecondaryHeaders()
{
    int headers = 0;
    while (headers < 2) {
        const int result = ogg_sync_pageout(&state->sync, &state->page);
        if (result < 0)
            continue;
        if (result == 0) {
            size_t got = 0;
            const OggVorbisStatus read = ReadChunk(&got);
            if (read != OggVorbisStatus::Ok)
                return read;
            if (got == 0) {
                // In a later chained stream this still lets DecodeAll keep the audio of the
                // earlier ones.
                state->cutShort = true;
                return Fail("End of file before finding all Vorbis headers!");
            }
            continue;
        }
        ogg_stream_pagein(&state->stream, &state->page);
        while (headers < 2) {
            const int packet = ogg_stream_packetout(&state->stream, &state->packet);
            if (packet == 0)
                break;
            if (packet < 0 || vorbis_synthesis_headerin(&state->info, &state->comment, &state->packet) < 0)
                return Fail("Corrupt secondary header.");
            ++headers;
        }
    }
    return OggVorbisStatus::Ok;
}

OggVorbisStatus OggVorbisDecoder::CheckChainedFormat(int stream)
{
    // The outcome holds the rate as int32_t, so a larger one could not be reported.
    if (state->info.rate > INT32_MAX)
        return Fail("This Ogg bitstream does not contain Vorbis audio data.");
    if (stream > 0 && (state->info.channels != state->channels || state->info.rate != state->rate))
        return Fail("Chained Ogg streams differ in channels or sample rate; the file cannot be imported.");
    state->channels = state->info.channels;
    state->rate = state->info.rate;
    return OggVorbisStatus::Ok;
}

OggVorbisStatus OggVorbisDecoder::WriteSamples()
{
    const int channels = state->channels;
    // Frames per step: 2048 for stereo, so a step adds at most 8192 bytes.
    const int most = kConvertSamples / channels;
    float** pcm = nullptr;
    int available;
    while ((available = vorbis_synthesis_pcmout(&state->dsp, &pcm)) > 0) {
        const int count = available < most ? available : most;
        const size_t bytes = size_t(count) * size_t(channels) * 2;
        // Subtracting from the limit cannot wrap, because pcmBytes never passes it.
        if (bytes > kLargestPcm - state->pcmBytes)
            return Fail("The decoded audio is too long: 4 GB at most can be imported.");
        const size_t start = state->frames.size();
        state->frames.resize(start + bytes);
        uint8_t* out = state->frames.data() + start;
        for (int i = 0; i < count; ++i) {
            for (int c = 0; c < channels; ++c) {
                // Low byte first whatever the machine's order: -2 is 0xFFFE and is stored as FE
                // FF.
                const uint16_t value = uint16_t(VorbisSampleTo16Bits(pcm[c][i]));
                *out++ = uint8_t(value);
                *out++ = uint8_t(value >> 8);
            }
        }
        state->pcmBytes += bytes;
        // Tells the library these frames are used up; without it the next vorbis_synthesis_pcmout
        // would offer them again.
        vorbis_synthesis_read(&state->dsp, count);
        // One write is enough: less than a block was waiting before this step, and a step adds far
        // less than a block.
        if (state->frames.size() >= kWriteBytes && !WriteFrames(kWriteBytes))
            return Fail("Failed to write working PCM File: " + state->pcmPath + "\n");
    }
    return OggVorbisStatus::Ok;
}

// The first `bytes` of the gathered frames go to the file.
bool OggVorbisDecoder::WriteFrames(size_t bytes)
{
    std::vector<uint8_t>& frames = state->frames;
    const bool written = state->pcm.Write(frames.data(), bytes);
    // The remainder moves to the front, so the next write again starts at a multiple of
    // kWriteBytes in the file.
    frames.erase(frames.begin(), frames.begin() + long(bytes));
    return written;
}

OggVorbisStatus OggVorbisDecoder::DecodePage()
{
    ogg_stream_pagein(&state->stream, &state->page);
    for (;;) {
        const int result = ogg_stream_packetout(&state->stream, &state->packet);
        if (result == 0)
            return OggVorbisStatus::Ok;
        // A hole in the data: players go on with the next packet, and so do we.
        if (result < 0)
            continue;
        // A packet that is damaged or not audio is left out, and decoding goes on with the next.
        if (vorbis_synthesis(&state->block, &state->packet) == 0)
            vorbis_synthesis_blockin(&state->dsp, &state->block);
        const OggVorbisStatus written = WriteSamples();
        if (written != OggVorbisStatus::Ok)
            return written;
    }
}

// Needs the three headers already in info, since the decoder is set up from them.
OggVorbisStatus OggVorbisDecoder::DecodeStream()
{
    if (vorbis_synthesis_init(&state->dsp, &state->info) != 0)
        return Fail("Corrupt secondary header.");
    state->dspReady = true;
    if (vorbis_block_init(&state->dsp, &state->block) != 0)
        return Fail("Corrupt secondary header.");
    state->blockReady = true;
    for (;;) {
        const int result = ogg_sync_pageout(&state->sync, &state->page);
        if (result < 0)
            continue;
        if (result == 0) {
            if (state->atEnd) {
                state->cutShort = true;
                return Fail("End of file before the end of the Vorbis stream!");
            }
            size_t got = 0;
            const OggVorbisStatus read = ReadChunk(&got);
            if (read != OggVorbisStatus::Ok)
                return read;
            continue;
        }
        const OggVorbisStatus decoded = DecodePage();
        if (decoded != OggVorbisStatus::Ok)
            return decoded;
        // Pages of another serial are refused by ogg_stream_pagein, and their end mark must not
        // end this stream.
        if (ogg_page_serialno(&state->page) == state->serial && ogg_page_eos(&state->page))
            return OggVorbisStatus::Ok;
    }
}

OggVorbisStatus OggVorbisDecoder::DecodeAll(const std::string& pcmPath)
{
    // Writing over the source would destroy it before it is read.
    if (SameFile(state->sourcePath, pcmPath))
        return Fail("Failed to open working PCM File: " + pcmPath + "\n");
    // Set only after the same-file check: Finish empties or deletes whatever this names when a run
    // fails, which would otherwise hit the source.
    state->pcmPath = pcmPath;
    // Asked before the open, which creates the file and would make the answer always true.
    state->pcmExisted = FileExists(pcmPath);
    state->pcm = File::Open(pcmPath, FileAccess::Write, FileCreation::CreateAlways);
    if (!state->pcm.IsOpen())
        return Fail("Failed to open working PCM File: " + pcmPath + "\n");
    // Room for just under a block plus one full step, so the vector does not grow while decoding.
    state->frames.reserve(kWriteBytes + kConvertSamples * sizeof(int16_t));
    OggVorbisStatus status = ReadFirstPage(false);
    bool found = status == OggVorbisStatus::Ok;
    for (int stream = 0; status == OggVorbisStatus::Ok && found; ++stream) {
        status = ReadHeaders();
        if (status == OggVorbisStatus::Ok)
            status = CheckChainedFormat(stream);
        if (status == OggVorbisStatus::Ok)
            status = DecodeStream();
        // Runs after a failure as well. The sync buffer is kept, as it may already hold the next
        // stream's pages.
        ClearStream();
        if (status == OggVorbisStatus::Ok)
            status = NextPage(&found);
    }
    // A page begun at the end of the file but not finished is a cut too.
    if (status == OggVorbisStatus::Ok && PartPageLeft(state->sync))
        state->cutShort = true;
    // A cut file opens with the audio before the cut, and the caller says so.
    if (status != OggVorbisStatus::Cancelled && state->cutShort && state->pcmBytes > 0) {
        // For example, a file cut in its second chained stream fails in DecodeStream but still
        // opens with all that was decoded.
        status = OggVorbisStatus::Ok;
        outcome.message.clear();
        outcome.endedEarly = true;
    }
    // Writes the last part block. Close is checked too, so an error it reports fails the decode.
    if (status == OggVorbisStatus::Ok && (!WriteFrames(state->frames.size()) || !state->pcm.Close()))
        return Fail("Failed to write working PCM File: " + pcmPath + "\n");
    return status;
}

OggVorbisOutcome OggVorbisDecoder::Decode(const std::string& source, const std::string& pcmPath)
{
    state = std::make_unique<State>();
    outcome = OggVorbisOutcome();
    OggVorbisStatus status = OpenSource(source);
    if (status == OggVorbisStatus::Ok)
        status = DecodeAll(pcmPath);
    outcome.status = status;
    if (status == OggVorbisStatus::Ok) {
        outcome.channels = int16_t(state->channels);
        outcome.sampleRate = int32_t(state->rate);
        outcome.pcmSize = uint32_t(state->pcmBytes);
    }
    Finish();
    return outcome;
}

// Results reach the caller through the listener's StreamComments. ReadHeaders wants all three
// headers, so a file cut inside the setup header fails even if its comments were complete.
OggVorbisOutcome OggVorbisDecoder::ReadComments(const std::string& source)
{
    state = std::make_unique<State>();
    state->cancellable = false;
    outcome = OggVorbisOutcome();
    OggVorbisStatus status = OpenSource(source);
    if (status == OggVorbisStatus::Ok)
        status = ReadFirstPage(true);
    if (status == OggVorbisStatus::Ok)
        status = ReadHeaders();
    // Cancelled here only means a short file without pages: nothing to read.
    outcome.status = status == OggVorbisStatus::Cancelled ? OggVorbisStatus::Ok : status;
    Finish();
    return outcome;
}

// Clears only what was set up, so it may be called twice, as after DecodeAll. The block goes
// before the decoder state it belongs to, and info last because that state refers to it.
void OggVorbisDecoder::ClearStream()
{
    if (state->streamReady)
        ogg_stream_clear(&state->stream);
    if (state->blockReady)
        vorbis_block_clear(&state->block);
    if (state->dspReady)
        vorbis_dsp_clear(&state->dsp);
    if (state->infoReady) {
        vorbis_comment_clear(&state->comment);
        vorbis_info_clear(&state->info);
    }
    state->streamReady = state->blockReady = state->dspReady = state->infoReady = false;
}

void OggVorbisDecoder::Finish()
{
    ClearStream();
    if (state->syncReady)
        ogg_sync_clear(&state->sync);
    state->source.Close();
    // After a good decode the file is already closed and this is skipped; ReadComments never sets
    // pcmPath, so it touches no PCM file.
    if (state->pcm.IsOpen() || (outcome.status != OggVorbisStatus::Ok && !state->pcmPath.empty())) {
        state->pcm.Close();
        // Nothing half-written stays: a file the caller made is left empty,
        // one made here is removed.
        if (outcome.status != OggVorbisStatus::Ok) {
            if (state->pcmExisted)
                File::Open(state->pcmPath, FileAccess::Write, FileCreation::CreateAlways);
            else
                DeleteFile(state->pcmPath);
        }
    }
    state.reset();
}

} // namespace platform
