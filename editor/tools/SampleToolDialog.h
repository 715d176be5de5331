#pragma once

#include "FXDialog.h"
#include "Resource.h"
#include "SampleTool.h"
#include "SampleToolParameters.h"

class CEditorDoc;

// The dialogs of the tools that rewrite a range of the work file in place,
// frame by frame. The work itself is the tool's runner; the dialog hands it
// its values and the document it belongs to.
class CSampleToolDialog : public CFXDialog {
public:
    CSampleToolDialog(int templateId, const SampleTool& tool);

    // 171 done, 2172 cancelled (or the peaks not built), 2173 after a message.
    int PerformAction(OperationProgress* progress) override;

    // The values the dialog holds, as the runner reads them.
    SampleToolParameters Parameters() const;

protected:
    // Adds the values only this tool edits.
    virtual void FillToolParameters(SampleToolParameters&) const {}

private:
    const SampleTool& tool;
};
