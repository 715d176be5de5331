#pragma once

#include <cstdint>
#include <functional>
#include <list>

#include "SorvexRecords.h"

// One channel's volume-envelope points, sorted ascending by frame, with a
// listing cursor for the caller's walks. Every visit recomputes a point's
// frame from its position, scale and the divisor passed in, so a new
// divisor moves each point when it is next visited. The entries handed
// out point at the list's own copies and stay valid until removed.
class CLevelList {
public:
    static constexpr uint32_t kLastSample = 0xFFFFFFFFu;
    using Ramp = std::function<void(const Sorvex_Level_Entry& a, const Sorvex_Level_Entry& b)>;

    // Inserts before the first point at or after the new point's frame;
    // false when the copy could not be allocated.
    bool Insert(const Sorvex_Level_Entry& entry, float divisor);
    bool Empty() const { return m_Points.empty(); }
    uint32_t Count() const { return uint32_t(m_Points.size()); }

    void StartListing(uint32_t from, uint32_t to);
    // Starts the listing at the first point with from <= frame <= to;
    // false (listing at the end) when there is none.
    bool StartListingBetween(uint32_t from, uint32_t to, float divisor);
    Sorvex_Level_Entry* NextListed(float divisor);
    // The index-th point counting from 1, or null.
    Sorvex_Level_Entry* EntryAt(int index, float divisor);
    // Removes the point at index counting from 0; false when there is none.
    bool RemoveAt(uint32_t index);
    bool Contains(uint32_t sample, float divisor);
    float VolumeAt(uint32_t sample, float divisor);

    // Calls ramp for every pair of neighbouring points whose segment meets
    // [from, to); after the last point its volume holds to kLastSample.
    // Nothing is called when no point lies before `to`.
    void Segments(uint64_t from, uint64_t to, float divisor, const Ramp& ramp);

private:
    using Iterator = std::list<Sorvex_Level_Entry>::iterator;
    static void Place(Sorvex_Level_Entry& entry, float divisor);

    std::list<Sorvex_Level_Entry> m_Points;
    Iterator m_Cursor = m_Points.end();
    uint32_t m_nCursorFrom = 0;
    uint32_t m_nCursorTo = kLastSample;
};
