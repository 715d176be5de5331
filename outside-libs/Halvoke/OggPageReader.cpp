#include "OggPageReader.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

// Large reads keep the system calls few; a page is at most 65307 bytes,
// so one always fits whole beside what is left of the last read.
constexpr size_t kReadBytes = 1 << 20;
constexpr size_t kLargestPage = 27 + 255 + 255 * 255;
constexpr size_t kFixedHeader = 27;
constexpr size_t kChecksumOffset = 22;
constexpr uint8_t kCapture[4] = {'O', 'g', 'g', 'S'};

} // namespace

OggPageReader::OggPageReader(int descriptor) : descriptor(descriptor), buffer(kReadBytes + kLargestPage) {}

OggPageReader::Result OggPageReader::Next(ogg_page* page)
{
    size_t headerBytes = 0;
    size_t bodyBytes = 0;
    if (const Result measured = Measure(&headerBytes, &bodyBytes); measured != Result::Page)
        return measured;
    page->header = buffer.data() + unread;
    page->header_len = long(headerBytes);
    page->body = page->header + headerBytes;
    page->body_len = long(bodyBytes);
    if (!Intact(*page))
        return Result::Damaged;
    pageStart = unreadOffset;
    pageEnd = pageStart + headerBytes + bodyBytes;
    unread += headerBytes + bodyBytes;
    unreadOffset = pageEnd;
    return Result::Page;
}

// The sizes of the page at the read position, once all of it is in memory.
OggPageReader::Result OggPageReader::Measure(size_t* headerBytes, size_t* bodyBytes)
{
    const bool whole = Have(kFixedHeader);
    if (failed)
        return Result::ReadFailed;
    if (!whole)
        return unread == filled ? Result::End : Result::Damaged;
    const uint8_t* header = buffer.data() + unread;
    if (std::memcmp(header, kCapture, sizeof kCapture) != 0)
        return Result::Damaged;
    const size_t segments = header[26];
    if (!Have(kFixedHeader + segments))
        return failed ? Result::ReadFailed : Result::Damaged;
    header = buffer.data() + unread;
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i)
        body += header[kFixedHeader + i];
    *headerBytes = kFixedHeader + segments;
    *bodyBytes = body;
    if (!Have(*headerBytes + body))
        return failed ? Result::ReadFailed : Result::Damaged;
    return Result::Page;
}

// Whether `bytes` from the read position are in memory, reading on as needed.
bool OggPageReader::Have(size_t bytes)
{
    while (filled - unread < bytes) {
        if (atEnd || failed || !Fill())
            return false;
    }
    return true;
}

bool OggPageReader::Fill()
{
    // What is left of the last read moves to the front; it is less than a page.
    std::memmove(buffer.data(), buffer.data() + unread, filled - unread);
    filled -= unread;
    unread = 0;
    ssize_t got;
    do
        got = ::read(descriptor, buffer.data() + filled, kReadBytes);
    while (got < 0 && errno == EINTR);
    if (got < 0) {
        failed = true;
        return false;
    }
    if (got == 0)
        atEnd = true;
    filled += size_t(got);
    return got > 0;
}

// libogg's own checksum over the page, its stored CRC put back afterwards.
bool OggPageReader::Intact(ogg_page& page)
{
    uint8_t stored[4];
    std::memcpy(stored, page.header + kChecksumOffset, sizeof stored);
    ogg_page_checksum_set(&page);
    const bool intact = std::memcmp(stored, page.header + kChecksumOffset, sizeof stored) == 0;
    std::memcpy(page.header + kChecksumOffset, stored, sizeof stored);
    return intact;
}
