#pragma once

#include <cstdint>
#include <memory>

#include "ChildFrm.h"
#include "EditorView.h"
#include "Resource.h"
#include "tests/editor/ui/MainFrameFixture.h"
#include "platform/DocTemplate.h"
#include "platform/MainWindow.h"
#include "platform/MessagePump.h"

// The main frame as the program's main window, with the document template
// that opens document windows in it: a document opened here has its child
// frame and view, and the menus and keys reach it as they reach the user's.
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

    // Opens a document window holding `pcm` (peaks of silence) and lets it
    // show; `edoc` and `view` are the new document and its view.
    void OpenWindow(int bits, int channels, const Bytes& pcm, int32_t rate = 8000)
    {
        edoc = OpenNew(bits, channels, rate);
        ASSERT_NE(edoc, nullptr);
        view = app->currentView;
        ASSERT_NE(view, nullptr);
        const auto bytes = uint32_t(pcm.size());
        const Bytes peaks(bytes / uint32_t(bits / 8 * channels) / 32 * 2 * uint32_t(channels), 0);
        Write(&edoc->workFile, pcm, peaks);
        edoc->dataLength = bytes;
        edoc->peakTotal = uint32_t(peaks.size());
        edoc->ShowWholeFile(edoc->dataLength, edoc->peakTotal);
        edoc->hasAudio = 1;
        // The new window shows once its events have run.
        platform::PumpWaitingMessages();
    }

    std::unique_ptr<platform::CMultiDocTemplate> docTemplate;
    CEditorDoc* edoc = nullptr;
    CEditorView* view = nullptr;
};
