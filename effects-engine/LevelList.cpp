/*
 * Keeps the envelope points in frame order and works out volumes from them. A walk calls Place on
 * each point it reaches before comparing it, so a stored frame is only as fresh as the last walk
 * that got that far. Listings share one cursor: a StartListing call sets it and its range, then
 * NextListed moves it on.
 */
#include "LevelList.h"

#include <cmath>
#include <new>

// A point on an occupied frame goes in before the one already there. Points behind the stopping
// place are not recomputed.
bool CLevelList::Insert(const Sorvex_Level_Entry& entry, float divisor)
{
    Sorvex_Level_Entry copy = entry;
    Place(copy, divisor);
    Iterator at = m_Points.begin();
    for (; at != m_Points.end(); ++at) {
        Place(*at, divisor);
        if (at->sample >= copy.sample)
            break;
    }
    try {
        m_Points.insert(at, copy);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// Rounds half up: position 50, divisor 100 and scale 44101 give 22050.5, plus 0.5, so frame 22051.
// The inverted test against 0 also sends a NaN to frame 0, ahead of the integer cast.
void CLevelList::Place(Sorvex_Level_Entry& entry, float divisor)
{
    const float quotient = divisor == 0.0f ? 1.0f : entry.position / divisor;
    const double frame = std::trunc(double(quotient * float(entry.scale)) + 0.5);
    // Positions outside the 32-bit frame range are held at its ends.
    if (!(frame > 0.0))
        entry.sample = 0;
    else if (frame >= double(kLastSample))
        entry.sample = kLastSample;
    else
        entry.sample = uint32_t(frame);
}

void CLevelList::StartListing(uint32_t from, uint32_t to)
{
    m_Cursor = m_Points.begin();
    m_nCursorFrom = from;
    m_nCursorTo = to;
}

bool CLevelList::StartListingBetween(uint32_t from, uint32_t to, float divisor)
{
    StartListing(from, to);
    for (; m_Cursor != m_Points.end(); ++m_Cursor) {
        Place(*m_Cursor, divisor);
        // The cursor stays on the match, so NextListed hands out this same point first.
        if (m_Cursor->sample >= from && m_Cursor->sample <= to)
            return true;
    }
    return false;
}

Sorvex_Level_Entry* CLevelList::NextListed(float divisor)
{
    for (; m_Cursor != m_Points.end(); ++m_Cursor) {
        Place(*m_Cursor, divisor);
        if (m_Cursor->sample >= m_nCursorFrom && m_Cursor->sample <= m_nCursorTo)
            return &*m_Cursor++;
    }
    return nullptr;
}

Sorvex_Level_Entry* CLevelList::EntryAt(int index, float divisor)
{
    // Rewinds a listing under way to the full range, even when the index turns out to be invalid.
    StartListing(0, kLastSample);
    if (index <= 0 || uint32_t(index) > Count())
        return nullptr;
    Iterator at = std::next(m_Points.begin(), index - 1);
    Place(*at, divisor);
    return &*at;
}

bool CLevelList::RemoveAt(uint32_t index)
{
    if (index >= Count())
        return false;
    const Iterator at = std::next(m_Points.begin(), index);
    // The listing goes on after a point removed under it.
    if (m_Cursor == at)
        ++m_Cursor;
    m_Points.erase(at);
    return true;
}

bool CLevelList::Contains(uint32_t sample, float divisor)
{
    for (Sorvex_Level_Entry& point : m_Points) {
        Place(point, divisor);
        if (point.sample == sample)
            return true;
    }
    return false;
}

float CLevelList::VolumeAt(uint32_t sample, float divisor)
{
    if (m_Points.empty())
        return 1.0f;
    Iterator a = m_Points.begin();
    Place(*a, divisor);
    for (Iterator b = std::next(a); b != m_Points.end(); a = b++) {
        Place(*b, divisor);
        if (a->sample <= sample && sample <= b->sample) {
            // Two points on one frame would make the division below divide by zero.
            if (a->sample == b->sample)
                return b->volume;
            // With volume 0 at frame 100 and 1 at frame 300, frame 150 gives 50 / 200 = 0.25.
            const float fraction = float(sample - a->sample) / float(b->sample - a->sample);
            return a->volume + fraction * (b->volume - a->volume);
        }
    }
    return m_Points.back().volume;
}

void CLevelList::Segments(uint64_t from, uint64_t to, float divisor, const Ramp& ramp)
{
    const Sorvex_Level_Entry* previous = nullptr;
    for (Sorvex_Level_Entry& point : m_Points) {
        Place(point, divisor);
        // Later points cannot matter, as the list is sorted. For [100, 200) and points at 50, 150
        // and 400 the calls are (50, 150) and (150, 400), with no held segment after them.
        if (point.sample >= to) {
            if (previous)
                ramp(*previous, point);
            return;
        }
        if (point.sample >= from && previous)
            ramp(*previous, point);
        previous = &point;
    }
    if (!previous)
        return;
    // The held end point is a local copy, so ramp must not keep a reference to it.
    Sorvex_Level_Entry held = *previous;
    held.sample = kLastSample;
    ramp(*previous, held);
}
