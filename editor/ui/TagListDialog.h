#pragma once

#include <string>
#include <vector>

#include "KeyValueList.h"
#include "platform/Dialog.h"

class CEditorDoc;

// What the Ogg and WMA tag editors share: seven basic fields bound to
// their keys, a drop list of the other keys with the chosen one's value
// shown (for reading only), Edit to change that value, and Cancel, which
// takes back every change since the dialog last stored its list.
class CTagListDialog : public platform::CDialog {
public:
    struct Field {
        int id;
        const char* key;
    };
    struct Controls {
        const char* format; // "OGG" or "WMA", for the key list
        Field basic[7];
        int keys;
        int value;
        int edit;
        int update;
        int cancel;
    };

    // The document whose file an update rewrites and whose other lists it
    // brings in line.
    void SetDocument(CEditorDoc* doc) { document = doc; }

protected:
    CTagListDialog(int templateId, CKeyValueList& list, const Controls& controls, platform::CWnd* parent);

    int OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    virtual void UpdateTag() = 0;

    // Empties the key list and fills it again; selects the first key.
    void FillKeys();
    std::string SelectedKey() const;
    // Sets each basic key whose field differs from its value, so that an
    // Update pressed again after a failure leaves the value to go back to.
    void StoreFields();
    // The document's file when it has one on disk in `formatCode`; else empty.
    std::string DocumentFile(const char* formatCode) const;
    void Show(const std::string& text) const;

    CEditorDoc* document = nullptr;

private:
    void ShowSelectedValue();
    void OnEditKey();

    CKeyValueList& list;
    Controls controls;
};
