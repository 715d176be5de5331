/*
 * Turns the decoder's callbacks into progress positions, a cancel answer and list entries.
 */
#include "OggImportListener.h"

#include "KeyValueList.h"
#include "OperationProgress.h"

OggImportListener::OggImportListener(OperationProgress* progress, CKeyValueList* comments, bool cancellable,
                                     std::vector<std::string>* asRead)
    : progress(progress), comments(comments), cancellable(cancellable), asRead(asRead)
{
}

void OggImportListener::SourceOpened(uint64_t length)
{
    progress->SetRange(uint32_t(length / 100));
}

bool OggImportListener::BytesRead(uint64_t bytes)
{
    progress->SetPos(uint32_t(bytes / 100));
    // False ends the decode; the flag is read after SetPos, as OperationProgress asks of its
    // loops.
    return !(cancellable && progress->m_bCancel);
}

void OggImportListener::StreamComments(const std::vector<std::string>& texts)
{
    for (const std::string& text : texts)
        comments->AddFromString(text.c_str(), '=');
    comments->Commit();
    if (asRead && firstStream)
        *asRead = texts;
    // Cleared even when `asRead` is null or the stream had no comments, so a later stream never
    // counts as the first.
    firstStream = false;
}
