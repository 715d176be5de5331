// Random texts as an Ogg file's comments: the list stores each within its
// limits, and a rewrite of an unedited list writes back only comments the
// file had, each exactly as it was.
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "KeyValueList.h"
#include "OggCommentUpdate.h"
#include "SlowCallCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    std::vector<std::string> read;
    while (!input.Done() && read.size() < 64) {
        std::string text;
        const uint32_t length = input.Count(1500);
        for (uint32_t i = 0; i < length && !input.Done(); ++i) {
            // Mostly a few letters and '=', so keys repeat and values hold separators.
            const uint8_t byte = input.Byte();
            text += byte < 64 ? '=' : byte < 200 ? char('A' + byte % 4) : char(byte);
        }
        read.push_back(text);
    }
    CKeyValueList list;
    for (const char* key : {"TITLE", "ARTIST", "ALBUM"})
        list.Add(key, "");
    list.Commit();
    {
        SlowCallCheck check("CKeyValueList::AddFromString");
        for (const std::string& text : read)
            list.AddFromString(text.c_str(), '=');
        list.Commit();
    }
    list.ForEach([](const char* key, const char* value) {
        Check(std::strlen(key) <= 63, "keys hold at most 63 bytes");
        Check(std::strlen(value) <= 1023, "values hold at most 1023 bytes");
    });
    OggCommentUpdate::Comments plan;
    {
        SlowCallCheck check("OggCommentUpdate::Plan");
        plan = OggCommentUpdate::Plan(list, read);
    }
    const std::multiset<std::string> had(read.begin(), read.end());
    std::multiset<std::string> written;
    for (const std::string& text : OggCommentUpdate::Texts(plan)) {
        Check(had.count(text) > written.count(text), "an unedited list writes back only what the file had");
        written.insert(text);
    }
    return 0;
}
