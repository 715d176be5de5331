#pragma once

// The calls Editor makes into Halvoke, the library that rewrites the
// comments of an Ogg Vorbis file. The program includes this header for the
// function types and results; the library includes it so its exports
// cannot drift from what the program calls.
//
// A rewrite is one session: init(file, temp), add_comment(key, value) for
// each comment in order, commit_comments(). Only commit_comments changes
// the file, and only as a whole: after anything but HALVOKE_OK the file is
// byte for byte what it was and nothing is left beside it.

extern "C" {

// Starts a session for the Ogg file `oggPath`, dropping any unfinished one.
// `tempPath` is the empty file the program made for the library; the
// library does not write into it and deletes it when the session ends.
typedef int (*HalvokeInitFunction)(const char* oggPath, const char* tempPath);

// One comment, written as "key=value". The key is what a Vorbis comment
// allows: one or more characters from ' ' to '}' other than '='. The value
// is any text. A refused comment spoils the session, so commit_comments
// refuses too rather than write a file missing it.
typedef int (*HalvokeAddCommentFunction)(const char* key, const char* value);

// Replaces the comments of every stream of the file (chained streams
// included) with exactly the added ones, the vendor text kept, and ends
// the session.
typedef int (*HalvokeCommitFunction)();

} // extern "C"

inline constexpr int HALVOKE_OK = 0;
inline constexpr int HALVOKE_BAD_CALL = 1;        // no session, a null text, a refused key or an oversized comment
inline constexpr int HALVOKE_NOT_VORBIS = 2;      // not Ogg Vorbis, or damaged, cut off, or streams interleaved
inline constexpr int HALVOKE_UNSUPPORTED_FILE = 3; // not a regular file, or one with other hard links
inline constexpr int HALVOKE_WRITE_FAILED = 4;    // the new file could not be written or put in place

// All comments together ("key=value" texts and their lengths) may take up
// this many bytes; the 32-bit lengths of the comment header and the
// readers' signed lengths allow no more than 2 GiB anyway.
inline constexpr unsigned long long kHalvokeCommentBytesLimit = 256ull << 20;
