/*
 * Provides shared helpers that split paths, probe folders, convert samples and units, format
 * times, open links and report errors. They keep no state between calls and mostly write into
 * buffers the caller owns; path results go through CopyPath and need room for MAX_PATH_CHARS
 * characters. The error reporters read the last system error themselves, so they have to be called
 * before another system call replaces it. Links are turned into an address first and then offered
 * to several ways of starting a browser, one after the other.
 */
#include "Generic.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "FileFormatTable.h"
#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/File.h"
#include "platform/Folders.h"
#include "platform/LastError.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"
#include "platform/WaveDevices.h"
#include "platform/WinApp.h"
#include "platform/Wnd.h"

namespace {

// The program folder buffer of the original module path query.
constexpr size_t kProgramFolderChars = 255;

// Copies at most MAX_PATH_CHARS - 1 characters and terminates, so an overlong
// input is cut instead of running past the caller's path buffer.
void CopyPath(char* out, const char* text, size_t length)
{
    // One place is kept for the terminator: with a 260-character buffer, 259 characters are copied
    // whole and 300 are cut to 259.
    const size_t kept = length < size_t(MAX_PATH_CHARS) ? length : size_t(MAX_PATH_CHARS) - 1;
    // The regions may overlap, so a caller can pass the same buffer as input and output.
    std::memmove(out, text, kept);
    out[kept] = '\0';
}

void CopyPath(char* out, const std::string& text)
{
    CopyPath(out, text.c_str(), text.size());
}

// The text after the last '/', or the whole path when there is none.
const char* AfterLastSlash(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

} // namespace

int GetProgramFolder(char* out)
{
    const std::string folder = platform::ProgramFolder();
    // A result of 0 still fills the output with the folder, cut to 255 characters if need be, so
    // the buffer holds terminated text either way.
    if (folder.empty() || folder == "/" || folder.size() > kProgramFolderChars) {
        CopyPath(out, folder.substr(0, kProgramFolderChars));
        return 0;
    }
    CopyPath(out, folder);
    return 1;
}

// "/music/a.wav" gives "/music" and 1. Without a slash, or with the only one at the front as in
// "/a.wav", the result is 0 and the output holds the path uncut at the slash.
int GetFolderPart(const char* path, char* out)
{
    CopyPath(out, path, std::strlen(path));
    char* slash = std::strrchr(out, '/');
    if (!slash || slash == out)
        return 0;
    *slash = '\0';
    return 1;
}

void GetFileNamePart(const char* path, char* out)
{
    const char* name = AfterLastSlash(path);
    CopyPath(out, name, std::strlen(name));
}

void GetExtensionPart(const char* path, char* out)
{
    // The last dot counts: "a.b.wav" gives "wav". A path without a dot, or whose last dot is its
    // first character, gives empty text.
    const char* point = std::strrchr(path, '.');
    if (!point || point == path) {
        out[0] = '\0';
        return;
    }
    CopyPath(out, point + 1, std::strlen(point + 1));
}

void GetFileBaseName(const char* path, char* out)
{
    const char* name = AfterLastSlash(path);
    const char* point = std::strrchr(name, '.');
    // A dot that starts the name is part of it: "a.b.wav" gives "a.b", but ".cfg" stays ".cfg".
    const size_t length = (point && point != name) ? size_t(point - name) : std::strlen(name);
    CopyPath(out, name, length);
}

void GetFormatCode(const char* path, char* outCode)
{
    const FileFormat* format = FileFormatTable::Find(path);
    // A name without a three-character extension gives empty text, an unknown one gives "PCM". The
    // codes have three letters, so the output needs four bytes.
    const char* code = format ? format->code : "";
    std::memcpy(outCode, code, std::strlen(code) + 1);
}

bool IsDiskFullError(int error)
{
    // A used-up quota stops writing just as a full disk does, so both count.
    return error == ENOSPC || error == EDQUOT;
}

int IsFolderWritable(const char* folder)
{
    // An empty folder would put the probe file in the file system's root.
    if (!folder || !*folder)
        return 0;
    std::string probe;
    // Looks for a name not yet taken, because opening with CreateAlways and deleting afterwards
    // would destroy an existing file of that name.
    for (long n = 0;; ++n) {
        probe = std::string(folder) + "/write_check_" + std::to_string(n);
        if (!platform::FileExists(probe))
            break;
    }
    platform::File file = platform::File::Open(probe, platform::FileAccess::Write, platform::FileCreation::CreateAlways);
    if (!file.IsOpen())
        return 0;
    // The result of closing is kept until the probe is deleted, so a failed close says "not
    // writable" but still has the file cleaned up.
    const bool closed = file.Close();
    platform::DeleteFile(probe);
    return closed ? 1 : 0;
}

int8_t Clamp8BitSample(int32_t value)
{
    // The range is the same on both sides of zero, so -128 becomes -127.
    return int8_t(value < -127 ? -127 : value > 127 ? 127 : value);
}

int16_t Clamp16BitSample(int32_t value)
{
    // Stops short of the type's own limits: 32767 becomes 32000 and -32768 becomes -32000.
    return int16_t(value < -32000 ? -32000 : value > 32000 ? 32000 : value);
}

namespace {

void WidenSamples(const uint8_t* input, uint8_t* output, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i) {
        // 8-bit samples are unsigned with silence at 128: 128 becomes 0, 0 becomes -32768 and 255
        // becomes 32512. Going through memcpy spares the output buffer from having to be aligned
        // for 16-bit access.
        const int16_t sample = int16_t((int(input[i]) - 128) * 256);
        std::memcpy(output + 2 * size_t(i), &sample, 2);
    }
}

void NarrowSamples(const uint8_t* input, uint8_t* output, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i) {
        int16_t sample;
        std::memcpy(&sample, input + 2 * size_t(i), 2);
        // Keeps the high byte and moves silence back to 128. The shift rounds down, so 255 gives
        // 128 but -1 gives 127.
        output[i] = uint8_t((sample >> 8) + 128);
    }
}

} // namespace

