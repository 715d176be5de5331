/*
 * Edits the ID3v1 and ID3v2 tags of a document's MP3 file. ReadTags loads them from disk; the
 * dialog shows the list's values, and OnUpdate stores the changed ones in the list, rewrites the
 * file when there is an MP3 on disk, and only then commits. Cancel rolls the list back and
 * restores the include flags noted on opening. After a successful read or update the tags are also
 * passed on to the document's WMA and Ogg lists. In both genre combo boxes the row is the genre
 * number.
 */
#include "MP3InfoDialog.h"

#include <cstdlib>

#include "DialogResources.h"
#include "EditorDoc.h"
#include "FileFormatTable.h"
#include "Generic.h"
#include "ID3GenreTable.h"
#include "ID3TagReader.h"
#include "ID3TagWriter.h"
#include "TagResource.h"
#include "platform/ComboBox.h"
#include "platform/File.h"
#include "platform/MessageBox.h"
#include "platform/WindowMessages.h"

namespace {

struct Field {
    int id;
    const char* key;
};

const Field kV1Fields[] = {{IDC_MP3TAG_V1_TITLE, "V1Title"},
                           {IDC_MP3TAG_V1_ARTIST, "V1Artist"},
                           {IDC_MP3TAG_V1_ALBUM, "V1Album"},
                           {IDC_MP3TAG_V1_YEAR, "V1Year"},
                           {IDC_MP3TAG_V1_COMMENT, "V1Comment"}};

// The ID3v2 genre number is not here: it comes from a combo box, and OnInitDialog and OnUpdate
// handle it apart.
const Field kV2Fields[] = {{IDC_MP3TAG_TRACK, "V2Track"},
                           {IDC_MP3TAG_V2_TITLE, "V2Title"},
                           {IDC_MP3TAG_V2_ARTIST, "V2Artist"},
                           {IDC_MP3TAG_V2_ALBUM, "V2Album"},
                           {IDC_MP3TAG_V2_YEAR, "V2Year"},
                           {IDC_MP3TAG_SPECIFIC_GENRE, "V2SpecificGenre"},
                           {IDC_MP3TAG_V2_COMMENT, "V2Comment"},
                           {IDC_MP3TAG_COMPOSER, "Composer"},
                           {IDC_MP3TAG_ORIG_ARTIST, "OrigArtist"},
                           {IDC_MP3TAG_COPYRIGHT, "Copyright"},
                           {IDC_MP3TAG_URL, "URL"},
                           {IDC_MP3TAG_ENCODED_BY, "EncodedBy"}};

// The fields the copy buttons carry across, ID3v1 first; the genre lists
// go with them.
const int kCopyPairs[][2] = {{IDC_MP3TAG_V1_TITLE, IDC_MP3TAG_V2_TITLE},
                             {IDC_MP3TAG_V1_ARTIST, IDC_MP3TAG_V2_ARTIST},
                             {IDC_MP3TAG_V1_ALBUM, IDC_MP3TAG_V2_ALBUM},
                             {IDC_MP3TAG_V1_YEAR, IDC_MP3TAG_V2_YEAR},
                             {IDC_MP3TAG_V1_COMMENT, IDC_MP3TAG_V2_COMMENT}};

// -1 stands for no genre, and Select turns it into an empty selection.
int GenreNumber(const char* text)
{
    return text && *text ? std::atoi(text) : -1;
}

} // namespace

CMP3InfoDialog::CMP3InfoDialog(platform::CWnd* parent) : CDialog(LoadDialogResource(IDD_MP3_INFO), parent)
{
    MapCommand(IDC_MP3TAG_UPDATE, [this] { OnUpdate(); });
    MapCommand(IDC_MP3TAG_CANCEL, [this] { OnCancel(); });
    MapCommand(IDC_MP3TAG_INCLUDE_V1, [this] { OnIncludeClicked(); });
    MapCommand(IDC_MP3TAG_INCLUDE_V2, [this] { OnIncludeClicked(); });
    MapCommand(IDC_MP3TAG_COPY_V1_TO_V2, [this] { CopyFields(true); });
    MapCommand(IDC_MP3TAG_COPY_V2_TO_V1, [this] { CopyFields(false); });
    MapControl(platform::CBN_SELCHANGE, IDC_MP3TAG_V2_GENRE, [this] { OnGenreSelected(); });
    MapControl(platform::EN_CHANGE, IDC_MP3TAG_SPECIFIC_GENRE, [this] { OnSpecificGenreChanged(); });
}

