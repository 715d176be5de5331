#include "platform/ImportFileRemoval.h"

#include <cerrno>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

#include "platform/FileFaults.h"
#include "platform/FileSharing.h"
#include "platform/LastError.h"

namespace platform {

bool RemoveImportFile(const std::string& path)
{
    if (FileFaultDue(FileOp::Delete, path) || SharingViolation(path))
        return false;
    // While a descriptor holds the file, the unlink only drops its name;
    // the file's release waits for the descriptor's close.
    const int held = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (::unlink(path.c_str()) != 0) {
        const int error = errno;
        if (held >= 0)
            ::close(held);
        SetLastSystemError(error);
        return false;
    }
    if (held >= 0)
        std::thread([held] { ::close(held); }).detach();
    return true;
}

} // namespace platform
