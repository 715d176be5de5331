/*
 * Finds run folders under the temp base and clears them one by one. PurgeAbandonedRunFolders
 * selects by name and lock file, then PurgeRunFolder checks the path again, since it can also be
 * called directly. With the lock held it settles placements and deletes matching files; the folder
 * itself goes last.
 */
#include "TempFolderPurge.h"

#include <regex>
#include <vector>

#include "platform/File.h"
#include "platform/FolderLock.h"
#include "platform/PlacementRecord.h"

namespace {

std::string WithoutTrailingSlashes(std::string path)
{
    // A lone "/" is kept, so the root does not become an empty path.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

bool LiesDirectlyUnder(const std::string& base, const std::string& folder)
{
    const std::string parent = WithoutTrailingSlashes(base);
    if (parent.empty() || folder.size() <= parent.size() + 1)
        return false;
    // The slash test rejects "/tmp/based/x" for the base "/tmp/base"; the find rejects anything
    // nested deeper, such as "/tmp/base/x/y".
    return folder.compare(0, parent.size(), parent) == 0 && folder[parent.size()] == '/'
        && folder.find('/', parent.size() + 1) == std::string::npos;
}

} // namespace

bool IsTempFileName(const std::string& name)
{
    static const std::regex scheme(
        "(clip|temp_[a-d]|work_-?[0-9]+|undo_-?[0-9]+_-?[0-9]+|redo_-?[0-9]+_-?[0-9]+|import_-?[0-9]+"
        "|mp3_write_|wave_write_|mp3_update_tag_|ogg_update_comment_)_[0-9]+(\\.[A-Za-z0-9]*)?"
        "|write_check_[0-9]+");
    // The whole name must match, so "my_clip_0.pek" is not taken for a temp file.
    return std::regex_match(name, scheme);
}

bool IsRunFolderName(const std::string& name)
{
    static const std::regex digits("[0-9]{14}");
    return std::regex_match(name, digits);
}

// Returns 1 on every path, so the result does not tell whether anything was removed.
int PurgeRunFolder(const std::string& tempBaseFolder, const std::string& folder)
{
    if (folder.size() <= 2)
        return 1;
    const std::string path = WithoutTrailingSlashes(folder);
    if (!LiesDirectlyUnder(tempBaseFolder, path) || !IsRunFolderName(path.substr(path.rfind('/') + 1)))
        return 1;
    // Held while the folder is purged, so that a copy of the program
    // starting meanwhile leaves it to this one.
    platform::FolderLock purging;
    if (!purging.Acquire(path))
        return 1;
    // Runs before the listing, so the names below reflect the folder as settling left it.
    platform::ResumePlacements(path);

    std::vector<std::string> names;
    if (!platform::ListFolder(path, &names))
        return 1;
    for (const std::string& name : names) {
        if (IsTempFileName(name))
            platform::DeleteFile(path + "/" + name);
    }
    purging.Release();
    platform::RemoveFolder(path);
    return 1;
}

void PurgeAbandonedRunFolders(const std::string& tempBaseFolder)
{
    const std::string base = WithoutTrailingSlashes(tempBaseFolder);
    std::vector<std::string> names;
    if (base.empty() || !platform::ListFolder(base, &names))
        return;
    for (const std::string& name : names) {
        const std::string folder = base + "/" + name;
        if (IsRunFolderName(name) && platform::FileExists(folder + "/" + platform::FolderLock::FileName()))
            PurgeRunFolder(base, folder);
    }
}
