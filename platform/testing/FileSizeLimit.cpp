/*
 * Lowers the process's file size limit for the lifetime of an object, then restores it.
 */
#include "platform/testing/FileSizeLimit.h"

#include <csignal>
#include <sys/resource.h>

namespace platform::testing {

FileSizeLimit::FileSizeLimit(uint64_t bytes)
{
    struct rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    previous = limit.rlim_cur;
    previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit moves; an unprivileged process could not raise a lowered hard limit
    // again.
    limit.rlim_cur = rlim_t(bytes);
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    struct rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(previous);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, previousHandler);
}

} // namespace platform::testing
