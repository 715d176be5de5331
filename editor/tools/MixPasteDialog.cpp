/*
 * Gathers the volumes of both sides into one parameter set and hands it to the mix runner with a
 * start byte, a source and a target. The one-argument action is the two-argument one with the
 * marker off.
 */
#include "MixPasteDialog.h"

#include "EditorDoc.h"
#include "MixPasteRunner.h"
#include "RegionToolResource.h"

CMixPasteDialog::CMixPasteDialog() : CFXDialog(IDD_MIX_PASTE)
{
    m_bHasUnits = 1;
    m_nUnits = 0;
    m_bHasLock = 1;
    m_bLock = 1;
    m_volume1.StartAt(0.0f, true);
    m_volume2.StartAt(0.0f, true);
}

MixPasteParameters CMixPasteDialog::Parameters() const
{
    MixPasteParameters parameters;
    for (size_t channel = 0; channel < 2; ++channel) {
        parameters.documentPercent[channel] = m_volume1.Percent(int(channel));
        parameters.clipboardPercent[channel] = m_volume2.Percent(int(channel));
    }
    return parameters;
}

int CMixPasteDialog::PerformAction(OperationProgress* progress)
{
    return PerformAction(progress, 0);
}

// A dialog no document holds has nothing to mix into.
int CMixPasteDialog::PerformAction(OperationProgress* progress, int atMarker)
{
    if (!document)
        return RESULT_CANCELLED;
    CEditorDoc& doc = *document;
    // The mix is written to tempB, which is neither of the two possible sources, so the clipboard
    // audio stays readable while the output is made.
    TempAudioFile* source = IsSameAudioFormat(&doc.workFile, doc.clipFile) ? doc.clipFile : doc.tempA;
    const uint32_t start = atMarker ? doc.beginMarker : doc.selectionStart;
    return RunMixPaste(doc, Parameters(), start, source, doc.tempB, progress);
}
