#include "EditorDoc.h"

// The layer has no save-file dialog yet: nothing is saved, and the document
// stays modified, so nothing is lost.
int CEditorDoc::SaveDocumentAs()
{
    return RESULT_CANCELLED;
}
