// The list against the WMA attribute library and the tag editors' key lists.
#include <cstring>
#include <initializer_list>
#include <memory>

#include "Generic.h"
#include "KeyValueList.h"
#include "platform/ComboBox.h"

namespace {

constexpr int kComboKeys = 150;

// The match is case-sensitive, and a null or other format has no own fields, so no key is held
// back.
bool HasOwnField(const char* format, const std::string& key)
{
    static const std::initializer_list<const char*> kOgg = {"TITLE", "ARTIST", "ALBUM", "TRACKNUMBER",
                                                            "DATE",  "GENRE",  "COMMENT"};
    static const std::initializer_list<const char*> kWma = {"Title",          "Author",      "WM/AlbumTitle", "WM/Year",
                                                            "WM/Genre",       "WM/TrackNumber", "Description"};
    const std::string name = format ? format : "";
    const auto& fields = name == "OGG" ? kOgg : name == "WMA" ? kWma : std::initializer_list<const char*>{};
    for (const char* field : fields) {
        if (key == field)
            return true;
    }
    return false;
}

} // namespace

// Asks the reader for each key the list already holds and stores the answer over the old value, so
// an attribute for which the reader writes nothing ends up empty.
int CKeyValueList::ReadAttributes(AttributeReader reader, const char* path)
{
    if (nodes.empty())
        return 0;
    const auto buffer = std::make_unique<char[]>(kAttributeBuffer);
    for (Node& node : nodes) {
        // Cleared each time, so a reader that writes nothing leaves no
        // value of the attribute before.
        std::memset(buffer.get(), 0, kAttributeBuffer);
        reader(path, 0, node.key.c_str(), buffer.get());
        // Ends the text even when the reader filled the whole buffer.
        buffer[kAttributeBuffer - 1] = '\0';
        // A track number must start with a digit: "3/12" stays, "A3" is emptied.
        if (node.key == "WM/TrackNumber" && buffer[0] != '\0' && (buffer[0] < '0' || buffer[0] > '9'))
            buffer[0] = '\0';
        Set(node.key.c_str(), buffer.get());
    }
    return Commit();
}

// A failed write does not stop the rest, and the result is still RESULT_OK. The count in failures
// is only added to, so the caller sets its start value and learns of errors there alone.
int CKeyValueList::WriteAttributes(AttributeWriter writer, const char* path, int* failures) const
{
    if (nodes.empty())
        return 0;
    for (const Node& node : nodes) {
        const int result = writer(path, 0, node.key.c_str(), node.value.c_str(), 1);
        if (failures && result != 0)
            ++*failures;
    }
    return RESULT_OK;
}

std::vector<std::string> CKeyValueList::ComboKeys(const char* format) const
{
    std::vector<std::string> keys;
    for (const Node& node : nodes) {
        // Only listed keys count towards the limit, not deleted or held-back ones.
        if (int(keys.size()) == kComboKeys)
            break;
        if (!node.deleted && !HasOwnField(format, node.key))
            keys.push_back(node.key);
    }
    return keys;
}

// Returns the number of keys offered to the combo; what InsertString answers is not looked at.
int CKeyValueList::FillKeyCombo(platform::CComboBox* combo, const char* format) const
{
    const std::vector<std::string> keys = ComboKeys(format);
    for (const std::string& key : keys)
        combo->InsertString(-1, key);
    return int(keys.size());
}
