#pragma once

#include "KeyValueList.h"
#include "platform/Dialog.h"

// Holds the Windows Media attributes of the document. Its editor and the
// attribute names come with the tag editors.
class CWMAInfoDialog {
public:
    // The WMA export's "Update Info" runs it; until the editor comes, it
    // changes nothing.
    int DoModal() { return platform::IDCANCEL; }

    CKeyValueList wmaList;
};
