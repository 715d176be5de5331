#pragma once

#include <functional>
#include <string>
#include <vector>

// One set of tags as text pairs, sorted by key (byte-wise). So far it holds
// what the import reads; the pending marks, the mappings between the three
// tag kinds and the editing come with the tag editors.
class CKeyValueList {
public:
    virtual ~CKeyValueList() = default;

    // Inserts a pair before the first key that is not smaller. RESULT_OK.
    int Add(const char* key, const char* value);
    // Adds or updates one pair from "KEY<separator>value". A text without
    // the separator, or with nothing after it, adds nothing: RESULT_FAILED.
    int AddFromString(const char* text, char separator);
    // Replaces the value of the first pair with `key`; RESULT_FAILED, and
    // nothing changes, when the list has none.
    int Set(const char* key, const char* value);
    int Commit();

    // Copies the fields an ID3 list shares with the Windows Media and Vorbis
    // lists into those (either may be null), then commits both. Only keys a
    // target already holds change.
    static void SyncFromID3(const CKeyValueList& id3, CKeyValueList* wma, CKeyValueList* vorbis);

    // The value of `key`, or null when the list has none.
    const char* Get(const char* key) const;
    size_t Count() const { return pairs.size(); }
    // Calls `fn(key, value)` for every pair in order; RESULT_OK, or 0 for an
    // empty list.
    int ForEach(const std::function<void(const char* key, const char* value)>& fn) const;

private:
    struct Pair {
        std::string key;
        std::string value;
    };
    std::vector<Pair> pairs;
};
