#pragma once

#include "../OutsideDecoders.h"

// How a decode loop ended, shared by the decoders' readers.
enum class DecodeOutcome { Done, Cancelled, Failed };

inline int DecoderResultOf(DecodeOutcome outcome)
{
    return outcome == DecodeOutcome::Done ? DECODER_OK
           : outcome == DecodeOutcome::Cancelled ? DECODER_CANCELLED
                                                 : DECODER_FAILED;
}
