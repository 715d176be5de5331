/*
 * Encodes synthetic audio with the MP3, Ogg Vorbis and WMA encoders, decodes it back and compares
 * format, length and waveform with the source. WorkData builds the PCM, Encode hands it to one
 * encoder with fixed tags, and DecodeBack brings the result to one form, so most tests run the
 * same checks for each codec. Folder listings show what a finished, cancelled or failed encode
 * leaves behind, which is why such checks come before DecodeBack, whose own output lands in the
 * same folder. The later tests look at WMA alignment through a sweep and at joined Ogg files.
 */
#include <cerrno>
#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "FileTags.h"
#include "OutsideDecoderCalls.h"
#include "ScratchFolder.h"
#include "StatedLength.h"
#include "ToneSignal.h"
#include "WaveDataStart.h"
#include "platform/File.h"
#include "platform/FileFaults.h"
#include "platform/Mp3Encoder.h"
#include "platform/OggVorbisDecoder.h"
#include "platform/OggVorbisEncoder.h"
#include "platform/WmaEncoder.h"

namespace {

using platform::EncodeOutcome;
using platform::EncodeStatus;
using platform::PcmInput;

// Leaves headroom below 32767 for overshoot from lossy coding. Narrowed to 8 bits, a peak of 12000
// becomes 46 steps above the middle value 128, so 174.
constexpr double kAmplitude = 12000;

enum class Codec { Mp3, Ogg, Wma };

const char* NameOf(Codec codec)
{
    return codec == Codec::Mp3 ? "mp3" : codec == Codec::Ogg ? "ogg" : "wma";
}

// Working data as a document holds it: 16-bit little-endian, or 8-bit
// unsigned narrowed from the same tone.
struct WorkData {
    WorkData(int frames, int channels, int rate, int bits) : frames(frames)
    {
        const std::vector<int16_t> tone = ToneSignal::Make(frames, channels, rate, kAmplitude);
        // Only 16 selects two-byte samples; other values get the 8-bit form. There the high byte
        // is shifted from signed to unsigned: -32768 becomes 0, 0 becomes 128 and 32767 becomes
        // 255.
        if (bits == 16)
            bytes = BytesOf(tone);
        else
            for (const int16_t sample : tone)
                bytes.push_back(uint8_t((sample >> 8) + 128));
        // Set last, when bytes has reached its final size, because input points into that buffer.
        // The WorkData must outlive each use of input, and a copy's input would still point at the
        // original's bytes.
        input = {bytes.data(), uint32_t(bytes.size()), channels, bits, rate};
    }

