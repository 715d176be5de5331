/*
 * Repeats write, or pwrite when an offset is given, until the whole buffer is taken or a call
 * fails.
 */
#include "WriteAll.h"

#include <cerrno>
#include <unistd.h>

bool WriteAll(int fd, const uint8_t* data, size_t count, off_t offset)
{
    while (count > 0) {
        const ssize_t done = offset < 0 ? ::write(fd, data, count) : ::pwrite(fd, data, count, offset);
        if (done < 0 && errno == EINTR)
            continue;
        // Zero counts as failure too, since retrying without progress could loop for ever.
        if (done <= 0)
            return false;
        data += done;
        count -= size_t(done);
        if (offset >= 0)
            offset += done;
    }
    return true;
}
