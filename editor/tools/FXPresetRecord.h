#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "FXPresetLayouts.h"

// One preset: a named record of its stem's size. It holds the bytes as the
// file does and hands out the stem's layout by copy, so a record read from
// a damaged file is never a misaligned or short object.
class FXPresetRecord {
public:
    // Zeros of `size` bytes (at most PRESET_RECORD_MAX_BYTES).
    explicit FXPresetRecord(size_t size);
    // `got` bytes of a file; the rest stays zero and the name is ended
    // inside its 128 bytes (cut at 127).
    static FXPresetRecord FromBytes(const uint8_t* bytes, size_t got, size_t size);

    size_t Size() const { return size; }
    const uint8_t* Bytes() const { return bytes.data(); }
    std::string Name() const;
    // Cut at 127 bytes.
    void SetName(const std::string& name);

    template <class Layout> Layout Get() const
    {
        static_assert(sizeof(Layout) <= PRESET_RECORD_MAX_BYTES);
        Layout layout;
        std::memcpy(&layout, bytes.data(), sizeof layout);
        return layout;
    }
    template <class Layout> void Set(const Layout& layout)
    {
        static_assert(sizeof(Layout) <= PRESET_RECORD_MAX_BYTES);
        std::memcpy(bytes.data(), &layout, sizeof layout);
    }

private:
    size_t size;
    std::array<uint8_t, PRESET_RECORD_MAX_BYTES> bytes{};
};
