// Tag updates of long files against a plain copy of the same file and the
// common command-line taggers on it, in the same run.
//
// Encodes a stereo 44.1 kHz tone of 60 minutes (or the minutes given as the
// first argument) as MP3, Ogg Vorbis and WMA into a scratch folder under the
// system temp folder, then times, best of three: a plain copy of each file;
// best of nine, in turn round after round so that a busy moment of the
// shared machine falls on both alike, the copy flushed to disk and the
// editor's rewrite (ID3TagWriter::UpdateTags, Halvoke, Gristlet) with a new
// title each round; and id3v2, vorbiscomment -w and ffmpeg -metadata -c copy
// where installed. Prints the seconds and the
// ratio to each copy; the goal is at most 1.5. The editor flushes its new
// file before renaming it over the old one, so the flushed copy is the fair
// measure of what it adds; the plain one, whose bytes may still sit in the
// page cache, is kept for comparison with the earlier figures. The folder is
// removed at the end.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "../BestSeconds.h"
#include "../LongToneFiles.h"
#include "Generic.h"
#include "ID3TagWriter.h"
#include "ID3Tags.h"
#include "OggCommentUpdate.h"
#include "ScratchFolder.h"
#include "outside-libs/WmaAttributes.h"
#include "platform/FileSync.h"
#include "platform/OutsideLibrary.h"

namespace {

constexpr int ROUNDS = 3;
constexpr int INTERLEAVED_ROUNDS = 9;

// The two copies a rewrite is measured against.
struct Copy {
    double plain = 0;
    double flushed = 0;
};

void Report(const char* what, double seconds, const Copy& copy)
{
    std::printf("%-38s %7.3f s   copy %7.3f s ratio %5.2f   copy + fsync %7.3f s ratio %5.2f\n", what, seconds,
                copy.plain, seconds / copy.plain, copy.flushed, seconds / copy.flushed);
}

bool CopyFile(const std::string& from, const std::string& to)
{
    return std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
}

Copy CopySeconds(const std::string& from, const std::string& to)
{
    Copy copy;
    copy.plain = BestSeconds(ROUNDS, [&] { return CopyFile(from, to); });
    copy.flushed = BestSeconds(ROUNDS, [&] { return CopyFile(from, to) && platform::FlushFileToDisk(to); });
    return copy;
}

// The best of the rewrites, each timed after a flushed copy; `copy.flushed`
// becomes the best of those copies.
double RewriteSeconds(const std::function<bool()>& rewrite, const std::string& from, const std::string& to, Copy& copy)
{
    double best = 1e30;
    copy.flushed = 1e30;
    for (int round = 0; round < INTERLEAVED_ROUNDS; ++round) {
        copy.flushed = std::min(copy.flushed,
                                BestSeconds(1, [&] { return CopyFile(from, to) && platform::FlushFileToDisk(to); }));
        best = std::min(best, BestSeconds(1, rewrite));
    }
    return best;
}

bool Installed(const char* tool)
{
    return std::filesystem::exists(std::string("/usr/bin/") + tool);
}

// A command-line tagger on the file, when it is installed.
void ReportTool(const char* what, const char* tool, const std::string& command, const Copy& copy)
{
    if (!Installed(tool)) {
        std::printf("%-38s (not installed)\n", what);
        return;
    }
    Report(what, BestSeconds(ROUNDS, [&] { return std::system(command.c_str()) == 0; }), copy);
}

std::string Quoted(const std::string& path)
{
    return "'" + path + "'";
}

} // namespace

int main(int argc, char** argv)
{
    const int minutes = argc > 1 ? std::atoi(argv[1]) : 60;
    if (minutes <= 0)
        return 2;
    const platform::OutsideLibrary gristlet("Gristlet.dll");
    const auto setAttribute = gristlet.ExportAs<WMASetAttributeFunction>("WMASetAttribute");
    if (!setAttribute || !platform::OutsideLibrary("Halvoke.dll").IsLoaded()) {
        std::fprintf(stderr, "Gristlet or Halvoke not found in the program folder\n");
        return 1;
    }
    ScratchFolder folder;
    const LongToneFiles files(folder, minutes, {"TITLE=Start"});
    const std::string &mp3 = files.mp3, &ogg = files.ogg, &wma = files.wma;
    int round = 0;
    const auto title = [&round] { return "Title " + std::to_string(++round); };

    Copy mp3Copy = CopySeconds(mp3, folder.File("copy.mp3"));
    ID3Tags tags;
    tags.includeV1 = 1;
    tags.includeV2 = 1;
    const double mp3Seconds = RewriteSeconds([&] {
        std::string message;
        tags.list.Set("V2Title", title().c_str());
        return ID3TagWriter::UpdateTags(mp3.c_str(), tags, &message) == RESULT_OK;
    }, mp3, folder.File("copy.mp3"), mp3Copy);
    Report("MP3: UpdateTags", mp3Seconds, mp3Copy);
    ReportTool("MP3: id3v2 -t", "id3v2", "id3v2 -t Other " + Quoted(mp3), mp3Copy);

    Copy oggCopy = CopySeconds(ogg, folder.File("copy.ogg"));
    const double oggSeconds = RewriteSeconds([&] {
        const std::string temp = folder.File("halvoke.tmp");
        WriteBytes(temp, {});
        std::string message;
        return OggCommentUpdate::Rewrite(ogg.c_str(), temp.c_str(), {{"TITLE", title()}}, &message) == RESULT_OK;
    }, ogg, folder.File("copy.ogg"), oggCopy);
    Report("Ogg: Halvoke", oggSeconds, oggCopy);
    ReportTool("Ogg: vorbiscomment -w", "vorbiscomment", "vorbiscomment -w -t TITLE=Other " + Quoted(ogg), oggCopy);

    Copy wmaCopy = CopySeconds(wma, folder.File("copy.wma"));
    const double wmaSeconds = RewriteSeconds([&] {
        return setAttribute(wma.c_str(), 0, "Title", title().c_str(), 1) == WMA_ATTRIBUTE_OK;
    }, wma, folder.File("copy.wma"), wmaCopy);
    Report("WMA: WMASetAttribute", wmaSeconds, wmaCopy);
    ReportTool("WMA: ffmpeg -metadata -c copy", "ffmpeg",
               "ffmpeg -loglevel error -y -i " + Quoted(wma) + " -metadata title=Other -c copy " +
                   Quoted(folder.File("ffmpeg.wma")),
               wmaCopy);
    return 0;
}
