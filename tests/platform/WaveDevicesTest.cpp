/*
 * Checks PCM format arithmetic, then how the null, ALSA and system backends count, probe and name
 * their devices. Device numbers start at 0, so the count itself is the first number that must be
 * refused. Results that depend on the machine's sound hardware are checked loosely, or only after
 * MachineHasSound() says there is none.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/AlsaWaveBackend.h"
#include "platform/NullWaveBackend.h"
#include "platform/WaveDevices.h"

using namespace platform;

TEST(WaveFormat, PcmFormatDerivesBlockAlignAndRate)
{
    // Two channels of 2 bytes make a block of 4, and 44100 blocks a second make 176400 bytes. At
    // 2000000000 Hz the same block would need 8000000000 bytes a second, more than 32 bits can
    // hold.
    const WaveFormat format = MakePcmFormat(44100, 16, 2);
    EXPECT_EQ(format.blockAlign, 4);
    EXPECT_EQ(format.bytesPerSecond, 176400);
    EXPECT_TRUE(IsConsistentPcmFormat(format));
    // Too many bytes per second to count: no device is asked to take it.
    EXPECT_FALSE(IsConsistentPcmFormat(MakePcmFormat(2000000000, 16, 2)));
    // Only the block size is changed, so the refusal shows that it is checked against the bits and
    // channels.
    WaveFormat odd = format;
    odd.blockAlign = 3;
    EXPECT_FALSE(IsConsistentPcmFormat(odd));
}

TEST(WaveDevices, NullDeviceTakesWhatTheEditorCanHold)
{
    NullWaveBackend device;
    EXPECT_EQ(device.DeviceCount(WaveDirection::Output), 1);
    EXPECT_EQ(device.DeviceCount(WaveDirection::Input), 1);
    // The rows vary one value at a time around an accepted format: 24 and 12 bits, 6 channels and
    // a rate of 0 are bad formats, while 1 and -1 lie just outside the single device 0.
    const struct {
        int device, rate, bits, channels, result;
    } cases[] = {
        {0, 44100, 16, 2, WaveOk},          {0, 8000, 8, 1, WaveOk},         {0, 192000, 16, 1, WaveOk},
        {0, 44100, 24, 2, WaveBadFormat},   {0, 44100, 16, 6, WaveBadFormat}, {0, 0, 16, 2, WaveBadFormat},
        {0, 44100, 12, 2, WaveBadFormat},   {1, 44100, 16, 2, WaveBadDeviceId}, {-1, 44100, 16, 2, WaveBadDeviceId},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.device << " " << c.rate << " " << c.bits << " " << c.channels);
        EXPECT_EQ(device.ProbeFormat(WaveDirection::Output, c.device, MakePcmFormat(c.rate, c.bits, c.channels)),
                  c.result);
    }
}

// On a machine with sound the probes reach ALSA; without it, the null device.
TEST(WaveDevices, SystemDevicesAnswerOnAnyMachine)
{
    // Null drops any installed backend, so the free functions below use the machine's own choice.
    SetWaveBackend(nullptr);
    ASSERT_GE(WaveDeviceCount(WaveDirection::Output), 1);
    const int result = ProbeWaveFormat(WaveDirection::Output, 0, MakePcmFormat(44100, 16, 2));
    // A real device may still fail for other reasons, so only a refusal of the format counts as
    // wrong.
    EXPECT_NE(result, WaveBadFormat);
    EXPECT_EQ(ProbeWaveFormat(WaveDirection::Output, 1000, MakePcmFormat(44100, 16, 2)), WaveBadDeviceId);
    if (!AlsaWaveBackend::MachineHasSound()) {
        EXPECT_EQ(WaveDeviceCount(WaveDirection::Input), 1);
        EXPECT_EQ(ProbeWaveFormat(WaveDirection::Input, 0, MakePcmFormat(44100, 12, 2)), WaveBadFormat);
    }
}

TEST(WaveDevices, AlsaNumbersTheDefaultDeviceFirst)
{
    AlsaWaveBackend alsa;
    ASSERT_GE(alsa.DeviceCount(WaveDirection::Output), 1);
    EXPECT_EQ(alsa.ProbeFormat(WaveDirection::Output, alsa.DeviceCount(WaveDirection::Output),
                               MakePcmFormat(44100, 16, 2)),
              WaveBadDeviceId);
    // A format no device can be asked for is refused before any device opens.
    EXPECT_EQ(alsa.ProbeFormat(WaveDirection::Output, 0, MakePcmFormat(44100, 12, 2)), WaveBadFormat);
    // Without sound the count is still at least 1, but probing device 0 finds nothing to open.
    if (!AlsaWaveBackend::MachineHasSound()) {
        EXPECT_EQ(alsa.ProbeFormat(WaveDirection::Output, 0, MakePcmFormat(44100, 16, 2)), WaveBadDeviceId);
    }
}

// The device choice lists one name per number the probes and opens take,
// so every number below the count has a name and no other number has one.
TEST(WaveDevices, EveryNumberedDeviceHasAProductNameAndNoOtherNumberDoes)
{
    NullWaveBackend null;
    AlsaWaveBackend alsa;
    SetWaveBackend(nullptr);
    // Gives backend methods and free functions one signature. The lambdas hold references to null
    // and alsa, which therefore have to outlive the table.
    struct Source {
        const char* label;
        std::function<int(WaveDirection)> count;
        std::function<std::string(WaveDirection, int)> name;
    } sources[] = {
        {"null", [&](WaveDirection d) { return null.DeviceCount(d); },
         [&](WaveDirection d, int n) { return null.ProductName(d, n); }},
        {"alsa", [&](WaveDirection d) { return alsa.DeviceCount(d); },
         [&](WaveDirection d, int n) { return alsa.ProductName(d, n); }},
        {"system", WaveDeviceCount, WaveDeviceName},
    };
    for (const Source& source : sources) {
        for (WaveDirection direction : {WaveDirection::Output, WaveDirection::Input}) {
            SCOPED_TRACE(::testing::Message() << source.label << (direction == WaveDirection::Output ? " out" : " in"));
            const int count = source.count(direction);
            for (int device = 0; device < count; ++device)
                EXPECT_NE(source.name(direction, device), "") << device;
            // The numbers just past either end of the valid range must give an empty name.
            EXPECT_EQ(source.name(direction, count), "");
            EXPECT_EQ(source.name(direction, -1), "");
        }
    }
}
