#pragma once

#include <cstdint>
#include <memory>

#include "Effect.h"

// The ordered chain of effects of one CSorvex. An effect's number is its
// position, counted from 0; adding, removing and moving keep it so.
//
// One cursor walks the chain for every chain-wide operation and for the
// caller's own walks. It yields only effects numbered 0 to 16: effects
// beyond stay in the chain (found, counted, moved and removed by number)
// but are never processed. Removing or moving effects restarts it, so it
// never stands on a node that is gone or has changed place.
class CEffectList {
public:
    static constexpr int16_t kFirstProcessed = 0;
    static constexpr int16_t kLastProcessed = 16;

    CEffectList() = default;
    CEffectList(const CEffectList&) = delete;
    CEffectList& operator=(const CEffectList&) = delete;
    virtual ~CEffectList();

    // Appends the effect and returns its number; -1 (the effect is then
    // deleted) when the chain is full.
    int16_t Append(std::unique_ptr<CEffect> effect);
    CEffect* Find(int16_t number) const;
    bool Remove(int16_t number);
    void MoveForward(int16_t number);
    void MoveBack(int16_t number);

    void Restart();
    // The next effect the cursor yields, or null at the end.
    CEffect* Next();

    int16_t Count() const { return m_nCount; }
    int16_t GetChannels() const { return m_nChannels; }
    void SetChannels(int16_t channels) { m_nChannels = channels; }
    uint32_t GetOutputFrames() const { return m_nOutputFrames; }
    void SetOutputFrames(uint32_t frames) { m_nOutputFrames = frames; }
    uint32_t GetMaxInput() const { return m_nMaxInput; }
    void SetMaxInput(uint32_t frames) { m_nMaxInput = frames; }

private:
    struct Node {
        std::unique_ptr<CEffect> effect;
        Node* next = nullptr;
    };

    Node* NodeAt(int16_t number) const;
    // Exchanges the effects of two neighbouring nodes and gives each its
    // new position as number.
    void Exchange(Node* first, Node* second);

    Node* m_pHead = nullptr;
    Node* m_pCursor = nullptr;
    int16_t m_nWindowLow = kFirstProcessed;
    int16_t m_nWindowHigh = kLastProcessed;
    int16_t m_nCount = 0;
    int16_t m_nChannels = 1;
    uint32_t m_nOutputFrames = 0;
    uint32_t m_nMaxInput = 0;
};
