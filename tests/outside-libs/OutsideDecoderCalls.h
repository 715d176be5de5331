#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "OutsideDecoders.h"
#include "platform/OutsideLibrary.h"

// The three decoders loaded from the program folder as Editor loads them,
// with their outputs gathered. Outputs start at -1, so a test sees which
// ones a call filled.
struct WaveDecode {
    int result = -1;
    int16_t bits = -1;
    int16_t channels = -1;
    int32_t sampleRate = -1;
    int32_t bytesPerSecond = -1;
    uint32_t pcmBytes = 0xFFFFFFFFu;
};

struct WmaDecode {
    int16_t channels = -1;
    int16_t bits = -1;
    int32_t sampleRate = -1;
};

class OutsideDecoderCalls {
public:
    OutsideDecoderCalls();

    bool AllLoaded() const { return drovask && lameDecode && torvane; }
    WaveDecode Drovask(const std::string& source, const std::string& output, DecoderProgress progress = nullptr);
    int LameDecode(const std::string& source, const std::string& output, DecoderProgress progress = nullptr);
    WmaDecode Torvane(const std::string& source, const std::string& output, DecoderProgress progress = nullptr);

private:
    platform::OutsideLibrary drovaskLibrary;
    platform::OutsideLibrary pellmireLibrary;
    platform::OutsideLibrary torvaneLibrary;
    DrovaskFunction drovask = nullptr;
    LameDecodeFunction lameDecode = nullptr;
    TorvaneFunction torvane = nullptr;
};

// The state a decoder must leave its output in after anything but success,
// for an output that was empty or missing before the call, as the
// program's are: still there and empty, or still missing.
bool OutputUntouched(const std::string& path, bool existedBefore);

// Progress callbacks for the tests: one that records every position, one
// that asks to stop on its n-th call.
void RecordProgress(int position, int* keepGoing);
void StopOnCall(int position, int* keepGoing);
struct ProgressLog {
    static void Reset(int stopOnCall = 1);
    static const std::vector<int>& Positions();
};
