#pragma once

#include "FXDialog.h"
#include "TempoTool.h"
#include "TempoToolParameters.h"

// The dialogs of the tools that hand the Apply To range to the tempo
// library: pitch shift and stretch/compress. The work itself is the tool's
// runner; the dialog hands it its values and the document it belongs to.
class CTempoToolDialog : public CFXDialog {
public:
    CTempoToolDialog(int templateId, const TempoTool& tool);

    // 171 done, 2172 cancelled, 2173 after a message (the library's report
    // when it refused its set-up or a block).
    int PerformAction(OperationProgress* progress) override;

    // The values the dialog holds, as the runner reads them.
    TempoToolParameters Parameters() const;

protected:
    virtual float InitialRatio() const = 0;
    virtual float FinalRatio() const = 0;

private:
    const TempoTool& tool;
};
