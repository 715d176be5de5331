/*
 * Supplies a document's default open, save prompt and close, leaving its removal and its window's
 * title to the template that made it.
 */
#include "platform/Document.h"

#include "platform/DocTemplate.h"
#include "platform/MessageBox.h"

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

bool CDocument::SaveModified()
{
    if (!IsModified())
        return true;
    // A document without a title is asked about by its path.
    const std::string name = title.empty() ? pathName : title;
    switch (ShowMessageBox("Save changes to " + name + "?", BoxYesNoCancel | BoxQuestion)) {
    case AnswerYes: return DoFileSave();
    case AnswerNo: return true;
    // Cancel, like any answer but Yes or No, keeps the document open.
    default: return false;
    }
}

bool CDocument::CanCloseFrame(CWnd*)
{
    // One window per document: closing it closes the document.
    return SaveModified();
}

void CDocument::SetTitle(const std::string& text)
{
    title = text;
    if (docTemplate)
        docTemplate->UpdateFrameTitle(this);
}

} // namespace platform
