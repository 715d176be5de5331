// The application's message map and what its command handlers share: the
// current document or the box that says there is none, the run of an
// operation between its trace points, and the greying during playback.
#include <iterator>
#include <string>

#include "EditorApp.h"
#include "EditorDoc.h"
#include "EditorView.h"
#include "OperationCodes.h"
#include "Resource.h"
#include "platform/CmdUI.h"
#include "platform/MessageBox.h"

namespace {

// One row of the message map: a command id and the member function that runs it. The handlers take
// no arguments, so each finds its document or view through the app.
struct CommandEntry {
    unsigned id;
    void (CEditorApp::*handler)();
};

// The rows name the handlers from outside the class, so a handler listed here must be public. A
// new command needs a row here, and also an entry in kIdleCommands if it must wait during
// playback.
constexpr CommandEntry kCommands[] = {
    {ID_EDIT_COPY, &CEditorApp::OnEditCopy},
    {ID_EDIT_COPY_MARKER, &CEditorApp::OnEditCopyMarker},
    {ID_EDIT_CUT, &CEditorApp::OnEditCut},
    {ID_EDIT_CUT_MARKER, &CEditorApp::OnEditCutMarker},
    {ID_EDIT_DELETE_SECTION, &CEditorApp::OnEditDelete},
    {ID_EDIT_DELETE_MARKER, &CEditorApp::OnEditDeleteMarker},
    {ID_EDIT_PASTE_INSERT, &CEditorApp::OnEditPasteInsert},
    {ID_EDIT_PASTE_INSERT_MARKER, &CEditorApp::OnEditPasteInsertMarker},
    {ID_EDIT_PASTE_OVER, &CEditorApp::OnEditPasteOver},
    {ID_EDIT_PASTE_OVER_MARKER, &CEditorApp::OnEditPasteOverMarker},
    {ID_EDIT_PASTE_MIX, &CEditorApp::OnToolsMixPaste},
    {ID_EDITOR_EDIT_MARKER_PASTE_MIX, &CEditorApp::OnToolsMixPasteMarker},
    {ID_EDIT_UNDO, &CEditorApp::OnEditUndo},
    {ID_EDIT_REDO, &CEditorApp::OnEditRedo},
    {ID_TOOLS_VOLUME, &CEditorApp::OnToolsVolume},
    {ID_TOOLS_FADE, &CEditorApp::OnToolsFade},
    {ID_TOOLS_MUTE, &CEditorApp::OnToolsMute},
    {ID_TOOLS_INSERT_SILENCE, &CEditorApp::OnToolsInsertSilence},
    {ID_TOOLS_STRETCH_COMPRESS, &CEditorApp::OnToolsStretchCompress},
    {ID_TOOLS_REVERSE, &CEditorApp::OnToolsReverse},
    {ID_TOOLS_SWAP, &CEditorApp::OnToolsSwap},
    {ID_TOOLS_COPY_CHANNEL, &CEditorApp::OnToolsCopyChannel},
    {ID_TOOLS_INVERT, &CEditorApp::OnToolsInvert},
    {ID_TOOLS_CHANGE_QUALITY, &CEditorApp::OnToolsChangeQuality},
    {ID_EFFECTS_ECHO, &CEditorApp::OnToolsEcho},
    {ID_EFFECTS_REVERB, &CEditorApp::OnToolsReverb},
    {ID_EFFECTS_CHORUS, &CEditorApp::OnToolsChorusNew},
    {ID_EFFECTS_FLANGE, &CEditorApp::OnToolsFlange},
    {ID_EFFECTS_MULTI_VOICE, &CEditorApp::OnToolsMultiVoice},
    {ID_EFFECTS_EQUALIZER, &CEditorApp::OnToolsEqualizer},
    {ID_TOOLS_PITCH_SHIFT, &CEditorApp::OnToolsPitchShift},
    {ID_PLAY, &CEditorApp::OnPlay},
    {ID_PLAY_LOOP, &CEditorApp::OnPlayLoop},
    {ID_STOP, &CEditorApp::OnStop},
    {ID_REWIND, &CEditorApp::OnRewind},
    {ID_FAST_FORWARD, &CEditorApp::OnFastForward},
    {ID_RECORD, &CEditorApp::OnRecord},
    {ID_MARKERS_SET_BEGIN, &CEditorApp::OnMarkersSetBegin},
    {ID_MARKERS_SET_END, &CEditorApp::OnMarkersSetEnd},
    {ID_MARKERS_SET_FROM_SELECTION, &CEditorApp::OnMarkersSetFromSelection},
    {ID_MARKERS_ERASE_BEGIN, &CEditorApp::OnMarkersEraseBegin},
    {ID_MARKERS_ERASE_END, &CEditorApp::OnMarkersEraseEnd},
    {ID_MARKERS_ERASE_BOTH, &CEditorApp::OnMarkersEraseBoth},
    {ID_MARKERS_INPUT_TIMES, &CEditorApp::OnMarkersInputTimes},
    {ID_FILE_NEW, &CEditorApp::OnFileNew},
    {ID_FILE_OPEN, &CEditorApp::OnFileOpen},
    {ID_FILE_SAVE_AUDIO, &CEditorApp::OnFileSave},
    {ID_FILE_SAVE_AS_AUDIO, &CEditorApp::OnFileSaveAs},
    {ID_EDIT_TAG_INFO, &CEditorApp::OnEditTagInfo},
    {ID_VIEW_ZOOM_IN, &CEditorApp::OnViewZoomIn},
    {ID_VIEW_ZOOM_OUT, &CEditorApp::OnViewZoomOut},
    {ID_VIEW_FULL_VIEW, &CEditorApp::OnViewFullView},
    {ID_SETTINGS_IO_DEVICE, &CEditorApp::OnSettingsIODevice},
    {ID_SETTINGS_TEMP_FILE, &CEditorApp::OnSettingsTempFile},
    {ID_SETTINGS_COLOR, &CEditorApp::OnSettingsColor},
    {ID_SETTINGS_SPLIT_FILE, &CEditorApp::OnSettingsSplitFile},
    {ID_HELP_LAUNCH, &CEditorApp::OnHelpLaunch},
    {ID_APP_ABOUT, &CEditorApp::OnAppAbout},
};

// The commands that wait while audio plays. Stop and Split File Settings
// are not among them, so playback can always be stopped.
constexpr unsigned kIdleCommands[] = {
    ID_REWIND,
    ID_FAST_FORWARD,
    ID_PLAY,
    ID_RECORD,
    ID_EDIT_PASTE_INSERT,
    ID_EDIT_PASTE_OVER,
    ID_EDIT_DELETE_SECTION,
    ID_VIEW_ZOOM_IN,
    ID_VIEW_ZOOM_OUT,
    ID_VIEW_FULL_VIEW,
    ID_TOOLS_SWAP,
    ID_TOOLS_VOLUME,
    ID_TOOLS_FADE,
    ID_TOOLS_MUTE,
    ID_TOOLS_REVERSE,
    ID_TOOLS_COPY_CHANNEL,
    ID_EFFECTS_ECHO,
    ID_TOOLS_CHANGE_QUALITY,
    ID_EDIT_PASTE_MIX,
    ID_EDITOR_EDIT_MARKER_PASTE_MIX,
    ID_MARKERS_ERASE_BOTH,
    ID_EDIT_DELETE_MARKER,
    ID_MARKERS_INPUT_TIMES,
    ID_VIEW_AUDIO_QUALITY,
    ID_VIEW_AUDIO_LEVELS,
    ID_FILE_SAVE_AUDIO,
    ID_FILE_SAVE_AS_AUDIO,
    ID_HELP_LAUNCH,
    ID_EDIT_TAG_INFO,
    ID_PLAY_LOOP,
    ID_MARKERS_SET_BEGIN,
    ID_MARKERS_SET_END,
    ID_MARKERS_SET_FROM_SELECTION,
    ID_MARKERS_ERASE_END,
    ID_TOOLS_STRETCH_COMPRESS,
    ID_TOOLS_INVERT,
    ID_TOOLS_PITCH_SHIFT,
    ID_EFFECTS_CHORUS,
    ID_EFFECTS_FLANGE,
    ID_EFFECTS_EQUALIZER,
    ID_TOOLS_INSERT_SILENCE,
    ID_SETTINGS_COLOR,
    ID_EDIT_CUT_MARKER,
    ID_EDIT_COPY_MARKER,
    ID_EDIT_PASTE_INSERT_MARKER,
    ID_EDIT_PASTE_OVER_MARKER,
    ID_EFFECTS_REVERB,
    ID_SETTINGS_IO_DEVICE,
    ID_SETTINGS_TEMP_FILE,
    ID_EFFECTS_MULTI_VOICE,
    ID_MARKERS_ERASE_BEGIN,
    ID_FILE_NEW,
    ID_FILE_OPEN,
    ID_FILE_CLOSE,
    ID_EDIT_COPY,
    ID_EDIT_CUT,
    ID_EDIT_UNDO,
    ID_EDIT_REDO,
    ID_APP_ABOUT,
    ID_HELP_FINDER,
    ID_HELP,
};
// Adding or dropping an id stops the build until this number is changed with it. Only the count is
// checked: one id replaced by another still compiles.
static_assert(std::size(kIdleCommands) == 61);

} // namespace

