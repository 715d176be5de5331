#pragma once

#include "platform/View.h"

class CEditorDoc;

// The waveform view of a document. So far it only registers with the
// application: drawing and interaction come with their own code.
class CEditorView : public platform::CView {
public:
    CEditorView();
    ~CEditorView() override;

    CEditorDoc* GetDocument() const;
};
