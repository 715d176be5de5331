/*
 * Fills the WMA export dialog and gathers what the encoder needs. Title, artist, album and year
 * live in members that TakeChoices reads back from the fields, while the genre has no member and
 * comes from the document's WMA list each time Settings is called.
 */
#include "WMADialog.h"

#include <iterator>

#include "DialogResources.h"
#include "EditorDoc.h"
#include "Resource.h"

CWMADialog::CWMADialog() : CExportDialog(LoadDialogResource(IDD_WMA_EXPORT), IDC_WMA_EXPORT_UPDATE)
{
}

const std::vector<std::string>& CWMADialog::QualityNames()
{
    static const std::vector<std::string> names = {
        "128 Kbps - Above CD Quality", "96 Kbps - Above CD Quality",  "64 Kbps - CD Quality",
        "48 Kbps - Near CD Quality",   "32 Kbps - Below CD Quality", "28.8 Kbps - FM Radio Quality"};
    // Stops the build when the encoder's table changes length, since qualityIndex counts into both
    // lists. It does not check that the order agrees.
    static_assert(std::size(platform::kWmaBitRates) == 6);
    return names;
}

platform::WmaSettings CWMADialog::Settings() const
{
    // Without a document, or when Get returns null, the genre is empty text.
    const char* genre = document ? document->wmaInfoDialog.wmaList.Get("WM/Genre") : nullptr;
    return {qualityIndex, title, artist, album, year, genre ? genre : ""};
}

void CWMADialog::FillTagFields()
{
    // The members go in first, then ShowKeys is given the same fields with the document's list;
    // without a document the members' text stands.
    SetDlgItemText(IDC_WMA_EXPORT_TITLE, title);
    SetDlgItemText(IDC_WMA_EXPORT_ARTIST, artist);
    SetDlgItemText(IDC_WMA_EXPORT_ALBUM, album);
    SetDlgItemText(IDC_WMA_EXPORT_YEAR, year);
    if (!document)
        return;
    ShowKeys(document->wmaInfoDialog.wmaList, {{IDC_WMA_EXPORT_TITLE, "Title"},
                                               {IDC_WMA_EXPORT_ARTIST, "Author"},
                                               {IDC_WMA_EXPORT_ALBUM, "WM/AlbumTitle"},
                                               {IDC_WMA_EXPORT_YEAR, "WM/Year"},
                                               {IDC_WMA_EXPORT_GENRE, "WM/Genre"}});
}

void CWMADialog::RunTagEditor()
{
    if (document)
        document->wmaInfoDialog.DoModal();
}

void CWMADialog::FillChoices()
{
    FillList(IDC_WMA_EXPORT_QUALITY, QualityNames(), qualityIndex);
}

bool CWMADialog::TakeChoices()
{
    const int selected = Selection(IDC_WMA_EXPORT_QUALITY);
    // With no usable selection the earlier quality is kept, so qualityIndex stays a valid index.
    if (selected >= 0 && selected < int(QualityNames().size()))
        qualityIndex = selected;
    artist = FieldText(IDC_WMA_EXPORT_ARTIST);
    album = FieldText(IDC_WMA_EXPORT_ALBUM);
    title = FieldText(IDC_WMA_EXPORT_TITLE);
    year = FieldText(IDC_WMA_EXPORT_YEAR);
    return true;
}
