/*
 * Runs the three outside decoders on sources they must refuse or survive, and checks what each
 * leaves on disk. A table of named makers builds every bad source afresh in a scratch folder under
 * the decoder's usual extension, so only the content or kind of the file is at fault.
 * DecodeAndCheckOutput then compares the result with the output, and an empty fault means that
 * they agree. Further tests cover outputs that cannot be written, an output that is the source
 * itself, and fixtures cut or with a byte flipped.
 */
#include <cstdio>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "AudioFixtures.h"
#include "DecoderFixtures.h"
#include "FixtureMutation.h"
#include "ScratchFolder.h"

namespace {

// Makes a bad source for a decoder of `kind` in `folder` and returns its path.
struct BadSource {
    const char* what;
    // Run once for each decode, so that no case sees a file that an earlier one changed.
    std::function<std::string(const ScratchFolder& folder, DecoderKind kind)> make;
};

// Gives the path only and creates nothing, which is all that the "missing" case needs.
std::string Named(const ScratchFolder& folder, DecoderKind kind)
{
    return folder.File(std::string("in.") + ExtensionOf(kind));
}

std::string WithBytes(const ScratchFolder& folder, DecoderKind kind, const std::vector<uint8_t>& bytes)
{
    WriteBytes(Named(folder, kind), bytes);
    return Named(folder, kind);
}

// Wave gets MP3 data, while MP3 and WMA both get wave data, so the content never matches the
// extension.
DecoderKind OtherKind(DecoderKind kind)
{
    return kind == DecoderKind::Wave ? DecoderKind::Mp3 : DecoderKind::Wave;
}

std::vector<BadSource> MakeBadSources()
{
    std::vector<BadSource> sources = {
        {"missing", [](const ScratchFolder& f, DecoderKind k) { return Named(f, k); }},
        {"empty", [](const ScratchFolder& f, DecoderKind k) { return WithBytes(f, k, {}); }},
        {"a folder",
         [](const ScratchFolder& f, DecoderKind k) {
             mkdir(Named(f, k).c_str(), 0755);
             return Named(f, k);
         }},
        {"a FIFO without a writer",
         [](const ScratchFolder& f, DecoderKind k) {
             // Opening a FIFO for reading normally blocks until a writer comes, and none does
             // here. A decoder that just opens its source would hang the test instead of failing.
             mkfifo(Named(f, k).c_str(), 0644);
             return Named(f, k);
         }},
        {"cut inside the header",
         [](const ScratchFolder& f, DecoderKind k) {
             const auto& whole = FixtureOf(k);
             // Thirty bytes end inside the 44-byte header of the wave fixture.
             return WithBytes(f, k, std::vector<uint8_t>(whole.begin(), whole.begin() + 30));
         }},
        {"cut before its first whole frame of audio",
         [](const ScratchFolder& f, DecoderKind k) {
             // Past the wave header by half a frame, into the MP3 stream's
             // first audio frame (after its Info frame); WMA is refused
             // wherever its data is cut.
             const auto& whole = FixtureOf(k);
             const size_t cut = k == DecoderKind::Wave ? 46 : k == DecoderKind::Mp3 ? 600 : whole.size() * 6 / 10;
             return WithBytes(f, k, std::vector<uint8_t>(whole.begin(), whole.begin() + long(cut)));
         }},
        {"another kind of audio under the extension",
         [](const ScratchFolder& f, DecoderKind k) { return WithBytes(f, k, FixtureOf(OtherKind(k))); }},
        {"Ogg Vorbis under the extension",
         [](const ScratchFolder& f, DecoderKind k) { return WithBytes(f, k, OggFixture()); }},
        {"text", [](const ScratchFolder& f, DecoderKind k) {
             const std::string text(5000, 'x');
             return WithBytes(f, k, std::vector<uint8_t>(text.begin(), text.end()));
         }}};
    // Permissions do not hold the superuser back.
    if (geteuid() != 0)
        sources.push_back({"unreadable", [](const ScratchFolder& f, DecoderKind k) {
                               const std::string path = WithBytes(f, k, FixtureOf(k));
                               // The mode is changed after writing, since the file could not be
                               // opened for writing once it is 0.
                               chmod(path.c_str(), 0);
                               return path;
                           }});
    return sources;
}

const std::vector<BadSource>& BadSources()
{
    // The list is built once, but it holds makers and not files, so sharing it between cases
    // carries no state over.
    static const std::vector<BadSource> sources = MakeBadSources();
    return sources;
}

} // namespace

