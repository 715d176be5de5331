#include "WaveFileWriter.h"

#include <cstring>

namespace {

// The data starts on a file system block: a reader that copies it on
// into another file lets the kernel move whole pages. A JUNK chunk, which
// every wave reader skips, fills the space after the format chunk.
constexpr size_t kHeaderBytes = 4096;
constexpr uint32_t kJunkBytes = kHeaderBytes - 12 - 24 - 8 - 8;

void Put16(uint8_t* at, uint32_t value)
{
    at[0] = uint8_t(value);
    at[1] = uint8_t(value >> 8);
}

void Put32(uint8_t* at, uint32_t value)
{
    Put16(at, value);
    Put16(at + 2, value >> 16);
}

} // namespace

WaveFileWriter::WaveFileWriter(const char* path) : output(path) {}

bool WaveFileWriter::Start(int frameChannels, long rate)
{
    channels = frameChannels;
    sampleRate = rate;
    const uint8_t placeholder[kHeaderBytes] = {};
    return output.IsOpen() && output.Write(placeholder, sizeof placeholder);
}

bool WaveFileWriter::Finish()
{
    const uint64_t data = output.Written() - kHeaderBytes;
    const uint32_t blockAlign = uint32_t(channels) * 2;
    uint8_t header[kHeaderBytes] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                                    16,  0,   0,   0,   1, 0};
    Put32(header + 4, uint32_t(kHeaderBytes - 8 + data));
    Put16(header + 22, uint32_t(channels));
    Put32(header + 24, uint32_t(sampleRate));
    Put32(header + 28, uint32_t(sampleRate) * blockAlign);
    Put16(header + 32, blockAlign);
    Put16(header + 34, 16);
    std::memcpy(header + 36, "JUNK", 4);
    Put32(header + 40, kJunkBytes);
    std::memcpy(header + kHeaderBytes - 8, "data", 4);
    Put32(header + kHeaderBytes - 4, uint32_t(data));
    return output.WriteAt(0, header, sizeof header) && output.Commit();
}
