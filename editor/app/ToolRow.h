#pragma once

#include "Generic.h"

class CEditorDoc;

// What a tool's Tools or Effects menu command says before it runs the tool.
struct ToolCommand {
    // The command, as the trace points around its run name it; null when no
    // menu command of its own starts the tool.
    const char* handler;
    // The box when no audio file is open.
    const char* noDocument;
    // The box when the open file is mono and the tool needs stereo; null
    // when any file will do.
    const char* stereoOnly;
};

// A tool as the dispatcher and its command find it: the operation code,
// the name, the document routine that runs the tool's runner on the
// dialog's values (keeping the undo copy and installing the result), and
// the dialog shown first. A tool added later fills in its own row.
struct ToolRow {
    int code;
    const char* name;
    OperationResult (CEditorDoc::*runner)();
    // Shows the dialog, told the document's channel count when `tellsChannels`
    // says so, and answers whether the tool runs.
    bool (*dialog)(CEditorDoc& doc, bool tellsChannels);
    // All but Change Audio Quality.
    bool tellsChannels;
    ToolCommand command;
};

// The row of an operation code, or null for an operation that is no tool.
const ToolRow* FindToolRow(int opCode);
