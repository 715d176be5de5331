/*
 * Reads and writes a WMA file's attributes through an outside library and keeps them in wmaList.
 * ReadTags fills the list from a file; UpdateTag stores the fields in it, writes it to the
 * document's file if there is one, then commits and closes. Both pass the result on to the
 * document's MP3 and Ogg lists.
 */
#include "WMAInfoDialog.h"

#include "EditorDoc.h"
#include "Generic.h"
#include "TagResource.h"
#include "WmaRuntimeOffer.h"
#include "outside-libs/WmaAttributes.h"
#include "platform/FileReplacement.h"
#include "platform/NewFileBeside.h"
#include "platform/OutsideLibrary.h"
#include "platform/PlacementRecord.h"

namespace {

// Initialized by position, so the entries must follow the order of the members of Controls. The
// keys must be spelled as in kAttributes, whose names make up wmaList.
const CTagListDialog::Controls kControls{
    "WMA",
    {{IDC_WMATAG_TITLE, "Title"},
     {IDC_WMATAG_ARTIST, "Author"},
     {IDC_WMATAG_ALBUM, "WM/AlbumTitle"},
     {IDC_WMATAG_TRACK, "WM/TrackNumber"},
     {IDC_WMATAG_YEAR, "WM/Year"},
     {IDC_WMATAG_GENRE, "WM/Genre"},
     {IDC_WMATAG_DESCRIPTION, "Description"}},
    IDC_WMATAG_KEYS,
    IDC_WMATAG_VALUE,
    IDC_WMATAG_EDIT,
    IDC_WMATAG_UPDATE,
    IDC_WMATAG_CANCEL,
};

// ReadTags and UpdateTag each load this library anew and look up the one entry they need.
constexpr const char* kLibrary = "Gristlet.dll";

} // namespace

const char* const CWMAInfoDialog::kAttributes[kAttributeCount] = {
    "Author", "Copyright", "Description", "Rating", "Title", "WM/AlbumArtist", "WM/AlbumCoverURL", "WM/AlbumTitle",
    "WM/AudioFileURL", "WM/AudioSourceURL", "WM/AuthorURL", "WM/BeatsPerMinute", "WM/Category", "WM/Composer",
    "WM/Conductor", "WM/ContentDistributor", "WM/ContentGroupDescription", "WM/Director", "WM/DVDID",
    "WM/EncodedBy", "WM/EncodingSettings", "WM/EncodingTime", "WM/Genre", "WM/GenreID", "WM/InitialKey",
    "WM/ISRC", "WM/Language", "WM/Lyrics", "WM/Lyrics_Synchronised", "WM/MCDI", "WM/MediaClassPrimaryID",
    "WM/MediaClassSecondaryID", "WM/MediaCredits", "WM/MediaIsDelay", "WM/MediaIsFinale", "WM/MediaIsLive",
    "WM/MediaIsPremiere", "WM/MediaIsRepeat", "WM/MediaIsSAP", "WM/MediaIsSubtitled", "WM/MediaIsStereo",
    "WM/MediaNetworkAffiliation", "WM/MediaOriginalBroadcastDateTime", "WM/MediaOriginalChannel",
    "WM/MediaStationCallSign", "WM/MediaStationName", "WM/ModifiedBy", "WM/Mood", "WM/OriginalAlbumTitle",
    "WM/OriginalArtist", "WM/OriginalFilename", "WM/OriginalLyricist", "WM/OriginalReleaseTime",
    "WM/OriginalReleaseYear", "WM/ParentalRating", "WM/ParentalRatingReason", "WM/PartOfSet", "WM/Period",
    "WM/Producer", "WM/PromotionURL", "WM/Provider", "WM/ProviderCopyright", "WM/ProviderRating",
    "WM/ProviderStyle", "WM/Publisher", "WM/RadioStationName", "WM/RadioStationOwner", "WM/SharedUserRating",
    "WM/SubTitle", "WM/SubTitleDescription", "WM/Text", "WM/ToolName", "WM/ToolVersion", "WM/Track",
    "WM/TrackNumber", "WM/UniqueFileIdentifier", "WM/UserWebURL", "WM/WMCollectionGroupID", "WM/WMCollectionID",
    "WM/WMContentID", "WM/Writer", "WM/Year"};

// The base gets wmaList before that member is constructed, so the base constructor may bind the
// reference but must not use the list. Each known name starts with an empty value, and the commit
// makes that the state to go back to.
CWMAInfoDialog::CWMAInfoDialog(platform::CWnd* parent) : CTagListDialog(IDD_WMA_INFO, wmaList, kControls, parent)
{
    for (const char* name : kAttributes)
        wmaList.Add(name, "");
    wmaList.Commit();
}

// Fails, leaving the lists untouched, when the library or its entry cannot be had. Otherwise the
// result is RESULT_OK, whatever attributes the read finds.
int CWMAInfoDialog::ReadTags(const char* path)
{
    platform::OutsideLibrary library(kLibrary);
    const auto get = library.ExportAs<WMAGetAttributeFunction>("WMAGetAttribute");
    if (!get)
        return RESULT_FAILED;
    wmaList.ReadAttributes(get, path);
    if (document)
        CKeyValueList::SyncFromWMA(wmaList, &document->mp3InfoDialog.tags.list, &document->oggInfoDialog.oggList);
    return RESULT_OK;
}

void CWMAInfoDialog::UpdateTag()
{
    StoreFields();
    const std::string path = DocumentFile("WMA");
    // With no WMA file on disk the update changes the lists alone and still closes the dialog.
    if (!path.empty()) {
        platform::OutsideLibrary library(kLibrary);
        const auto set = library.ExportAs<WMASetAttributeFunction>("WMASetAttribute");
        // As the import does; the dialog stays open for another Update once installed.
        if (!set) {
            OfferWmaRuntimeInstall(DescribeMissingWmaSupport(kLibrary, library, "WMASetAttribute"));
            return;
        }
        // A file of several links the library writes over in place, its
        // whole new contents kept beside it meanwhile: recorded, a write a
        // kill cuts short is finished by the next start.
        platform::PlacementRecord record;
        // The link is resolved first, so that the link count, the copy's path and the record all
        // refer to the real file.
        const std::string file = platform::FinalLinkTarget(path);
        // The record has to be written before WriteAttributes starts, or a kill during the write
        // would leave nothing for the next start to act on.
        if (platform::HardLinkCount(file) > 1)
            record.Write(platform::PlacementRecord::Kind::Whole, platform::NewFileBeside::LibraryCopyPath(file), file);
        int failures = 0;
        wmaList.WriteAttributes(set, path.c_str(), &failures);
        // Kept after a failed write only while the copy exists, because the copy holds the
        // contents needed to finish the write.
        if (failures > 0 && platform::FileExists(platform::NewFileBeside::LibraryCopyPath(file)))
            record.Keep();
        if (failures > 0) {
            Show("Failed to write the tag info into " + path);
            return;
        }
    }
    // Reached only when the write succeeded or there was no file. The failure paths return before
    // it, so Cancel can still restore the values from before the Update.
    wmaList.Commit();
    if (document)
        CKeyValueList::SyncFromWMA(wmaList, &document->mp3InfoDialog.tags.list, &document->oggInfoDialog.oggList);
    EndDialog(platform::IDOK);
}
