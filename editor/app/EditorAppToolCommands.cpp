// The tool and effect commands: each runs its operation, whose parameter
// dialog the dispatcher shows first, on the current document.
#include "EditorApp.h"
#include "EditorDoc.h"
#include "OperationCodes.h"

void CEditorApp::OnToolsVolume()
{
    if (CEditorDoc* doc = DocumentOr("Please select an audio file to adjust volume on."))
        RunOperation("OnToolsVolume", OP_VOLUME, doc, true);
}

void CEditorApp::OnToolsFade()
{
    if (CEditorDoc* doc = DocumentOr("Please select an audio file to fade volume on."))
        RunOperation("OnToolsFade", OP_FADE, doc, true);
}

void CEditorApp::OnToolsMute()
{
    if (CEditorDoc* doc = DocumentOr("Please select an audio file to mute volume on."))
        RunOperation("OnToolsMute", OP_MUTE, doc, true);
}

void CEditorApp::OnToolsInsertSilence()
{
    if (CEditorDoc* doc = DocumentOr("Please open an audio file first.  Select 'Open' from the 'File' pulldown menu."))
        RunOperation("OnToolsInsertSilence", ID_TOOLS_INSERT_SILENCE, doc, true);
}

void CEditorApp::OnToolsStretchCompress()
{
    if (CEditorDoc* doc = DocumentOr("Please select an audio file to stretch/compress."))
        RunOperation("OnToolsStretchCompress", ID_TOOLS_STRETCH_COMPRESS, doc, true);
}

void CEditorApp::OnToolsReverse()
{
    if (CEditorDoc* doc = DocumentOr("Please select an audio file to reverse audio on."))
        RunOperation("OnToolsReverse", OP_REVERSE, doc, true);
}

void CEditorApp::OnToolsSwap()
{
    CEditorDoc* doc = DocumentOr("Please select an audio file to swap channels on.");
    if (!doc || Refuse(doc->channels == 1, "Sorry, file must be stereo to swap channels."))
        return;
    RunOperation("OnToolsSwap", OP_SWAP, doc, true);
}

void CEditorApp::OnToolsCopyChannel()
{
    CEditorDoc* doc = DocumentOr("Please select an audio file to copy channels on.");
    if (!doc || Refuse(doc->channels == 1, "Sorry, file must be stereo to copy a channel."))
        return;
    RunOperation("OnToolsCopyChannel", OP_COPY_CHANNEL, doc, true);
}

void CEditorApp::OnToolsInvert()
{
    if (CEditorDoc* doc = DocumentOr("Please select an audio file to perform an invert audio operation on."))
        RunOperation("OnToolsInvert", OP_INVERT, doc, true);
}

void CEditorApp::OnToolsChangeQuality()
{
    if (CEditorDoc* doc = DocumentOr("Please select an audio file to change quality on."))
        RunOperation("OnToolsChangeQuality", OP_CHANGE_QUALITY, doc, true);
}

void CEditorApp::OnToolsEcho()
{
    if (CEditorDoc* doc = DocumentOr("Please select an audio file to apply echo effect to."))
        RunOperation("OnToolsEcho", OP_ECHO, doc, true);
}

void CEditorApp::OnToolsReverb()
{
    if (CEditorDoc* doc = DocumentOr("Please select an audio file to perform reverb effect on."))
        RunOperation("OnToolsReverb", OP_REVERB, doc, true);
}

void CEditorApp::OnToolsChorusNew()
{
    if (CEditorDoc* doc = DocumentOr("Please select an audio file to perform the chorus effect on."))
        RunOperation("OnToolsChorusNew", ID_EFFECTS_CHORUS, doc, true);
}

void CEditorApp::OnToolsFlange()
{
    if (CEditorDoc* doc = DocumentOr("Please select an audio file to perform the flange effect on."))
        RunOperation("OnToolsFlange", ID_EFFECTS_FLANGE, doc, true);
}

void CEditorApp::OnToolsMultiVoice()
{
    if (CEditorDoc* doc = DocumentOr("Please select an audio file to perform multi voice effect on."))
        RunOperation("OnToolsMultiVoice", OP_MULTI_VOICE, doc, true);
}

void CEditorApp::OnToolsEqualizer()
{
    if (CEditorDoc* doc = DocumentOr("Please select an audio file to perform the equalizer effect on."))
        RunOperation("OnToolsEqualizer", ID_EFFECTS_EQUALIZER, doc, true);
}

void CEditorApp::OnToolsPitchShift()
{
    constexpr const char* noDocument =
        "Please select 'Open' from the 'File' pulldown menu to choose a file to perform the pitch shift effect on.";
    if (CEditorDoc* doc = DocumentOr(noDocument))
        RunOperation("OnToolsPitchShift", ID_TOOLS_PITCH_SHIFT, doc, true);
}
