#pragma once

#include <string>
#include <vector>

#include "TagListDialog.h"

// The Ogg tag editor of a document: its Vorbis comments, the seven basic
// keys always there, any other key read from the file or added by the user
// a free key. Update stores the fields and, for an Ogg Vorbis document on
// disk, rewrites the file's comments through Halvoke.
class COGGInfoDialog : public CTagListDialog {
public:
    explicit COGGInfoDialog(platform::CWnd* parent = nullptr);

    // Update: stores the fields and commits the list; rewrites the file
    // when the document is an Ogg file on disk; brings the document's ID3
    // and WMA lists in line. A rewrite that fails says so and leaves the
    // dialog open, the file and the other lists as they were.
    void UpdateTag() override;

    CKeyValueList oggList;
    // The comments of the file as they were read (or last written), which
    // go back unchanged where the user changed nothing.
    std::vector<std::string> readComments;

private:
    void OnAdd();
    void OnDel();
    bool RewriteFile(const std::string& path);
};
