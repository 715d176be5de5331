#pragma once

#include <cstdint>

#include "platform/Document.h"

// One open audio file. So far only what the application's start-up and an
// open by path need: the audio, its undo and the operations come with the
// document model.
class CEditorDoc : public platform::CDocument {
public:
    CEditorDoc();
    ~CEditorDoc() override;

    // An open by path (recent files, command line, dropped file) imports the
    // file into new documents of its own and is itself always discarded.
    bool OnOpenDocument(const char* path) override;
    void OnCloseDocument() override;

    // 1 only on the throw-away document of an open by path.
    int32_t openedThroughLibrary = 0;
};
