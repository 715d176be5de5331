#pragma once

#include "KeyValueList.h"
#include "platform/Dialog.h"

// Holds the Vorbis comments of an Ogg file: the seven basic keys, empty,
// and whatever an import reads. Its editor comes with the tag editors.
class COGGInfoDialog {
public:
    COGGInfoDialog();
    // The export's "Update Tag Info" runs it; until the editor comes, it
    // changes nothing.
    int DoModal() { return platform::IDCANCEL; }

    CKeyValueList oggList;
};
