/*
 * Keeps both colours, so that setting either one passes the pair to SetColors again.
 */
#include "MyEdit.h"

void CMyEdit::SetBackgroundColor(platform::ColorRef color)
{
    background = color;
    SetColors(text, background);
    UpdateWindow();
}

void CMyEdit::SetTextColor(platform::ColorRef color)
{
    text = color;
    SetColors(text, background);
    UpdateWindow();
}
