#pragma once

#include <cstdint>
#include <vector>

#include <ogg/ogg.h>

// Reads an Ogg file page by page, checking each page's CRC. A rewrite
// copies every byte it does not replace, so anything but whole, intact
// pages end to end (bytes skipped to find a page, or a page cut off at the
// end) is damage rather than something to step over.
class OggPageReader {
public:
    enum class Result { Page, End, Damaged, ReadFailed };

    explicit OggPageReader(int descriptor);
    OggPageReader(const OggPageReader&) = delete;
    OggPageReader& operator=(const OggPageReader&) = delete;

    // The page lies in the reader's own memory, which the caller may change
    // (a new page number and CRC), and stays valid until the next call.
    Result Next(ogg_page* page);
    // Where in the file the page last given starts, and where it ends.
    uint64_t PageStart() const { return pageStart; }
    uint64_t PageEnd() const { return pageEnd; }
    int Descriptor() const { return descriptor; }

private:
    Result Measure(size_t* headerBytes, size_t* bodyBytes);
    bool Have(size_t bytes);
    bool Fill();
    bool Intact(ogg_page& page);

    int descriptor;
    std::vector<uint8_t> buffer;
    // The bytes read but not yet given as pages, and the file offset of the first.
    size_t unread = 0;
    size_t filled = 0;
    uint64_t unreadOffset = 0;
    uint64_t pageStart = 0;
    uint64_t pageEnd = 0;
    bool atEnd = false;
    bool failed = false;
};
