/*
 * Keeps planned failures in a mutex-guarded list that is searched by operation and path; used-up
 * entries stay there without effect until the list is cleared.
 */
#include "platform/FileFaults.h"

#include <mutex>
#include <vector>

#include "platform/LastError.h"

namespace platform {

namespace {

struct Fault {
    FileOp op;
    std::string pathPart;
    int error;
    int times;
    int skip;
};

std::mutex faultLock;
std::vector<Fault> faults;

} // namespace

void InjectFileFault(FileOp op, const std::string& pathPart, int error, int times, int skip)
{
    std::lock_guard<std::mutex> guard(faultLock);
    faults.push_back({op, pathPart, error, times, skip});
}

void ClearFileFaults()
{
    std::lock_guard<std::mutex> guard(faultLock);
    faults.clear();
}

bool FileFaultDue(FileOp op, const std::string& path)
{
    std::lock_guard<std::mutex> guard(faultLock);
    for (Fault& fault : faults) {
        if (fault.op != op || fault.times <= 0 || path.find(fault.pathPart) == std::string::npos)
            continue;
        // With skip 1 and times 2, the first match passes this entry and the next two fail. The
        // entry that fires ends the search, so later ones keep their counts.
        if (fault.skip > 0) {
            --fault.skip;
            continue;
        }
        --fault.times;
        SetLastSystemError(fault.error);
        return true;
    }
    return false;
}

} // namespace platform
