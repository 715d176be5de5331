/*
 * Keeps text pairs in a vector sorted by key and searches it from the front, so of several pairs
 * with one key Get and Set reach only the first. Add does not look for an existing key;
 * AddFromString does, by trying Set before it.
 */
#include "KeyValueList.h"

#include <cstring>

#include "Generic.h"

namespace {

constexpr size_t kKeyChars = 63;
constexpr size_t kValueChars = 1023;

} // namespace

int CKeyValueList::Add(const char* key, const char* value)
{
    Pair pair{std::string(key).substr(0, kKeyChars), std::string(value ? value : "").substr(0, kValueChars)};
    auto at = pairs.begin();
    // Stops at an equal key, so a duplicate goes in front of the older pair and hides it from Get.
    while (at != pairs.end() && pair.key > at->key)
        ++at;
    pairs.insert(at, std::move(pair));
    return RESULT_OK;
}

int CKeyValueList::AddFromString(const char* text, char separator)
{
    const char* split = std::strchr(text, separator);
    if (!split || split[1] == '\0')
        return RESULT_FAILED;
    // Cut here because Set compares the key with stored ones, which Add has cut to the same
    // length.
    const std::string key = std::string(text, size_t(split - text)).substr(0, kKeyChars);
    // A second separator inside the value is dropped.
    std::string value;
    // With '=' as separator, "A=b=c" stores "bc".
    for (const char* c = split + 1; *c; ++c) {
        if (*c != separator)
            value += *c;
    }
    if (Set(key.c_str(), value.c_str()) == RESULT_OK)
        return RESULT_OK;
    return Add(key.c_str(), value.c_str());
}

int CKeyValueList::Set(const char* key, const char* value)
{
    for (Pair& pair : pairs) {
        if (pair.key == key) {
            pair.value = std::string(value ? value : "").substr(0, kValueChars);
            return RESULT_OK;
        }
    }
    return RESULT_FAILED;
}

int CKeyValueList::Commit()
{
    return RESULT_OK;
}

const char* CKeyValueList::Get(const char* key) const
{
    // The pointer is good only until that value or the list changes.
    for (const Pair& pair : pairs) {
        if (pair.key == key)
            return pair.value.c_str();
    }
    return nullptr;
}

int CKeyValueList::ForEach(const std::function<void(const char* key, const char* value)>& fn) const
{
    for (const Pair& pair : pairs)
        fn(pair.key.c_str(), pair.value.c_str());
    return pairs.empty() ? 0 : RESULT_OK;
}
