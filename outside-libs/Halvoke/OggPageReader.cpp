#include "OggPageReader.h"

#include <cerrno>
#include <unistd.h>

namespace {

constexpr long kReadBytes = 64 * 1024;

} // namespace

OggPageReader::OggPageReader(int descriptor) : descriptor(descriptor)
{
    ogg_sync_init(&sync);
}

OggPageReader::~OggPageReader()
{
    ogg_sync_clear(&sync);
}

OggPageReader::Result OggPageReader::Next(ogg_page* page)
{
    for (;;) {
        const int found = ogg_sync_pageout(&sync, page);
        if (found > 0)
            return Result::Page;
        if (found < 0)
            return Result::Damaged;
        if (atEnd)
            return sync.fill == sync.returned ? Result::End : Result::Damaged;
        if (!Fill())
            return Result::ReadFailed;
    }
}

bool OggPageReader::Fill()
{
    char* buffer = ogg_sync_buffer(&sync, kReadBytes);
    if (buffer == nullptr)
        return false;
    ssize_t got;
    do
        got = ::read(descriptor, buffer, size_t(kReadBytes));
    while (got < 0 && errno == EINTR);
    if (got < 0)
        return false;
    if (got == 0)
        atEnd = true;
    return ogg_sync_wrote(&sync, long(got)) == 0;
}
