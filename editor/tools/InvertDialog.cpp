/*
 * Binds the sample tool dialog to INVERT_TOOL and sets its channel flag.
 */
#include "InvertDialog.h"

CInvertDialog::CInvertDialog() : CSampleToolDialog(IDD_INVERT, INVERT_TOOL)
{
    m_bHasChannels = 1;
}
