#include "OggCommentUpdate.h"

#include <set>

#include "Generic.h"
#include "outside-libs/OutsideComments.h"
#include "platform/File.h"
#include "platform/OutsideLibrary.h"

namespace {

constexpr size_t kKeyBytes = 63;

// A comment of the file as read: where its value starts in its text, the
// key the list knows it by and the value the list got from it.
struct ReadComment {
    const std::string* text;
    size_t equals;
    std::string listedKey;
    std::string listed;

    std::string Key() const { return text->substr(0, equals); }
    std::string Value() const { return text->substr(equals + 1); }
};

// The value the import left in the list for a comment, as AddFromString
// stores it: without its '=' signs, cut at 1023 bytes.
std::string AsListed(const std::string& text, size_t from)
{
    std::string listed;
    for (size_t i = from; i < text.size() && listed.size() <= 1023; ++i) {
        if (text[i] != '=')
            listed += text[i];
    }
    return CKeyValueList::Clip(listed, 1023);
}

// The comments that have a '=', each looked at once: a value may be far
// longer than the list keeps.
std::vector<ReadComment> Parse(const std::vector<std::string>& asRead)
{
    std::vector<ReadComment> comments;
    for (const std::string& text : asRead) {
        const size_t equals = text.find('=');
        if (equals != std::string::npos)
            comments.push_back({&text, equals, CKeyValueList::Clip(text.substr(0, equals), kKeyBytes),
                                AsListed(text, equals + 1)});
    }
    return comments;
}

std::vector<const ReadComment*> CommentsOf(const std::string& key, const std::vector<ReadComment>& read)
{
    std::vector<const ReadComment*> found;
    for (const ReadComment& comment : read) {
        if (comment.listedKey == key)
            found.push_back(&comment);
    }
    return found;
}

// The value the list got for `key` from the file: the last comment with a
// value wins, as the import sets each one after the first.
bool ListedValue(const std::vector<const ReadComment*>& comments, std::string* value)
{
    for (const ReadComment* comment : comments) {
        if (!comment->listed.empty())
            *value = comment->listed;
    }
    return !comments.empty();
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
    const std::vector<ReadComment> read = Parse(asRead);
    Comments plan;
    std::set<std::string> keptAsRead;
    list.ForEach([&](const char* key, const char* value) {
        if (list.IsDeleted(key) || keptAsRead.count(key))
            return;
        const std::vector<const ReadComment*> ofKey = CommentsOf(key, read);
        std::string listed;
        if (ListedValue(ofKey, &listed) && listed == value) {
            for (const ReadComment* comment : ofKey)
                plan.emplace_back(comment->Key(), comment->Value());
            keptAsRead.insert(key);
        } else if (*value) {
            plan.emplace_back(key, value);
        }
    });
    // Comments with empty values never reach the list; they stay too.
    for (const ReadComment& comment : read) {
        if (comment.listed.empty() && !list.Find(comment.listedKey.c_str()))
            plan.emplace_back(comment.Key(), comment.Value());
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
