#pragma once

#include <string>

#include "platform/CmdTarget.h"

namespace platform {

class CMultiDocTemplate;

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

    const std::string& GetPathName() const { return pathName; }
    void SetPathName(const std::string& path) { pathName = path; }
    const std::string& GetTitle() const { return title; }
    void SetTitle(const std::string& text);
    CMultiDocTemplate* GetDocTemplate() const { return docTemplate; }
    void SetModifiedFlag(bool modified = true) { this->modified = modified; }
    bool IsModified() const { return modified; }

private:
    friend class CMultiDocTemplate;
    CMultiDocTemplate* docTemplate = nullptr;
    std::string pathName;
    std::string title;
    bool modified = false;
};

} // namespace platform
