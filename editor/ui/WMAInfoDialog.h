#pragma once

#include "TagListDialog.h"

// The WMA tag editor of a document: the 82 Windows Media attributes it
// knows, read from a WMA file at import and written back through Gristlet.
// No attribute is added or removed; Edit changes one's value.
class CWMAInfoDialog : public CTagListDialog {
public:
    static constexpr int kAttributeCount = 82;
    static const char* const kAttributes[kAttributeCount];

    explicit CWMAInfoDialog(platform::CWnd* parent = nullptr);

    // Fills the list from the WMA file at `path` and brings the document's
    // ID3 and Vorbis lists in line. Without Gristlet nothing is read.
    // RESULT_OK, or RESULT_FAILED when the library is missing.
    int ReadTags(const char* path);
    // Update: stores the fields; writes the attributes into the document's
    // file when it is a WMA file on disk; commits and brings the other
    // lists in line. A missing library or a failed write says so and leaves
    // the dialog open with its changes pending.
    void UpdateTag() override;

    CKeyValueList wmaList;
};
