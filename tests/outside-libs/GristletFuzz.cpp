// Fuzzes the WMA attribute library with damaged copies of a tagged WMA
// file: every get must give a terminated text within the buffer, a failed
// set must leave the file byte for byte, and a set that succeeds must read
// back.
#include <cstdio>
#include <cstdlib>

#include "AsfTagFixture.h"
#include "AudioFixtures.h"
#include "DecoderFixtures.h"
#include "FixtureMutation.h"
#include "FuzzInput.h"
#include "ScratchFolder.h"
#include "SlowCallCheck.h"
#include "WmaAttributeCalls.h"

namespace {

// The fixture below holds every name here but WM/Mood, so a set of that one has to add an
// attribute rather than change one.
const char* const kNames[] = {"Title", "Author", "Description", "WM/AlbumTitle", "WM/TrackNumber", "WM/Mood"};

const std::vector<uint8_t>& Fixture()
{
    static const std::vector<uint8_t> fixture = [] {
        AsfTestTags tags;
        tags.description = {"Title", "Author", "", "Words", ""};
        tags.extended = {{"WM/AlbumTitle", 0, Utf16Value("Album")}, {"WM/TrackNumber", 3, NumberValue(4, 4)}};
        return WithAsfTags(FixtureOf(DecoderKind::Wma), tags);
    }();
    return fixture;
}

const WmaAttributeCalls& Calls()
{
    static const WmaAttributeCalls calls;
    return calls;
}

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// Worked out before the first input arrives; the function-local statics it touches are built on
// that first use, so the order of initialisation does not matter.
const bool prepared = Calls().Loaded() && !Fixture().empty();

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!prepared)
        Fail("Gristlet not found in the program folder");
    static ScratchFolder folder;
    const std::string path = folder.File("in.wma");
    // The first eight bytes at most choose the name and value, and the rest drive the damage, so
    // changing one part of an input leaves the other as it was.
    FuzzInput choices(data, size < 8 ? size : 8);
    const char* name = kNames[choices.Below(std::size(kNames))];
    // One lower-case letter repeated, so each character is one byte and the comparison below may
    // cut at 2047 bytes without splitting one. A number such as WM/TrackNumber is given text that
    // is no number.
    const std::string value(choices.Count(70000), char('a' + choices.Below(26)));
    const size_t skip = size < 8 ? size : 8;
    const std::vector<uint8_t> before = MutateFixture(Fixture(), data + skip, size - skip);
    WriteBytes(path, before);
    {
        SlowCallCheck check("WMAGetAttribute");
        if (!Calls().Get(path, name).terminated)
            Fail("WMAGetAttribute left its text unterminated");
    }
    int result;
    {
        SlowCallCheck check("WMASetAttribute");
        result = Calls().Set(path, name, value);
    }
    if (result != WMA_ATTRIBUTE_OK && ReadBytes(path) != before)
        Fail("a failed WMASetAttribute changed the file");
    if (result == WMA_ATTRIBUTE_OK && Calls().Get(path, name).value != value.substr(0, 2047))
        Fail("WMASetAttribute did not store its value");
    return 0;
}
