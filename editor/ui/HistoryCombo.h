#pragma once

#include <string>

#include "platform/ComboBox.h"

// An editable combo box that remembers the texts chosen in it in the
// profile: values named prefix + "%04d" (0000 the newest) in one section,
// and the text last shown under its own name. Equal texts are one entry;
// texts that differ only in case are two, as file names are here.
class CHistoryCombo : public platform::CComboBox {
public:
    CHistoryCombo() = default;

    // Loads the history and returns the stored current text (empty without
    // a section and a prefix, when nothing is loaded). An empty value ends
    // the list, and so does the m_nMaxItems-th value.
    std::string ReadFromProfile(const std::string& section, const std::string& prefix, bool saveRestoreCurrent = true,
                                const std::string& currentKey = std::string());
    // Stores the history, numbered afresh from 0000, and deletes the older
    // numbered values that follow it; with addCurrent the shown text joins
    // the history first.
    void WriteToProfile(bool addCurrent = true);
    // Puts the trimmed text at the top, removing an equal older entry and
    // those beyond the limit, and selects it; -1 for an empty text.
    int AddString(const std::string& text);
    void SetHistoryLimit(int count);
    void SetCheckExists(bool check) { m_bCheckExists = check; }
    void SetDropRows(int rows);
    // The shown text without the blanks around it.
    std::string GetText() const;

private:
    bool HasHistory() const { return !m_strSection.empty() && !m_strKeyPrefix.empty(); }
    std::string ItemKey(int index) const;
    std::string CurrentKey() const;
    int FindExact(const std::string& text, int from) const;
    void DropBeyondLimit();
    void RestoreCurrent(const std::string& text);

    std::string m_strSection;
    std::string m_strKeyPrefix;
    std::string m_strCurrentKey;
    bool m_bSaveRestoreCurrent = true;
    int m_nMaxItems = 100;
    bool m_bCheckExists = false;
    int m_nDropRows = 10;
};
