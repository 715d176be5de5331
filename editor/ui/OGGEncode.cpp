#include "OGGEncode.h"

#include "DialogResources.h"
#include "EditorDoc.h"
#include "Resource.h"
#include "platform/MessageBox.h"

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

std::string COGGEncode::RefusalOf(int rate, int channels, int32_t sampleRate)
{
    if (platform::OggVorbisEncoder::TakesBitRate(channels, sampleRate, rate))
        return {};
    std::string offered;
    for (const int other : kBitRates) {
        if (platform::OggVorbisEncoder::TakesBitRate(channels, sampleRate, other))
            offered += (offered.empty() ? "" : ", ") + std::to_string(other);
    }
    std::string text = "Sorry, the OGG encoder cannot make " + std::to_string(rate) + " Kbps from " +
                       (channels == 1 ? "mono" : "stereo") + " audio at " + std::to_string(sampleRate) + " Hz.";
    if (offered.empty())
        return text + "  It takes none of the listed bit rates at this frequency: convert the audio first with "
                      "\"Tools->Change Audio Quality\".";
    return text + "  Please choose one of: " + offered + " Kbps.";
}

platform::OggVorbisSettings COGGEncode::Settings() const
{
    platform::OggVorbisSettings settings{bitRate, {}};
    if (document) {
        document->oggInfoDialog.oggList.ForEach([&settings](const char* key, const char* value) {
            if (*value)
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
    const int chosen = SelectedBitRate(IDC_OGG_EXPORT_BIT_RATE, kBitRates);
    if (!chosen)
        return true;
    if (document) {
        const std::string refusal = RefusalOf(chosen, document->channels, document->sampleRate);
        if (!refusal.empty()) {
            platform::ShowMessageBox(refusal, platform::BoxInformation);
            return false;
        }
    }
    bitRate = chosen;
    bitRateText = std::to_string(chosen);
    return true;
}
