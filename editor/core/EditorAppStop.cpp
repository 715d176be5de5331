// The Stop command as far as the player needs it; the commands bring the rest.
#include "EditorApp.h"

void CEditorApp::OnStop()
{
    if (stopInProgress || !currentDocument)
        return;
    stopInProgress = 1;
    if (player.GetState() == PLAYER_PLAYING)
        player.StopPlayback();
    playSessionActive = 0;
    stopInProgress = 0;
}