    // One frame is one sample for each channel: 22050 frames of 16-bit stereo take 88200 bytes.
    int frames;
    std::vector<uint8_t> bytes;
    PcmInput input;
};

// WriteTheTagsOfTheirSettings repeats these values as literals, so both places have to change
// together.
struct Tags {
    std::string title = "Tone", artist = "Wendmoor", album = "Tests", year = "2026", comment = "made in a test";
};

// `choice` is the bit rate (kbit/s) for MP3 and Ogg, the quality index for WMA.
EncodeOutcome Encode(Codec codec, const PcmInput& input, const std::string& target,
                     const platform::EncodeProgress& progress = {}, int choice = -1)
{
    const Tags tags;
    switch (codec) {
    // A negative choice selects 128 kbit/s, while 0 is passed on as given. The 8 is the genre
    // number that the tag test reads back by name.
    case Codec::Mp3:
        return platform::Mp3Encoder().Encode(
            input, {choice < 0 ? 128 : choice, 8, tags.title, tags.artist, tags.album, tags.year, tags.comment},
            target, progress);
    // No genre or comment goes in here, so the tag test checks neither for Ogg.
    case Codec::Ogg:
        return platform::OggVorbisEncoder().Encode(
            input,
            {choice < 0 ? 128 : choice,
             {{"TITLE", tags.title}, {"ARTIST", tags.artist}, {"ALBUM", tags.album}, {"DATE", tags.year}}},
            target, progress);
    // Index 0 is both the default and a choice of its own, unlike the bit rates, where the default
    // is 128.
    case Codec::Wma:
        return platform::WmaEncoder().Encode(
            input, {choice < 0 ? 0 : choice, tags.title, tags.artist, tags.album, tags.year, "Blues"}, target,
            progress);
    }
    return {};
}

// Holds interleaved 16-bit samples whichever decoder ran. A default object, with ok false, is how
// DecodeBack reports a failure.
struct Decoded {
    bool ok = false;
    int channels = 0;
    int rate = 0;
    std::vector<int16_t> samples;
    // Without the test for channels, a failed decode would divide by zero; 44100 samples in 2
    // channels are 22050 frames.
    size_t Frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
};

// Answers true to each progress call so that the decode runs through to its end.
class SilentListener : public platform::OggVorbisListener {
public:
    void SourceOpened(uint64_t) override {}
    bool BytesRead(uint64_t) override { return true; }
    void StreamComments(const std::vector<std::string>&) override {}
};

// Builds the number from the highest byte down, so the bytes 44 AC (hex) give 0xAC44, which is
// 44100. It checks no bounds: callers must first make sure that at + size lies within b, and size
// may be 4 at most.
uint32_t Le(const std::vector<uint8_t>& b, size_t at, int size)
{
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | b[at + size_t(i)];
    return value;
}

// Back through the decoders the program imports with.
Decoded DecodeBack(Codec codec, const ScratchFolder& folder, const std::string& path)
{
    static OutsideDecoderCalls calls;
    Decoded d;
    // This name shares the folder with the encoded file, so an OnlyFileIn check for the encoded
    // file would fail after this call.
    const std::string out = folder.File("decoded");
    if (codec == Codec::Mp3) {
        if (calls.LameDecode(path, out) != DECODER_OK)
            return d;
        const std::vector<uint8_t> wave = ReadBytes(out);
        // This decoder writes a wave file, not bare samples. Channels, rate and bits are read at
        // offsets 22, 24 and 34 of the header; the size test stands before the first Le call in
        // the condition so that a short file is turned down before it is indexed.
        const size_t start = WaveDataStart(wave);
        if (start >= wave.size() || wave.size() < 44 || Le(wave, 34, 2) != 16)
            return d;
        d = {true, int(Le(wave, 22, 2)), int(Le(wave, 24, 4)), SamplesOf(wave, start)};
    } else if (codec == Codec::Ogg) {
        // The output here is bare PCM, so the whole file is samples and the format comes from the
        // outcome.
        SilentListener listener;
        const platform::OggVorbisOutcome outcome = platform::OggVorbisDecoder(listener).Decode(path, out);
        if (outcome.status != platform::OggVorbisStatus::Ok)
            return d;
        d = {true, outcome.channels, outcome.sampleRate, SamplesOf(ReadBytes(out))};
    } else {
        const WmaDecode wma = calls.Torvane(path, out);
        if (wma.channels <= 0 || wma.bits != 16)
            return d;
        d = {true, wma.channels, wma.sampleRate, SamplesOf(ReadBytes(out))};
    }
    return d;
}

// How many frames more than went in a decode may give back: MP3 none (the
// Info frame holds the exact length), Ogg none (the last page's granule
// position trims), WMA less than one block (2048 frames at most) of padding.
size_t PaddingOf(Codec codec)
{
    // The caller compares with an inclusive bound, so "less than one block" turns into at most
    // 2047 frames.
    return codec == Codec::Wma ? 2048 - 1 : 0;
}

// Proves only that nothing else is there: it is also true when the named file is missing, so
// callers check the file itself separately. The dot entries of the listing are skipped.
bool OnlyFileIn(const ScratchFolder& folder, const std::string& name)
{
    std::vector<std::string> names;
    platform::ListFolder(folder.Path(), &names);
    for (const std::string& n : names)
        if (n != "." && n != ".." && n != name)
            return false;
    return true;
}

const Codec kCodecs[] = {Codec::Mp3, Codec::Ogg, Codec::Wma};

// Short and recognisable, so that a target which was truncated, appended to or replaced no longer
// compares equal.
const std::vector<uint8_t> kOldBytes = {'o', 'l', 'd'};

// A target that already holds a file, as a save over it finds it.
std::string OldTarget(const ScratchFolder& folder)
{
    const std::string target = folder.File("old.file");
    WriteBytes(target, kOldBytes);
    return target;
}

// Both halves are needed: the bytes show that the old file was not touched, the listing that no
// temporary file stands beside it.
bool OnlyTheOldFileIn(const ScratchFolder& folder)
{
    return ReadBytes(folder.File("old.file")) == kOldBytes && OnlyFileIn(folder, "old.file");
}

} // namespace

