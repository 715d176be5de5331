#include "OggCommentUpdate.h"

#include <set>

#include "Generic.h"
#include "outside-libs/OutsideComments.h"
#include "platform/File.h"
#include "platform/OutsideLibrary.h"

namespace {

constexpr size_t kKeyBytes = 63;

struct ReadComment {
    std::string key;
    std::string value;
};

// Split at the first '='; a text without one is no comment.
bool Split(const std::string& text, ReadComment* comment)
{
    const size_t equals = text.find('=');
    if (equals == std::string::npos)
        return false;
    comment->key = text.substr(0, equals);
    comment->value = text.substr(equals + 1);
    return true;
}

// The value the import left in the list for a comment, as AddFromString
// stores it.
std::string AsListed(const std::string& value)
{
    std::string listed;
    for (char c : value) {
        if (c != '=')
            listed += c;
    }
    return CKeyValueList::Clip(listed, 1023);
}

std::vector<ReadComment> CommentsOf(const std::string& key, const std::vector<std::string>& asRead)
{
    std::vector<ReadComment> found;
    ReadComment comment;
    for (const std::string& text : asRead) {
        if (Split(text, &comment) && CKeyValueList::Clip(comment.key, kKeyBytes) == key)
            found.push_back(comment);
    }
    return found;
}

// The value the list got for `key` from the file: the last comment with a
// value wins, as the import sets each one after the first.
bool ListedValue(const std::vector<ReadComment>& comments, std::string* value)
{
    bool any = false;
    for (const ReadComment& comment : comments) {
        if (!AsListed(comment.value).empty()) {
            *value = AsListed(comment.value);
            any = true;
        }
    }
    return any || !comments.empty();
}

std::string HalvokeFailure(int status)
{
    switch (status) {
    case HALVOKE_NOT_VORBIS: return "it is not an Ogg Vorbis file, or it is damaged.";
    case HALVOKE_UNSUPPORTED_FILE: return "it is not a plain file, or it has other links.";
    case HALVOKE_WRITE_FAILED: return "the new file could not be written.";
    default: return "a comment could not be written.";
    }
}

} // namespace

OggCommentUpdate::Comments OggCommentUpdate::Plan(const CKeyValueList& list, const std::vector<std::string>& asRead)
{
    Comments plan;
    std::set<std::string> keptAsRead;
    list.ForEach([&](const char* key, const char* value) {
        if (list.IsDeleted(key) || keptAsRead.count(key))
            return;
        const std::vector<ReadComment> read = CommentsOf(key, asRead);
        std::string listed;
        if (ListedValue(read, &listed) && listed == value) {
            for (const ReadComment& comment : read)
                plan.emplace_back(comment.key, comment.value);
            keptAsRead.insert(key);
        } else if (*value) {
            plan.emplace_back(key, value);
        }
    });
    // Comments with empty values never reach the list; they stay too.
    ReadComment comment;
    for (const std::string& text : asRead) {
        if (Split(text, &comment) && AsListed(comment.value).empty() &&
            !list.Find(CKeyValueList::Clip(comment.key, kKeyBytes).c_str()))
            plan.emplace_back(comment.key, comment.value);
    }
    return plan;
}

std::vector<std::string> OggCommentUpdate::Texts(const Comments& comments)
{
    std::vector<std::string> texts;
    for (const auto& [key, value] : comments)
        texts.push_back(key + "=" + value);
    return texts;
}

int OggCommentUpdate::Rewrite(const char* oggPath, const char* tempPath, const Comments& comments, std::string* message)
{
    platform::OutsideLibrary library("Halvoke.dll");
    const auto init = library.ExportAs<HalvokeInitFunction>("init");
    const auto add = library.ExportAs<HalvokeAddCommentFunction>("add_comment");
    const auto commit = library.ExportAs<HalvokeCommitFunction>("commit_comments");
    if (!init || !add || !commit) {
        platform::DeleteFile(tempPath);
        *message = "Missing Halvoke.dll";
        return RESULT_FAILED;
    }
    int status = init(oggPath, tempPath);
    std::string refused;
    for (const auto& [key, value] : comments) {
        if (status != HALVOKE_OK)
            break;
        status = add(key.c_str(), value.c_str());
        if (status != HALVOKE_OK)
            refused = key;
    }
    // Commit also ends a spoilt session, which deletes the temp file.
    const int committed = commit();
    status = status == HALVOKE_OK ? committed : status;
    if (platform::FileExists(tempPath))
        platform::DeleteFile(tempPath);
    if (status == HALVOKE_OK)
        return RESULT_OK;
    *message = std::string("Failed to update the comments of ") + oggPath + ": " +
               (refused.empty() ? HalvokeFailure(status)
                                : "an Ogg comment cannot be named \"" + refused +
                                      "\" (a name is one or more letters, digits or signs other than '=').");
    return RESULT_FAILED;
}
