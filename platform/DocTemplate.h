#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class CDocument;
class CMDIChildWnd;
class CView;

// Makes the documents of one kind, each with its document window and view,
// and ends them together. The factories stand in for the class library's
// dynamic creation: each makes one object of the program's class.
class CMultiDocTemplate {
public:
    using DocumentFactory = std::function<std::unique_ptr<CDocument>()>;
    using FrameFactory = std::function<std::unique_ptr<CMDIChildWnd>()>;
    using ViewFactory = std::function<std::unique_ptr<CView>()>;

    CMultiDocTemplate(int resourceId, DocumentFactory makeDocument, FrameFactory makeFrame, ViewFactory makeView);
    ~CMultiDocTemplate();
    CMultiDocTemplate(const CMultiDocTemplate&) = delete;
    CMultiDocTemplate& operator=(const CMultiDocTemplate&) = delete;

    // A new document (null path: OnNewDocument) or one opened by path
    // (OnOpenDocument). Document, window and view are made first, in that
    // order, the window hidden; it shows only when the document succeeds.
    // A document that fails is closed (OnCloseDocument) and discarded with
    // its window and view, and the answer is null.
    CDocument* OpenDocumentFile(const char* path);

    // Ends the document's view, window and the document, in that order.
    void RemoveDocument(CDocument* document);
    void CloseAllDocuments();
    int DocumentCount() const { return int(open.size()); }
    CDocument* GetDocument(int index) const;

    // Titles the document's window after the document.
    void UpdateFrameTitle(CDocument* document);

private:
    struct OpenDocument;
    OpenDocument* Find(const CDocument* document) const;
    bool MakeWindow(OpenDocument& entry);

    int resourceId;
    DocumentFactory makeDocument;
    FrameFactory makeFrame;
    ViewFactory makeView;
    std::vector<std::unique_ptr<OpenDocument>> open;
    int untitledCount = 0;
};

} // namespace platform
