#pragma once

#include "ID3Tags.h"
#include "platform/Dialog.h"

// Holds the ID3 tags of the document's MP3 file: the nineteen keys, the
// include flags and the frames an import read. Its editor comes with the
// tag editors.
class CMP3InfoDialog {
public:
    // The export's "Update Tag Information" runs it; until the editor
    // comes, it changes nothing.
    int DoModal() { return platform::IDCANCEL; }

    ID3Tags tags;
};
