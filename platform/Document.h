#pragma once

#include <string>

#include "platform/CmdTarget.h"

namespace platform {

class CMultiDocTemplate;
class CWnd;

// A document of a multi-document program. Its template makes it together
// with its window and view, and ends all three when it closes.
class CDocument : public CCmdTarget {
public:
    CDocument() = default;
    virtual ~CDocument() = default;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    // File/New; false discards the document.
    virtual bool OnNewDocument() { return true; }
    // An open by path; false discards the document, and no message is shown.
    virtual bool OnOpenDocument(const char* path);
    // Ends the document with its window and view: nothing of the object may
    // be used once the base's version has run.
    virtual void OnCloseDocument();

    // Unsaved changes: the document's edits set the flag, a save clears it.
    void SetModifiedFlag(bool modified = true) { this->modified = modified; }
    bool IsModified() const { return modified; }

    // Every close (its window's, the main window's, the end of the session)
    // asks here first; false vetoes the close and leaves all as it was. A
    // modified document asks "Save changes to <title>?": Yes saves
    // (DoFileSave, whose failure also vetoes), No discards, Cancel vetoes.
    virtual bool SaveModified();
    // The close of `frame`, the document's window.
    virtual bool CanCloseFrame(CWnd* frame);
    // Saves under the document's path; false when nothing was saved. The
    // base has no file format, so it saves nothing.
    virtual bool DoFileSave() { return false; }

    const std::string& GetPathName() const { return pathName; }
    void SetPathName(const std::string& path) { pathName = path; }
    const std::string& GetTitle() const { return title; }
    void SetTitle(const std::string& text);
    CMultiDocTemplate* GetDocTemplate() const { return docTemplate; }

private:
    friend class CMultiDocTemplate;
    CMultiDocTemplate* docTemplate = nullptr;
    std::string pathName;
    std::string title;
    bool modified = false;
};

} // namespace platform
