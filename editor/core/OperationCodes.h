#pragma once

// Operation codes of the dispatcher. Most are string-table ids whose text
// is the code's name; the tools without one use their menu command's id.
// OP_CUT, OP_PASTE_INSERT, OP_PASTE_OVER and OP_REPLACE are also the kinds
// of undo entries and of the installs of DocFinalize.
inline constexpr int OP_IMPORT_WAV = 2183;
inline constexpr int OP_IMPORT_MP3 = 2176;
inline constexpr int OP_IMPORT_WMA = 2178;
inline constexpr int OP_IMPORT_OGG = 2182;
inline constexpr int OP_IMPORT_PCM = 2179;
inline constexpr int OP_DRAW_NEW_PEAK = 2131;
inline constexpr int WRITE_WAV_FILE = 3135;
inline constexpr int WRITE_MP3_FILE = 175;
inline constexpr int WRITE_WMA_FILE = 2177;
inline constexpr int WRITE_OGG_FILE = 2181;
inline constexpr int WRITE_PCM_FILE = 180;
inline constexpr int OP_COPY = 2140;
inline constexpr int OP_COPY_MARKER = 186;
inline constexpr int OP_CUT = 2136;
inline constexpr int OP_CUT_MARKER = 2185;
inline constexpr int OP_PASTE_INSERT = 2139;
inline constexpr int OP_PASTE_INSERT_MARKER = 2187;
inline constexpr int OP_PASTE_OVER = 144;
inline constexpr int OP_PASTE_OVER_MARKER = 32874;
inline constexpr int OP_DELETE = 2143;
inline constexpr int OP_DELETE_MARKER = 32819;
inline constexpr int OP_VOLUME = 148;
inline constexpr int OP_MIX_PASTE = 166;
inline constexpr int ID_EDITOR_EDIT_MARKER_PASTE_MIX = 32816;
inline constexpr int OP_FADE = 165;
inline constexpr int OP_MUTE = 2161;
inline constexpr int OP_INVERT = 32820;
inline constexpr int OP_REVERSE = 2162;
inline constexpr int ID_TOOLS_STRETCH_COMPRESS = 32859;
inline constexpr int ID_TOOLS_PITCH_SHIFT = 32861;
inline constexpr int ID_EFFECTS_CHORUS = 32862;
inline constexpr int ID_EFFECTS_FLANGE = 32863;
inline constexpr int ID_EFFECTS_EQUALIZER = 32864;
inline constexpr int ID_TOOLS_INSERT_SILENCE = 32865;
inline constexpr int OP_SWAP = 2163;
inline constexpr int OP_COPY_CHANNEL = 2164;
inline constexpr int OP_CHANGE_QUALITY = 151;
inline constexpr int OP_ECHO = 167;
inline constexpr int OP_REVERB = 168;
inline constexpr int OP_MULTI_VOICE = 2174;
inline constexpr int OP_UNDO = 2153;
inline constexpr int OP_REDO = 155;
inline constexpr int OP_HANDLE_RECORD = 170;
inline constexpr int OP_REPLACE = 2157;
