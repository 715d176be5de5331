#pragma once

#include <string>
#include <vector>

#include "platform/OggVorbisDecoder.h"

class CKeyValueList;
class OperationProgress;

// Carries an Ogg decode's progress to the progress window (units of 100
// bytes read), stops it when the user cancels (only while `cancellable`)
// and adds each stream's comments to `comments`, committing them. The
// first stream's comments are also kept as they came in `asRead`, when
// given, so that a rewrite can give back what the user did not change.
class OggImportListener : public platform::OggVorbisListener {
public:
    OggImportListener(OperationProgress* progress, CKeyValueList* comments, bool cancellable,
                      std::vector<std::string>* asRead = nullptr);

    void SourceOpened(uint64_t length) override;
    bool BytesRead(uint64_t bytes) override;
    void StreamComments(const std::vector<std::string>& comments) override;

private:
    OperationProgress* progress;
    CKeyValueList* comments;
    bool cancellable;
    std::vector<std::string>* asRead;
    bool firstStream = true;
};
