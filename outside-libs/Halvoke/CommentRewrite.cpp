#include "CommentRewrite.h"

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FinalTarget.h"
#include "OggPageReader.h"
#include "OutsideComments.h"
#include "RegularFile.h"
#include "ReplacementFile.h"
#include "RunCopier.h"
#include "SameFile.h"
#include "VorbisStreamRewriter.h"

namespace {

// A Vorbis field name: printable ASCII up to '}', without '='.
bool IsCommentKey(const char* key)
{
    if (*key == '\0')
        return false;
    for (const char* c = key; *c != '\0'; ++c)
        if (*c < 0x20 || *c > 0x7D || *c == '=')
            return false;
    return true;
}

} // namespace

CommentRewrite::~CommentRewrite()
{
    End();
}

int CommentRewrite::Start(const char* oggPath, const char* tempPath)
{
    End();
    if (oggPath == nullptr)
        return HALVOKE_BAD_CALL;
    started = true;
    target = oggPath;
    handedTemp = tempPath != nullptr ? tempPath : "";
    return HALVOKE_OK;
}

int CommentRewrite::Add(const char* key, const char* value)
{
    if (!started)
        return HALVOKE_BAD_CALL;
    const bool usable = key != nullptr && value != nullptr && IsCommentKey(key);
    const size_t keyLength = usable ? std::strlen(key) : 0;
    const size_t valueLength = usable ? std::strlen(value) : 0;
    const uint64_t bytes = 4ull + keyLength + 1 + valueLength;
    if (!usable || spoiled || bytes > kHalvokeCommentBytesLimit - commentBytes) {
        spoiled = true;
        return HALVOKE_BAD_CALL;
    }
    commentBytes += bytes;
    std::string comment;
    comment.reserve(keyLength + 1 + valueLength);
    comment.append(key, keyLength).append(1, '=').append(value, valueLength);
    comments.push_back(std::move(comment));
    return HALVOKE_OK;
}

int CommentRewrite::Commit()
{
    const int status = started && !spoiled ? Rewrite() : HALVOKE_BAD_CALL;
    End();
    return status;
}

int CommentRewrite::Rewrite() const
{
    const std::string file = FinalTarget(target.c_str());
    struct stat original {};
    const int fd = file.empty() ? -1 : OpenRegularFile(file.c_str(), O_RDONLY, &original);
    if (fd < 0)
        return HALVOKE_UNSUPPORTED_FILE;
    // A file of other names could only be written over in place, and a
    // stream that fails part way would leave it torn.
    if (original.st_nlink != 1) {
        ::close(fd);
        return HALVOKE_UNSUPPORTED_FILE;
    }
    ReplacementFile replacement(file, original, "halvoke");
    int status = replacement.IsOpen() ? WriteNewFile(fd, replacement) : HALVOKE_WRITE_FAILED;
    ::close(fd);
    if (status == HALVOKE_OK && !replacement.Commit())
        status = HALVOKE_WRITE_FAILED;
    return status;
}

// The pages the rewrite leaves as they are go from the old file to the new
// one on the copier's thread while the reader checks the pages after them.
int CommentRewrite::WriteNewFile(int fd, ReplacementFile& replacement) const
{
    OggPageReader reader(fd);
    RunCopier copier(replacement, fd);
    VorbisStreamRewriter rewriter(
        comments, {[&](const uint8_t* data, size_t size) { return copier.Drain() && replacement.Write(data, size); },
                   [&copier](uint64_t from, uint64_t to) { return copier.Queue(from, to); }});
    const int status = rewriter.Run(reader);
    if (status == HALVOKE_OK && !copier.Drain())
        return HALVOKE_WRITE_FAILED;
    return status;
}

void CommentRewrite::End()
{
    if (started)
        RemoveHandedTemp();
    started = false;
    spoiled = false;
    target.clear();
    handedTemp.clear();
    comments.clear();
    commentBytes = 0;
}

void CommentRewrite::RemoveHandedTemp() const
{
    // Only the empty file the program made is removed: never the Ogg file
    // itself, and nothing that holds data or is not a plain file.
    struct stat temp {};
    if (handedTemp.empty() || ::lstat(handedTemp.c_str(), &temp) != 0 || !S_ISREG(temp.st_mode) ||
        temp.st_size != 0)
        return;
    struct stat file {};
    if (::stat(target.c_str(), &file) == 0 && SameFile(file, temp))
        return;
    ::unlink(handedTemp.c_str());
}
