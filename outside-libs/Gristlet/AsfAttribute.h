#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One descriptor of the extended content description: a name and a typed
// value. The bytes read from the file are kept as they were, so a header
// written back changes only what a caller set.
class AsfAttribute {
public:
    enum Type : uint16_t { String = 0, Bytes = 1, Bool = 2, Dword = 3, Qword = 4, Word = 5 };

    AsfAttribute(std::vector<uint8_t> nameBytes, uint16_t type, std::vector<uint8_t> value);
    // A new string attribute.
    AsfAttribute(const std::string& name, const std::string& text);

    const std::string& Name() const { return name; }
    // The value as text: strings as they are, numbers in decimal, a flag as
    // "0" or "1", anything else (byte arrays, an odd size) empty.
    std::string Text() const;
    // A number or flag attribute keeps its type when `text` is a decimal it
    // can hold; anything else becomes a string.
    void SetText(const std::string& text);

    // Its bytes in the descriptor list; false when a length does not fit the
    // format's 16-bit fields.
    bool AppendTo(std::vector<uint8_t>& out) const;

private:
    std::vector<uint8_t> nameBytes;
    std::string name;
    uint16_t type;
    std::vector<uint8_t> value;
};
