#pragma once

#include "platform/OggVorbisDecoder.h"

class CKeyValueList;
class OperationProgress;

// Carries an Ogg decode's progress to the progress window (units of 100
// bytes read), stops it when the user cancels (only while `cancellable`)
// and adds each stream's comments to `comments`, committing them.
class OggImportListener : public platform::OggVorbisListener {
public:
    OggImportListener(OperationProgress* progress, CKeyValueList* comments, bool cancellable);

    void SourceOpened(uint64_t length) override;
    bool BytesRead(uint64_t bytes) override;
    void StreamComments(const std::vector<std::string>& comments) override;

private:
    OperationProgress* progress;
    CKeyValueList* comments;
    bool cancellable;
};
