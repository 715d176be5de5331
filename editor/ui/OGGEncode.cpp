/*
 * Supplies the Ogg Vorbis parts of the shared export dialog: its bit rates, its tag fields and the
 * settings for the encoder. Tags are not copied into this class; they are read from the document's
 * Vorbis list whenever they are shown or the settings are built, so edits made in the tag editor
 * count without a further step.
 */
#include "OGGEncode.h"

#include "DialogResources.h"
#include "EditorDoc.h"
#include "Resource.h"

namespace {

const std::vector<int> kBitRates = {320, 256, 224, 192, 160, 128, 112, 96, 80, 64};

} // namespace

COGGEncode::COGGEncode() : CExportDialog(LoadDialogResource(IDD_OGG_EXPORT), IDC_OGG_EXPORT_UPDATE)
{
}

const std::vector<int>& COGGEncode::BitRates()
{
    return kBitRates;
}

platform::OggVorbisSettings COGGEncode::Settings() const
{
    // Without a document the settings carry the bit rate and no comments.
    platform::OggVorbisSettings settings{bitRate, {}};
    if (document) {
        const CKeyValueList& list = document->oggInfoDialog.oggList;
        list.ForEach([&settings, &list](const char* key, const char* value) {
            // An empty value or a key marked deleted is left out, so a basic key that was never
            // filled in writes no comment.
            if (*value && !list.IsDeleted(key))
                settings.comments.emplace_back(key, value);
        });
    }
    return settings;
}

void COGGEncode::FillTagFields()
{
    if (!document)
        return;
    ShowKeys(document->oggInfoDialog.oggList, {{IDC_OGG_EXPORT_TITLE, "TITLE"},
                                               {IDC_OGG_EXPORT_ARTIST, "ARTIST"},
                                               {IDC_OGG_EXPORT_ALBUM, "ALBUM"},
                                               {IDC_OGG_EXPORT_TRACK, "TRACKNUMBER"},
                                               {IDC_OGG_EXPORT_DATE, "DATE"},
                                               {IDC_OGG_EXPORT_GENRE, "GENRE"},
                                               {IDC_OGG_EXPORT_COMMENT, "COMMENT"}});
}

void COGGEncode::RunTagEditor()
{
    if (document)
        document->oggInfoDialog.DoModal();
}

void COGGEncode::FillChoices()
{
    FillBitRates(IDC_OGG_EXPORT_BIT_RATE, kBitRates, bitRateText);
}

bool COGGEncode::TakeChoices()
{
    // Uses the same list as FillChoices, and updates both the number and its text through the
    // pointers.
    return TakeBitRate(IDC_OGG_EXPORT_BIT_RATE, kBitRates, "OGG", platform::OggVorbisEncoder::TakesBitRate, &bitRate,
                       &bitRateText);
}
