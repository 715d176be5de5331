/*
 * Translates between Qt's keys and virtual keys, by offset for the consecutive ranges and by table
 * for the rest. VirtualKeyOf tries the keypad first, because there the same Qt key stands for
 * another virtual key. QtKeyOf tries the keypad table last, so a virtual key found in both tables
 * comes back as the main keyboard's.
 */
#include "platform/QtKeys.h"

#include <QKeyEvent>

#include <utility>

#include "platform/VirtualKeyCodes.h"

namespace platform {

namespace {

using KeyPair = std::pair<int, unsigned>; // Qt's key, the virtual key

// The keypad's keys that have virtual keys of their own; its digits are
// VK_NUMPAD0 and on.
constexpr KeyPair kKeypadKeys[] = {
    {Qt::Key_Plus, VK_ADD},       {Qt::Key_Minus, VK_SUBTRACT}, {Qt::Key_Asterisk, VK_MULTIPLY},
    {Qt::Key_Slash, VK_DIVIDE},   {Qt::Key_Period, VK_DECIMAL}, {Qt::Key_Comma, VK_DECIMAL},
    {Qt::Key_Enter, VK_RETURN},
};

// Letters, digits and function keys are ranges; these are the rest.
constexpr KeyPair kMainKeys[] = {
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB},         {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},   {Qt::Key_Shift, VK_SHIFT},     {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},       {Qt::Key_Escape, VK_ESCAPE},   {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},   {Qt::Key_PageDown, VK_NEXT},   {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},      {Qt::Key_Left, VK_LEFT},       {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},    {Qt::Key_Down, VK_DOWN},       {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},  {Qt::Key_Plus, VK_OEM_PLUS},   {Qt::Key_Equal, VK_OEM_PLUS},
    {Qt::Key_Minus, VK_OEM_MINUS},
    // Tab with Shift held reaches the toolkit as a key of its own.
    {Qt::Key_Backtab, VK_TAB},
};

template <size_t N>
unsigned VirtualOf(const KeyPair (&table)[N], int key)
{
    for (const KeyPair& pair : table) {
        if (pair.first == key)
            return pair.second;
    }
    return 0;
}

// The first match wins, so the order of the table matters: VK_RETURN gives Key_Return, not
// Key_Enter, and VK_OEM_PLUS gives Key_Plus, not Key_Equal. Moving rows changes what QtKeyOf
// answers.
template <size_t N>
int QtOf(const KeyPair (&table)[N], unsigned key)
{
    for (const KeyPair& pair : table) {
        if (pair.second == key)
            return pair.first;
    }
    return 0;
}

bool IsLetterOrDigit(int key)
{
    return (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9);
}

} // namespace

unsigned VirtualKeyOf(const QKeyEvent& event)
{
    const int key = event.key();
    // A keypad key in neither the digits nor the table falls through to the main keys: Home on the
    // keypad still gives VK_HOME.
    if (event.modifiers() & Qt::KeypadModifier) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return VK_NUMPAD0 + unsigned(key - Qt::Key_0);
        if (const unsigned keypad = VirtualOf(kKeypadKeys, key))
            return keypad;
    }
    if (IsLetterOrDigit(key))
        return unsigned(key); // the same codes in both
    // Both sets number the function keys in a row, so F5 is VK_F1 + 4.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VK_F1 + unsigned(key - Qt::Key_F1);
    return VirtualOf(kMainKeys, key);
}

int QtKeyOf(unsigned virtualKey, bool& keypad)
{
    keypad = false;
    if (IsLetterOrDigit(int(virtualKey)))
        return int(virtualKey);
    if (virtualKey >= VK_F1 && virtualKey < VK_F1 + 24)
        return Qt::Key_F1 + int(virtualKey - VK_F1);
    // VK_NUMPAD0 + 7 gives Key_7 with keypad set; without the flag it would look like the main 7.
    if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD0 + 9) {
        keypad = true;
        return Qt::Key_0 + int(virtualKey - VK_NUMPAD0);
    }
    if (const int key = QtOf(kMainKeys, virtualKey))
        return key;
    // Reached by VK_ADD and the other keys of the keypad table alone. The flag is also true for an
    // unknown key, so test the result for 0 before using it.
    keypad = true;
    return QtOf(kKeypadKeys, virtualKey);
}

} // namespace platform