const char* CMP3InfoDialog::GenreName(int number)
{
    return ID3GenreTable::GenreName(number);
}

int CMP3InfoDialog::GenreIndex(const char* name)
{
    return ID3GenreTable::GenreIndex(name);
}

// On failure it returns before the sync, so the WMA and Ogg lists keep what they had.
int CMP3InfoDialog::ReadTags(const char* path)
{
    if (ID3TagReader::ReadFile(path, &tags) != RESULT_OK) {
        platform::ShowMessageBox(std::string("Could not open MP3 file (") + path +
                                     ") to get TAG Info - it may be in exclusive use by another program.",
                                 platform::BoxInformation);
        return RESULT_FAILED;
    }
    if (document)
        CKeyValueList::SyncFromID3(tags.list, &document->wmaInfoDialog.wmaList, &document->oggInfoDialog.oggList);
    return RESULT_OK;
}

// Without a document there is nothing to write, and that counts as success. A failed write shows
// the writer's own message.
int CMP3InfoDialog::UpdateTags()
{
    std::string message;
    if (!document || ID3TagWriter::UpdateTags(document->documentPath, tags, &message) == RESULT_OK)
        return RESULT_OK;
    platform::ShowMessageBox(message, platform::BoxInformation);
    return RESULT_FAILED;
}

int CMP3InfoDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The include boxes change tags at once, so Cancel needs the values from before.
    openedIncludeV1 = tags.includeV1;
    openedIncludeV2 = tags.includeV2;
    auto show = [this](const auto& fields) {
        for (const Field& field : fields) {
            const char* value = tags.list.Find(field.key);
            SetDlgItemText(field.id, value ? value : "");
        }
    };
    show(kV1Fields);
    show(kV2Fields);
    for (int id : {IDC_MP3TAG_V1_GENRE, IDC_MP3TAG_V2_GENRE}) {
        if (auto* list = dynamic_cast<platform::CComboBox*>(GetDlgItem(id))) {
            // Added in table order because Select and Selection use the row as the genre number; a
            // sorted list would break this.
            for (int genre = 0; genre < ID3GenreTable::kCount; ++genre)
                list->AddString(ID3GenreTable::GenreName(genre));
        }
    }
    Select(IDC_MP3TAG_V1_GENRE, GenreNumber(tags.list.Find("V1Genre")));
    // Comes after the text fields, so the stored number decides the row even if filling in the
    // genre name has already moved it.
    Select(IDC_MP3TAG_V2_GENRE, GenreNumber(tags.list.Find("V2GenreNumber")));
    CheckDlgButton(IDC_MP3TAG_INCLUDE_V1, tags.includeV1);
    CheckDlgButton(IDC_MP3TAG_INCLUDE_V2, tags.includeV2);
    EnableGroups();
    return 1;
}

int CMP3InfoDialog::Selection(int comboId) const
{
    const auto* list = dynamic_cast<const platform::CComboBox*>(GetDlgItem(comboId));
    return list ? list->GetCurSel() : -1;
}

// An index outside the table clears the selection: -1 and kCount both do.
void CMP3InfoDialog::Select(int comboId, int index)
{
    if (auto* list = dynamic_cast<platform::CComboBox*>(GetDlgItem(comboId)))
        list->SetCurSel(index >= 0 && index < ID3GenreTable::kCount ? index : -1);
}

void CMP3InfoDialog::OnIncludeClicked()
{
    tags.includeV1 = IsDlgButtonChecked(IDC_MP3TAG_INCLUDE_V1);
    tags.includeV2 = IsDlgButtonChecked(IDC_MP3TAG_INCLUDE_V2);
    EnableGroups();
}

