#pragma once

// Templates and control ids of the fade/pan, mix paste, insert silence and
// sine wave dialogs; the groups they share with the other parameter
// dialogs keep the ids of FXResource.h.
inline constexpr int IDD_MIX_PASTE = 181;
inline constexpr int IDD_FADE = 183;
inline constexpr int IDD_INSERT_SILENCE = 352;
inline constexpr int IDD_SINE_WAVE = 354;

// Where an insert goes: the tracking bar (the selection start) or the
// begin marker. The radios' ids are not the position codes they set.
inline constexpr int IDC_INSERT_AT_TRACKER = 21086;
inline constexpr int IDC_INSERT_AT_BEGIN_MARKER = 21087;
// The length of the insert as a time text, one edit per dialog.
inline constexpr int IDC_SILENCE_LENGTH = 1200;
inline constexpr int IDC_SINE_WAVE_LENGTH = 11184;