// Turns both tables into registered callbacks. The callbacks hold a plain pointer to this app, so
// they must not be called once it is gone.
void CEditorApp::MapCommands()
{
    // The member pointer is copied into the callback, which then needs nothing from the loop.
    for (const CommandEntry& entry : kCommands)
        MapCommand(entry.id, [this, handler = entry.handler] { (this->*handler)(); });
    // One test serves every id, since the answer depends on the player and not on the command.
    // Some ids here, such as ID_FILE_CLOSE and ID_HELP, have no row in kCommands but are greyed
    // all the same.
    for (unsigned id : kIdleCommands)
        MapUpdateCommandUI(id, [this](platform::CCmdUI* ui) { IsIdleForCommands(ui); });
}

// Looks at the player alone: an enabled item can still find no document or an empty selection,
// which its handler has to check.
void CEditorApp::IsIdleForCommands(platform::CCmdUI* ui)
{
    // Read once, so both comparisons judge the same state. Starting counts as playing, or the
    // commands would stay enabled until playback was under way.
    const int state = Player().GetState();
    ui->Enable(state != PLAYER_PLAYING && state != PLAYER_STARTING);
}

// Null means the user has already been told, so a handler just returns. Handlers test the result
// first in an || chain, which keeps later conditions from dereferencing a null document.
CEditorDoc* CEditorApp::DocumentOr(const char* noDocument) const
{
    if (!currentDocument)
        platform::ShowMessageBox(noDocument, platform::BoxInformation);
    return currentDocument;
}