int ConvertSamples(int16_t inputBits, int16_t outputBits, int16_t channels, const void* input, void* output,
                   uint32_t inputBytes)
{
    if (!input || !output) {
        ReportError(__FILE__, __LINE__, "");
        return 0;
    }
    // Unknown widths or channel counts leave the output untouched. The channel count plays no
    // further part, since interleaved samples are converted one by one.
    const bool knownWidths = (inputBits == 8 || inputBits == 16) && (outputBits == 8 || outputBits == 16);
    if ((channels != 1 && channels != 2) || !knownWidths)
        return 0;
    const auto* from = static_cast<const uint8_t*>(input);
    auto* to = static_cast<uint8_t*>(output);
    if (inputBits == outputBits)
        std::memmove(to, from, inputBytes);
    else if (inputBits == 8)
        WidenSamples(from, to, inputBytes);
    else
        NarrowSamples(from, to, inputBytes / 2);
    return 0;
}

void RatioToSemitones(float ratio, float* semitones)
{
    if (!semitones) {
        ReportError(__FILE__, __LINE__, "");
        return;
    }
    // An octave is twelve semitones, so the logarithm is taken to base 2: a ratio of 2 gives 12
    // and 0.5 gives -12.
    const float logRatio = float(std::log(double(ratio)));
    const float logTwo = float(std::log(2.0));
    *semitones = 12.0f * logRatio / logTwo;
}

void SemitonesToRatio(float semitones, float* ratio)
{
    if (!ratio) {
        ReportError(__FILE__, __LINE__, "");
        return;
    }
    *ratio = float(std::pow(2.0, double(semitones) / 12.0));
}

void PercentToDecibels(float percent, float* decibels)
{
    if (!decibels) {
        ReportError(__FILE__, __LINE__, "");
        return;
    }
    // The logarithm of zero is minus infinity, so silence needs a value of its own.
    if (percent == 0.0f) {
        *decibels = -90.0f; // silence, as far down as the volume controls reach
        return;
    }
    // 100 percent gives 0 dB and 50 percent about -6.02 dB.
    const float logTen = float(std::log(10.0));
    *decibels = float(20.0 * std::log(double(percent) / 100.0) / double(logTen));
}

// The reverse of PercentToDecibels except at silence: -90 dB comes back as about 0.003 percent,
// not as 0.
void DecibelsToPercent(float decibels, float* percent)
{
    if (!percent) {
        ReportError(__FILE__, __LINE__, "");
        return;
    }
    *percent = float(std::pow(10.0, double(decibels) / 20.0) * 100.0);
}

