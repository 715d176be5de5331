/*
 * Resolves Halvoke's three exports and runs a whole rewrite through them, with two small helpers
 * that turn comments and folder contents into lists for comparing. Loaded() has to be checked
 * before Rewrite, which calls the resolved functions directly.
 */
#include "HalvokeCalls.h"

#include <algorithm>
#include <filesystem>

HalvokeCalls::HalvokeCalls() : library("Halvoke.dll")
{
    initCall = library.ExportAs<HalvokeInitFunction>("init");
    addCall = library.ExportAs<HalvokeAddCommentFunction>("add_comment");
    commitCall = library.ExportAs<HalvokeCommitFunction>("commit_comments");
}

int HalvokeCalls::Rewrite(const std::string& oggPath, const std::string& tempPath, const CommentPairs& comments)
{
    int status = Init(oggPath, tempPath);
    for (const auto& [key, value] : comments) {
        // Adding goes on after a failure and commit is called regardless, while status keeps the
        // first failure.
        const int added = Add(key, value);
        status = status == HALVOKE_OK ? added : status;
    }
    const int committed = Commit();
    return status == HALVOKE_OK ? committed : status;
}

std::vector<std::string> CommentTexts(const CommentPairs& comments)
{
    std::vector<std::string> texts;
    for (const auto& [key, value] : comments)
        texts.push_back(key + "=" + value);
    return texts;
}

std::vector<std::string> FolderNames(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
