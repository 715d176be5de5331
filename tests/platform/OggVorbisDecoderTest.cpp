/*
 * Encodes tones to Ogg Vorbis in memory, writes them to a scratch folder and decodes them to
 * 16-bit PCM files, checking the outcome, the PCM and what the listener was told. The helpers at
 * the top build streams, chain them and find page boundaries, so that tests can cut a file at a
 * chosen place. Good files come first, then refused, unreadable and cancelled ones, then files cut
 * or altered at many positions. A decode may fail or end early on damaged input, but its outcome
 * has to agree with the file it leaves.
 */
#include "platform/OggVorbisDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "AudioFixtures.h"
#include "FixtureMutation.h"
#include "ScratchFolder.h"
#include "ToneSignal.h"

namespace {

using platform::OggVorbisDecoder;
using platform::OggVorbisOutcome;
using platform::OggVorbisStatus;

// Peak of the encoded tones, well below 32767, so that coding errors do not push samples into
// clipping.
constexpr double kAmplitude = 12000;

// Records what the decode reports; stops it on the n-th read when asked.
class RecordingListener : public platform::OggVorbisListener {
public:
    void SourceOpened(uint64_t bytes) override { length = bytes; }
    bool BytesRead(uint64_t bytes) override
    {
        reads.push_back(bytes);
        // The read is recorded before it is judged, so the refused one counts too. With stopOnRead
        // at 3 the sizes 1 and 2 go on and 3 stops; 0 never stops.
        return stopOnRead == 0 || reads.size() < stopOnRead;
    }
    // One list is kept for each report, so the tests can count how many streams reported comments.
    void StreamComments(const std::vector<std::string>& list) override { comments.push_back(list); }

    uint64_t length = 0;
    size_t stopOnRead = 0;
    std::vector<uint64_t> reads;
    std::vector<std::vector<std::string>> comments;
};

// Half a second by default, which is 11025 frames at 22050 Hz and 22050 frames at 44100 Hz. The
// two comments are fixed, and the tests compare against them.
std::vector<uint8_t> Tone(int channels, int rate, double seconds = 0.5)
{
    return EncodeOggVorbis(ToneSignal::Make(int(rate * seconds), channels, rate, kAmplitude), channels, rate,
                           {"TITLE=Tone", "ARTIST=Wendmoor"});
}

// Ogg allows streams to follow one another in a file, so joining the bytes makes a valid chained
// file.
std::vector<uint8_t> Chain(const std::vector<uint8_t>& first, const std::vector<uint8_t>& second)
{
    std::vector<uint8_t> both(first);
    both.insert(both.end(), second.begin(), second.end());
    return both;
}

// Where each page starts ("OggS" and version 0 at a page boundary).
std::vector<size_t> PageOffsets(const std::vector<uint8_t>& file)
{
    std::vector<size_t> offsets;
    for (size_t at = 0; at + 27 <= file.size();) {
        offsets.push_back(at);
        // A page header has 27 fixed bytes, the last of which counts the entries of the length
        // table behind it; the entries add up to the size of the body. With two entries, 255 and
        // 10, the next page starts 27 + 2 + 265 = 294 bytes further on.
        const size_t segments = file[at + 26];
        size_t body = 0;
        // The table itself may be cut off at the end of the file, hence the second bound.
        for (size_t i = 0; i < segments && at + 27 + i < file.size(); ++i)
            body += file[at + 27 + i];
        // Each step is at least 27 bytes, so the loop ends on any input.
        at += 27 + segments + body;
    }
    return offsets;
}

// The index of the first page with a granule position, the first to carry audio.
size_t FirstAudioPage(const std::vector<uint8_t>& file)
{
    // Bytes 6 to 13 of a page header hold the granule position, which is 0 on the pages that carry
    // only Vorbis headers.
    const std::vector<size_t> offsets = PageOffsets(file);
    for (size_t i = 0; i < offsets.size(); ++i)
        for (size_t b = 6; b < 14; ++b)
            if (file[offsets[i] + b] != 0)
                return i;
    // No such page. Callers use the result as an index into PageOffsets, so they must pass a file
    // with audio.
    return offsets.size();
}

// Uses fixed names, in.ogg and out.pcm, which the tests then look up in the folder. Another call
// in the same folder replaces the input, and a listener passed again keeps adding to its lists.
OggVorbisOutcome Decode(const ScratchFolder& folder, const std::vector<uint8_t>& bytes, RecordingListener& listener)
{
    WriteBytes(folder.File("in.ogg"), bytes);
    return OggVorbisDecoder(listener).Decode(folder.File("in.ogg"), folder.File("out.pcm"));
}

} // namespace

