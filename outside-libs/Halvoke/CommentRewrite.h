#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ReplacementFile;

// One rewrite of an Ogg file's comments: the file and the program's temp
// file from init, the comments as they are added, and the commit that
// writes them. Every call returns a HALVOKE_ status.
class CommentRewrite {
public:
    CommentRewrite() = default;
    ~CommentRewrite();
    CommentRewrite(const CommentRewrite&) = delete;
    CommentRewrite& operator=(const CommentRewrite&) = delete;

    int Start(const char* oggPath, const char* tempPath);
    int Add(const char* key, const char* value);
    // Ends the session whatever the outcome.
    int Commit();

private:
    int Rewrite() const;
    int WriteNewFile(int fd, ReplacementFile& replacement) const;
    void End();
    void RemoveHandedTemp() const;

    bool started = false;
    bool spoiled = false;
    std::string target;
    std::string handedTemp;
    std::vector<std::string> comments;
    uint64_t commentBytes = 0;
};
