#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ExportDialog.h"
#include "platform/Mp3Encoder.h"

// The MP3 export's settings: the constant bit rate, from the list the
// document's sample rate allows, and the ID3 fields written with the file.
class CMP3Dialog : public CExportDialog {
public:
    CMP3Dialog();

    // The bit rates offered for audio at `sampleRate`, highest first (kbit/s).
    static const std::vector<int>& BitRatesFor(int32_t sampleRate);
    // The genre the ID3 list names: its v1 number, else its v2 number, else
    // the number of its v2 genre name; -1 for none.
    static int GenreNumberOf(const CKeyValueList& id3);

    // What the encoder gets: the chosen bit rate, the fields as OK took
    // them and the genre of the document's ID3 list.
    platform::Mp3Settings Settings() const;

    std::string bitRateText = "128";
    int32_t bitRate = 128;
    int32_t genre = 0;
    std::string album;
    std::string artist;
    std::string year;
    std::string comment;
    std::string title;

protected:
    void FillTagFields() override;
    void RunTagEditor() override;
    void FillChoices() override;
    bool TakeChoices() override;
};
