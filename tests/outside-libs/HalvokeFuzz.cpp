// Fuzzes Halvoke with damaged copies of an Ogg Vorbis fixture and comments
// from the input: no crash or hang, a refused rewrite leaves the file byte
// for byte and nothing beside it, and a rewrite that succeeds leaves a
// whole Ogg file carrying exactly the comments added.
#include <cstdio>
#include <cstdlib>

#include "AudioFixtures.h"
#include "FixtureMutation.h"
#include "FuzzInput.h"
#include "HalvokeCalls.h"
#include "OggLayout.h"
#include "ScratchFolder.h"
#include "SlowCallCheck.h"
#include "ToneSignal.h"
#include "platform/OggVorbisDecoder.h"

namespace {

HalvokeCalls& Calls()
{
    static HalvokeCalls calls;
    return calls;
}

const std::vector<uint8_t>& Fixture()
{
    static const std::vector<uint8_t> fixture =
        EncodeOggVorbis(ToneSignal::Make(6000, 1, 22050, 8000.0), 1, 22050, {"TITLE=Old", "ARTIST=Someone"});
    return fixture;
}

const bool prepared = Calls().Loaded() && !Fixture().empty();

void Fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

std::string Text(FuzzInput& input, uint32_t most)
{
    std::string text(input.Count(most) % (most + 1), '\0');
    for (char& c : text)
        c = char(input.Byte());
    return text;
}

CommentPairs Comments(FuzzInput& input)
{
    CommentPairs comments(input.Byte() % 4);
    for (auto& [key, value] : comments) {
        key = Text(input, 70);
        value = Text(input, 1100);
        // The keys the program sends, mostly; the rest test refusal.
        if (input.Byte() % 8 != 0) {
            for (char& c : key)
                c = char('A' + uint8_t(c) % 26);
            key = key.empty() ? "TITLE" : key;
        }
    }
    return comments;
}

// add_comment takes texts up to their first null, as the program's do.
CommentPairs AsSent(const CommentPairs& comments)
{
    CommentPairs sent;
    for (const auto& [key, value] : comments)
        sent.emplace_back(key.c_str(), value.c_str());
    return sent;
}

class FirstStreamComments : public platform::OggVorbisListener {
public:
    void SourceOpened(uint64_t) override {}
    bool BytesRead(uint64_t) override { return true; }
    void StreamComments(const std::vector<std::string>& c) override { comments = c; }
    std::vector<std::string> comments;
};

void CheckRewritten(const std::string& path, const CommentPairs& comments)
{
    if (!ReadOggLayout(ReadBytes(path)).intact)
        Fail("a rewrite left damaged pages");
    FirstStreamComments log;
    platform::OggVorbisDecoder decoder(log);
    if (decoder.ReadComments(path).status != platform::OggVorbisStatus::Ok || log.comments != CommentTexts(comments))
        Fail("the rewritten file does not carry the added comments");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!prepared)
        Fail("Halvoke not found in the program folder");
    static ScratchFolder folder;
    const std::string song = folder.File("in.ogg");
    const std::string temp = folder.File("temp");
    FuzzInput input(data, size);
    const CommentPairs comments = AsSent(Comments(input));
    // The good file now and then, so the rewrite itself is fuzzed too.
    const std::vector<uint8_t> before = input.Byte() % 4 == 0 ? Fixture() : MutateFixture(Fixture(), data, size);
    WriteBytes(song, before);
    WriteBytes(temp, {});
    int status;
    {
        SlowCallCheck check("Halvoke rewrite");
        status = Calls().Rewrite(song, temp, comments);
    }
    if (FolderNames(folder.Path()) != std::vector<std::string>{"in.ogg"})
        Fail("a file was left beside the Ogg file");
    if (status == HALVOKE_OK)
        CheckRewritten(song, comments);
    else if (ReadBytes(song) != before)
        Fail("a refused rewrite changed the file");
    return 0;
}
