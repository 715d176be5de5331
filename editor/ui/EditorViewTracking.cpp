// Playback tracking as the player starts and stops it.
#include "EditorView.h"

#include "platform/Clock.h"

namespace {

// StartTracking records the clock and the range being played, StartPlaybackTimer clears the stop
// flag and sets a 40 ms timer, and StopTracking raises that flag without killing the timer.
constexpr uintptr_t kPlaybackTimer = 1;
constexpr unsigned kPlaybackTimerMs = 40;

} // namespace

void CEditorView::StartPlaybackTimer()
{
    playbackStopFlag = 0;
    SetTimer(kPlaybackTimer, kPlaybackTimerMs);
}

void CEditorView::StartTracking(uint32_t start, uint32_t end)
{
    playStartTick = platform::TickCount();
    trackingFlag = 1;
    playRangeStart = start;
    playRangeEnd = end;
}

void CEditorView::StopTracking()
{
    playbackStopFlag = 1;
    playStartTick = 0;
    trackingFlag = 0;
}
