#pragma once

#include <ogg/ogg.h>

// Reads an Ogg file page by page, checking each page's CRC. A rewrite
// copies every byte it does not replace, so anything but whole, intact
// pages end to end (bytes skipped to find a page, or a page cut off at the
// end) is damage rather than something to step over.
class OggPageReader {
public:
    enum class Result { Page, End, Damaged, ReadFailed };

    explicit OggPageReader(int descriptor);
    ~OggPageReader();
    OggPageReader(const OggPageReader&) = delete;
    OggPageReader& operator=(const OggPageReader&) = delete;

    // The page stays valid until the next call.
    Result Next(ogg_page* page);

private:
    bool Fill();

    int descriptor;
    ogg_sync_state sync;
    bool atEnd = false;
};
