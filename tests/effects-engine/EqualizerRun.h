#pragma once

#include <algorithm>
#include <vector>

#include "Signals.h"
#include "Sorvex.h"

namespace signals {

inline Sorvex_Equalizer_Init EditorBands(uint32_t length)
{
    return {{60, 170, 310, 600, 1000, 3000, 6000, 12000, 14000, 16000}, length};
}

// Drives the equalizer as the editor does: each call carries the frames
// the chain asks for and gives back the output frames.
class EqualizerRun {
public:
    EqualizerRun(int16_t channels, uint32_t length, uint32_t output, const Sorvex_Equalizer_Parameters& gains)
        : m_nChannels(channels), m_nOutput(output)
    {
        Sorvex_Equalizer_Init init = EditorBands(length);
        m_nNumber = AddConfigured(m_Sorvex, kSorvexEqualizer, channels, output, output + 8192, &init);
        Sorvex_Equalizer_Parameters copy = gains;
        m_Sorvex.SetEffectParameters(m_nNumber, &copy);
    }

    // Feeds `input` (interleaved) and returns the interleaved output of
    // `calls` calls.
    std::vector<int16_t> Run(const std::vector<int16_t>& input, int calls)
    {
        std::vector<int16_t> output;
        size_t fed = 0;
        for (int call = 0; call < calls; ++call) {
            const uint32_t asked = m_Sorvex.GetMinSamplesNeededForOutput();
            std::vector<int16_t> buffer(size_t(std::max(asked, m_nOutput)) * m_nChannels, 0);
            const size_t take = std::min(size_t(asked) * m_nChannels, input.size() - fed);
            std::copy_n(input.begin() + fed, take, buffer.begin());
            fed += take;
            m_Sorvex.ProcessAudio(buffer.data(), asked);
            output.insert(output.end(), buffer.begin(), buffer.begin() + size_t(m_nOutput) * m_nChannels);
        }
        return output;
    }
    CSorvex& Sorvex() { return m_Sorvex; }

private:
    CSorvex m_Sorvex;
    int16_t m_nChannels;
    uint32_t m_nOutput;
    int16_t m_nNumber = -1;
};

} // namespace signals
