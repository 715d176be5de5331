#pragma once

// Templates and control ids of the pitch shift and stretch/compress
// dialogs; the groups they share with the other parameter dialogs keep
// the ids of FXResource.h.
inline constexpr int IDD_STRETCH_COMPRESS = 343;
inline constexpr int IDD_PITCH_SHIFT = 349;

// The pitch shift's own controls: the unit the edits show, and a bar and
// an edit for each of the initial and the final pitch.
inline constexpr int IDC_PITCH_UNITS = 11224;
inline constexpr int IDC_PITCH_INITIAL_BAR = 11225;
inline constexpr int IDC_PITCH_FINAL_BAR = 11226;
inline constexpr int IDC_PITCH_INITIAL = 1227;
inline constexpr int IDC_PITCH_FINAL = 1228;
