#pragma once

#include "FXDialog.h"
#include "SorvexTool.h"
#include "SorvexToolParameters.h"

// The dialogs of the effects that stream their range through a Sorvex
// chain of one effect. The work itself is the tool's runner; the dialog
// hands it its values and the document it belongs to, and keeps the live
// preview's chain up to date while it is open.
class CSorvexToolDialog : public CFXDialog {
public:
    CSorvexToolDialog(int templateId, const SorvexTool& tool);

    // 171 done, 2172 cancelled, 2173 after a message.
    int PerformAction(OperationProgress* progress) override;

    // The values the dialog holds, as the runner reads them.
    SorvexToolParameters Parameters() const;

protected:
    // Adds the values only this tool edits.
    virtual void FillToolParameters(SorvexToolParameters& parameters) const = 0;

    // Hands the parameter record to the live preview, when one is attached.
    void SetLiveParameters(void* parameters);

    // Closes as the class library's OK does, unless a live preview runs.
    void OnOK() override;

private:
    const SorvexTool& tool;
};
