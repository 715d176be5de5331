// The playback cursor: a 40 ms timer that keeps the player fed and shows
// where the sound is, by the clock since playback began.
#include "EditorView.h"

#include <algorithm>

#include "AudioPlayerNonThreaded.h"
#include "EditorApp.h"
#include "EditorDoc.h"
#include "Generic.h"
#include "LevelBarTable.h"
#include "LevelsDlg2.h"
#include "MainFrm.h"
#include "platform/ClientDC.h"
#include "platform/Clock.h"

using namespace platform;

namespace {

constexpr int kScaleWidth = 35;
constexpr unsigned kTimerPeriod = 40;
// Ranges this short play too briefly for a cursor worth drawing.
constexpr uint32_t kShortestTrackedRange = 16384;

// On the main frame's level meter, when it is open.
void ShowLevels(int leftBar, int rightBar)
{
    // Without an application, main frame or open meter the levels are dropped.
    CEditorApp* app = AfxGetApp();
    if (CLevelsDlg2* levels = app && app->mainFrame ? app->mainFrame->GetLevelsDlg() : nullptr)
        levels->SetLevels(leftBar, rightBar);
}

void ShowStartTime(uint32_t position, const CEditorDoc* doc)
{
    CEditorApp* app = AfxGetApp();
    if (!app || !app->mainFrame)
        return;
    char text[64];
    FormatTimeText(position, uint32_t(std::max(doc->bytesPerSecond, 0)), text);
    app->mainFrame->LowerToolBar().SetStartTime(text);
}

} // namespace

AudioPlayerNonThreaded* CEditorView::Player() const
{
    if (playerOverride)
        return playerOverride;
    CEditorApp* app = AfxGetApp();
    return app ? &app->player : nullptr;
}

void CEditorView::StartPlaybackTimer()
{
    // A flag left from the last stop would make the first tick end the new timer.
    stopFlag = 0;
    SetTimer(kPlaybackTimer, kTimerPeriod);
}

void CEditorView::StartTracking(uint32_t start, uint32_t end)
{
    // The cursor is reckoned from this moment, so the call belongs at the start of playback; a
    // late call would leave the cursor behind the sound.
    playStartTick = TickCount();
    trackingFlag = 1;
    playRangeStart = start;
    playRangeEnd = end;
}

void CEditorView::StopTracking()
{
    // The timer is not killed here. Its next tick sees the flag, ends the timer and resets the
    // displays, while the cursor goes at once.
    stopFlag = 1;
    playStartTick = 0;
    trackingFlag = 0;
    DrawPlayCursor(0, 0, 3);
}

void CEditorView::OnTimer(uintptr_t id)
{
    if (id != kPlaybackTimer)
        return;
    CEditorDoc* doc = GetDocument();
    if (stopFlag) {
        KillTimer(kPlaybackTimer);
        // During playback the start field showed the running position; now it gets the selection's
        // start back.
        if (doc)
            ShowStartTime(doc->selectionStart, doc);
        ShowLevels(0, 0);
        return;
    }
    AudioPlayerNonThreaded* player = Player();
    if (doc && player && trackingFlag && player->GetState() == PLAYER_PLAYING)
        TrackPlayback(doc, player);
}

void CEditorView::TrackPlayback(CEditorDoc* doc, AudioPlayerNonThreaded* player)
{
    player->PlaybackPoll();
    int left = 0;
    int right = 0;
    // A failed query or a level above 99 leaves the meter as it was.
    if (player->GetOutputLevels(&left, &right) == 1 && left <= 99 && right <= 99)
        ShowLevels(LevelToBar(left), LevelToBar(right));

    const double elapsed = (TickCount() - playStartTick) / 1000.0;
    // Half a second at 176400 bytes a second makes 88200 bytes played.
    auto played = uint64_t(elapsed * std::max(doc->bytesPerSecond, 0));
    // When looping, whole rounds are taken off: 250000 bytes played in a range of 100000 leave
    // 50000. An empty range gives 0 and avoids a division by zero.
    if (player->GetLoopFlag())
        played = player->GetRangeLength() == 0 ? 0 : played % player->GetRangeLength();
    const uint64_t position = playRangeStart + played;

    if (playStartTick != 0 && position <= playRangeEnd)
        ShowStartTime(uint32_t(position), doc);
    // The view's end still counts as visible, but the range's end does not, so the cursor
    // disappears once the range has been played.
    const bool inView = doc->viewStart <= position && position <= doc->viewEnd && position < playRangeEnd;
    if (player->GetRangeLength() > kShortestTrackedRange && inView) {
        // Position 3000 in a view from 1000 with length 4000 gives 0.5, the middle of the wave
        // area.
        const double fraction = doc->viewLength == 0 ? 0.0 : double(position - doc->viewStart) / doc->viewLength;
        DrawPlayCursor(uint32_t(position), float(fraction), 2);
    } else {
        DrawPlayCursor(0, 0, 3);
    }
}

// The old line goes first in either mode, so moving the cursor is an erase followed by a new line.
// The position is not used; the fraction alone places it.
void CEditorView::DrawPlayCursor(uint32_t, float fraction, int mode)
{
    CClientDC dc(this);
    // The wave buffer under the old line puts the picture back.
    if (playCursorColumn >= 0 && buffersMade)
        dc.BitBlt(kScaleWidth + playCursorColumn, 0, 1, waveHeight, &waveDC, playCursorColumn, 0);
    playCursorColumn = -1;
    if (mode != 2)
        return;
    const auto x = int(double(waveWidth) * fraction);
    // Column 0 gets no line. Otherwise a fraction of 0.5 in a width of 330 inverts wave column
    // 165, client column 200, and the column is remembered for the next erase.
    if (x > 0 && x <= waveWidth) {
        dc.PatBlt(kScaleWidth + x, 0, 1, waveHeight, DSTINVERT);
        playCursorColumn = x;
    }
}
