// init(oggPath, tempPath), add_comment(key, value), commit_comments():
// rewrites the comments of an Ogg Vorbis file. Each returns a HALVOKE_
// status (OutsideComments.h); the file changes only in a successful commit.
#include <mutex>

#include "CommentRewrite.h"
#include "Export.h"
#include "OutsideComments.h"

namespace {

std::mutex sessionLock;

CommentRewrite& Session()
{
    static CommentRewrite session;
    return session;
}

} // namespace

OUTSIDE_EXPORT int init(const char* oggPath, const char* tempPath)
{
    std::lock_guard<std::mutex> hold(sessionLock);
    return Session().Start(oggPath, tempPath);
}

OUTSIDE_EXPORT int add_comment(const char* key, const char* value)
{
    std::lock_guard<std::mutex> hold(sessionLock);
    return Session().Add(key, value);
}

OUTSIDE_EXPORT int commit_comments()
{
    std::lock_guard<std::mutex> hold(sessionLock);
    return Session().Commit();
}
