/*
 * Gathers the scope and both ratios into one record and runs the tempo tool on the document, with
 * tempB as its target. The ratios go over as entered, because the runner itself holds them to 0.5
 * to 2.
 */
#include "TempoToolDialog.h"

#include "EditorDoc.h"
#include "Generic.h"
#include "TempoToolRunner.h"

CTempoToolDialog::CTempoToolDialog(int templateId, const TempoTool& tool) : CFXDialog(templateId), tool(tool)
{
    m_bHasApplyTo = 1;
    m_bHasLockInitialFinal = 1;
    m_bLockInitialFinal = 1;
    m_bHasPresets = 1;
}

TempoToolParameters CTempoToolDialog::Parameters() const
{
    TempoToolParameters parameters;
    parameters.scope = GetApplyToScope();
    parameters.initialRatio = InitialRatio();
    parameters.finalRatio = FinalRatio();
    return parameters;
}

// A dialog no document holds has nothing to work on.
int CTempoToolDialog::PerformAction(OperationProgress* progress)
{
    if (!document)
        return RESULT_FAILED;
    return RunTempoTool(tool, *document, Parameters(), document->tempB, progress);
}
