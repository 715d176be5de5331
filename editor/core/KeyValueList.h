#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform {
class CComboBox;
}

// One set of tags as text pairs, sorted by key (byte-wise, so upper case
// before lower case), each with its pending marks: added, changed (the
// value before kept) or deleted since the last commit. A tag editor's
// edits stay pending until it commits them or rolls them back. Keys keep
// at most 63 bytes and values 1023, never cutting a UTF-8 letter in two.
class CKeyValueList {
public:
    // The WMA library's reader and writer, as the list calls them.
    using AttributeReader = int (*)(const char* path, int reserved, const char* name, char* value);
    using AttributeWriter = int (*)(const char* path, int reserved, const char* name, const char* value, int flags);
    static constexpr size_t kAttributeBuffer = 2048;

    virtual ~CKeyValueList() = default;

    // Inserts a pair flagged new before the first key that is not smaller,
    // in front of any pair with the same key. RESULT_OK.
    int Add(const char* key, const char* value);
    // Adds a pair from "KEY<separator>value"; every separator is dropped,
    // also one inside the value. RESULT_OK when a pair was added;
    // RESULT_FAILED when the key was there (its value is then Set), or the
    // text has no separator or nothing after it (nothing changes).
    int AddFromString(const char* text, char separator);
    // Replaces the value of the first pair with `key`, keeping the old one
    // for a rollback; RESULT_FAILED, and nothing changes, when there is none.
    int Set(const char* key, const char* value);
    int MarkDeleted(const char* key);
    // Drops the pairs marked deleted and makes the rest the saved state.
    int Commit();
    // Drops the pairs added and brings back the values and pairs changed or
    // deleted since the last commit.
    int Rollback();

    // The value of the first pair with `key`, deleted or not, or null.
    const char* Find(const char* key) const;
    const char* Get(const char* key) const { return Find(key); }
    bool IsDeleted(const char* key) const;
    size_t Count() const { return nodes.size(); }

    // Calls `fn(key, value)` for every pair in order, deleted ones too.
    // RESULT_OK, or 0 for an empty list.
    template <class Fn> int ForEach(Fn fn) const
    {
        for (const Node& node : nodes)
            fn(node.key.c_str(), node.value.c_str());
        return nodes.empty() ? 0 : 1;
    }

    // Fills every value from the WMA file at `path`, then commits. A track
    // number that does not begin with a digit is no track number.
    int ReadAttributes(AttributeReader reader, const char* path);
    // Writes every pair, deleted ones too, in order. RESULT_OK, or 0 for an
    // empty list; `failures`, when given, counts the calls that did not
    // answer 0 (the library's success).
    int WriteAttributes(AttributeWriter writer, const char* path, int* failures = nullptr) const;

    // Appends the keys to `combo`, at most 150, leaving out deleted pairs
    // and, for "OGG" and "WMA", the keys the tag editor has fields for.
    // The number appended.
    int FillKeyCombo(platform::CComboBox* combo, const char* format) const;
    // The keys FillKeyCombo would append, in order.
    std::vector<std::string> ComboKeys(const char* format) const;

    // Copy the fields the first list shares with the other two (either may
    // be null) into those, then commit both. Only keys a target already
    // holds change.
    static void SyncFromID3(const CKeyValueList& id3, CKeyValueList* wma, CKeyValueList* vorbis);
    static void SyncFromWMA(const CKeyValueList& wma, CKeyValueList* id3, CKeyValueList* vorbis);
    static void SyncFromOGG(const CKeyValueList& vorbis, CKeyValueList* id3, CKeyValueList* wma);

    // At most `bytes` bytes of `text`, cut before a UTF-8 letter that would
    // not fit whole.
    static std::string Clip(const std::string& text, size_t bytes);

private:
    struct Node {
        std::string key;
        std::string value;
        std::string previous;
        int deleted = 0;
        int added = 0;
        int changed = 0;
    };
    Node* FindNode(const char* key);
    void Insert(Node node);

    std::vector<Node> nodes;
};
