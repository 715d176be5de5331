#pragma once

#include <string>
#include <utility>
#include <vector>

#include "OutsideComments.h"
#include "platform/OutsideLibrary.h"

using CommentPairs = std::vector<std::pair<std::string, std::string>>;

// Halvoke loaded from the program folder as Editor loads it, with one
// rewrite as the program makes it: init, one add_comment per pair, commit.
class HalvokeCalls {
public:
    HalvokeCalls();

    bool Loaded() const { return initCall && addCall && commitCall; }
    int Init(const std::string& oggPath, const std::string& tempPath) { return initCall(oggPath.c_str(), tempPath.c_str()); }
    int Add(const std::string& key, const std::string& value) { return addCall(key.c_str(), value.c_str()); }
    int Commit() { return commitCall(); }
    // The first status that is not HALVOKE_OK, or commit's.
    int Rewrite(const std::string& oggPath, const std::string& tempPath, const CommentPairs& comments);

private:
    platform::OutsideLibrary library;
    HalvokeInitFunction initCall = nullptr;
    HalvokeAddCommentFunction addCall = nullptr;
    HalvokeCommitFunction commitCall = nullptr;
};

// "key=value" for each pair, as a comment reader gives them back.
std::vector<std::string> CommentTexts(const CommentPairs& comments);
// The names in a folder, sorted.
std::vector<std::string> FolderNames(const std::string& folder);
