#pragma once

#include <string>

// The length an audio file's container states for itself (the ASF header's
// play duration, say), in seconds, as libavformat reads it: what a player
// shows before decoding. Negative when the file cannot be opened or states
// none.
double StatedSeconds(const std::string& path);
