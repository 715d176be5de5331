#pragma once

#include <span>

#include "platform/DialogTemplate.h"

// The groups the parameter dialogs' templates share, laid out alike in
// each so the same id sits in the same kind of place.

// The Apply To radios and the units combo beside them.
void AddApplyTo(platform::DialogTemplate* t);

// The preset list, the name edit, Add and Remove, from `y` down.
void AddPresetGroup(platform::DialogTemplate* t, int y);

// The preset group at `y`, with OK and Cancel beside it at `buttonsX`.
void AddPresetsAndButtons(platform::DialogTemplate* t, int y, int buttonsX);

// A value pair's group: its caption, pair (1 to 7), and whether the
// volumes' "dB" or "%" shows beside their edits.
struct FXPairBox {
    const char* caption;
    int pair;
    bool withUnits;
};

// The groups two to a row from `top`: each with a left and a right edit.
void AddPairBoxes(platform::DialogTemplate* t, std::span<const FXPairBox> boxes, int top);

// The scroll tool's group at `y`: the pair it drives and its two bars.
void AddScrollTool(platform::DialogTemplate* t, int y);
