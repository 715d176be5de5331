#include "platform/DocTemplate.h"

#include <algorithm>

#include <QWidget>

#include "platform/Document.h"
#include "platform/MDIChildWnd.h"
#include "platform/MDIFrameWnd.h"
#include "platform/MainWindow.h"
#include "platform/View.h"

namespace platform {

namespace {

// The class library's control id of a frame's first pane.
constexpr intptr_t kFirstPaneId = 0xE900;

} // namespace

struct CMultiDocTemplate::OpenDocument {
    std::unique_ptr<CDocument> document;
    std::unique_ptr<CMDIChildWnd> frame;
    std::unique_ptr<CView> view;
};

CMultiDocTemplate::CMultiDocTemplate(int resourceId, DocumentFactory makeDocument, FrameFactory makeFrame,
                                     ViewFactory makeView)
    : resourceId(resourceId), makeDocument(std::move(makeDocument)), makeFrame(std::move(makeFrame)),
      makeView(std::move(makeView))
{
}

CMultiDocTemplate::~CMultiDocTemplate()
{
    CloseAllDocuments();
}

CDocument* CMultiDocTemplate::OpenDocumentFile(const char* path)
{
    auto entry = std::make_unique<OpenDocument>();
    entry->document = makeDocument();
    entry->document->docTemplate = this;
    CDocument* document = entry->document.get();
    OpenDocument& made = *entry;
    open.push_back(std::move(entry));
    if (!MakeWindow(made)) {
        document->OnCloseDocument();
        RemoveDocument(document);
        return nullptr;
    }
    const bool opened = path ? document->OnOpenDocument(path) : document->OnNewDocument();
    // The document may have closed itself meanwhile.
    if (!Find(document))
        return nullptr;
    if (!opened) {
        // As when its last view goes: the document closes, and its close
        // ends it (the second call covers a close that kept it).
        document->OnCloseDocument();
        RemoveDocument(document);
        return nullptr;
    }
    if (document->GetTitle().empty())
        document->SetTitle(path ? path : "Untitled" + std::to_string(++untitledCount));
    made.view->OnInitialUpdate();
    made.frame->InitialUpdateFrame();
    return document;
}

bool CMultiDocTemplate::MakeWindow(OpenDocument& entry)
{
    auto* mainFrame = dynamic_cast<CMDIFrameWnd*>(GetMainWindow());
    entry.frame = makeFrame();
    if (!entry.frame->Create(mainFrame, std::string()))
        return false;
    entry.view = makeView();
    entry.view->document = entry.document.get();
    const Rect client = entry.frame->GetClientRect();
    if (!entry.view->CreateChild(entry.frame.get(), client, kFirstPaneId, WsVisible))
        return false;
    // A view takes the keyboard focus when clicked or when its window
    // becomes the active one, as the class library's views do.
    entry.view->GetSafeHwnd()->setFocusPolicy(Qt::ClickFocus);
    entry.frame->SetView(entry.view.get());
    return true;
}

void CMultiDocTemplate::RemoveDocument(CDocument* document)
{
    auto found = std::find_if(open.begin(), open.end(), [document](const auto& entry) {
        return entry->document.get() == document;
    });
    if (found == open.end())
        return;
    std::unique_ptr<OpenDocument> entry = std::move(*found);
    open.erase(found);
    entry->view.reset();
    entry->frame.reset();
    entry->document.reset();
}

void CMultiDocTemplate::CloseAllDocuments()
{
    while (!open.empty()) {
        CDocument* last = open.back()->document.get();
        last->OnCloseDocument();
        RemoveDocument(last); // in case the document's close kept it
    }
}

CDocument* CMultiDocTemplate::GetDocument(int index) const
{
    return index >= 0 && index < int(open.size()) ? open[size_t(index)]->document.get() : nullptr;
}

void CMultiDocTemplate::UpdateFrameTitle(CDocument* document)
{
    if (OpenDocument* entry = Find(document); entry && entry->frame)
        entry->frame->SetWindowText(document->GetTitle());
}

CMultiDocTemplate::OpenDocument* CMultiDocTemplate::Find(const CDocument* document) const
{
    for (const auto& entry : open) {
        if (entry->document.get() == document)
            return entry.get();
    }
    return nullptr;
}

} // namespace platform
