// Fuzzes the Ogg Vorbis decode with damaged copies of a chained fixture;
// aborts when the outcome and the PCM file disagree.
#include <cstdio>
#include <cstdlib>

#include "AudioFixtures.h"
#include "FixtureMutation.h"
#include "ScratchFolder.h"
#include "ToneSignal.h"
#include "platform/OggVorbisDecoder.h"

namespace {

// Since it never asks to stop, the target can treat each outcome other than Ok as a failure that
// owes a message.
class QuietListener : public platform::OggVorbisListener {
public:
    void SourceOpened(uint64_t) override {}
    bool BytesRead(uint64_t) override { return true; }
    void StreamComments(const std::vector<std::string>&) override {}
};

// Joins two complete streams of 5000 and 3000 frames in the same format, one with a title and one
// without, so damage can also fall on the seam or in the second stream.
std::vector<uint8_t> ChainedFixture()
{
    std::vector<uint8_t> file = EncodeOggVorbis(ToneSignal::Make(5000, 2, 22050, 10000), 2, 22050, {"TITLE=One"}, 1);
    const std::vector<uint8_t> second = EncodeOggVorbis(ToneSignal::Make(3000, 2, 22050, 10000), 2, 22050, {}, 2);
    file.insert(file.end(), second.begin(), second.end());
    return file;
}

void Require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "%s\n", what);
        std::abort();
    }
}

const std::vector<uint8_t>& Fixture()
{
    // Encoded once and then only read; each run damages a copy, so runs do not affect one another.
    static const std::vector<uint8_t> fixture = ChainedFixture();
    return fixture;
}

// Made before the first timed call.
const bool prepared = !Fixture().empty();

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    (void)prepared;
    const std::vector<uint8_t>& fixture = Fixture();
    static ScratchFolder folder;
    const std::string source = folder.File("in.ogg");
    const std::string pcm = folder.File("out.pcm");
    WriteBytes(source, MutateFixture(fixture, data, size));
    QuietListener listener;
    platform::OggVorbisDecoder decoder(listener);
    const platform::OggVorbisOutcome outcome = decoder.Decode(source, pcm);
    if (outcome.status == platform::OggVorbisStatus::Ok) {
        // The reported size must match what is really on disk, even for a damaged file that still
        // decodes.
        Require(ReadBytes(pcm).size() == outcome.pcmSize, "PCM size differs from the file");
        Require(outcome.channels >= 1 && outcome.sampleRate > 0, "format not filled");
    } else {
        Require(!outcome.message.empty(), "failure without a message");
        // Meaningful only because the previous run removed its output at the end.
        Require(!PathExists(pcm), "PCM file left behind after a failure");
    }
    // Runs on the same damaged file whatever Decode answered. Its result is not checked; the call
    // only has to survive.
    decoder.ReadComments(source);
    std::remove(pcm.c_str());
    return 0;
}
