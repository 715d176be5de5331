#pragma once

#include <map>
#include <string>

// The Audio Quality panel of the main frame. Until the panel has its window
// it keeps the texts of its fields, so the application can fill it already.
class CQualityDlg {
public:
    void SetDlgItemText(int id, const std::string& text) { fields[id] = text; }
    std::string GetDlgItemText(int id) const
    {
        auto found = fields.find(id);
        return found == fields.end() ? std::string() : found->second;
    }

private:
    std::map<int, std::string> fields;
};