TEST(Encoders, EncodeTheToneThatDecodesBackWithItsFormatAndLength)
{
    const struct {
        int channels, rate, bits;
    } formats[] = {{1, 22050, 16}, {2, 44100, 16}, {2, 11025, 8}, {1, 48000, 8}};
    for (const Codec codec : kCodecs) {
        for (const auto& f : formats) {
            SCOPED_TRACE(std::string(NameOf(codec)) + " " + std::to_string(f.channels) + " ch " +
                         std::to_string(f.rate) + " Hz " + std::to_string(f.bits) + " bits");
            ScratchFolder folder;
            // Half a second of sound; at 11025 Hz the integer division gives 5512 frames.
            const WorkData work(f.rate / 2, f.channels, f.rate, f.bits);
            const std::string target = folder.File(std::string("out.") + NameOf(codec));
            const EncodeOutcome outcome = Encode(codec, work.input, target);
            ASSERT_EQ(outcome.status, EncodeStatus::Ok) << outcome.message;
            // Has to come before DecodeBack, which adds its own file to the folder.
            EXPECT_TRUE(OnlyFileIn(folder, std::string("out.") + NameOf(codec)));
            const Decoded back = DecodeBack(codec, folder, target);
            ASSERT_TRUE(back.ok);
            EXPECT_EQ(back.channels, f.channels);
            EXPECT_EQ(back.rate, f.rate);
            // For MP3 and Ogg the two bounds together demand the exact length. For 22050 frames of
            // WMA they allow 22050 to 24097.
            EXPECT_GE(back.Frames(), size_t(work.frames));
            EXPECT_LE(back.Frames(), size_t(work.frames) + PaddingOf(codec));
            // Only as many frames as the source had are passed, which leaves WMA's padding out.
            // The 8-bit cases use the same amplitude, because the decoders return 16-bit samples.
            EXPECT_EQ(ToneMismatch(back.samples, f.channels, f.rate, size_t(work.frames), kAmplitude, 0.15), "");
        }
    }
}

TEST(Encoders, TakeEveryChoiceOfTheirSettingsAtTheLowestAndACommonRate)
{
    // MP3 has two lists because the bit rates the format allows depend on the sample rate: 320
    // exists at 44100 Hz but not at 8000 Hz, where 8 is allowed instead.
    const std::vector<int> mp3High = {320, 256, 224, 192, 160, 128, 112, 96, 80, 64, 56, 48, 40, 32};
    const std::vector<int> mp3Low = {160, 144, 128, 112, 96, 80, 64, 56, 48, 40, 32, 24, 16, 8};
    const std::vector<int> ogg = {320, 256, 224, 192, 160, 128, 112, 96, 80, 64};
    const std::vector<int> wma = {0, 1, 2, 3, 4, 5};
    // The choices are held by reference, so the lists above must stay alive as long as this table
    // does.
    const struct {
        Codec codec;
        int channels, rate;
        const std::vector<int>& choices;
    } cases[] = {{Codec::Mp3, 2, 44100, mp3High}, {Codec::Mp3, 1, 8000, mp3Low}, {Codec::Ogg, 2, 44100, ogg},
                 {Codec::Ogg, 1, 8000, ogg},      {Codec::Wma, 2, 44100, wma},   {Codec::Wma, 1, 8000, wma}};
    for (const auto& c : cases) {
        const WorkData work(c.rate / 2, c.channels, c.rate, 16);
        for (const int choice : c.choices) {
            SCOPED_TRACE(std::string(NameOf(c.codec)) + " " + std::to_string(c.rate) + " Hz choice " +
                         std::to_string(choice));
            ScratchFolder folder;
            const EncodeOutcome outcome = Encode(c.codec, work.input, folder.File("out"), {}, choice);
            EXPECT_EQ(outcome.status, EncodeStatus::Ok) << outcome.message;
            // Only success and a readable result are asked for here; the sound itself is compared
            // in the round-trip test at the default choice.
            EXPECT_TRUE(DecodeBack(c.codec, folder, folder.File("out")).ok);
        }
    }
}

