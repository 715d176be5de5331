// Drives two CSorvex objects through a sequence of calls decoded from the
// fuzz input: effects of every type (and types that do not exist), random
// parameter records, channel counts, buffer sizes and block sizes, chain
// edits, envelope points, bypasses and assignment between the two. Reports
// are the library refusing a call, which is allowed; a sanitizer finding,
// a hang or a slow call is a failure. Sizes stay within what a caller can
// allocate for a block, so memory is bounded.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "FuzzInput.h"
#include "SlowCallCheck.h"
#include "Sorvex.h"
#include "SorvexReportHook.h"

namespace {

// The largest block or buffer size, in frames, that a step asks for. Process sizes its buffer from
// it too, so raising it raises both.
constexpr uint32_t kMaxFrames = 1 << 14;
// Picked by index modulo the array length, so adding an entry changes which type an existing
// corpus input decodes to.
constexpr uint32_t kTypes[] = {kSorvexEcho, kSorvexReverb, kSorvexChorus, kSorvexFlange,
                               kSorvexEqualizer, kSorvexLevels, 0, 5, 8};

// Indexed by the op that Step decodes, so the order must match the cases there and the length must
// match its modulo of 24. ProcessAudio stands twice because two ops lead to it.
constexpr const char* kStepNames[] = {
    "AddEffect", "SetEffectParameters", "GetEffectParameters", "ProcessAudio", "ProcessAudio",
    "GetMinSamplesNeededForOutput", "Reset", "SetChannels", "SetSizeOutputBufferSample",
    "SetSizeMaxInputBufferSample", "UpdateBufferSizes", "SetBypass", "SetEffectBypass", "RemoveEffect",
    "RemoveAllEffects", "MoveEffect", "effect walk", "AddLevelEntry", "envelope queries", "operator=",
    "switching objects", "SetEndAudioSample", "UpdateAllLevelParameters", "getters"};

// Answers every report with cancel, whatever its text, so a refused call returns without waiting
// for anyone.
int CancelBox(const char*, const char*, unsigned) { return kSorvexAnswerCancel; }

// Holds two chains and the index of the one in use. Each step works on the current chain; only
// assignment reaches the other, and only the switching step changes which is current.
class SorvexDriver {
public:
    explicit SorvexDriver(FuzzInput& in) : m_In(in) {}

    void Run()
    {
        // A step that starts on the last bytes still completes, reading zeros; the cap of 64
        // bounds long inputs.
        for (int calls = 0; calls < 64 && !m_In.Done(); ++calls)
            Step();
    }

private:
    CSorvex& Current() { return m_Chains[m_nCurrent]; }
    // Gives -1 to 18, so numbers below and beyond the effects in the chain come up as well.
    int16_t Number() { return int16_t(m_In.Below(20)) - 1; }
    // Count can return any 32-bit value, so the modulo folds it into 0 to 16384: 20000 becomes
    // 3615.
    uint32_t Frames() { return m_In.Count(kMaxFrames) % (kMaxFrames + 1); }
    uint32_t Channel() { return m_In.Below(5); }

    void Step()
    {
        CSorvex& s = Current();
        // A step is one call, or a few where one needs another first.
        const int op = m_In.Byte() % 24;
        // Lives until Step returns, so its scope takes in the decoding of arguments as well as the
        // call.
        SlowCallCheck check(kStepNames[op]);
        switch (op) {
        case 0: AddEffect(); break;
        case 1: SetParameters(); break;
        case 2: GetParameters(); break;
        case 3:
        case 4: Process(); break;
        case 5: s.GetMinSamplesNeededForOutput(); break;
        case 6: s.Reset(); break;
        case 7: s.SetChannels(ChannelCount()); break;
        case 8: s.SetSizeOutputBufferSample(Frames()); break;
        case 9: s.SetSizeMaxInputBufferSample(Frames()); break;
        case 10: s.UpdateBufferSizes(Frames(), Frames()); break;
        case 11: s.SetBypass(m_In.Below(3)); break;
        case 12: s.SetEffectBypass(Number(), m_In.Below(2)); break;
        case 13: s.RemoveEffect(Number()); break;
        case 14: s.RemoveAllEffects(); break;
        case 15: m_In.Byte() & 1 ? s.MoveEffectFoward(Number()) : s.MoveEffectBack(Number()); break;
        case 16: Walk(); break;
        case 17: Envelope(); break;
        case 18: EnvelopeQueries(); break;
        // Copies the current chain over the other one, never onto itself, and leaves the current
        // index alone.
        case 19: m_Chains[1 - m_nCurrent] = s; break;
        case 20: m_nCurrent = 1 - m_nCurrent; break;
        case 21: s.SetEndAudioSample(m_In.U32()); break;
        case 22: LevelParameters(); break;
        default: s.GetChannels(), s.GetBypass(), s.GetEffectBypass(Number()), s.NumberOfEffects(); break;
        }
    }

    int16_t ChannelCount()
    {
        const uint8_t how = m_In.Byte();
        // Mostly 1 or 2 channels: a byte of 7 gives 2. Bytes from 200 up cut a 32-bit value to 16
        // bits, which can be zero or negative.
        return how < 200 ? int16_t(1 + how % 2) : int16_t(m_In.U32());
    }

