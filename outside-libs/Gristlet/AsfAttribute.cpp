#include "AsfAttribute.h"

#include <charconv>

#include "LittleEndian.h"
#include "Utf16Text.h"

namespace {

// The width of a number type's value; 0 for the others.
size_t NumberWidth(uint16_t type)
{
    switch (type) {
    case AsfAttribute::Bool:
    case AsfAttribute::Dword: return 4;
    case AsfAttribute::Qword: return 8;
    case AsfAttribute::Word: return 2;
    default: return 0;
    }
}

// The number `text` stands for when it is a decimal, written as this
// library writes one (no sign, no leading zero), that fits `type`; other
// texts stay texts, so they read back exactly as they were set.
bool ParseNumber(const std::string& text, uint16_t type, uint64_t& number)
{
    const size_t width = NumberWidth(type);
    if (width == 0)
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || std::to_string(number) != text)
        return false;
    if (type == AsfAttribute::Bool)
        return number <= 1;
    return width == 8 || number < uint64_t(1) << (8 * width);
}

} // namespace

AsfAttribute::AsfAttribute(std::vector<uint8_t> nameBytes, uint16_t type, std::vector<uint8_t> value)
    : nameBytes(std::move(nameBytes)), type(type), value(std::move(value))
{
    name = Utf8FromUtf16le(this->nameBytes.data(), this->nameBytes.size());
}

AsfAttribute::AsfAttribute(const std::string& name, const std::string& text)
    : nameBytes(Utf16leFromUtf8(name)), name(name), type(String), value(Utf16leFromUtf8(text))
{
}

std::string AsfAttribute::Text() const
{
    if (type == String)
        return Utf8FromUtf16le(value.data(), value.size());
    if (NumberWidth(type) == 0 || value.size() != NumberWidth(type))
        return {};
    const uint64_t number = ReadLittleEndian(value.data(), value.size());
    return std::to_string(type == Bool ? uint64_t(number != 0) : number);
}

void AsfAttribute::SetText(const std::string& text)
{
    uint64_t number = 0;
    if (ParseNumber(text, type, number) && value.size() == NumberWidth(type)) {
        value.clear();
        AppendLittleEndian(value, number, NumberWidth(type));
        return;
    }
    type = String;
    value = Utf16leFromUtf8(text);
}

bool AsfAttribute::AppendTo(std::vector<uint8_t>& out) const
{
    if (nameBytes.size() > UINT16_MAX || value.size() > UINT16_MAX)
        return false;
    AppendLittleEndian(out, nameBytes.size(), 2);
    out.insert(out.end(), nameBytes.begin(), nameBytes.end());
    AppendLittleEndian(out, type, 2);
    AppendLittleEndian(out, value.size(), 2);
    out.insert(out.end(), value.begin(), value.end());
    return true;
}
