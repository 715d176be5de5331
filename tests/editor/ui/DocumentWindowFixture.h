#pragma once

#include <cstdint>
#include <memory>

#include "ChildFrm.h"
#include "EditorView.h"
#include "Resource.h"
#include "tests/editor/ui/MainFrameFixture.h"
#include "platform/DocTemplate.h"
#include "platform/MainWindow.h"

// The main frame as the application's main window, with the document
// template that opens each document in a window of its own.
class DocumentWindowFixture : public MainFrameFixture {
public:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        platform::SetMainWindow(frame.get());
        app->SetMainFrame(frame.get());
        docTemplate = std::make_unique<platform::CMultiDocTemplate>(
            IDR_EDITORTYPE, [] { return std::make_unique<CEditorDoc>(); },
            [] { return std::make_unique<CChildFrame>(); }, [] { return std::make_unique<CEditorView>(); });
    }
    void TearDown() override
    {
        docTemplate->CloseAllDocuments();
        docTemplate.reset();
        app->SetMainFrame(nullptr);
        MainFrameFixture::TearDown();
    }

    // A new empty document in its window, in the format given, as File New
    // makes one without asking; null when it could not be made.
    CEditorDoc* OpenNew(int bits, int channels, int32_t rate)
    {
        app->pendingImport = 1;
        app->pendingBits = int16_t(bits);
        app->pendingChannels = int16_t(channels);
        app->pendingSampleRate = rate;
        auto* opened = static_cast<CEditorDoc*>(docTemplate->OpenDocumentFile(nullptr));
        app->pendingImport = 0;
        return opened;
    }

    std::unique_ptr<platform::CMultiDocTemplate> docTemplate;
};
