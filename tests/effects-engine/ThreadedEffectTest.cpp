#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ThreadedEffect.h"

namespace {

// An effect written as a new effect class would be: its workers touch its
// own members, and its destructor does nothing about the workers.
class ProbeEffect : public CThreadedEffect {
public:
    explicit ProbeEffect(bool* workersRanIntoDestructor)
        : CThreadedEffect(99, __FILE__), m_pWorkersRanIntoDestructor(workersRanIntoDestructor)
    {
    }
    ~ProbeEffect() override { *m_pWorkersRanIntoDestructor = WorkersRunning(); }

    uint32_t Init(void*) override
    {
        StartWorker(0);
        StartWorker(1);
        return 0;
    }
    uint32_t ProcessStereo() override
    {
        RunChannels(2);
        return 0;
    }

protected:
    void ProcessChannel(int channel) override { m_Counts[channel].push_back(m_nBlock); }

private:
    bool* m_pWorkersRanIntoDestructor;
    std::vector<uint32_t> m_Counts[2];
};

TEST(SorvexThreadedEffect, DeletingStopsTheWorkersBeforeTheSubclassIsDestroyed)
{
    bool workersRanIntoDestructor = true;
    std::unique_ptr<CEffect> effect = std::make_unique<ProbeEffect>(&workersRanIntoDestructor);
    effect->Configure(2, 64);
    effect->AllocateWorkBuffers();
    effect->Init(nullptr);
    std::vector<int16_t> block(2 * 64, 1);
    effect->Process(block.data(), 64, 64);
    effect.reset();
    EXPECT_FALSE(workersRanIntoDestructor);
}

} // namespace
