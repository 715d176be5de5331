#pragma once

#include <map>
#include <string>

// The tags of an audio file as libavformat reads them (ID3, ASF content
// description, Vorbis comments), keys in lower case. Empty when the file
// cannot be opened.
std::map<std::string, std::string> ReadFileTags(const std::string& path);
