#include "KeyValueList.h"

#include <cstring>

#include "Generic.h"

namespace {

constexpr size_t kKeyBytes = 63;
constexpr size_t kValueBytes = 1023;

std::string Text(const char* text)
{
    return text ? text : "";
}

} // namespace

std::string CKeyValueList::Clip(const std::string& text, size_t bytes)
{
    if (text.size() <= bytes)
        return text;
    size_t end = bytes;
    // Back off over continuation bytes to the start of the cut letter.
    while (end > 0 && (uint8_t(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

CKeyValueList::Node* CKeyValueList::FindNode(const char* key)
{
    for (Node& node : nodes) {
        if (node.key == Text(key))
            return &node;
    }
    return nullptr;
}

void CKeyValueList::Insert(Node node)
{
    auto at = nodes.begin();
    while (at != nodes.end() && node.key > at->key)
        ++at;
    nodes.insert(at, std::move(node));
}

int CKeyValueList::Add(const char* key, const char* value)
{
    Node node;
    node.key = Clip(Text(key), kKeyBytes);
    node.value = Clip(Text(value), kValueBytes);
    node.added = 1;
    Insert(std::move(node));
    return RESULT_OK;
}

int CKeyValueList::AddFromString(const char* text, char separator)
{
    if (!text || !*text)
        return RESULT_FAILED;
    const char* split = std::strchr(text, separator);
    if (!split || split[1] == '\0')
        return RESULT_FAILED;
    const std::string key(text, size_t(split - text));
    // A value is kept to 1023 bytes; the rest of a long one is not looked at.
    std::string value;
    for (const char* c = split + 1; *c && value.size() <= kValueBytes; ++c) {
        if (*c != separator)
            value += *c;
    }
    if (value.empty())
        return RESULT_FAILED;
    if (Set(Clip(key, kKeyBytes).c_str(), value.c_str()) == RESULT_OK)
        return RESULT_FAILED;
    return Add(key.c_str(), value.c_str());
}

int CKeyValueList::Set(const char* key, const char* value)
{
    Node* node = FindNode(key);
    if (!node)
        return RESULT_FAILED;
    node->previous = node->value;
    node->value = Clip(Text(value), kValueBytes);
    node->changed = 1;
    return RESULT_OK;
}

int CKeyValueList::MarkDeleted(const char* key)
{
    Node* node = FindNode(key);
    if (!node)
        return RESULT_FAILED;
    node->deleted = 1;
    return RESULT_OK;
}

int CKeyValueList::Commit()
{
    std::erase_if(nodes, [](const Node& node) { return node.deleted != 0; });
    for (Node& node : nodes) {
        node.added = 0;
        node.changed = 0;
        node.previous.clear();
    }
    return RESULT_OK;
}

int CKeyValueList::Rollback()
{
    std::erase_if(nodes, [](const Node& node) { return node.added != 0; });
    for (Node& node : nodes) {
        node.deleted = 0;
        if (node.changed)
            node.value = node.previous;
        node.changed = 0;
        node.previous.clear();
    }
    return RESULT_OK;
}

const char* CKeyValueList::Find(const char* key) const
{
    for (const Node& node : nodes) {
        if (node.key == Text(key))
            return node.value.c_str();
    }
    return nullptr;
}

bool CKeyValueList::IsDeleted(const char* key) const
{
    for (const Node& node : nodes) {
        if (node.key == Text(key))
            return node.deleted != 0;
    }
    return false;
}
