// A program that does nothing but save: it holds the run folder given as
// its first argument, as the editor holds its own, and saves the file named
// by its third argument over and over through the editor's save routine,
// from a file in the run folder (its second argument), alternating between
// two contents, until it is killed.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/File.h"
#include "platform/FileReplacement.h"
#include "platform/FolderLock.h"
#include "platform/PlacementRecord.h"

namespace {

bool WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes)
{
    platform::File file = platform::File::Open(path, platform::FileAccess::Write, platform::FileCreation::CreateAlways);
    return file.Write(bytes.data(), bytes.size()) && file.Close();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 6)
        return 2;
    const std::string run = argv[1], from = argv[2], target = argv[3];
    platform::FolderLock lock;
    if (!lock.Acquire(run))
        return 3;
    platform::SetPlacementRecordFolder(run);
    const size_t sizes[2] = {std::stoul(argv[4]), std::stoul(argv[5])};
    std::vector<uint8_t> versions[2];
    for (int v = 0; v < 2; ++v)
        versions[v].assign(sizes[v], uint8_t('a' + v));
    for (int round = 0;; ++round) {
        if (!WriteWhole(from, versions[round % 2]) || !platform::ReplaceFileWith(from, target))
            return 4;
    }
}
