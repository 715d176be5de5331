#pragma once

#include "platform/DialogTemplate.h"

// The program's dialog templates by id. An unknown id gives an empty
// template (id 0, no controls), whose dialog shows nothing of use.
const platform::DialogTemplate& LoadDialogResource(int id);

// Each group of templates lives in its own file.
platform::DialogTemplate OperationDialogTemplate();
platform::DialogTemplate IntroDialogTemplate();
platform::DialogTemplate Intro2DialogTemplate();
platform::DialogTemplate TempFileDialogTemplate();
platform::DialogTemplate SplitSettingDialogTemplate();
platform::DialogTemplate NewAudioDialogTemplate();
platform::DialogTemplate FxParametersDialogTemplate();
