/*
 * Passes the player's events on to the windows concerned, holding no state itself. The meter and
 * the current view are looked up through the application at each event, so a window that is absent
 * is skipped.
 */
#include "PlaybackWindows.h"

#include "AudioIOFailureDialog.h"
#include "EditorApp.h"
#include "EditorView.h"
#include "LevelsDlg2.h"
#include "MainFrm.h"

void PlaybackWindows::PlaybackRunning(AudioPlayerNonThreaded& player)
{
    CEditorApp* app = AfxGetApp();
    if (!app)
        return;
    if (app->mainFrame && app->mainFrame->GetLevelsDlg())
        app->mainFrame->GetLevelsDlg()->AttachPlayer(&player);
    if (app->currentView)
        app->currentView->StartPlaybackTimer();
}

void PlaybackWindows::TrackingStarted(CEditorView& view, uint32_t start, uint32_t end)
{
    view.StartTracking(start, end);
}

void PlaybackWindows::TrackingStopped(CEditorView& view)
{
    view.StopTracking();
}

void PlaybackWindows::PlaybackEnded()
{
    // Playback that ends by itself runs the application's own stop handling.
    if (CEditorApp* app = AfxGetApp())
        app->OnStop();
}

void PlaybackWindows::PlaybackFailed()
{
    CAudioIOFailureDialog report(nullptr);
    report.SetKind("playback");
    report.DoModal();
}
