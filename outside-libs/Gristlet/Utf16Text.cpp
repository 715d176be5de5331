/*
 * Converts text between UTF-16LE bytes and UTF-8, one code point at a time. Each direction decodes
 * to a code point and hands it to an append helper that encodes it in the other form. Input that
 * does not decode is replaced by U+FFFD and the conversion goes on, so neither direction reports
 * failure.
 */
#include "Utf16Text.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

void AppendUnit(std::vector<uint8_t>& out, char16_t unit)
{
    out.push_back(uint8_t(unit & 0xFF));
    out.push_back(uint8_t(unit >> 8));
}

void AppendUtf16(std::vector<uint8_t>& out, char32_t c)
{
    if (c < 0x10000) {
        AppendUnit(out, char16_t(c));
        return;
    }
    // What is left fits 20 bits, split ten and ten: U+1F600 leaves 0xF600, giving 0xD83D and
    // 0xDE00.
    c -= 0x10000;
    AppendUnit(out, char16_t(0xD800 | (c >> 10)));
    AppendUnit(out, char16_t(0xDC00 | (c & 0x3FF)));
}

// How many bytes follow a UTF-8 lead byte; -1 for one that cannot lead.
int ContinuationBytes(uint8_t lead)
{
    // 0xC0 and 0xC1 could only begin overlong forms, and 0xF5 upwards would pass U+10FFFF.
    if (lead >= 0xC2 && lead < 0xE0)
        return 1;
    if (lead >= 0xE0 && lead < 0xF0)
        return 2;
    if (lead >= 0xF0 && lead < 0xF5)
        return 3;
    return -1;
}

// One code point from UTF-8 at `text[i]`, moving `i` past it; a malformed,
// overlong or surrogate sequence gives U+FFFD for its first byte.
char32_t NextCodePoint(const std::string& text, size_t& i)
{
    const auto lead = uint8_t(text[i++]);
    if (lead < 0x80)
        return lead;
    const int extra = ContinuationBytes(lead);
    if (extra < 0 || i + size_t(extra) > text.size())
        return kReplacement;
    // Keeps the lead's payload bits: the mask is 0x1F, 0x0F or 0x07 for 1, 2 or 3 following bytes.
    char32_t c = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        const auto next = uint8_t(text[i + size_t(k)]);
        if ((next & 0xC0) != 0x80)
            return kReplacement;
        c = c << 6 | (next & 0x3F);
    }
    static constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    if (c < smallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000))
        return kReplacement;
    // Only a valid sequence moves past its continuation bytes; after a failure they are read again
    // as leads. A text ending in E2 82 thus gives two U+FFFD.
    i += size_t(extra);
    return c;
}

} // namespace

std::string Utf8FromUtf16le(const uint8_t* data, size_t size)
{
    std::string out;
    const size_t units = size / 2;
    for (size_t i = 0; i < units; ++i) {
        const char16_t unit = char16_t(data[2 * i] | data[2 * i + 1] << 8);
        if (unit == 0)
            return out;
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units) {
            const char16_t low = char16_t(data[2 * i + 2] | data[2 * i + 3] << 8);
            if (low >= 0xDC00 && low < 0xE000) {
                AppendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(low) - 0xDC00));
                ++i;
                continue;
            }
        }
        AppendUtf8(out, unit >= 0xD800 && unit < 0xE000 ? kReplacement : unit);
    }
    // Not reached when a zero unit ended the text.
    if (size % 2 != 0)
        AppendUtf8(out, kReplacement);
    return out;
}

std::vector<uint8_t> Utf16leFromUtf8(const std::string& text)
{
    std::vector<uint8_t> out;
    // No input byte yields more than two output bytes, and two more hold the terminator.
    out.reserve(text.size() * 2 + 2);
    for (size_t i = 0; i < text.size();)
        AppendUtf16(out, NextCodePoint(text, i));
    AppendUnit(out, 0);
    return out;
}
