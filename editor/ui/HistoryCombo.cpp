/*
 * Keeps the combo box's list as a history, newest first, and moves it to and from numbered profile
 * values. ReadFromProfile sets the section and prefix that the other methods depend on: until it
 * has been given both, WriteToProfile does nothing and AddString acts as that of a plain combo
 * box. After that, AddString keeps entries trimmed, unique and within the limit.
 */
#include "HistoryCombo.h"

#include <cstdio>

#include "platform/File.h"
#include "platform/ProfileSession.h"
#include "platform/WindowMessages.h"

namespace {

// The numbered values are deleted up to here at most, so a profile that
// someone filled by hand cannot make a save endless.
constexpr int kLastNumberedValue = 1000;

std::string Trimmed(const std::string& text)
{
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

} // namespace

std::string CHistoryCombo::ItemKey(int index) const
{
    char number[16];
    // Index 7 under the prefix "Dir" gives "Dir0007".
    std::snprintf(number, sizeof number, "%04d", index);
    return m_strKeyPrefix + number;
}

std::string CHistoryCombo::CurrentKey() const
{
    // The explicit key wins, then the bare prefix, then "Last".
    if (!m_strCurrentKey.empty())
        return m_strCurrentKey;
    return m_strKeyPrefix.empty() ? "Last" : m_strKeyPrefix;
}

std::string CHistoryCombo::GetText() const
{
    return Trimmed(GetWindowText());
}

int CHistoryCombo::FindExact(const std::string& text, int from) const
{
    std::string item;
    for (int i = from; i < GetCount(); ++i) {
        if (GetLBText(i, item) != platform::CB_ERR && item == text)
            return i;
    }
    return -1;
}

std::string CHistoryCombo::ReadFromProfile(const std::string& section, const std::string& prefix,
                                           bool saveRestoreCurrent, const std::string& currentKey)
{
    if (section.empty() || prefix.empty())
        return {};
    m_strSection = section;
    m_strKeyPrefix = prefix;
    m_bSaveRestoreCurrent = saveRestoreCurrent;
    m_strCurrentKey = currentKey;
    const platform::ProfileSession profile;
    int found = 0;
    for (int i = 0; found < m_nMaxItems; ++i) {
        const std::string value = profile.GetString(m_strSection, ItemKey(i));
        if (value.empty())
            break;
        // Counts values read, not entries added: a duplicate or a folder that no longer exists
        // still uses up part of the limit.
        ++found;
        if ((!m_bCheckExists || platform::FolderExists(value)) && FindExact(value, 0) < 0)
            CComboBox::AddString(value);
    }
    if (!m_bSaveRestoreCurrent)
        return {};
    const std::string current = profile.GetString(m_strSection, CurrentKey());
    RestoreCurrent(current);
    return current;
}

// A text that is in the list gets selected; another is only shown in the edit field and does not
// join the history.
void CHistoryCombo::RestoreCurrent(const std::string& text)
{
    if (text.empty())
        return;
    const int index = FindExact(text, 0);
    if (index >= 0)
        SetCurSel(index);
    else
        SetWindowText(text);
}

void CHistoryCombo::WriteToProfile(bool addCurrent)
{
    if (m_strSection.empty())
        return;
    // Done before the loop so that the shown text is written as value 0000.
    if (addCurrent)
        AddString(GetText());
    platform::ProfileSession profile;
    std::string item;
    int index = 0;
    for (; index < GetCount() && index <= m_nMaxItems; ++index) {
        GetLBText(index, item);
        profile.WriteString(m_strSection, ItemKey(index), item);
    }
    // Continues from the first number not written: if five values were stored and three are
    // written now, 0003 and 0004 go. The first gap ends the deletion.
    for (; index < kLastNumberedValue && profile.Contains(m_strSection, ItemKey(index)); ++index)
        profile.DeleteEntry(m_strSection, ItemKey(index));
    if (m_bSaveRestoreCurrent)
        profile.WriteString(m_strSection, CurrentKey(), GetText());
}

int CHistoryCombo::AddString(const std::string& text)
{
    if (!HasHistory())
        return CComboBox::AddString(text);
    const std::string entry = Trimmed(text);
    if (entry.empty())
        return -1;
    InsertString(0, entry);
    // The search starts at 1 to pass over the entry just inserted. Adding "b" to a, b, c gives b,
    // a, b, c; the copy at index 2 is deleted, which leaves b, a, c.
    if (const int older = FindExact(entry, 1); older > 0)
        DeleteString(older);
    DropBeyondLimit();
    SetCurSel(0);
    return 0;
}

void CHistoryCombo::SetHistoryLimit(int count)
{
    m_nMaxItems = count;
    DropBeyondLimit();
}

void CHistoryCombo::DropBeyondLimit()
{
    // The oldest entries are at the end, so they go first. A negative limit drops nothing.
    while (m_nMaxItems >= 0 && GetCount() > m_nMaxItems)
        DeleteString(GetCount() - 1);
}

void CHistoryCombo::SetDropRows(int rows)
{
    m_nDropRows = rows;
    SetDroppedRows(rows);
}
