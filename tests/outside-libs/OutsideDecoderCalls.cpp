/*
 * Loads three decoder libraries and wraps one function of each in a call that takes strings. The
 * progress callbacks get no context argument, so they share a position list and stop count kept
 * here. Without Reset before a run, positions of earlier runs stay in the list.
 */
#include "OutsideDecoderCalls.h"

#include <vector>

#include "ScratchFolder.h"

namespace {

std::vector<int> positions;
int stopOn = 1;

} // namespace

OutsideDecoderCalls::OutsideDecoderCalls()
    : drovaskLibrary("Drovask.dll"), pellmireLibrary("Pellmire.dll"), torvaneLibrary("Torvane.dll")
{
    // The wrappers call these pointers unchecked, so AllLoaded must hold before the first decode.
    drovask = drovaskLibrary.ExportAs<DrovaskFunction>("Drovask");
    lameDecode = pellmireLibrary.ExportAs<LameDecodeFunction>("LameDecode");
    torvane = torvaneLibrary.ExportAs<TorvaneFunction>("Torvane");
}

WaveDecode OutsideDecoderCalls::Drovask(const std::string& source, const std::string& output,
                                        DecoderProgress progress)
{
    WaveDecode d;
    d.result = drovask(source.c_str(), output.c_str(), &d.bits, &d.channels, &d.sampleRate, &d.bytesPerSecond,
                       &d.pcmBytes, progress);
    return d;
}

int OutsideDecoderCalls::LameDecode(const std::string& source, const std::string& output, DecoderProgress progress)
{
    return lameDecode(source.c_str(), output.c_str(), progress);
}

WmaDecode OutsideDecoderCalls::Torvane(const std::string& source, const std::string& output,
                                       DecoderProgress progress)
{
    WmaDecode d;
    torvane(source.c_str(), output.c_str(), &d.channels, &d.bits, &d.sampleRate, progress);
    return d;
}

bool OutputUntouched(const std::string& path, bool existedBefore)
{
    // An output that held data before the call fails this too.
    return existedBefore ? PathExists(path) && ReadBytes(path).empty() : !PathExists(path);
}

void RecordProgress(int position, int* keepGoing)
{
    positions.push_back(position);
    *keepGoing = 1;
}

void StopOnCall(int position, int* keepGoing)
{
    // Counts this call before comparing: with stopOn 2, the first gives 1 < 2 and goes on, the
    // second 2 < 2 and asks to stop.
    positions.push_back(position);
    *keepGoing = int(positions.size()) < stopOn ? 1 : 0;
}

void ProgressLog::Reset(int stopOnCall)
{
    positions.clear();
    stopOn = stopOnCall;
}

const std::vector<int>& ProgressLog::Positions()
{
    return positions;
}
