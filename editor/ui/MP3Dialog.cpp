/*
 * Prepares what the MP3 encoder gets: a bit rate from the list that suits the document's sample
 * rate, and tag texts that start from the document's ID3 list and can be edited in the dialog.
 * FillChoices and FillTagFields load the controls; TakeChoices reads them back into the members,
 * which Settings then packs. The genre is not read from its field but worked out from the ID3 list
 * by GenreNumberOf, both for showing and for storing.
 */
#include "MP3Dialog.h"

#include <cstdlib>

#include "DialogResources.h"
#include "EditorDoc.h"
#include "ID3GenreTable.h"
#include "Resource.h"

namespace {

const std::vector<int> kFullRateBitRates = {320, 256, 224, 192, 160, 128, 112, 96, 80, 64, 56, 48, 40, 32};
const std::vector<int> kHalfRateBitRates = {160, 144, 128, 112, 96, 80, 64, 56, 48, 40, 32, 24, 16, 8};

// Folds a missing key and an empty value into null, so that callers need a single test.
const char* NonEmpty(const CKeyValueList& list, const char* key)
{
    const char* value = list.Get(key);
    return value && *value ? value : nullptr;
}

// A stored genre number, or -1 for none, an empty key or a number out of the table.
int GenreNumber(const char* text)
{
    if (!text)
        return -1;
    char* end = nullptr;
    const long number = std::strtol(text, &end, 10);
    // The number must fill the whole text: "17a" stops strtol at the "a" and gives -1. An empty
    // text would parse as 0, so callers filter it with NonEmpty first.
    return *end == '\0' && ID3GenreTable::GenreName(int(number)) ? int(number) : -1;
}

} // namespace

CMP3Dialog::CMP3Dialog() : CExportDialog(LoadDialogResource(IDD_MP3_EXPORT), IDC_MP3_EXPORT_UPDATE)
{
}

const std::vector<int>& CMP3Dialog::BitRatesFor(int32_t sampleRate)
{
    // 44100 gets the list that starts at 320; 22050, and the 0 passed without a document, get the
    // one that starts at 160.
    return sampleRate >= 32000 ? kFullRateBitRates : kHalfRateBitRates;
}

int CMP3Dialog::GenreNumberOf(const CKeyValueList& id3)
{
    for (const char* key : {"V1Genre", "V2GenreNumber"}) {
        // A number outside the table does not end the search; the next key is tried.
        const int number = GenreNumber(NonEmpty(id3, key));
        if (number >= 0)
            return number;
    }
    const char* name = NonEmpty(id3, "V2SpecificGenre");
    return name ? ID3GenreTable::GenreIndex(name) : -1;
}

platform::Mp3Settings CMP3Dialog::Settings() const
{
    // Positional, so the order must match the members of Mp3Settings.
    return {bitRate, genre, title, artist, album, year, comment};
}

void CMP3Dialog::FillTagFields()
{
    // The dialog's own texts go in first; the ID3 values below replace them only where they hold
    // text.
    for (const auto& [id, text] : {std::pair<int, const std::string&>{IDC_MP3_EXPORT_TITLE, title},
                                   {IDC_MP3_EXPORT_ARTIST, artist},
                                   {IDC_MP3_EXPORT_ALBUM, album},
                                   {IDC_MP3_EXPORT_YEAR, year},
                                   {IDC_MP3_EXPORT_COMMENT, comment}})
        SetDlgItemText(id, text);
    if (!document)
        return;
    const CKeyValueList& id3 = document->mp3InfoDialog.tags.list;
    // The v1 field wins when it holds text: it is what most players show.
    const struct {
        int id;
        const char* v1;
        const char* v2;
    } fields[] = {{IDC_MP3_EXPORT_TITLE, "V1Title", "V2Title"},
                  {IDC_MP3_EXPORT_ARTIST, "V1Artist", "V2Artist"},
                  {IDC_MP3_EXPORT_ALBUM, "V1Album", "V2Album"},
                  {IDC_MP3_EXPORT_YEAR, "V1Year", "V2Year"},
                  {IDC_MP3_EXPORT_COMMENT, "V1Comment", "V2Comment"}};
    for (const auto& field : fields) {
        const char* value = NonEmpty(id3, field.v1);
        if (!value)
            value = NonEmpty(id3, field.v2);
        if (value)
            SetDlgItemText(field.id, value);
    }
    // A genre of the file's own naming, outside the table, is shown as it is.
    const int number = GenreNumberOf(id3);
    const char* ownName = NonEmpty(id3, "V2SpecificGenre");
    SetDlgItemText(IDC_MP3_EXPORT_GENRE, number >= 0 ? ID3GenreTable::GenreName(number) : ownName ? ownName : "");
}

void CMP3Dialog::RunTagEditor()
{
    if (document)
        document->mp3InfoDialog.DoModal();
}

void CMP3Dialog::FillChoices()
{
    // A choice made for audio of another rate may not be offered now.
    FillBitRates(IDC_MP3_EXPORT_BIT_RATE, BitRatesFor(document ? document->sampleRate : 0), bitRateText);
}

bool CMP3Dialog::TakeChoices()
{
    // A refused bit rate returns before any field is taken, so the tag members keep their earlier
    // values.
    if (!TakeBitRate(IDC_MP3_EXPORT_BIT_RATE, BitRatesFor(document ? document->sampleRate : 0), "MP3",
                     platform::Mp3Encoder::TakesBitRate, &bitRate, &bitRateText))
        return false;
    artist = FieldText(IDC_MP3_EXPORT_ARTIST);
    album = FieldText(IDC_MP3_EXPORT_ALBUM);
    title = FieldText(IDC_MP3_EXPORT_TITLE);
    year = FieldText(IDC_MP3_EXPORT_YEAR);
    comment = FieldText(IDC_MP3_EXPORT_COMMENT);
    genre = document ? GenreNumberOf(document->mp3InfoDialog.tags.list) : -1;
    return true;
}
