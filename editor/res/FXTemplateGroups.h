#pragma once

#include "platform/DialogTemplate.h"

// Groups the parameter dialogs' templates share, placed alike in each.

// Apply To at the top left, the units combo beside it.
void AddApplyToAndUnits(platform::DialogTemplate* t);

// The preset list, the name edit, Add and Remove, from `y` down.
void AddPresetGroup(platform::DialogTemplate* t, int y);