TEST(Encoders, WriteTheTagsOfTheirSettings)
{
    for (const Codec codec : kCodecs) {
        SCOPED_TRACE(NameOf(codec));
        ScratchFolder folder;
        const WorkData work(22050, 2, 44100, 16);
        const std::string target = folder.File("tagged");
        ASSERT_EQ(Encode(codec, work.input, target).status, EncodeStatus::Ok);
        auto tags = ReadFileTags(target);
        EXPECT_EQ(tags["title"], "Tone");
        EXPECT_EQ(tags["artist"], "Wendmoor");
        EXPECT_EQ(tags["album"], "Tests");
        // The year reaches the encoders as a plain setting or, for Ogg, as a DATE comment, yet all
        // three files must give it back under the same key.
        EXPECT_EQ(tags["date"], "2026");
        if (codec == Codec::Mp3) {
            EXPECT_EQ(tags["comment"], "made in a test");
            EXPECT_EQ(tags["genre"], "Jazz"); // ID3 genre number 8
        } else if (codec == Codec::Wma) {
            EXPECT_EQ(tags["genre"], "Blues");
        }
    }
}

TEST(Encoders, ReplaceTheTargetOnlyWhenComplete)
{
    for (const Codec codec : kCodecs) {
        SCOPED_TRACE(NameOf(codec));
        ScratchFolder folder;
        // One second of 16-bit stereo is 176400 bytes, enough for progress to be reported at least
        // twice, which the cancel below depends on.
        const WorkData work(44100, 2, 44100, 16);
        const std::string target = OldTarget(folder);
        int calls = 0;
        // The first report answers true and the second false, so the encode is stopped after work
        // has begun and not before it.
        const EncodeOutcome cancelled = Encode(codec, work.input, target, [&](uint32_t) { return ++calls < 2; });
        EXPECT_EQ(cancelled.status, EncodeStatus::Cancelled);
        EXPECT_TRUE(OnlyTheOldFileIn(folder));

        // Starting at 0 with a strict comparison means that the first report must already be above
        // zero and that no value may be repeated.
        uint32_t last = 0;
        bool rising = true;
        // The file being written has no name: a program killed while it
        // encodes leaves nothing beside the old file.
        bool alone = true;
        ASSERT_EQ(Encode(codec, work.input, target,
                         [&](uint32_t done) {
                             rising = rising && done > last;
                             alone = alone && OnlyTheOldFileIn(folder);
                             last = done;
                             return true;
                         })
                      .status,
                  EncodeStatus::Ok);
        EXPECT_TRUE(rising);
        EXPECT_TRUE(alone);
        // The last report must equal the full input size, here 176400, so a caller's progress
        // display reaches its end.
        EXPECT_EQ(last, work.input.bytes);
        EXPECT_NE(ReadBytes(target), kOldBytes);
        EXPECT_TRUE(OnlyFileIn(folder, "old.file"));
    }
}

TEST(Encoders, LeaveTheOldFileAndNoTempFileOnEveryFileFault)
{
    // One fault for each file operation of a save: no permission to open, disk full on write, an
    // I/O error on close, and a move that would cross file systems.
    const struct {
        platform::FileOp op;
        int error;
    } faults[] = {{platform::FileOp::Open, EACCES},
                  {platform::FileOp::Write, ENOSPC},
                  {platform::FileOp::Close, EIO},
                  {platform::FileOp::Move, EXDEV}};
    for (const Codec codec : kCodecs) {
        for (const auto& fault : faults) {
            SCOPED_TRACE(std::string(NameOf(codec)) + " fault " + std::to_string(int(fault.op)));
            ScratchFolder folder;
            const WorkData work(22050, 1, 44100, 16);
            // The old file is written before the fault is armed, since the fault covers this
            // folder and could otherwise hit the test's own write.
            const std::string target = OldTarget(folder);
            platform::InjectFileFault(fault.op, folder.Path(), fault.error, 1000);
            const EncodeOutcome outcome = Encode(codec, work.input, target);
            // Cleared before the checks, which read the same folder, and before the next round
            // writes its own old file.
            platform::ClearFileFaults();
            EXPECT_EQ(outcome.status, EncodeStatus::Failed);
            EXPECT_EQ(outcome.systemError, fault.error);
            // The message must name the path the caller asked for, not just the system error.
            EXPECT_NE(outcome.message.find(target), std::string::npos) << outcome.message;
            EXPECT_TRUE(OnlyTheOldFileIn(folder));
        }
    }
}

