/*
 * Builds a WAVE file in memory: a 44-byte header, written field by field in little-endian order,
 * then the sample bytes as given.
 */
#include "AudioFixtures.h"

namespace {

void Put16(std::vector<uint8_t>& out, uint32_t value)
{
    // The casts drop the higher bits, which lets Put32 pass its whole value for the low half.
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value)
{
    Put16(out, value);
    Put16(out, value >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char* tag)
{
    out.insert(out.end(), tag, tag + 4);
}

} // namespace

std::vector<uint8_t> MakeWave(int channels, int rate, int bits, const std::vector<uint8_t>& data, int formatTag)
{
    std::vector<uint8_t> out;
    const uint32_t blockAlign = uint32_t(channels * bits / 8);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own 8 bytes: 44 - 8 = 36.
    Put32(out, uint32_t(36 + data.size()));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, uint32_t(formatTag));
    Put16(out, uint32_t(channels));
    Put32(out, uint32_t(rate));
    Put32(out, uint32_t(rate) * blockAlign);
    Put16(out, blockAlign);
    Put16(out, uint32_t(bits));
    PutTag(out, "data");
    Put32(out, uint32_t(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}