namespace {

// "%2d:%2d.%3d" (or "%3d:..." for the minutes) with every blank turned into 0.
void WriteClockText(long long minutes, long long seconds, long long milliseconds, bool wideMinutes, char* out)
{
    char text[64];
    std::snprintf(text, sizeof text, wideMinutes ? "%3lld:%2lld.%3lld" : "%2lld:%2lld.%3lld", minutes, seconds,
                  milliseconds);
    // The widths pad with blanks, which become zeros here: 1 minute, 5 seconds and 7 milliseconds
    // turn from " 1: 5.  7" into "01:05.007".
    for (char* c = text; *c; ++c) {
        if (*c == ' ')
            *c = '0';
    }
    std::strcpy(out, text);
}

// Seconds of audio, rounded to single precision as the time texts expect.
float SecondsOf(uint32_t bytes, uint32_t bytesPerSecond)
{
    return float(double(bytes) / double(bytesPerSecond));
}

void WriteRoundedTimeText(uint32_t bytes, uint32_t bytesPerSecond, char* out)
{
    const float seconds = SecondsOf(bytes, bytesPerSecond);
    long long whole = (long long)seconds;
    long long milliseconds = (long long)((seconds - float(whole)) * 1000.0f + 0.5f);
    // Rounding can fill up the second: 1.9996 s gives 1000 milliseconds, which is carried over to
    // show 2.000 and not 1.1000.
    if (milliseconds == 1000) {
        milliseconds = 0;
        ++whole;
    }
    WriteClockText(whole / 60, whole % 60, milliseconds, false, out);
}

} // namespace

void FormatTimeText(uint32_t bytes, uint32_t bytesPerSecond, char* out)
{
    // No rate means no time; dividing by it would give no number at all.
    if (bytesPerSecond == 0) {
        std::strcpy(out, "0");
        return;
    }
    // The exact time, its milliseconds truncated. Through a float an exact
    // 1.002 s showed as 1.001, so the start, end and length of a selection
    // read as times that do not add up.
    const long long whole = bytes / bytesPerSecond;
    // The product needs 64 bits, as a remainder above 4294967 times 1000 no longer fits in 32. At
    // 176400 bytes per second, 264600 bytes leave 88200, which gives 500 ms and the text
    // "00:01.500".
    const long long milliseconds = (long long)(uint64_t(bytes % bytesPerSecond) * 1000 / bytesPerSecond);
    const long long minutes = whole / 60;
    WriteClockText(minutes, whole - 60 * minutes, milliseconds, minutes > 99, out);
}

void FormatTimeOrSamples(uint32_t bytes, uint32_t bytesPerSecond, char* out, int mode, int16_t channels,
                         int16_t bytesPerSample)
{
    if (!out)
        return;
    // Mode 1 writes a time rounded to the nearest millisecond, unlike FormatTimeText, which
    // truncates. Mode 0 writes a count of sample frames, and other modes leave the buffer as it
    // is.
    if (mode == 1) {
        if (bytesPerSecond == 0)
            std::strcpy(out, "0");
        else
            WriteRoundedTimeText(bytes, bytesPerSecond, out);
    } else if (mode == 0) {
        // One frame holds a sample for each channel: 1000 bytes of 16-bit stereo are 1000 / 4 =
        // 250 frames. A product of zero or less would spoil the division, so it shows 0.
        const long frameBytes = long(channels) * long(bytesPerSample);
        std::snprintf(out, 16, "%ld", frameBytes > 0 ? long(bytes / uint32_t(frameBytes)) : 0L);
    }
}

std::string GetTimeStamp()
{
    const platform::LocalDateTime now = platform::LocalTime();
    char text[64];
    // Each part after the year is padded to two digits. A four-digit year thus gives fourteen
    // digits, and such stamps sort as text in order of time.
    std::snprintf(text, sizeof text, "%d%02d%02d%02d%02d%02d", now.year, now.month, now.day, now.hour, now.minute,
                  now.second);
    return text;
}

