#pragma once

#include "KeyValueList.h"

// Holds the Vorbis comments of an Ogg file: the seven basic keys, empty,
// and whatever an import reads. Its editor comes with the tag editors.
class COGGInfoDialog {
public:
    COGGInfoDialog();

    CKeyValueList oggList;
};
