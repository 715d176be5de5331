// Stand-in for libFuzzer where clang is not at hand: feeds a fuzz target
// random inputs from a fixed seed, so a failure found here is found again on
// the next run. Also replays corpus files or whole folders given as
// arguments, the way libFuzzer takes them.
//
//   FuzzDriver [-runs=N] [-seconds=S] [-seed=N] [-max_len=N] [file|folder ...]
//
// A target reports a failed check by aborting (or through a sanitizer); the
// driver itself exits non-zero when a single call takes longer than a second,
// since a slow call under fuzzing is a hang in the field.
#include <chrono>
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kSlowCall = std::chrono::seconds(1);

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

// Runs one input and fails the whole run when the call was too slow.
void RunOne(const std::vector<uint8_t>& input, const std::string& what) {
    const auto start = Clock::now();
    LLVMFuzzerTestOneInput(input.data(), input.size());
    const auto took = Clock::now() - start;
    if (took > kSlowCall) {
        std::fprintf(stderr, "slow call: %s took %.2f s (%zu bytes)\n", what.c_str(),
                     std::chrono::duration<double>(took).count(), input.size());
        std::exit(2);
    }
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
    for (const auto& f : files) RunOne(ReadFile(f), f.string());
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
        RunOne(input, "run " + std::to_string(run));
    }
}

}  // namespace

int main(int argc, char** argv) {
    const Options o = ParseOptions(argc, argv);
    if (!o.inputs.empty()) {
        for (const auto& input : o.inputs) ReplayCorpus(input);
        return 0;
    }
    RunRandom(o);
    return 0;
}
