#pragma once

#include "ID3Tags.h"

// Holds the ID3 tags of the document's MP3 file: the nineteen keys, the
// include flags and the frames an import read. Its editor comes with the
// tag editors.
class CMP3InfoDialog {
public:
    ID3Tags tags;
};
