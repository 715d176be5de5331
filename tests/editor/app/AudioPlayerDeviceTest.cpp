#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "AudioPlayerNonThreaded.h"
#include "DocumentFixture.h"
#include "platform/WaveDevices.h"

// The system's device: ALSA, or on a machine without sound the null device,
// which takes the audio at the pace it would play. The clock is the real one.
class AudioPlayerDeviceTest : public DocumentFixture {};

TEST_F(AudioPlayerDeviceTest, TwoSecondsPlayInAboutTwoSecondsAndTheDeviceCloses)
{
    platform::SetWaveBackend(nullptr);
    // Two seconds of silence, 8-bit mono at 8000 Hz.
    NewDocument(8, 1, Bytes(16000, 0x80), {}, 8000);
    app->SetCurrentDoc(doc.get());
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(app->player.Play(0, doc.get(), nullptr, 0), RESULT_OK);
    // The view's timer, as the event loop would run it.
    auto tick = start;
    while (app->player.GetState() == PLAYER_PLAYING && std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
        tick += std::chrono::milliseconds(40);
        std::this_thread::sleep_until(tick);
        app->player.PlaybackPoll();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(app->player.GetState(), PLAYER_IDLE);
    EXPECT_FALSE(app->player.HasDevice());
    // Scheduling on a busy machine can stretch it, never shorten it much.
    EXPECT_GT(seconds, 1.7);
    EXPECT_LT(seconds, 8.0);
}