namespace {

int IsFormatSupported(platform::WaveDirection direction, int16_t deviceId, int32_t sampleRate, int16_t bits,
                      int16_t channels)
{
    const platform::WaveFormat format = platform::MakePcmFormat(sampleRate, bits, channels);
    // Only a refusal of the format itself says no: a busy or missing device
    // may still take the format once it is free.
    return platform::ProbeWaveFormat(direction, deviceId, format) == platform::WaveBadFormat ? 0 : 1;
}

const char* WaveErrorText(int code)
{
    static const char* const kSystemTexts[] = {
        "Unspecified Error",
        "Device ID is out of range",
        "Driver not enabled",
        "Device already allocated",
        "Device handle is invalid",
        "No device driver present",
        "Memory allocation error",
        "Function is not supported",
        "Error value is out of range",
        "Invalid flag passed",
        "Invalid parameter passed",
        "Handle being used symultaneously on another thread (eg callback)",
        "Specified alias not found",
        "Bad registry database",
        "Registry key not found",
        "Registry read error",
        "Registry write error",
        "Registry delete error",
        "Registry value not found",
        "Driver does not call DriverCallback / Last error in range",
    };
    static const char* const kWaveTexts[] = {
        "Unsupported wave format",
        "Audio still playing",
        "Header not prepared",
        "Device is synchronous / Last error in range",
    };
    // The table starts at code 1, hence the - 1: code 2 reads entry 1, "Device ID is out of
    // range". Codes outside both ranges, and code 1 itself, get the unspecified text.
    if (code >= 2 && code <= 20)
        return kSystemTexts[code - 1];
    if (code >= 32 && code <= 35)
        return kWaveTexts[code - 32];
    return kSystemTexts[0];
}

} // namespace

int IsOutputFormatSupported(int16_t deviceId, int32_t sampleRate, int16_t bits, int16_t channels)
{
    return IsFormatSupported(platform::WaveDirection::Output, deviceId, sampleRate, bits, channels);
}

int IsInputFormatSupported(int16_t deviceId, int32_t sampleRate, int16_t bits, int16_t channels)
{
    return IsFormatSupported(platform::WaveDirection::Input, deviceId, sampleRate, bits, channels);
}

void ReportWaveError(int errorCode, const char* localFunction, const char* waveFunction)
{
    // Zero means success, so a caller can pass on a result without testing it first.
    if (errorCode == 0)
        return;
    const std::string text = std::string("Local Function (") + localFunction + ") calling Wave Function ("
        + waveFunction + ") Error: " + WaveErrorText(errorCode);
    platform::ShowMessageBox(text, platform::BoxInformation);
}

namespace {

bool StartsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

bool IsAddressAsItIs(const char* target)
{
    // Only the beginning is compared, so "https" and "mailto:" addresses pass as well. Other
    // targets are taken as documents in the program folder.
    return StartsWith(target, "http") || StartsWith(target, "mail");
}

std::string ProgramDocumentPath(const char* target)
{
    char folder[MAX_PATH_CHARS];
    GetProgramFolder(folder);
    std::string path = folder;
    // A slash is added only where the folder does not end in one.
    if (path.empty() || path.back() != '/')
        path += '/';
    return path + target;
}

bool DocumentExists(const std::string& path)
{
    std::error_code error;
    // The overload with an error code does not throw; a path that cannot be examined counts as not
    // there.
    return std::filesystem::exists(path, error);
}

// A path's bytes as a URL path: every byte but the unreserved ones and the
// separators written as %XX, so blanks, quotes, '%' and non-ASCII names
// reach the browser as the same file.
std::string PercentEncoded(const std::string& path)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string encoded;
    // Bytes are taken as unsigned because the two hex digits are table indexes, and a negative
    // char would index outside the table. A blank becomes %20.
    for (const unsigned char byte : path) {
        // The second test keeps the result the same in locales where isalnum accepts bytes above
        // 127.
        if (std::isalnum(byte) && byte < 0x80)
            encoded += char(byte);
        else if (std::strchr("-._~/", byte) && byte != 0)
            encoded += char(byte);
        else
            encoded += {'%', hex[byte >> 4], hex[byte & 0xF]};
    }
    return encoded;
}

// The registered command up to its placeholder for the address, so that the
// address follows the program and the arguments written before it.
std::string CommandBeforePlaceholder(const std::string& command)
{
    // The quoted form is searched first; otherwise its opening quote would be left at the end of
    // the command. Text after the placeholder is dropped, and a command without one is used whole.
    size_t cut = command.find("\"%s\"");
    if (cut == std::string::npos)
        cut = command.find("%s");
    return cut == std::string::npos ? command : command.substr(0, cut);
}

} // namespace

std::string LinkAddress(const char* target)
{
    if (IsAddressAsItIs(target))
        return target;
    return "file://" + PercentEncoded(ProgramDocumentPath(target));
}

