#include "Mp3Reader.h"

#include <vector>

#include "ProgressReporter.h"
#include "WaveFileWriter.h"

namespace {

constexpr size_t kBlockBytes = 1 << 15;

} // namespace

Mp3Reader::Mp3Reader(int fd, uint64_t bytes) : descriptor(fd), size(bytes)
{
    handle = mpg123_new(nullptr, nullptr);
}

Mp3Reader::~Mp3Reader()
{
    if (handle != nullptr) {
        mpg123_close(handle);
        mpg123_delete(handle);
    }
}

bool Mp3Reader::Open()
{
    if (handle == nullptr)
        return false;
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // Only 16-bit output, at whatever rate and channel count the stream has.
    mpg123_format_none(handle);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i)
        mpg123_format(handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open_fd(handle, descriptor) != MPG123_OK)
        return false;
    int encoding = 0;
    if (mpg123_getformat(handle, &rate, &channels, &encoding) != MPG123_OK || encoding != MPG123_ENC_SIGNED_16 ||
        rate <= 0 || (channels != 1 && channels != 2))
        return false;
    // Only an Info frame makes the length exact before decoding, and a file
    // that ends short of it has been cut. Without one the length is a guess
    // from the file size (and the accurate-position state says nothing about
    // it), so most files would fail against it. The encoder delay comes from
    // the Info frame alone, so it tells whether there was one.
    double unused = 0;
    long delay = -1;
    if (mpg123_getstate(handle, MPG123_ENC_DELAY, &delay, &unused) == MPG123_OK && delay >= 0)
        expectedFrames = mpg123_length(handle);
    return true;
}

DecodeOutcome Mp3Reader::DecodeInto(WaveFileWriter& wave, ProgressReporter& progress)
{
    std::vector<unsigned char> block(kBlockBytes);
    const off_t frameBytes = off_t(channels) * 2;
    off_t frames = 0;
    for (;;) {
        const off_t consumed = mpg123_tell_stream(handle);
        if (!progress.Report(consumed > 0 ? uint64_t(consumed) : 0, size))
            return DecodeOutcome::Cancelled;
        size_t done = 0;
        const int result = mpg123_read(handle, block.data(), block.size(), &done);
        if (done > 0 && !wave.Write(block.data(), done))
            return DecodeOutcome::Failed;
        frames += off_t(done) / frameBytes;
        if (result == MPG123_DONE)
            break;
        // The wave file has one format.
        if (result == MPG123_NEW_FORMAT)
            return DecodeOutcome::Failed;
        // A cut file may end inside a frame the decoder cannot finish: what
        // came before it is audio all the same.
        if (result != MPG123_OK)
            return frames > 0 ? DecodeOutcome::EndedEarly : DecodeOutcome::Failed;
    }
    if (frames == 0)
        return DecodeOutcome::Failed;
    return expectedFrames > 0 && frames < expectedFrames ? DecodeOutcome::EndedEarly : DecodeOutcome::Done;
}
