/*
 * Collects the dialog's scope, channel flags and tool-specific values into one record and runs the
 * bound tool with it, the document's tempB being the output.
 */
#include "SampleToolDialog.h"

#include "EditorDoc.h"
#include "SampleToolRunner.h"

CSampleToolDialog::CSampleToolDialog(int templateId, const SampleTool& tool) : CFXDialog(templateId), tool(tool)
{
    m_bHasApplyTo = 1;
}

SampleToolParameters CSampleToolDialog::Parameters() const
{
    SampleToolParameters parameters;
    parameters.scope = GetApplyToScope();
    parameters.left = m_bLeft != 0;
    parameters.right = m_bRight != 0;
    // Called last, so a tool's override can replace the common values set above.
    FillToolParameters(parameters);
    return parameters;
}

// A dialog no document holds has nothing to work on.
int CSampleToolDialog::PerformAction(OperationProgress* progress)
{
    if (!document)
        return RESULT_CANCELLED;
    return RunSampleTool(tool, *document, Parameters(), document->tempB, progress);
}
