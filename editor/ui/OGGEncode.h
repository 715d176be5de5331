#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ExportDialog.h"
#include "platform/OggVorbisEncoder.h"

// The Ogg Vorbis export's settings: the nominal bit rate. The comments
// written are the document's Vorbis list, which the dialog only shows.
class COGGEncode : public CExportDialog {
public:
    COGGEncode();

    // The bit rates offered, highest first (kbit/s).
    static const std::vector<int>& BitRates();

    // What the encoder gets: the chosen bit rate and the Vorbis comments
    // that hold a value.
    platform::OggVorbisSettings Settings() const;

    std::string bitRateText = "128";
    int32_t bitRate = 128;

protected:
    void FillTagFields() override;
    void RunTagEditor() override;
    void FillChoices() override;
    // A bit rate the encoder would not make for the document is said at
    // once, and the dialog stays open for another choice.
    bool TakeChoices() override;
};
