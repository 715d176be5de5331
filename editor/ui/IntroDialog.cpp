#include "IntroDialog.h"

#include "DialogResources.h"
#include "Resource.h"

CIntroDialog::CIntroDialog(platform::CWnd* parent) : CDialog(LoadDialogResource(IDD_INTRO), parent) {}