int OpenInBrowser(const char* target)
{
    // A missing local document is reported before a browser is started, which could only show its
    // own error page.
    if (!IsAddressAsItIs(target) && !DocumentExists(ProgramDocumentPath(target)))
        return platform::ShellFileNotFound;
    const std::string address = LinkAddress(target);
    const int shellResult = platform::ShellOpen(address);
    // By the ShellExecute convention, values above 32 mean success and lower ones are error codes.
    if (shellResult > 32)
        return shellResult;
    // The desktop's default program for web pages, then the user's $BROWSER.
    const int handlerResult = platform::RunHtmlHandler(address);
    if (handlerResult > 32)
        return handlerResult;
    std::string command;
    // Without a registered browser the first attempt's error is returned, not the handler's.
    if (!platform::RegisteredBrowserCommand(&command))
        return shellResult;
    return platform::RunProgram(CommandBeforePlaceholder(command), address);
}

void ShowSystemError(const char* text)
{
    // The error is fetched before the box is shown, since showing it may change the last error.
    const std::string systemText = platform::SystemErrorText(platform::GetLastSystemError());
    platform::ShowMessageBox(std::string(text) + "\nSystem Error Msg: " + systemText, platform::BoxInformation);
}

namespace {

std::string SupportAddress()
{
#ifdef WENDMOOR_SUPPORT_ADDRESS
    return WENDMOOR_SUPPORT_ADDRESS;
#else
    return "";
#endif
}

std::string ReportText(const char* baseName, int line, const char* message, int code)
{
    const std::string messageText = (message && *message)
        ? std::string("Error Message: ") + message
        : std::string("An error has occurred.  Please send us this information.\n"
                      "We will resolve the issue as soon as possible.");
    // Code 0 means the system recorded no error; callers such as ConvertSamples report null
    // pointers this way, hence the fixed text.
    const std::string systemText = code ? platform::SystemErrorText(code) : "Invalid pointer in module.";
    return "v1.5.2: " + messageText + "\n\nSystem Error Code: " + std::to_string(code) + " (" + baseName
        + "::" + std::to_string(line) + ")\n\nSystem Error Message: " + systemText
        + "\n\nClicking \"OK\" copies this information to the clipboard.  You\n"
          "will then be able to easily paste the information into an email.\nPlease send to "
        + SupportAddress() + " - we will resolve\nthe problem as soon as possible.  Thank you.";
}

const char* ClipboardFailureText(int step)
{
    switch (step) {
    case platform::ClipboardAlloc: return "Clipboard copy failed on GlobalAlloc.";
    case platform::ClipboardLock: return "Clipboard copy failed on GlobalLock.";
    case platform::ClipboardUnlock: return "Clipboard copy failed on GlobalUnlock.";
    case platform::ClipboardOpen: return "Clipboard copy failed on OpenClipboard.";
    case platform::ClipboardSet: return "Clipboard copy failedon SetClipboard.";
    default: return "Clipboard copy failed on CloseClipboard.";
    }
}

// The clipboard takes the report from the main window, so the application
// and its window are checked before the text is handed over; a failed step
// is shown instead and its box's answer returned.
int CopyReportToClipboard(const std::string& report)
{
    const platform::CWinApp* app = platform::CWinApp::Current();
    const platform::CWnd* mainWindow = app ? app->GetMainWnd() : nullptr;
    // The tests run from the application down to its window handle, so each pointer is known to be
    // set before the next test uses it. The first that fails names the step.
    const char* failure = !app         ? "Clipboard copy failed on AfxGetApp."
        : !mainWindow                  ? "Clipboard copy failed on GetMainWnd."
        : !mainWindow->GetSafeHwnd()   ? "Clipboard copy failed on m_hWnd."
                                       : nullptr;
    if (!failure) {
        const int step = platform::CopyTextToClipboard(report);
        if (step == platform::ClipboardOk)
            return 1;
        failure = ClipboardFailureText(step);
    }
    return platform::ShowMessageBox(failure, platform::BoxInformation);
}

} // namespace

// Shows the report and copies the same text to the clipboard if the user agrees. It returns the
// box's answer when that is not OK, else what CopyReportToClipboard gives. A null source file is
// taken as an empty name.
int ReportError(const char* sourceFile, int line, const char* message)
{
    char baseName[MAX_PATH_CHARS];
    GetFileBaseName(sourceFile ? sourceFile : "", baseName);
    // Read before the message box opens, because the box's own system calls could replace the
    // error being reported.
    const int code = platform::GetLastSystemError();
    const std::string report = ReportText(baseName, line, message, code);
    const int answer = platform::ShowMessageBox(report, platform::BoxOkCancel | platform::BoxInformation);
    if (answer != platform::AnswerOk)
        return answer;
    return CopyReportToClipboard(report);
}
