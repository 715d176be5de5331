/*
 * Passes the dialog's scope and effect record to the tool's runner, with the document's tempB as
 * output, and forwards edited records to a preview chain.
 */
#include "SorvexToolDialog.h"

#include "EditorDoc.h"
#include "Generic.h"
#include "Sorvex.h"
#include "SorvexToolRunner.h"

CSorvexToolDialog::CSorvexToolDialog(int templateId, const SorvexTool& tool) : CFXDialog(templateId), tool(tool)
{
    m_nEffectType = tool.effectType;
}

SorvexToolParameters CSorvexToolDialog::Parameters() const
{
    SorvexToolParameters parameters;
    parameters.scope = GetApplyToScope();
    FillToolParameters(parameters);
    return parameters;
}

void CSorvexToolDialog::SetLiveParameters(void* parameters)
{
    // Both the live flag and an engine are required; otherwise the new values wait for Parameters.
    if (m_bLive && m_pLiveEngine)
        m_pLiveEngine->SetEffectParameters(m_nLiveEffect, parameters);
}

void CSorvexToolDialog::OnOK()
{
    // During a live preview OK does nothing, so the dialog stays open.
    if (!m_bLive)
        CFXDialog::OnOK();
}

// A dialog no document holds has nothing to work on.
int CSorvexToolDialog::PerformAction(OperationProgress* progress)
{
    if (!document)
        return RESULT_FAILED;
    return RunSorvexTool(tool, *document, Parameters(), document->tempB, progress);
}
