/*
 * Binds the sample tool dialog to MUTE_TOOL and sets its channel flag.
 */
#include "MuteDialog.h"

CMuteDialog::CMuteDialog() : CSampleToolDialog(IDD_MUTE, MUTE_TOOL)
{
    m_bHasChannels = 1;
}
