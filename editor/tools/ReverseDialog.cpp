/*
 * Binds REVERSE_TOOL to the shared sample dialog, with channel choice on.
 */
#include "ReverseDialog.h"

CReverseDialog::CReverseDialog() : CSampleToolDialog(IDD_REVERSE, REVERSE_TOOL)
{
    m_bHasChannels = 1;
}
