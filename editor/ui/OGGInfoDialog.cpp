/*
 * Edits a document's Vorbis comments and, when its file is Ogg, writes them into that file. Adding
 * and deleting keys change only the list in memory; UpdateTag stores the fields, rewrites the
 * file, commits the list, passes the tags on to the document's MP3 and WMA lists and closes the
 * dialog, in that order.
 */
#include "OGGInfoDialog.h"

#include "EditorDoc.h"
#include "Generic.h"
#include "KeyValueEdit.h"
#include "OggCommentUpdate.h"
#include "TagResource.h"
#include "TempAudioFile.h"

namespace {

const CTagListDialog::Controls kControls{
    "OGG",
    {{IDC_OGGTAG_TITLE, "TITLE"},
     {IDC_OGGTAG_ARTIST, "ARTIST"},
     {IDC_OGGTAG_ALBUM, "ALBUM"},
     {IDC_OGGTAG_TRACK, "TRACKNUMBER"},
     {IDC_OGGTAG_DATE, "DATE"},
     {IDC_OGGTAG_GENRE, "GENRE"},
     {IDC_OGGTAG_COMMENT, "COMMENT"}},
    IDC_OGGTAG_KEYS,
    IDC_OGGTAG_VALUE,
    IDC_OGGTAG_EDIT,
    IDC_OGGTAG_UPDATE,
    IDC_OGGTAG_CANCEL,
};

} // namespace

COGGInfoDialog::COGGInfoDialog(platform::CWnd* parent) : CTagListDialog(IDD_OGG_INFO, oggList, kControls, parent)
{
    // The basic keys are present from the start, with empty values, before any file is read.
    for (const CTagListDialog::Field& field : kControls.basic)
        oggList.Add(field.key, "");
    oggList.Commit();
    MapCommand(IDC_OGGTAG_ADD, [this] { OnAdd(); });
    MapCommand(IDC_OGGTAG_DEL, [this] { OnDel(); });
}

void COGGInfoDialog::OnAdd()
{
    CKeyValueEdit edit(this);
    if (edit.DoModal() != platform::IDOK)
        return;
    oggList.Add(edit.Key().c_str(), edit.Value().c_str());
    FillKeys();
}

void COGGInfoDialog::OnDel()
{
    const std::string key = SelectedKey();
    if (key.empty())
        return;
    // The key is marked rather than removed at once, so the mark is still there when RewriteFile
    // plans the comments.
    oggList.MarkDeleted(key.c_str());
    FillKeys();
}

bool COGGInfoDialog::RewriteFile(const std::string& path)
{
    char tempPath[MAX_PATH_CHARS];
    if (!CreateUniqueFile(GetRunTempFolder(), "ogg_update_comment_", "", tempPath)) {
        Show("COGGInfoDialog::UpdateTag: Failed to create temp file");
        return false;
    }
    // The plan is made from both the edited list and the comments last known to be in the file.
    const OggCommentUpdate::Comments comments = OggCommentUpdate::Plan(oggList, readComments);
    std::string message;
    if (OggCommentUpdate::Rewrite(path.c_str(), tempPath, comments, &message) != RESULT_OK) {
        Show(message);
        return false;
    }
    // Updated only after a successful rewrite, so a failed one leaves the next attempt the same
    // basis to plan from.
    readComments = OggCommentUpdate::Texts(comments);
    return true;
}

void COGGInfoDialog::UpdateTag()
{
    StoreFields();
    // Only a document whose file is Ogg is rewritten: the Ogg export opens
    // this editor for wave and MP3 documents too.
    const std::string path = DocumentFile("OGG");
    // A failed rewrite leaves the dialog open and the list uncommitted; an empty path skips the
    // rewrite but still commits.
    if (!path.empty() && !RewriteFile(path))
        return;
    oggList.Commit();
    if (document)
        CKeyValueList::SyncFromOGG(oggList, &document->mp3InfoDialog.tags.list, &document->wmaInfoDialog.wmaList);
    EndDialog(platform::IDOK);
}
