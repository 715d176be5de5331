#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An Ogg file as a careful reader sees it: its logical streams in file
// order with their packets, page numbers and vendor text, and whether
// every byte belongs to a whole page whose CRC holds.
struct OggLogicalStream {
    int serial = 0;
    std::vector<std::vector<uint8_t>> packets; // the three headers first
    std::vector<uint32_t> pageNumbers;
    std::string vendor; // from the comment header, when it has one
};

struct OggLayout {
    bool intact = false;
    std::vector<OggLogicalStream> streams;
};

OggLayout ReadOggLayout(const std::vector<uint8_t>& bytes);

// Pages `packets` as one logical stream: the first alone on its page, the
// two headers after it on pages of their own, the rest as audio (with
// `audioWithHeaders` the first audio packet shares the last header page).
std::vector<uint8_t> PageOggPackets(int serial, const std::vector<std::vector<uint8_t>>& packets,
                                    bool audioWithHeaders = false);
