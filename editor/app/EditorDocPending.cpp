// Routines of operations whose work comes with later parts of the program:
// the import, the writers, the tools and effects, and saving. Until then
// each reports through the dispatcher that the operation failed, and
// changes nothing; a save that did not happen keeps a closing document open.
#include "EditorDoc.h"

namespace {

int NotAvailableYet()
{
    return OEC_OPERATION_FAILED;
}

} // namespace

int CEditorDoc::ImportWAV() { return NotAvailableYet(); }
int CEditorDoc::ImportMP3() { return NotAvailableYet(); }
int CEditorDoc::ImportWMA() { return NotAvailableYet(); }
int CEditorDoc::ImportOGG() { return NotAvailableYet(); }
int CEditorDoc::ImportPCM() { return NotAvailableYet(); }
int CEditorDoc::UserOpMixPaste() { return NotAvailableYet(); }
int CEditorDoc::UserOpMixPasteMarker() { return NotAvailableYet(); }
int CEditorDoc::UserOpFade() { return NotAvailableYet(); }
int CEditorDoc::UserOpInsertSilence() { return NotAvailableYet(); }
int CEditorDoc::UserOpSineWave() { return NotAvailableYet(); }
