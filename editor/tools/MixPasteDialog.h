#pragma once

#include "FXDialog.h"
#include "MixPaste.h"

// Mixes the clipboard into the document from the tracking bar or the
// begin marker, each side at its own volume per channel.
class CMixPasteDialog : public CFXDialog {
public:
    CMixPasteDialog();

    // At the tracking bar.
    int PerformAction(OperationProgress* progress) override;
    // `atMarker` 1 mixes from the begin marker, 0 from the selection start.
    // The clipboard is read as it is when in the document's format, else
    // from scratch file A, where the document operation has converted it.
    int PerformAction(OperationProgress* progress, int atMarker);

    // The values the dialog holds, as the runner reads them.
    MixPasteParameters Parameters() const;
};
