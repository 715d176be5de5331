#pragma once

#include <string>

#include "platform/Dialog.h"

// Edits one tag: its name (63 bytes at most) and value (1023). The tag
// editors open it empty to add a tag, or with a tag's name locked to change
// its value.
class CKeyValueEdit : public platform::CDialog {
public:
    explicit CKeyValueEdit(platform::CWnd* parent = nullptr);

    void SetKey(const char* key);
    void SetValue(const char* value);
    void SetEditable(int editable) { keyEditable = editable; }
    const std::string& Key() const { return key; }
    const std::string& Value() const { return value; }

protected:
    int OnInitDialog() override;
    void OnOK() override;

private:
    std::string key;
    std::string value;
    int keyEditable = 1;
};
