// Routines of operations whose work comes with later parts of the program:
// the import, the writers, the tools and effects, and saving. Until then
// each reports through the dispatcher that the operation failed, and
// changes nothing; a save that did not happen keeps a closing document open.
#include "EditorDoc.h"

namespace {

OperationResult NotAvailableYet()
{
    return AsResult(OEC_OPERATION_FAILED);
}

} // namespace

OperationResult CEditorDoc::ImportWAV() { return NotAvailableYet(); }
OperationResult CEditorDoc::ImportMP3() { return NotAvailableYet(); }
OperationResult CEditorDoc::ImportWMA() { return NotAvailableYet(); }
OperationResult CEditorDoc::ImportOGG() { return NotAvailableYet(); }
OperationResult CEditorDoc::ImportPCM() { return NotAvailableYet(); }
