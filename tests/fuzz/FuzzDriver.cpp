// Stand-in for libFuzzer where clang is not at hand: feeds a fuzz target
// random inputs from a fixed seed, so a failure found here is found again on
// the next run. Also replays corpus files or whole folders given as
// arguments, the way libFuzzer takes them.
//
//   FuzzDriver [-runs=N] [-seconds=S] [-seed=N] [-max_len=N] [file|folder ...]
//
// A target reports a failed check by aborting (or through a sanitizer), and
// times its own calls into the code under test (SlowCallCheck.h); the
// driver itself fails an input that runs longer than ten seconds, a hang.
// The input that failed is left in ./fuzz-failed-input, to replay as an
// argument.
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// Present in sanitizer builds only: run before a sanitizer ends the process.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace {

using Clock = std::chrono::steady_clock;
constexpr unsigned kHangSeconds = 10;

struct Options {
    unsigned long long runs = 1000;
    double seconds = 0;  // when set, runs until this much time has passed
    unsigned long long seed = 12345;
    size_t maxLen = 4096;
    std::vector<std::string> inputs;
};

bool ParseValue(const char* arg, const char* name, unsigned long long& value) {
    const size_t n = std::strlen(name);
    if (std::strncmp(arg, name, n) != 0) return false;
    value = std::strtoull(arg + n, nullptr, 10);
    return true;
}

Options ParseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        unsigned long long v = 0;
        if (ParseValue(argv[i], "-runs=", o.runs)) continue;
        if (ParseValue(argv[i], "-seed=", o.seed)) continue;
        if (ParseValue(argv[i], "-max_len=", v)) { o.maxLen = v ? v : 1; continue; }
        if (ParseValue(argv[i], "-seconds=", v)) { o.seconds = double(v); continue; }
        if (argv[i][0] == '-') { std::fprintf(stderr, "ignored option %s\n", argv[i]); continue; }
        o.inputs.push_back(argv[i]);
    }
    return o;
}

// The input being run, kept where a fatal signal can still write it out.
const std::vector<uint8_t>* g_pCurrent = nullptr;
constexpr char kFailedInput[] = "fuzz-failed-input";

void SaveCurrent() {
    if (!g_pCurrent) return;
    const int fd = open(kFailedInput, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    const ssize_t written = write(fd, g_pCurrent->data(), g_pCurrent->size());
    (void)written;
    close(fd);
}

void OnFatalSignal(int signal) {
    SaveCurrent();
    static const char kNote[] = "the failing input is in ./fuzz-failed-input\n";
    const ssize_t written = write(2, kNote, sizeof kNote - 1);
    (void)written;
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void OnHang(int) {
    SaveCurrent();
    static const char kNote[] = "hang: an input ran past the hang limit; it is in ./fuzz-failed-input\n";
    const ssize_t written = write(2, kNote, sizeof kNote - 1);
    (void)written;
    _exit(2);
}

// WENDMOOR_FUZZ_HANG (seconds) loosens the hang limit for slow builds.
unsigned HangSeconds() {
    static const unsigned seconds = [] {
        const char* text = std::getenv("WENDMOOR_FUZZ_HANG");
        const unsigned long value = text ? std::strtoul(text, nullptr, 10) : 0;
        return value > 0 ? unsigned(value) : kHangSeconds;
    }();
    return seconds;
}

// Runs one input; the alarm ends the run when it hangs.
void RunOne(const std::vector<uint8_t>& input) {
    g_pCurrent = &input;
    alarm(HangSeconds());
    LLVMFuzzerTestOneInput(input.data(), input.size());
    alarm(0);
    g_pCurrent = nullptr;
}

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void ReplayCorpus(const std::string& input) {
    const std::filesystem::path path(input);
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(path)) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
            if (entry.is_regular_file()) files.push_back(entry.path());
    } else {
        files.push_back(path);
    }
    for (const auto& f : files) RunOne(ReadFile(f));
}

// Lengths lean short, where most of the decoding choices are, but reach
// max_len now and then.
size_t RandomLength(std::mt19937_64& rng, size_t maxLen) {
    const size_t cap = (rng() % 4 == 0) ? maxLen : std::min<size_t>(maxLen, 64);
    return size_t(rng() % (cap + 1));
}

void RunRandom(const Options& o) {
    std::mt19937_64 rng(o.seed);
    const auto start = Clock::now();
    std::vector<uint8_t> input;
    for (unsigned long long run = 0;; ++run) {
        if (o.seconds > 0) {
            if (std::chrono::duration<double>(Clock::now() - start).count() >= o.seconds) break;
        } else if (run >= o.runs) {
            break;
        }
        input.resize(RandomLength(rng, o.maxLen));
        for (auto& b : input) b = uint8_t(rng());
        RunOne(input);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const Options o = ParseOptions(argc, argv);
    for (int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL})
        std::signal(signal, OnFatalSignal);
    std::signal(SIGALRM, OnHang);
    if (__sanitizer_set_death_callback)
        __sanitizer_set_death_callback(SaveCurrent);
    if (!o.inputs.empty()) {
        for (const auto& input : o.inputs) ReplayCorpus(input);
        return 0;
    }
    RunRandom(o);
    return 0;
}
