/*
 * Translates a Qt key event into a virtual-key code, or 0 when the tables have none. Qt gives a
 * keypad 5 and a main-row 5 the same key and marks the first with a modifier, so keypad events try
 * a table of their own before the main one.
 */
#include "platform/VirtualKeyCodes.h"

#include <QKeyEvent>

#include <map>

namespace platform {

namespace {

unsigned KeypadKey(int key)
{
    // Key_7 on the keypad gives 0x60 + 7 = 0x67.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return VK_NUMPAD0 + unsigned(key - Qt::Key_0);
    static const std::map<int, unsigned> keys = {
        {Qt::Key_Plus, VK_ADD},       {Qt::Key_Minus, VK_SUBTRACT}, {Qt::Key_Asterisk, VK_MULTIPLY},
        {Qt::Key_Slash, VK_DIVIDE},   {Qt::Key_Period, VK_DECIMAL}, {Qt::Key_Comma, VK_DECIMAL},
        {Qt::Key_Enter, VK_RETURN},
    };
    auto found = keys.find(key);
    return found != keys.end() ? found->second : 0;
}

unsigned MainKey(int key)
{
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return unsigned(key); // the same codes in both
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VK_F1 + unsigned(key - Qt::Key_F1);
    // Plus and Equal share one code, so Shift on that key does not change the result.
    static const std::map<int, unsigned> keys = {
        {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB},         {Qt::Key_Return, VK_RETURN},
        {Qt::Key_Enter, VK_RETURN},   {Qt::Key_Shift, VK_SHIFT},     {Qt::Key_Control, VK_CONTROL},
        {Qt::Key_Alt, VK_MENU},       {Qt::Key_Escape, VK_ESCAPE},   {Qt::Key_Space, VK_SPACE},
        {Qt::Key_PageUp, VK_PRIOR},   {Qt::Key_PageDown, VK_NEXT},   {Qt::Key_End, VK_END},
        {Qt::Key_Home, VK_HOME},      {Qt::Key_Left, VK_LEFT},       {Qt::Key_Up, VK_UP},
        {Qt::Key_Right, VK_RIGHT},    {Qt::Key_Down, VK_DOWN},       {Qt::Key_Insert, VK_INSERT},
        {Qt::Key_Delete, VK_DELETE},  {Qt::Key_Plus, VK_OEM_PLUS},   {Qt::Key_Equal, VK_OEM_PLUS},
        {Qt::Key_Minus, VK_OEM_MINUS},
    };
    auto found = keys.find(key);
    return found != keys.end() ? found->second : 0;
}

} // namespace

unsigned VirtualKeyOf(const QKeyEvent& event)
{
    if (event.modifiers() & Qt::KeypadModifier) {
        if (const unsigned key = KeypadKey(event.key()))
            return key;
    }
    // Keypad keys that KeypadKey answers with 0, such as Home with Num Lock off, get the main
    // key's code here.
    return MainKey(event.key());
}

} // namespace platform