void CMP3InfoDialog::EnableGroups()
{
    auto enable = [this](int id, bool on) {
        if (platform::CWnd* control = GetDlgItem(id))
            control->EnableWindow(on);
    };
    for (const Field& field : kV1Fields)
        enable(field.id, tags.includeV1 != 0);
    enable(IDC_MP3TAG_V1_GENRE, tags.includeV1 != 0);
    for (const Field& field : kV2Fields)
        enable(field.id, tags.includeV2 != 0);
    enable(IDC_MP3TAG_V2_GENRE, tags.includeV2 != 0);
}

void CMP3InfoDialog::OnGenreSelected()
{
    const char* name = ID3GenreTable::GenreName(Selection(IDC_MP3TAG_V2_GENRE));
    SetDlgItemText(IDC_MP3TAG_SPECIFIC_GENRE, name ? name : "");
}

void CMP3InfoDialog::OnSpecificGenreChanged()
{
    // A name without a table index clears the row, while the typed text stays in its field.
    Select(IDC_MP3TAG_V2_GENRE, ID3GenreTable::GenreIndex(GetDlgItemText(IDC_MP3TAG_SPECIFIC_GENRE).c_str()));
}

void CMP3InfoDialog::CopyFields(bool v1ToV2)
{
    // Index of the source column: copying v1 to v2 reads pair[0] and writes pair[1], the other
    // direction reads pair[1] and writes pair[0]. Empty fields are copied too.
    const int from = v1ToV2 ? 0 : 1;
    for (const auto& pair : kCopyPairs)
        SetDlgItemText(pair[1 - from], GetDlgItemText(pair[from]));
    if (v1ToV2) {
        Select(IDC_MP3TAG_V2_GENRE, Selection(IDC_MP3TAG_V1_GENRE));
        // Selecting a row from code sends no CBN_SELCHANGE, so the name is refreshed here; the
        // ID3v1 side has no genre name field to refresh.
        OnGenreSelected();
    } else {
        Select(IDC_MP3TAG_V1_GENRE, Selection(IDC_MP3TAG_V2_GENRE));
    }
}

// Only a changed field is set, so pressing Update again after a failed
// rewrite keeps the value Cancel goes back to.
void CMP3InfoDialog::StoreField(const char* key, const std::string& text)
{
    // Compared after clipping, so an overlong text whose clipped form matches the stored value
    // counts as unchanged. A missing key is set even to an empty text.
    const std::string value = CKeyValueList::Clip(text, 1023);
    const char* now = tags.list.Find(key);
    if (!now || value != now)
        tags.list.Set(key, value.c_str());
}

void CMP3InfoDialog::OnUpdate()
{
    for (const Field& field : kV1Fields)
        StoreField(field.key, GetDlgItemText(field.id));
    for (const Field& field : kV2Fields)
        StoreField(field.key, GetDlgItemText(field.id));
    // No selection is stored as "-1", which GenreNumber reads back as -1 when the dialog next
    // opens.
    StoreField("V1Genre", std::to_string(Selection(IDC_MP3TAG_V1_GENRE)));
    StoreField("V2GenreNumber", std::to_string(Selection(IDC_MP3TAG_V2_GENRE)));
    const std::string path = document ? document->documentPath : "";
    // A document without a path, or one of another format, has no MP3 file to rewrite; its tags
    // change in memory alone.
    const bool mp3OnDisk = !path.empty() && std::string(FileFormatTable::ForPath(path).code) == "MP3" &&
                           platform::FileExists(path);
    // On failure the dialog stays open with the list uncommitted, so Cancel can still undo and
    // Update can try again.
    if (mp3OnDisk && UpdateTags() != RESULT_OK)
        return;
    tags.list.Commit();
    openedIncludeV1 = tags.includeV1;
    openedIncludeV2 = tags.includeV2;
    if (document)
        CKeyValueList::SyncFromID3(tags.list, &document->wmaInfoDialog.wmaList, &document->oggInfoDialog.oggList);
    EndDialog(platform::IDOK);
}

// Return in a field presses Update, the default button.
void CMP3InfoDialog::OnOK()
{
    OnUpdate();
}

void CMP3InfoDialog::OnCancel()
{
    // Rollback is called on the list alone; the include flags lie outside it and are put back by
    // hand.
    tags.list.Rollback();
    tags.includeV1 = openedIncludeV1;
    tags.includeV2 = openedIncludeV2;
    EndDialog(platform::IDCANCEL);
}
