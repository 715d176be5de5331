#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ExportDialog.h"
#include "platform/WmaEncoder.h"

// The WMA export's settings: the quality (a bit rate from the encoder's
// list) and the tag fields of the file's content description.
class CWMADialog : public CExportDialog {
public:
    CWMADialog();

    // The quality list's entries, in the order of platform::kWmaBitRates.
    static const std::vector<std::string>& QualityNames();

    // What the encoder gets: the chosen quality, the fields as OK took them
    // and the genre of the document's WMA list.
    platform::WmaSettings Settings() const;

    int32_t qualityIndex = 2;
    std::string album;
    std::string artist;
    std::string year;
    std::string title;

protected:
    void FillTagFields() override;
    void RunTagEditor() override;
    void FillChoices() override;
    bool TakeChoices() override;
};