TEST(VorbisSampleTo16Bits, ScalesTruncatesTowardZeroAndClamps)
{
    // The scale is 32767 and the fraction is dropped: 0.5 gives 16383.5, so 16383. On the negative
    // side there is room for one more step: -1.00002 gives -32767.66, so -32767, while -1.00004
    // gives -32768.31, so -32768. Larger values and infinities stop at the ends of the range, and
    // NaN becomes silence.
    const struct {
        float in;
        int16_t out;
    } cases[] = {{0.0f, 0},          {1.0f, 32767},      {-1.0f, -32767},   {0.5f, 16383},     {-0.5f, -16383},
                 {0.99999f, 32766},  {1.5f, 32767},      {-1.5f, -32768},   {-1.00002f, -32767}, {-1.00004f, -32768},
                 {INFINITY, 32767},  {-INFINITY, -32768}, {NAN, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(platform::VorbisSampleTo16Bits(c.in), c.out) << c.in;
}

TEST(OggVorbisDecoder, DecodesTheToneWithItsFormatLengthAndComments)
{
    for (const int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        // Mono and stereo also differ in rate, so a decoder that assumed either value would be
        // found out.
        const int rate = channels == 1 ? 22050 : 44100;
        ScratchFolder folder;
        RecordingListener listener;
        const OggVorbisOutcome outcome = Decode(folder, Tone(channels, rate), listener);
        ASSERT_EQ(outcome.status, OggVorbisStatus::Ok) << outcome.message;
        EXPECT_EQ(outcome.channels, channels);
        EXPECT_EQ(outcome.sampleRate, rate);

        const std::vector<uint8_t> pcm = ReadBytes(folder.File("out.pcm"));
        // The reported size is in bytes: 11025 mono frames of 2 bytes make 22050, and 22050 stereo
        // frames of 4 bytes make 88200.
        EXPECT_EQ(outcome.pcmSize, pcm.size());
        // The last page's granule position trims the final block: every frame comes back.
        EXPECT_EQ(pcm.size(), size_t(rate / 2 * channels * 2));
        const std::vector<int16_t> samples = SamplesOf(pcm);
        // Vorbis is lossy, so the samples cannot be compared for equality with the tone. An empty
        // text means that no mismatch was found.
        EXPECT_EQ(ToneMismatch(samples, channels, rate, samples.size() / size_t(channels), kAmplitude, 0.1), "");

        ASSERT_EQ(listener.comments.size(), 1u);
        EXPECT_EQ(listener.comments[0], (std::vector<std::string> {"TITLE=Tone", "ARTIST=Wendmoor"}));
        EXPECT_EQ(listener.length, ReadBytes(folder.File("in.ogg")).size());
        // Progress is a running total, so the last report equals the length announced at the
        // start.
        EXPECT_EQ(listener.reads.back(), listener.length);
    }
}

TEST(OggVorbisDecoder, DecodesChainedStreamsOfOneFormatIntoOneFile)
{
    ScratchFolder folder;
    RecordingListener listener;
    const OggVorbisOutcome outcome =
        Decode(folder, Chain(Tone(2, 44100), EncodeOggVorbis(ToneSignal::Make(11025, 2, 44100, kAmplitude), 2, 44100,
                                                              {"TITLE=Second"}, 7)),
               listener);
    ASSERT_EQ(outcome.status, OggVorbisStatus::Ok) << outcome.message;
    // Both streams end up in the one file: 33075 frames of 4 bytes, 132300 bytes.
    EXPECT_EQ(outcome.pcmSize, size_t(22050 + 11025) * 4);
    // Comments are reported once for each stream, in file order.
    ASSERT_EQ(listener.comments.size(), 2u);
    EXPECT_EQ(listener.comments[1], std::vector<std::string> {"TITLE=Second"});
}

TEST(OggVorbisDecoder, RefusesChainedStreamsThatChangeChannelsOrRate)
{
    // Each second stream changes one thing only: first the channels, then the rate.
    for (const auto& second : {Tone(1, 44100), Tone(2, 22050)}) {
        ScratchFolder folder;
        RecordingListener listener;
        const std::vector<uint8_t> first = EncodeOggVorbis(ToneSignal::Make(4410, 2, 44100, kAmplitude), 2, 44100, {}, 3);
        const OggVorbisOutcome outcome = Decode(folder, Chain(first, second), listener);
        EXPECT_EQ(outcome.status, OggVorbisStatus::Failed);
        EXPECT_EQ(outcome.message, "Chained Ogg streams differ in channels or sample rate; the file cannot be imported.");
        // The first stream is good by itself, yet none of its audio stays once the second is
        // refused.
        EXPECT_FALSE(PathExists(folder.File("out.pcm")));
    }
}

TEST(OggVorbisDecoder, FailsWithTheMessageOfEachFault)
{
    const std::vector<uint8_t> good = Tone(2, 44100);
    const std::string text(5000, 'x');
    // The two cuts fall on either side of the headers' end. 200 bytes reach past the first page,
    // so the input is recognised as Ogg but lacks the other headers. 40 bytes into the first audio
    // page all headers are there, but no whole page of audio is.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        std::string message;
    } cases[] = {
        {"empty", {}, "Input does not appear to be Ogg"},
        {"a short foreign file", MakeWave(1, 8000, 8, std::vector<uint8_t>(100, 128)), "Input does not appear to be Ogg"},
        {"text", std::vector<uint8_t>(text.begin(), text.end()), "Input does not appear to be Ogg"},
        {"cut inside the headers", std::vector<uint8_t>(good.begin(), good.begin() + 200),
         "End of file before finding all Vorbis headers!"},
        {"cut inside the first audio page",
         std::vector<uint8_t>(good.begin(), good.begin() + long(PageOffsets(good)[FirstAudioPage(good)] + 40)),
         "End of file before the end of the Vorbis stream!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        RecordingListener listener;
        // Old contents, so that an empty file afterwards shows the decoder cleared them.
        WriteBytes(folder.File("out.pcm"), {1, 2, 3});
        const OggVorbisOutcome outcome = Decode(folder, c.bytes, listener);
        EXPECT_EQ(outcome.status, OggVorbisStatus::Failed);
        EXPECT_EQ(outcome.message, c.message);
        // A PCM file that was there before the decode stays, emptied. Where none was there, a
        // failed decode leaves none, as the other tests check.
        EXPECT_TRUE(PathExists(folder.File("out.pcm")));
        EXPECT_TRUE(ReadBytes(folder.File("out.pcm")).empty());
    }
}

TEST(OggVorbisDecoder, FailsOnSourcesThatCannotBeReadAndNeverWritesOverTheSource)
{
    ScratchFolder folder;
    RecordingListener listener;
    OggVorbisDecoder decoder(listener);
    mkdir(folder.File("folder.ogg").c_str(), 0755);
    mkfifo(folder.File("fifo.ogg").c_str(), 0644);
    // Opening a FIFO for reading normally waits for a writer, and there is none here, so the
    // decoder has to refuse it without waiting.
    for (const char* name : {"missing.ogg", "folder.ogg", "fifo.ogg"}) {
        const OggVorbisOutcome outcome = decoder.Decode(folder.File(name), folder.File("out.pcm"));
        EXPECT_EQ(outcome.status, OggVorbisStatus::Failed);
        EXPECT_EQ(outcome.message, "Import OGG File: Failed to open OGG File: " + folder.File(name) + "\n");
        EXPECT_FALSE(PathExists(folder.File("out.pcm")));
    }
    const std::vector<uint8_t> good = Tone(1, 22050, 0.1);
    WriteBytes(folder.File("in.ogg"), good);
    // The same file under another spelling, which comparing the two path texts would not reveal.
    // The detour works because folder.ogg is a real folder.
    const std::string sameFile = folder.File("folder.ogg/../in.ogg");
    const OggVorbisOutcome outcome = decoder.Decode(folder.File("in.ogg"), sameFile);
    EXPECT_EQ(outcome.message, "Failed to open working PCM File: " + sameFile + "\n");
    // Opening the source for writing would have emptied it, so the refusal must come before that.
    EXPECT_EQ(ReadBytes(folder.File("in.ogg")), good);
    EXPECT_EQ(decoder.Decode(folder.File("in.ogg"), folder.File("no-such-folder/out.pcm")).message,
              "Failed to open working PCM File: " + folder.File("no-such-folder/out.pcm") + "\n");
}

TEST(OggVorbisDecoder, StopsWhenTheListenerSaysSoAndLeavesNoPcm)
{
    ScratchFolder folder;
    RecordingListener listener;
    listener.stopOnRead = 3;
    const OggVorbisOutcome outcome = Decode(folder, Tone(2, 44100), listener);
    EXPECT_EQ(outcome.status, OggVorbisStatus::Cancelled);
    // Exactly three: nothing more is read once the listener has refused.
    EXPECT_EQ(listener.reads.size(), 3u);
    EXPECT_FALSE(PathExists(folder.File("out.pcm")));
}

TEST(OggVorbisDecoder, ReadsTheCommentsOfTheFirstStreamOnly)
{
    ScratchFolder folder;
    RecordingListener listener;
    listener.stopOnRead = 1; // reading comments cannot be stopped
    WriteBytes(folder.File("in.ogg"), Chain(Tone(2, 44100), EncodeOggVorbis(ToneSignal::Make(4410, 2, 44100, kAmplitude),
                                                                             2, 44100, {"TITLE=Second"}, 9)));
    const OggVorbisOutcome outcome = OggVorbisDecoder(listener).ReadComments(folder.File("in.ogg"));
    EXPECT_EQ(outcome.status, OggVorbisStatus::Ok);
    // The second stream's comments are not reported, while a full decode of a chained file reports
    // both.
    ASSERT_EQ(listener.comments.size(), 1u);
    EXPECT_EQ(listener.comments[0], (std::vector<std::string> {"TITLE=Tone", "ARTIST=Wendmoor"}));
}

TEST(OggVorbisDecoder, ReadingCommentsOfAShortPagelessFileGivesNoneAndALongOneFails)
{
    ScratchFolder folder;
    RecordingListener listener;
    WriteBytes(folder.File("short.ogg"), std::vector<uint8_t>(100, 'x'));
    WriteBytes(folder.File("long.ogg"), std::vector<uint8_t>(5000, 'x'));
    OggVorbisDecoder decoder(listener);
    // A short file without pages counts as one without comments here, although Decode refuses such
    // a file as not being Ogg.
    EXPECT_EQ(decoder.ReadComments(folder.File("short.ogg")).status, OggVorbisStatus::Ok);
    const OggVorbisOutcome outcome = decoder.ReadComments(folder.File("long.ogg"));
    EXPECT_EQ(outcome.status, OggVorbisStatus::Failed);
    EXPECT_EQ(outcome.message, "Input does not appear to be Ogg");
    EXPECT_TRUE(listener.comments.empty());
}

TEST(OggVorbisDecoder, EndsWithAResultOnCutAndFlippedFiles)
{
    const std::vector<uint8_t> good = Chain(Tone(2, 44100, 0.25), EncodeOggVorbis(ToneSignal::Make(4410, 2, 44100, kAmplitude),
                                                                                 2, 44100, {}, 5));
    ScratchFolder folder;
    // Decodes one damaged file and checks that the outcome and the folder agree: success comes
    // with a PCM file of the reported size, failure with a message and no file.
    auto check = [&folder](const std::vector<uint8_t>& bytes) -> OggVorbisOutcome {
        RecordingListener listener;
        const OggVorbisOutcome outcome = Decode(folder, bytes, listener);
        if (outcome.status == OggVorbisStatus::Ok) {
            EXPECT_EQ(ReadBytes(folder.File("out.pcm")).size(), outcome.pcmSize);
            // Whole stereo frames only, 4 bytes each.
            EXPECT_EQ(outcome.pcmSize % 4, 0u);
        } else {
            EXPECT_EQ(outcome.status, OggVorbisStatus::Failed);
            EXPECT_FALSE(outcome.message.empty());
            EXPECT_FALSE(PathExists(folder.File("out.pcm")));
        }
        // The next round must start without a PCM file, since one left from before would survive a
        // failure and break the check above.
        std::remove(folder.File("out.pcm").c_str());
        return outcome;
    };
    for (const size_t length : CutLengths(good.size())) {
        SCOPED_TRACE(testing::Message() << "cut to " << length);
        const OggVorbisOutcome outcome = check(std::vector<uint8_t>(good.begin(), good.begin() + length));
        // A cut file may still decode, but then it has to say that it ended early. Flipped files
        // are held only to the checks in the lambda.
        EXPECT_TRUE(outcome.status == OggVorbisStatus::Failed || outcome.endedEarly);
    }
    for (const size_t at : FlipPositions(good.size())) {
        SCOPED_TRACE(testing::Message() << "flipped at " << at);
        std::vector<uint8_t> flipped(good);
        // Inverts all eight bits, so the byte changes whatever its value.
        flipped[at] ^= 0xFF;
        check(flipped);
    }
}

// A file cut short gives the audio of every whole page before the cut, the
// same samples the whole file starts with, and says it ended early; so does
// a chained file cut inside its second stream's headers.
TEST(OggVorbisDecoder, CutFilesGiveTheAudioBeforeTheCutAndSaySo)
{
    // Long enough for many audio pages after the headers' four kilobytes.
    const std::vector<uint8_t> good = Tone(2, 44100, 12.0);
    const std::vector<uint8_t> second = EncodeOggVorbis(ToneSignal::Make(4410, 2, 44100, kAmplitude), 2, 44100, {}, 9);
    const std::vector<uint8_t> chained = Chain(good, second);
    ScratchFolder folder;
    RecordingListener listener;
    const OggVorbisOutcome whole = Decode(folder, good, listener);
    ASSERT_EQ(whole.status, OggVorbisStatus::Ok);
    EXPECT_FALSE(whole.endedEarly);
    // The PCM of the uncut file, against which the cut ones are compared.
    const std::vector<uint8_t> full = ReadBytes(folder.File("out.pcm"));
    const size_t audioStart = PageOffsets(good)[FirstAudioPage(good)];
    // Four cuts fall in a single stream, the last of them losing just one byte and with it the
    // whole final page. The other two fall in the chained file's second stream: 30 bytes in,
    // before its first page is complete, and half way through.
    const struct {
        // A reference, so the rows share the two files instead of copying them.
        const std::vector<uint8_t>& file;
        size_t cut;
    } cases[] = {{good, audioStart + (good.size() - audioStart) / 3}, {good, good.size() / 2},
                 {good, good.size() - good.size() / 10}, {good, good.size() - 1}, {chained, good.size() + 30},
                 {chained, good.size() + second.size() / 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "cut to " << c.cut << " of " << c.file.size());
        const OggVorbisOutcome outcome =
            Decode(folder, std::vector<uint8_t>(c.file.begin(), c.file.begin() + long(c.cut)), listener);
        ASSERT_EQ(outcome.status, OggVorbisStatus::Ok) << outcome.message;
        EXPECT_TRUE(outcome.endedEarly);
        EXPECT_EQ(outcome.channels, 2);
        EXPECT_EQ(outcome.sampleRate, 44100);
        const std::vector<uint8_t> pcm = ReadBytes(folder.File("out.pcm"));
        EXPECT_EQ(pcm.size(), outcome.pcmSize);
        EXPECT_GT(pcm.size(), 0u);
        // Inside the first stream some audio must be missing, and what is there has to be the
        // beginning of the full PCM.
        if (c.cut < good.size()) {
            EXPECT_LT(pcm.size(), full.size());
            EXPECT_TRUE(std::equal(pcm.begin(), pcm.end(), full.begin()));
        } else {
            // Past the first stream all of its audio must be there. The second may add some,
            // depending on the cut, so only a lower bound holds.
            EXPECT_GE(pcm.size(), full.size());
            EXPECT_TRUE(std::equal(full.begin(), full.end(), pcm.begin()));
        }
    }
}
