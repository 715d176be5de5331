#pragma once

// How the import turns a file of one kind into PCM.
enum class FormatDecoder { Wave, Mp3, Wma, Ogg, RawPcm };

// Which tag editor a file of one kind has, if any.
enum class FormatTags { None, Id3, WmaAttributes, OggComments };

// One kind of audio file the editor opens and saves: how its names end, how
// the file dialogs offer it, what reads it and what writes it.
struct FileFormat {
    const char* code;           // "WAV", "MP3", "WMA", "OGG" or "PCM"
    const char* extensions[2];  // lower case, without the dot; the first is the one saved under
    const char* typeName;       // the file dialogs' name of the type, "Wave Files"
    const char* importFailure;  // shown when the decoder fails
    FormatDecoder decoder;
    int writer;                 // the operation that saves a document in it
    FormatTags tags;

    bool HasTags() const { return tags != FormatTags::None; }
    bool IsRawPcm() const { return decoder == FormatDecoder::RawPcm; }
};
