// The run through the tempo library: the head copied, the range streamed
// through the library in the blocks it asks for, what it still holds
// drained, the tail copied, the peaks drawn. The library object lives for
// one run and is destroyed on every way out.
#include "TempoToolRunner.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "EditorDoc.h"
#include "Generic.h"
#include "OperationProgress.h"
#include "ToolByteRange.h"
#include "ToolOutput.h"
#include "WholeFileTarget.h"
#include "quenlit.h"

namespace {

// Each buffer is this many frames of the document's own format; widened to
// 16 bits, an 8-bit buffer holds half as many library frames.
constexpr uint32_t BUFFER_FRAMES = 32768;
// The audio outside the range is copied in chunks of this many frames.
constexpr uint32_t CHUNK_FRAMES = 8192;

struct TempoStream {
    CEditorDoc& doc;
    WholeFileTarget& target;
    CQuenlit& engine;
    uint32_t frameBytes;
    uint32_t inputFrames; // library frames the input buffer holds
    std::vector<int16_t> input;
    std::vector<int16_t> output;
    std::vector<uint8_t> staging; // 8-bit audio only

    bool EightBit() const { return doc.bitsPerSample == 8; }
    uint32_t Samples(uint32_t frames) const { return frames * uint32_t(doc.channels); }
};

TempoStream MakeStream(CEditorDoc& doc, WholeFileTarget& target, CQuenlit& engine)
{
    const uint32_t frameBytes = uint32_t(doc.channels) * uint32_t(doc.bitsPerSample / 8);
    const size_t bufferBytes = size_t(frameBytes) * BUFFER_FRAMES;
    const uint32_t libraryFrameBytes = uint32_t(doc.channels) * 2;
    TempoStream s{doc, target, engine, frameBytes, uint32_t(bufferBytes / libraryFrameBytes), {}, {}, {}};
    s.input.resize(bufferBytes / 2);
    s.output.resize(bufferBytes / 2);
    if (s.EightBit())
        s.staging.resize(bufferBytes);
    return s;
}

void ReadBlock(TempoStream& s, uint32_t at, uint32_t bytes)
{
    const uint8_t* from = s.doc.workFile.pcmView + at;
    if (s.EightBit())
        ConvertSamples(8, 16, s.doc.channels, from, s.input.data(), bytes);
    else
        std::memcpy(s.input.data(), from, bytes);
}

OperationResult WriteBlock(TempoStream& s, uint32_t frames)
{
    if (frames == 0)
        return RESULT_OK;
    if (!s.EightBit())
        return s.target.Write(s.output.data(), frames * s.frameBytes);
    ConvertSamples(16, 8, s.doc.channels, s.output.data(), s.staging.data(), s.Samples(frames) * 2);
    return s.target.Write(s.staging.data(), frames * s.frameBytes);
}

} // namespace

float GlideRatio(float initial, float final, uint32_t done, float total)
{
    const float share = float(done) / total;
    if (!(share < 1.0f))
        return final;
    return initial + share * (final - initial);
}

float LimitedRatio(float ratio)
{
    if (!(ratio > 0.5f))
        return 0.5f;
    return ratio > 2.0f ? 2.0f : ratio;
}

namespace {

OperationResult Failure(const TempoTool& tool, const char* text)
{
    return ToolFailure(tool.name, text, "");
}

// Each block is exactly what the library asks for to hand out one output
// block, so its buffers stay small; the ratio moves on once per block.
OperationResult StreamRange(const TempoTool& tool, TempoStream& s, const ToolByteRange& r, float initial, float final)
{
    const float total = float(r.end - r.start);
    for (uint32_t q = r.start; q < r.end;) {
        // At high sample rates the library may ask for more than the
        // buffer holds; it then gets what fits and asks again.
        const uint32_t frames = std::min(s.engine.GetMinSamplesNeededForOutput(), s.inputFrames);
        const uint32_t bytes = std::min(frames * s.frameBytes, r.end - q);
        ReadBlock(s, q, bytes);
        q += bytes;
        uint32_t made = 0;
        if (s.engine.ProcessAudio(s.input.data(), bytes / s.frameBytes, s.output.data(), &made) == 0)
            return RESULT_FAILED; // reported by the library
        if (bytes == 0 && made == 0)
            return Failure(tool, "The tempo library took no audio and gave none back.");
        const OperationResult written = WriteBlock(s, made);
        if (written != RESULT_OK)
            return written;
        tool.applyRatio(s.engine, GlideRatio(initial, final, q - r.start, total));
        if (s.target.Report(q) != RESULT_OK)
            return RESULT_CANCELLED;
    }
    return RESULT_OK;
}

// What the library still holds; the drain is short and not cancelled.
OperationResult Drain(TempoStream& s)
{
    OperationResult result = RESULT_OK;
    uint32_t drained = TEMPO_OUTPUT_BLOCK;
    while (result == RESULT_OK && drained == TEMPO_OUTPUT_BLOCK) {
        std::fill_n(s.output.begin(), s.Samples(TEMPO_OUTPUT_BLOCK), int16_t(0));
        s.engine.FlushStorage(s.output.data(), TEMPO_OUTPUT_BLOCK, &drained);
        result = WriteBlock(s, drained);
    }
    return result;
}

} // namespace

OperationResult RunTempoTool(const TempoTool& tool, CEditorDoc& doc, const TempoToolParameters& parameters,
                 TempAudioFile* target, OperationProgress* progress)
{
    if ((doc.channels != 1 && doc.channels != 2) || (doc.bitsPerSample != 8 && doc.bitsPerSample != 16))
        return Failure(tool, "The document's audio format cannot be processed.");
    const float initial = LimitedRatio(parameters.initialRatio);
    const float final = LimitedRatio(parameters.finalRatio);
    WholeFileTarget output(target, tool.name, progress);
    OperationResult result = output.Create();
    if (result != RESULT_OK)
        return result;

    CQuenlit engine;
    engine.m_channels = doc.channels;
    engine.m_outputBlock = TEMPO_OUTPUT_BLOCK;
    tool.applyRatio(engine, initial);
    engine.m_frequency = uint32_t(doc.sampleRate);
    // A refused set-up has been reported by the library itself.
    if (engine.Init() != 0)
        return RESULT_FAILED;

    TempoStream s = MakeStream(doc, output, engine);
    ToolByteRange r = ApplyToByteRange(doc, parameters.scope);
    // Whole frames only; a partial frame at the end goes with the tail.
    r.end = r.start + (r.end - r.start) / s.frameBytes * s.frameBytes;
    const uint32_t chunk = CHUNK_FRAMES * s.frameBytes;
    result = output.CopyUnchanged(doc.workFile.pcmView, 0, r.start, chunk);
    if (result == RESULT_OK)
        result = StreamRange(tool, s, r, initial, final);
    if (result == RESULT_OK)
        result = Drain(s);
    if (result == RESULT_OK)
        result = output.CopyUnchanged(doc.workFile.pcmView, r.end, doc.dataLength, chunk);
    if (result == RESULT_OK)
        result = output.Finish(doc);
    return result;
}
