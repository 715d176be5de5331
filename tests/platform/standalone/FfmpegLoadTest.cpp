#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/WmaEncoder.h"

namespace {

// Whether a library whose file name starts with `name` is mapped into this
// process.
bool Mapped(const std::string& name)
{
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find("/" + name) != std::string::npos)
            return true;
    return false;
}

} // namespace

// FFmpeg's libraries, and the hundred more they pull in, took a large share
// of the program's start, for the WMA export alone: the platform layer opens
// them when that export first runs. This binary links only the layer, as
// the program does.
TEST(WmaEncoderLoading, FfmpegIsOpenedByTheFirstWmaExportNotAtStart)
{
    for (const char* library : {"libavcodec.so", "libavformat.so", "libavutil.so"})
        EXPECT_FALSE(Mapped(library)) << library;

    const std::vector<int16_t> silence(2 * 44100);
    const platform::PcmInput input {reinterpret_cast<const uint8_t*>(silence.data()),
                                    uint32_t(silence.size() * sizeof(int16_t)), 2, 16, 44100};
    const std::filesystem::path target = std::filesystem::temp_directory_path() /
                                         ("wendmoor-ffmpeg-load-" + std::to_string(std::random_device()()) + ".wma");
    const platform::EncodeOutcome outcome = platform::WmaEncoder().Encode(input, {}, target.string(), {});
    EXPECT_EQ(outcome.status, platform::EncodeStatus::Ok) << outcome.message;
    EXPECT_GT(std::filesystem::file_size(target), 0u);
    std::filesystem::remove(target);

    for (const char* library : {"libavcodec.so", "libavformat.so", "libavutil.so"})
        EXPECT_TRUE(Mapped(library)) << library;
}
