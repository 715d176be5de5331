#include "platform/Document.h"

#include "platform/DocTemplate.h"

namespace platform {

bool CDocument::OnOpenDocument(const char* path)
{
    SetPathName(path);
    return true;
}

void CDocument::OnCloseDocument()
{
    if (docTemplate)
        docTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(const std::string& text)
{
    title = text;
    if (docTemplate)
        docTemplate->UpdateFrameTitle(this);
}

} // namespace platform
