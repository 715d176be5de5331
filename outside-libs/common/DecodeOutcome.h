#pragma once

#include "../OutsideDecoders.h"

// How a decode loop ended, shared by the decoders' readers.
enum class DecodeOutcome { Done, EndedEarly, Cancelled, Failed };

inline int DecoderResultOf(DecodeOutcome outcome)
{
    switch (outcome) {
    case DecodeOutcome::Done:
        return DECODER_OK;
    case DecodeOutcome::EndedEarly:
        return DECODER_ENDED_EARLY;
    case DecodeOutcome::Cancelled:
        return DECODER_CANCELLED;
    default:
        return DECODER_FAILED;
    }
}
