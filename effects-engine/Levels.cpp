/*
 * Applies the volume envelope to blocks of 16-bit samples and gives callers access to its points.
 * SetParameters places m_nPosition and each processed block moves it on, so points are matched
 * against a running stream frame. The audio path and the point calls share the two lists and pass
 * them the current divisor, from which the lists recompute frames. A listing is started with an
 * InitGet call and read with GetNext.
 */
#include "Levels.h"

#include <algorithm>
#include <cstring>

#include "ReportError.h"

CLevels::CLevels()
    : CEffect(kSorvexLevels)
{
}

CLevelList* CLevels::List(uint32_t channel)
{
    if (channel == 1 || channel == 2)
        return &m_Lists[channel - 1];
    return nullptr;
}

float CLevels::Divisor() const
{
    if (m_Params.divisor == 0.0f)
        ReportError(__FILE__, __LINE__, "Divide by zero error");
    return m_Params.divisor;
}

void CLevels::SetParameters(const void* record)
{
    if (!record) {
        ReportError(__FILE__, __LINE__, "");
        return;
    }
    std::memcpy(&m_Params, record, sizeof m_Params);
    // Setting parameters in mid-stream also moves the envelope back to startSample.
    m_nPosition = m_Params.startSample;
}

void CLevels::GetParameters(void* record)
{
    std::memcpy(record, &m_Params, sizeof m_Params);
}

uint32_t CLevels::ProcessMono()
{
    return ProcessChannels(1);
}

uint32_t CLevels::ProcessStereo()
{
    return ProcessChannels(2);
}

uint32_t CLevels::ProcessChannels(int channels)
{
    for (int channel = 0; channel < channels; ++channel)
        ProcessChannel(channel);
    // Moved on only after the loop, so that both channels start from the same frame.
    m_nPosition += m_nBlock;
    return 0;
}

void CLevels::ProcessChannel(int channel)
{
    CLevelList& list = m_bChannelsIndependent ? m_Lists[channel] : m_Lists[0];
    if (list.Empty())
        return;
    // The 64-bit ends keep from + m_nBlock from wrapping near the top of the 32-bit range.
    const uint64_t from = m_nPosition;
    const uint64_t to = from + m_nBlock;
    const int16_t* input = Work(channel);
    int16_t* out = m_pCallerBuffer + channel;
    const int stride = m_nChannels;
    // Frames that no segment covers are not written and keep what the caller's buffer holds.
    list.Segments(from, to, Divisor(), [&](const Sorvex_Level_Entry& a, const Sorvex_Level_Entry& b) {
        // Points sharing a frame have nothing between them, and their span of 0 must not reach the
        // division.
        if (b.sample <= a.sample)
            return;
        const double span = double(b.sample - a.sample);
        const uint64_t end = std::min<uint64_t>(b.sample, to);
        // The segment is cut to the block, and b's own frame is left to the next segment. For a
        // block of 256 from frame 1000 and points at 900 (volume 0) and 1100 (volume 1), s runs
        // from 1000 to 1099 and starts at gain 100 / 200 = 0.5.
        for (uint64_t s = std::max<uint64_t>(a.sample, from); s < end; ++s) {
            const float fraction = float(double(s - a.sample) / span);
            const float gain = a.volume + fraction * (b.volume - a.volume);
            out[(s - from) * stride] = TruncToInt16(input[s - from] * gain);
        }
    });
}

void CLevels::AddEntry(const Sorvex_Level_Entry* entry, uint32_t channelSel)
{
    if (!entry) {
        ReportError(__FILE__, __LINE__, "");
        return;
    }
    if (channelSel < 1 || channelSel > 3)
        return;
    const float divisor = Divisor();
    for (uint32_t channel = 1; channel <= 2; ++channel) {
        // With 3 each list stores its own copy, and a failure in the first does not stop the
        // second from being tried.
        if ((channelSel == 3 || channelSel == channel) && !m_Lists[channel - 1].Insert(*entry, divisor))
            ReportError(__FILE__, __LINE__, "");
    }
}

void CLevels::InitGetBetween(uint32_t from, uint32_t to, uint32_t channel)
{
    m_nPointCounter = 1;
    CLevelList* list = List(channel);
    // An empty list has nothing to place, so it gets 1 and a zero divisor goes unreported. The
    // counter becomes 2 for a match anywhere in the list, whatever its index.
    if (list && list->StartListingBetween(from, to, list->Empty() ? 1.0f : Divisor()))
        m_nPointCounter = 2;
}

void CLevels::InitGetAll(uint32_t channel)
{
    m_nPointCounter = 1;
    if (CLevelList* list = List(channel))
        list->StartListing(0, CLevelList::kLastSample);
}

uint32_t CLevels::GetNext(Sorvex_Level_Entry** out, uint32_t channel)
{
    CLevelList* list = List(channel);
    Sorvex_Level_Entry* entry = list && !list->Empty() ? list->NextListed(Divisor()) : nullptr;
    *out = entry;
    return entry ? 1 : 0;
}

// The index counts from 1 here but from 0 in RemoveEntryByNumber, so point 3 here is number 2
// there. The lookup also restarts the channel's listing.
void CLevels::GetEntryNumber(Sorvex_Level_Entry** out, int16_t index, uint32_t channel)
{
    CLevelList* list = List(channel);
    *out = list && !list->Empty() ? list->EntryAt(index, Divisor()) : nullptr;
}

void CLevels::RemoveEntryByNumber(uint32_t index, uint32_t channel)
{
    CLevelList* list = List(channel);
    if (!list)
        return;
    if (list->Empty()) {
        ReportError(__FILE__, __LINE__, "");
        return;
    }
    // An index past the end is ignored without a report, unlike an empty list.
    list->RemoveAt(index);
}

// An unknown channel gives 0, while a channel without points gives 1.
float CLevels::GetVolumeAt(uint32_t sample, uint32_t channel)
{
    CLevelList* list = List(channel);
    if (!list)
        return 0.0f;
    return list->VolumeAt(sample, list->Empty() ? 1.0f : Divisor());
}

int16_t CLevels::GetTotalPoints(uint32_t channel)
{
    CLevelList* list = List(channel);
    if (!list)
        return 0;
    // Asking for the count rewinds the listing, so doing it between GetNext calls starts them
    // over.
    list->StartListing(0, CLevelList::kLastSample);
    // Held at 32767, the most the return type can carry.
    return int16_t(std::min<uint32_t>(list->Count(), 32767));
}

int32_t CLevels::CheckIfPointExists(uint32_t sample, uint32_t channel)
{
    CLevelList* list = List(channel);
    if (!list || list->Empty())
        return 0;
    return list->Contains(sample, Divisor()) ? 1 : 0;
}
