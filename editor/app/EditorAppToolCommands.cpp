// The tool and effect commands: each runs its operation, whose parameter
// dialog the dispatcher shows first, on the current document. What each
// says first is in its tool's row.
#include "EditorApp.h"
#include "EditorDoc.h"
#include "OperationCodes.h"
#include "ToolRow.h"

void CEditorApp::RunToolCommand(int opCode)
{
    // The lookup is repeated in PerformOperation, which is handed only the code, not the row.
    const ToolRow* tool = FindToolRow(opCode);
    // Both mix paste rows have an empty command, so their handler is null and they cannot be
    // started from here.
    if (!tool || !tool->command.handler)
        return;
    const ToolCommand& command = tool->command;
    CEditorDoc* doc = DocumentOr(command.noDocument);
    // The order matters: channels is read only once a document is known to exist. With one channel
    // OP_SWAP stops here, before its dialog, while OP_FADE has no stereo text and goes on.
    if (!doc || (command.stereoOnly && Refuse(doc->channels == 1, command.stereoOnly)))
        return;
    RunOperation(command.handler, opCode, doc, true);
}

void CEditorApp::OnToolsVolume()
{
    RunToolCommand(OP_VOLUME);
}

void CEditorApp::OnToolsFade()
{
    RunToolCommand(OP_FADE);
}

void CEditorApp::OnToolsMute()
{
    RunToolCommand(OP_MUTE);
}

void CEditorApp::OnToolsInsertSilence()
{
    RunToolCommand(ID_TOOLS_INSERT_SILENCE);
}

void CEditorApp::OnToolsStretchCompress()
{
    RunToolCommand(ID_TOOLS_STRETCH_COMPRESS);
}

void CEditorApp::OnToolsReverse()
{
    RunToolCommand(OP_REVERSE);
}

void CEditorApp::OnToolsSwap()
{
    RunToolCommand(OP_SWAP);
}

void CEditorApp::OnToolsCopyChannel()
{
    RunToolCommand(OP_COPY_CHANNEL);
}

void CEditorApp::OnToolsInvert()
{
    RunToolCommand(OP_INVERT);
}

// The one row that does not tell its dialog the document's channel count.
void CEditorApp::OnToolsChangeQuality()
{
    RunToolCommand(OP_CHANGE_QUALITY);
}

void CEditorApp::OnToolsEcho()
{
    RunToolCommand(OP_ECHO);
}

void CEditorApp::OnToolsReverb()
{
    RunToolCommand(OP_REVERB);
}

void CEditorApp::OnToolsChorusNew()
{
    RunToolCommand(ID_EFFECTS_CHORUS);
}

void CEditorApp::OnToolsFlange()
{
    RunToolCommand(ID_EFFECTS_FLANGE);
}

void CEditorApp::OnToolsMultiVoice()
{
    RunToolCommand(OP_MULTI_VOICE);
}

void CEditorApp::OnToolsEqualizer()
{
    RunToolCommand(ID_EFFECTS_EQUALIZER);
}

// Uses a code with the ID_ prefix; the table treats it like the OP_ codes, so the two kinds must
// not share a value.
void CEditorApp::OnToolsPitchShift()
{
    RunToolCommand(ID_TOOLS_PITCH_SHIFT);
}