    void AddEffect()
    {
        const uint32_t type = kTypes[m_In.Below(sizeof kTypes / sizeof kTypes[0])];
        Sorvex_Equalizer_Init init{};
        // The usual branch gives multiples of 20 from 20 to 20480; the other gives any 32-bit
        // value.
        for (uint32_t& band : init.bandFrequency)
            band = m_In.Byte() < 200 ? 20u * (1u + m_In.Byte()) * (1u + m_In.Byte() % 4) : m_In.U32();
        // Usually a power of two from 1 to 16384, otherwise any value at all.
        init.fftLength = m_In.Byte() < 220 ? 1u << m_In.Below(15) : m_In.U32();
        int16_t number = -1;
        // The number handed back is dropped; later steps draw their own through Number. Each
        // pointer is null for 6 byte values in 256.
        Current().AddEffect(type, m_In.Byte() < 250 ? &number : nullptr, m_In.Byte() < 250 ? &init : nullptr);
    }

    void SetParameters()
    {
        // The number may name an effect of any type, so this one buffer has to be big enough for
        // every type's record. A plain byte array promises no alignment, hence the alignas.
        alignas(8) uint8_t record[sizeof(Sorvex_Equalizer_Parameters)] = {};
        m_In.Record(record, sizeof record);
        // Record writes float bits everywhere, and 1.0f read as an integer is 1065353216, so small
        // modes would be rare. This must follow Record, which would overwrite it.
        if (m_In.Byte() & 1)
            reinterpret_cast<Sorvex_Equalizer_Parameters*>(record)->curveMode = int32_t(m_In.Below(3));
        Current().SetEffectParameters(Number(), m_In.Byte() < 250 ? record : nullptr);
    }

    void GetParameters()
    {
        alignas(8) uint8_t record[sizeof(Sorvex_Equalizer_Parameters)] = {};
        Current().GetEffectParameters(Number(), m_In.Byte() < 250 ? record : nullptr);
    }

    // The buffer holds the larger of the block and the output frames, as
    // the chain's contract asks, for two channels whatever the chain says.
    void Process()
    {
        const uint32_t frames = Frames();
        const uint32_t room = std::max(frames, kMaxFrames);
        // Clears what the last block left, so samples past the input frames are zero.
        m_Buffer.assign(size_t(room) * 2, 0);
        // Each sample takes one input byte as its high half and a pattern as its low half: byte
        // 0x12 at i = 1 gives 0x1225. Once the input runs out the pattern alone remains, so the
        // block is not silent. A large block can use up the input and so end the run.
        for (size_t i = 0; i < size_t(frames) * 2; ++i)
            m_Buffer[i] = int16_t(m_In.Byte() << 8 | (i * 37 & 0xff));
        Current().ProcessAudio(m_In.Byte() < 250 ? m_Buffer.data() : nullptr, frames);
    }

    void Walk()
    {
        CSorvex& s = Current();
        s.InitGetAllEffects();
        uint32_t type = 0;
        CEffect* effect = nullptr;
        // Goes on for 20 calls whatever they return, so a shorter chain is also asked past its
        // end.
        for (int i = 0; i < 20; ++i) {
            if (m_In.Byte() & 1)
                s.GetNextEffect(&effect);
            else
                s.GetNextEffectType(&type);
        }
        s.GetEffectType(Number(), &type);
        s.DoesEqualizerExistInList();
    }

    void Envelope()
    {
        // Braces evaluate left to right, so the input bytes fill the fields in a fixed order.
        Sorvex_Level_Entry entry{m_In.U32(), m_In.Float(), m_In.Float(), m_In.U32(), m_In.U32()};
        Current().AddLevelEntry(Number(), &entry, Channel());
    }

    void EnvelopeQueries()
    {
        CSorvex& s = Current();
        const int16_t number = Number();
        const uint32_t channel = Channel();
        // Stays null unless one of the two queries that take its address sets it, hence the test
        // after the switch.
        Sorvex_Level_Entry* entry = nullptr;
        switch (m_In.Byte() % 10) {
        case 0: s.InitGetLevelEntriesBetween(number, m_In.U32(), m_In.U32(), channel); break;
        case 1: s.InitGetAllLevelEntries(number, channel); break;
        case 2: s.GetNextLevelEntry(number, &entry, channel); break;
        case 3: s.GetLevelEntryNumber(number, &entry, int16_t(m_In.Below(8)) - 1, channel); break;
        case 4: s.RemoveLevelEntryByNumber(number, m_In.Below(8), channel); break;
        case 5: s.GetLevelVolumeAt(number, m_In.U32(), channel); break;
        case 6: s.GetTotalLevelPoints(number, channel); break;
        case 7: s.CheckIfLevelPointExists(number, m_In.U32(), channel); break;
        case 8: s.SetLevelsChannelsIndependent(number, m_In.Below(3)); break;
        default: s.GetLevelsChannelsIndependent(number), s.GetLevelBeginPointNumber(number); break;
        }
        if (entry)
            (void)entry->volume; // must point at a live entry
    }

    void LevelParameters()
    {
        Sorvex_Levels_Parameters parameters{m_In.U32(), m_In.U32(), m_In.Float()};
        Current().UpdateAllLevelParameters(&parameters);
    }

    FuzzInput& m_In;
    // Built anew with each driver, so no chain state carries over from one input to the next.
    CSorvex m_Chains[2];
    int m_nCurrent = 0;
    std::vector<int16_t> m_Buffer;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Static, so the pointer handed to the library stays valid after this function returns.
    static const SorvexReportHook hook{CancelBox, nullptr};
    SorvexSetReportHook(&hook);
    FuzzInput in(data, size);
    // The temporary driver is destroyed at the end of this statement, while the input it refers to
    // is still alive.
    SorvexDriver(in).Run();
    return 0;
}
