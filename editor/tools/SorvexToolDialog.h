#pragma once

#include <cstdint>

#include "FXDialog.h"

class CSorvex;

// The effects that stream their range through a Sorvex chain of one effect
// and write a whole new work file into scratch record B: the audio before
// the range unchanged, the range through the chain in the Editor's blocks,
// the audio after it unchanged. The chain lives for one run. 8-bit audio
// is widened to 16 bits for the library and narrowed after it.
class CSorvexToolDialog : public CFXDialog {
public:
    explicit CSorvexToolDialog(int templateId);

    // 171 done, 2172 cancelled, 2173 after a message.
    int PerformAction(OperationProgress* progress) override;

protected:
    struct Blocks {
        uint32_t outputFrames;   // what each round writes
        uint32_t maxInputFrames; // the most a round may pass to the chain
        uint32_t copyFrames;     // the chunk of the audio outside the range
    };
    // The class name the messages start with.
    virtual const char* ToolName() const = 0;
    virtual Blocks BlockSizes() const = 0;
    // Adds the effect to the sized chain and sets its parameters; false
    // when the chain refused it (the library has said why).
    virtual bool AddEffectTo(CSorvex& chain) = 0;

    // Adds the dialog's effect type with its init record and sets its
    // parameter record; false when the chain refused it.
    bool AddConfiguredEffect(CSorvex& chain, void* init, void* parameters);
    // Hands the parameter record to the live preview, when one is attached.
    void SetLiveParameters(void* parameters);

    // Closes as the class library's OK does, unless a live preview runs.
    void OnOK() override;
};
