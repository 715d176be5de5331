/*
 * Builds a complete new work file around one processed range. RunSorvexTool creates the output,
 * sizes a local chain and adds the effect, then copies the audio before the range, streams the
 * range through ChainRun and copies the rest before finishing. Each stage runs only if the one
 * before succeeded, and the first failing result is returned.
 */
#include "SorvexToolRunner.h"

#include <algorithm>
#include <vector>

#include "EditorDoc.h"
#include "Generic.h"
#include "OperationProgress.h"
#include "Sorvex.h"
#include "TempAudioFile.h"
#include "ToolByteRange.h"
#include "WholeFileTarget.h"

namespace {

// One run of the range through the chain, in rounds: each passes what the
// chain asks for (the range, then silence once it is read) and writes the
// output frames the round owes, so the written range keeps its length
// whatever latency the chain has.
class ChainRun {
public:
    // The block serves as both input and output of the chain, hence the larger of the two sizes.
    // The narrowing buffer stays empty unless the audio is 8-bit.
    ChainRun(CSorvex& chain, WholeFileTarget& target, const CEditorDoc& doc, uint32_t outputFrames,
             uint32_t maxInputFrames)
        : chain(chain), target(target), work(doc.workFile.pcmView), bits(doc.bitsPerSample),
          channels(doc.channels), frameSize(uint32_t(doc.bitsPerSample / 8 * doc.channels)),
          outputFrames(outputFrames), maxInputFrames(maxInputFrames),
          block(size_t(std::max(outputFrames, maxInputFrames)) * size_t(doc.channels)),
          narrowed(bits == 8 ? size_t(outputFrames) * size_t(doc.channels) : 0)
    {
    }

    OperationResult Run(uint32_t start, uint32_t end)
    {
        uint32_t read = start;
        // Output written, not input read, ends the loop, so rounds continue on silence until the
        // range is filled.
        for (uint32_t written = start; written < end;) {
            const uint32_t asked = std::min(chain.GetMinSamplesNeededForOutput(), maxInputFrames);
            // The block past what is read is silence: the chain always gets
            // what it asked for.
            const uint32_t readBytes = std::min(asked * frameSize, end - read);
            // Counts samples across channels, not frames: 1200 bytes of 16-bit stereo are 600
            // samples, or 300 frames.
            const size_t readSamples = readBytes / (uint32_t(bits) / 8);
            ConvertSamples(bits, 16, channels, work + read, block.data(), readBytes);
            // Clears the previous round's output as well, which would otherwise be fed back in as
            // input.
            std::fill(block.begin() + long(readSamples), block.end(), int16_t(0));
            read += readBytes;
            // The library has reported why it did not run.
            if (chain.ProcessAudio(block.data(), asked) == 0)
                return RESULT_FAILED;
            // The last round is cut to fit: 512 frames of 4 bytes make 2048, but with 500 bytes
            // left only 500 are written.
            const uint32_t writeBytes = std::min(outputFrames * frameSize, end - written);
            if (WriteBlock(writeBytes) != RESULT_OK)
                return RESULT_FAILED;
            written += writeBytes;
            if (target.Report(written) != RESULT_OK)
                return RESULT_CANCELLED;
        }
        return RESULT_OK;
    }

private:
    OperationResult WriteBlock(uint32_t bytes)
    {
        if (bits == 16)
            return target.Write(block.data(), bytes);
        // The byte count is that of the 8-bit output, so the 16-bit source is twice as long: 300
        // bytes out come from 600.
        ConvertSamples(16, 8, channels, block.data(), narrowed.data(), bytes * 2);
        return target.Write(narrowed.data(), bytes);
    }

    CSorvex& chain;
    WholeFileTarget& target;
    const uint8_t* work;
    int16_t bits;
    int16_t channels;
    uint32_t frameSize;
    uint32_t outputFrames;
    uint32_t maxInputFrames;
    std::vector<int16_t> block;
    std::vector<uint8_t> narrowed;
};

} // namespace

bool AddConfiguredEffect(CSorvex& chain, int32_t type, void* init, void* parameters)
{
    // Starts negative so that a refused effect, which leaves no valid number, can be told from
    // effect 0.
    int16_t number = -1;
    chain.AddEffect(uint32_t(type), &number, init);
    if (number < 0)
        return false;
    chain.SetEffectParameters(number, parameters);
    return true;
}

OperationResult RunSorvexTool(const SorvexTool& tool, CEditorDoc& doc, const SorvexToolParameters& parameters,
                  TempAudioFile* target, OperationProgress* progress)
{
    const ToolByteRange r = ApplyToByteRange(doc, parameters.scope);
    const uint32_t frameSize = uint32_t(doc.bitsPerSample / 8 * doc.channels);

    WholeFileTarget output(target, tool.name, progress);
    OperationResult result = output.Create();
    if (result != RESULT_OK)
        return result;
    CSorvex chain;
    // The buffer sizes and channel count are set before the effect is added, since addEffect
    // expects a sized chain.
    chain.SetSizeOutputBufferSample(tool.outputFrames);
    chain.SetSizeMaxInputBufferSample(tool.maxInputFrames);
    chain.SetChannels(doc.channels);
    if (!tool.addEffect(chain, tool.effectType, parameters))
        return RESULT_FAILED;

    const uint8_t* work = doc.workFile.pcmView;
    const uint32_t copyBytes = tool.copyFrames * frameSize;
    result = output.CopyUnchanged(work, 0, r.start, copyBytes);
    // The range is written from r.start to r.end, the same offsets it had in the work file, so the
    // following copy resumes at r.end.
    if (result == RESULT_OK)
        result = ChainRun(chain, output, doc, tool.outputFrames, tool.maxInputFrames).Run(r.start, r.end);
    if (result == RESULT_OK)
        result = output.CopyUnchanged(work, r.end, doc.workFile.pcmSize, copyBytes);
    if (result == RESULT_OK)
        result = output.Finish(doc);
    return result;
}
