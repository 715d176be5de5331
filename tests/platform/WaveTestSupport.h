/*
 * Gives the wave device tests a callback that records finished headers, a buffer with its header,
 * and a backend installed for one scope. A test passes the address of a Heard when it opens a
 * device; the device's thread adds to it and the test's thread reads it, both under its lock.
 */
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/WaveBackend.h"
#include "platform/WaveHeader.h"

namespace wave_test {

// What a device's callback saw of `Message`, in order. It runs on the
// device's thread.
template <typename Handle, unsigned Message>
struct Heard {
    std::mutex lock;
    std::vector<platform::WAVEHDR*> headers;

    static void Callback(Handle, unsigned message, uintptr_t instance, uintptr_t header, uintptr_t)
    {
        // The instance value is the address of the Heard, which must therefore outlive the device.
        auto* heard = reinterpret_cast<Heard*>(instance);
        if (message != Message)
            return;
        std::lock_guard<std::mutex> guard(heard->lock);
        heard->headers.push_back(reinterpret_cast<platform::WAVEHDR*>(header));
    }

    uintptr_t Instance() { return reinterpret_cast<uintptr_t>(this); }
    size_t Count()
    {
        std::lock_guard<std::mutex> guard(lock);
        return headers.size();
    }
    std::vector<platform::WAVEHDR*> All()
    {
        std::lock_guard<std::mutex> guard(lock);
        return headers;
    }

    // Waits (bounded) for the device's thread to report `count` headers.
    bool Await(size_t count)
    {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (Count() < count && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // Counts once more, so a header that came in during the last sleep is not missed.
        return Count() >= count;
    }
};

// A header over its own bytes.
struct Buffer {
    // The device works on this header and these bytes, so a Buffer must stay alive while it is
    // queued.
    explicit Buffer(size_t size, char fill = 0) : bytes(size, fill)
    {
        header.lpData = bytes.data();
        header.dwBufferLength = uint32_t(size);
    }
    bool Done() const { return header.dwFlags.load() & platform::WHDR_DONE; }

    std::vector<char> bytes;
    platform::WAVEHDR header;
};

// Leaving the scope sets a null backend, not the previous one, so these scopes do not nest.
class ScopedBackend {
public:
    explicit ScopedBackend(std::shared_ptr<platform::WaveBackend> backend)
    {
        platform::SetWaveBackend(std::move(backend));
    }
    ~ScopedBackend() { platform::SetWaveBackend(nullptr); }
};

} // namespace wave_test
