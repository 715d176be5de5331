/*
 * Builds the notice from its dialog resource and adds no handlers.
 */
#include "MP3FrequencyDialog.h"

#include "DialogResources.h"
#include "Resource.h"

CMP3FrequencyDialog::CMP3FrequencyDialog(platform::CWnd* parent)
    : CDialog(LoadDialogResource(IDD_MP3_FREQUENCY), parent)
{
}