TEST(OutsideDecoders, FailOnBadInputAndLeaveTheOutputAsItWas)
{
    OutsideDecoderCalls calls;
    ASSERT_TRUE(calls.AllLoaded());
    for (const DecoderKind kind : {DecoderKind::Wave, DecoderKind::Mp3, DecoderKind::Wma}) {
        for (const BadSource& bad : BadSources()) {
            // A failed decode has a different duty in each case: without an earlier output none
            // may appear, and one that was there must stay as it was. DecodeAndCheckOutput is told
            // which applies.
            for (const bool outputExisted : {false, true}) {
                SCOPED_TRACE(testing::Message() << ExtensionOf(kind) << ", " << bad.what
                                                << (outputExisted ? ", output there before" : ""));
                // A new folder for each combination keeps one decoder's output or source from
                // being taken for the next one's.
                ScratchFolder folder;
                const std::string source = bad.make(folder, kind);
                if (outputExisted)
                    WriteBytes(folder.File("out"), {});
                const DecodeCheck check = DecodeAndCheckOutput(calls, kind, source, folder.File("out"), outputExisted);
                EXPECT_FALSE(check.decoded);
                EXPECT_EQ(check.fault, "");
            }
        }
    }
}

TEST(OutsideDecoders, FailWhenTheOutputCannotBeWrittenAndNeverWriteOverTheSource)
{
    OutsideDecoderCalls calls;
    for (const DecoderKind kind : {DecoderKind::Wave, DecoderKind::Mp3, DecoderKind::Wma}) {
        SCOPED_TRACE(ExtensionOf(kind));
        ScratchFolder folder;
        const std::string source = WithBytes(folder, kind, FixtureOf(kind));
        // First the output's folder does not exist, then the output path is itself a folder. The
        // source is good in both, so the output alone can make the decode fail.
        EXPECT_FALSE(DecodeAndCheckOutput(calls, kind, source, folder.File("no-such-folder/out"), false).decoded);
        // This folder is also needed further down, where the second name of the source leads
        // through it.
        mkdir(folder.File("a-folder").c_str(), 0755);
        EXPECT_FALSE(DecodeAndCheckOutput(calls, kind, source, folder.File("a-folder"), true).decoded);
        // The source under another name: opening it for writing would empty it.
        const std::string sameFile = folder.File("a-folder/../in.") + ExtensionOf(kind);
        // The decoders are called directly, because here the output is the source and its content
        // is compared afterwards. Torvane has no result code in this test: 0 channels stands for
        // its failure.
        switch (kind) {
        case DecoderKind::Wave:
            EXPECT_EQ(calls.Drovask(source, sameFile).result, DECODER_FAILED);
            break;
        case DecoderKind::Mp3:
            EXPECT_EQ(calls.LameDecode(source, sameFile), DECODER_FAILED);
            break;
        case DecoderKind::Wma:
            EXPECT_EQ(calls.Torvane(source, sameFile).channels, 0);
            break;
        }
        EXPECT_EQ(ReadBytes(source), FixtureOf(kind));
    }
}

TEST(OutsideDecoders, EndWithAResultOnCutAndFlippedFixtures)
{
    OutsideDecoderCalls calls;
    for (const DecoderKind kind : {DecoderKind::Wave, DecoderKind::Mp3, DecoderKind::Wma}) {
        const std::vector<uint8_t>& whole = FixtureOf(kind);
        ScratchFolder folder;
        for (const size_t length : CutLengths(whole.size())) {
            SCOPED_TRACE(testing::Message() << ExtensionOf(kind) << " cut to " << length);
            const std::string source = WithBytes(folder, kind, std::vector<uint8_t>(whole.begin(), whole.begin() + length));
            const DecodeCheck check = DecodeAndCheckOutput(calls, kind, source, folder.File("out"), false);
            // A cut file may fail or give a part, but must not pass as complete.
            // DecodeAndCheckOutput never sets endedEarly for WMA, so a cut WMA file has to fail
            // outright.
            EXPECT_FALSE(check.decoded && !check.endedEarly);
            EXPECT_EQ(check.fault, "");
            // The folder is shared by all cuts and flips of a kind, and each decode is announced
            // as having no earlier output, so what the last one wrote must go first.
            std::remove(folder.File("out").c_str());
        }
        for (const size_t at : FlipPositions(whole.size())) {
            SCOPED_TRACE(testing::Message() << ExtensionOf(kind) << " flipped at " << at);
            std::vector<uint8_t> flipped(whole);
            // Inverting all eight bits guarantees that the byte changes. The decoder may accept or
            // refuse the damaged file, so only agreement between its result and its output is
            // checked.
            flipped[at] ^= 0xFF;
            const std::string source = WithBytes(folder, kind, flipped);
            EXPECT_EQ(DecodeAndCheckOutput(calls, kind, source, folder.File("out"), false).fault, "");
            std::remove(folder.File("out").c_str());
        }
    }
}
