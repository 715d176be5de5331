#pragma once

#include <functional>

class CEditorDoc;
class OperationProgress;
struct TempAudioFile;

// The last steps every tool takes on the output it wrote into a scratch
// record: the document's format, the pcm mapped for reading, its peak file
// drawn from it and mapped for reading too. Both stay mapped.
//
// 171 done; 2172 when the peaks were not drawn (the progress was cancelled
// or the drawing failed); otherwise what `mapFailed` returns for the path
// of the file that could not be mapped (it shows the message).
int MapToolOutput(TempAudioFile* output, const CEditorDoc& doc, OperationProgress* progress,
                  const std::function<int(const char* path)>& mapFailed);