TEST(Encoders, RefuseAudioTheyCannotTakeWithAMessage)
{
    // 100 mono frames of 16 bits are the 200 bytes that each case states. The cases point into
    // this buffer, and each has one property that its encoder must refuse: rate, sample size or
    // channel count.
    const WorkData mono(100, 1, 44100, 16);
    const struct {
        Codec codec;
        PcmInput input;
    } cases[] = {{Codec::Mp3, {mono.bytes.data(), 200, 1, 16, 96000}},
                 {Codec::Wma, {mono.bytes.data(), 200, 1, 16, 96000}},
                 {Codec::Ogg, {mono.bytes.data(), 200, 1, 24, 44100}},
                 {Codec::Mp3, {mono.bytes.data(), 200, 3, 16, 44100}},
                 {Codec::Wma, {mono.bytes.data(), 200, 1, 16, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(NameOf(c.codec));
        ScratchFolder folder;
        const EncodeOutcome outcome = Encode(c.codec, c.input, folder.File("out"));
        EXPECT_EQ(outcome.status, EncodeStatus::Failed);
        EXPECT_FALSE(outcome.message.empty());
        // No directory entry has an empty name, so this demands a folder with no files at all.
        EXPECT_TRUE(OnlyFileIn(folder, ""));
    }
}

namespace {

// A rising sweep: unlike a steady tone it matches itself at one lag only.
std::vector<int16_t> Sweep(int frames, int channels, int rate)
{
    std::vector<int16_t> samples;
    const double start = 300.0;
    // Hertz gained per second: over 4 seconds the 2700 Hz span gives 675. The phase below is the
    // integral of the frequency, hence the half in front of the squared time; without it the sweep
    // would end at 5700 Hz instead of 3000.
    const double rise = (3000.0 - start) / (double(frames) / rate);
    for (int i = 0; i < frames; ++i) {
        const double t = double(i) / rate;
        const double value = kAmplitude * std::sin(2.0 * M_PI * (start * t + rise * t * t / 2.0));
        // The other channel is inverted, so swapped channels would give a Match near -1 instead of
        // passing unnoticed.
        for (int c = 0; c < channels; ++c)
            samples.push_back(int16_t(c == 0 ? value : -value));
    }
    return samples;
}

// Correlation of the left channels of `decoded`, shifted by `lag` frames,
// and `source` over the frames [from, from + count), as a fraction of 1.
double Match(const std::vector<int16_t>& source, const std::vector<int16_t>& decoded, int channels, long lag,
             long from, long count)
{
    // Dividing by both energies makes the result independent of loudness: a decode at half the
    // level still gives 1, an inverted one -1.
    double both = 0, ours = 0, theirs = 0;
    for (long i = from; i < from + count; ++i) {
        const long at = i + lag;
        const double a = source[size_t(i * channels)];
        // Frames outside the decoded data count as silence, so lags may run past either end. The
        // source has no such guard: from + count must not exceed its length.
        const double b = at >= 0 && size_t(at * channels) < decoded.size() ? decoded[size_t(at * channels)] : 0.0;
        both += a * b;
        ours += a * a;
        theirs += b * b;
    }
    // Silence on either side gives 0, which avoids a division by zero and cannot pass as a match.
    return ours > 0 && theirs > 0 ? both / std::sqrt(ours * theirs) : 0.0;
}

} // namespace

// Decoded back, a WMA export starts with the source's first frame and is as
// long as the source to within one block of the encoder: nothing of the
// start is lost, and no block of silence is added at the end.
TEST(Encoders, WmaKeepsTheStartAndTheLengthOfTheSource)
{
    const struct {
        int channels, rate, seconds;
    } formats[] = {{2, 44100, 4}, {1, 22050, 2}, {2, 8000, 2}, {1, 48000, 1}};
    for (const auto& f : formats) {
        SCOPED_TRACE(std::to_string(f.channels) + " ch " + std::to_string(f.rate) + " Hz");
        ScratchFolder folder;
        const int frames = f.rate * f.seconds;
        const std::vector<int16_t> source = Sweep(frames, f.channels, f.rate);
        const std::vector<uint8_t> bytes = BytesOf(source);
        const PcmInput input = {bytes.data(), uint32_t(bytes.size()), f.channels, 16, f.rate};
        ASSERT_EQ(Encode(Codec::Wma, input, folder.File("out.wma")).status, EncodeStatus::Ok);
        const Decoded back = DecodeBack(Codec::Wma, folder, folder.File("out.wma"));
        ASSERT_TRUE(back.ok);
        // The block the encoder works in at this rate.
        const long block = f.rate <= 16000 ? 512 : f.rate <= 22050 ? 1024 : 2048;
        long best = 0;
        double bestMatch = -1;
        // The window starts two blocks in, so even the lowest lag reads from decoded frame 0 and
        // not before it. At 44100 Hz this tries -4096 to 4096.
        for (long lag = -2 * block; lag <= 2 * block; ++lag) {
            const double match = Match(source, back.samples, f.channels, lag, 2 * block, 512);
            if (match > bestMatch) {
                bestMatch = match;
                best = lag;
            }
        }
        // A positive lag would mean extra frames ahead of the sound, a negative one that part of
        // the start was lost.
        EXPECT_EQ(best, 0);
        EXPECT_GT(bestMatch, 0.9);
        // The very first frames are there, not the silence before them, and
        // so are the last ones.
        EXPECT_GT(Match(source, back.samples, f.channels, 0, 0, block / 2), 0.8);
        // The window ends exactly on the source's last frame, so a tail that was cut off or left
        // silent lowers the match.
        EXPECT_GT(Match(source, back.samples, f.channels, 0, frames - block / 2, block / 2), 0.8);
        EXPECT_GE(long(back.Frames()), frames);
        // Stricter than PaddingOf at low rates, as the block is smaller there: 16000 frames at
        // 8000 Hz must come back as fewer than 16512.
        EXPECT_LT(long(back.Frames()), frames + block);
        // The file states the length of what decodes from it (to its time
        // stamps' millisecond), the leading block not counted.
        EXPECT_NEAR(StatedSeconds(folder.File("out.wma")), double(back.Frames()) / f.rate, 0.0015);
    }
}

// Each export draws its own stream serial, so two exports joined end to
// end make a valid chained file, which decodes to both.
TEST(Encoders, OggExportsTakeTheirOwnSerialsAndChainWhenJoined)
{
    ScratchFolder folder;
    // The two lengths differ, so neither export alone, nor one of them decoded twice, could give
    // the total of 33075 frames expected at the end.
    const WorkData first(22050, 2, 44100, 16);
    const WorkData second(11025, 2, 44100, 16);
    ASSERT_EQ(Encode(Codec::Ogg, first.input, folder.File("a.ogg")).status, EncodeStatus::Ok);
    ASSERT_EQ(Encode(Codec::Ogg, second.input, folder.File("b.ogg")).status, EncodeStatus::Ok);
    std::vector<uint8_t> a = ReadBytes(folder.File("a.ogg"));
    const std::vector<uint8_t> b = ReadBytes(folder.File("b.ogg"));
    // The serial number fills bytes 14 to 17 of an Ogg page header, so 18 bytes must be there
    // before Le reads it.
    ASSERT_GE(a.size(), 18u);
    ASSERT_GE(b.size(), 18u);
    EXPECT_NE(Le(a, 14, 4), Le(b, 14, 4));
    a.insert(a.end(), b.begin(), b.end());
    WriteBytes(folder.File("both.ogg"), a);
    const Decoded both = DecodeBack(Codec::Ogg, folder, folder.File("both.ogg"));
    ASSERT_TRUE(both.ok);
    EXPECT_EQ(both.Frames(), size_t(first.frames + second.frames));
}
