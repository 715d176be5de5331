#pragma once

#include <string>

#include "ID3Tags.h"
#include "platform/Dialog.h"

class CEditorDoc;

// The MP3 tag editor of a document: the ID3v1 and ID3v2 fields, whether
// each kind of tag is written, the frames the file's tag held. Update
// stores the fields and, for an MP3 document on disk, rewrites the file
// with the new tags and the audio unchanged.
class CMP3InfoDialog : public platform::CDialog {
public:
    explicit CMP3InfoDialog(platform::CWnd* parent = nullptr);

    void SetDocument(CEditorDoc* doc) { document = doc; }

    static const char* GenreName(int number);
    static int GenreIndex(const char* name);

    // Fills the tags from the MP3 file at `path` and brings the document's
    // WMA and Vorbis lists in line. RESULT_FAILED, after a message, when
    // the file cannot be read.
    int ReadTags(const char* path);
    // Rewrites the document's file with the tags; RESULT_OK, or
    // RESULT_FAILED after a message with the file as it was.
    int UpdateTags();

    ID3Tags tags;

protected:
    int OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void OnUpdate();
    void OnIncludeClicked();
    void EnableGroups();
    void OnGenreSelected();
    void OnSpecificGenreChanged();
    void CopyFields(bool v1ToV2);
    int Selection(int comboId) const;
    void Select(int comboId, int index);
    void StoreField(const char* key, const std::string& text);

    CEditorDoc* document = nullptr;
    // The include flags as the dialog opened, for Cancel.
    int openedIncludeV1 = 0;
    int openedIncludeV2 = 0;
};