// Hands its condition back unchanged so that checks can be chained with ||, and the first refusal
// ends the chain. A marker paste with an empty clipboard and no begin marker shows only the
// clipboard message. It is also called without an app object, so it must stay static.
bool CEditorApp::Refuse(bool refused, const char* message)
{
    if (refused)
        platform::ShowMessageBox(message, platform::BoxInformation);
    return refused;
}

// A fixed point around each operation a command starts, for a debugger's
// breakpoint; it records nothing.
void CEditorApp::TraceHook(const char*) {}

// The document must not be null; handlers check that first. The handler name serves only the trace
// points, while opCode selects the work. Copies pass false for repaint; cuts, pastes and undo pass
// true, and the view is then repainted without looking at how the operation ended.
void CEditorApp::RunOperation(const char* handler, int opCode, CEditorDoc* doc, bool repaint)
{
    // The text, such as "BEFORE OnEditCut", is a temporary that lasts only for this call, so the
    // hook must not keep the pointer.
    TraceHook((std::string("BEFORE ") + handler).c_str());
    PerformOperation(opCode, doc);
    TraceHook((std::string("AFTER ") + handler).c_str());
    if (repaint)
        RepaintCurrentView();
}

// Having no current view is allowed and does nothing.
void CEditorApp::RepaintCurrentView()
{
    if (currentView)
        currentView->Invalidate();
}
