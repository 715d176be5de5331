#pragma once

// Control ids of the tool and effect parameter dialogs. Every template of
// the family uses each id for the same purpose, so the shared base finds
// its groups by these ids alone.

// Templates of the effects that stream through the effects library.
inline constexpr int IDD_CHORUS = 185;
inline constexpr int IDD_EQUALIZER = 341;
inline constexpr int IDD_FLANGE = 342;

// Templates of the program's own delay effects, and the multi voice's
// voice count: its trackbar and the read-only edit that shows it.
inline constexpr int IDD_ECHO = 345;
inline constexpr int IDD_REVERB = 351;
inline constexpr int IDD_MULTI_VOICE = 353;
inline constexpr int IDC_MULTI_VOICE_BAR = 1100;
inline constexpr int IDC_MULTI_VOICE_COUNT = 1102;

// Apply To
inline constexpr int IDC_FX_APPLY_HIGHLIGHTED = 31155;
inline constexpr int IDC_FX_APPLY_MARKERS = 21156;
inline constexpr int IDC_FX_APPLY_ALL = 31158;

inline constexpr int IDC_FX_UNITS = 11160;
inline constexpr int IDC_FX_SLOPE = 31071;
inline constexpr int IDC_FX_LOCK = 11159;
inline constexpr int IDC_FX_LOCK_INITIAL_FINAL = 31171;
inline constexpr int IDC_FX_LEFT_CHANNEL = 11176;
inline constexpr int IDC_FX_RIGHT_CHANNEL = 1177;

// The scroll tool: which pair the two bars drive, and the bars.
inline constexpr int IDC_FX_SCROLL_TOOL = 1188;
inline constexpr int IDC_FX_SCROLL_LEFT = 1189;
inline constexpr int IDC_FX_SCROLL_RIGHT = 1190;

// Value pairs 1 to 8: edits, own bars and unit labels, left then right.
inline constexpr int IDC_FX_VOLUME1_LEFT = 21163;
inline constexpr int IDC_FX_VOLUME1_RIGHT = 11164;
inline constexpr int IDC_FX_VOLUME1_BAR_LEFT = 21161;
inline constexpr int IDC_FX_VOLUME1_BAR_RIGHT = 11162;
inline constexpr int IDC_FX_VOLUME1_UNIT_LEFT = 21165;
inline constexpr int IDC_FX_VOLUME1_UNIT_RIGHT = 21166;
inline constexpr int IDC_FX_VOLUME2_LEFT = 11178;
inline constexpr int IDC_FX_VOLUME2_RIGHT = 11179;
inline constexpr int IDC_FX_VOLUME2_BAR_LEFT = 1192;
inline constexpr int IDC_FX_VOLUME2_BAR_RIGHT = 1193;
inline constexpr int IDC_FX_VOLUME2_UNIT_LEFT = 11180;
inline constexpr int IDC_FX_VOLUME2_UNIT_RIGHT = 11181;
inline constexpr int IDC_FX_VALUE3_LEFT = 11182;
inline constexpr int IDC_FX_VALUE3_RIGHT = 11183;
inline constexpr int IDC_FX_VALUE4_LEFT = 1184;
inline constexpr int IDC_FX_VALUE4_RIGHT = 1185;
inline constexpr int IDC_FX_VALUE5_LEFT = 1198;
inline constexpr int IDC_FX_VALUE5_RIGHT = 1199;
inline constexpr int IDC_FX_VALUE6_LEFT = 1196;
inline constexpr int IDC_FX_VALUE6_RIGHT = 1197;
inline constexpr int IDC_FX_VALUE7_LEFT = 11121;
inline constexpr int IDC_FX_VALUE7_RIGHT = 21122;
inline constexpr int IDC_FX_RATIO_LEFT = 11174;
inline constexpr int IDC_FX_RATIO_RIGHT = 21175;
inline constexpr int IDC_FX_RATIO_BAR_LEFT = 21172;
inline constexpr int IDC_FX_RATIO_BAR_RIGHT = 31173;

// Presets
inline constexpr int IDC_FX_PRESET_LIST = 11167;
inline constexpr int IDC_FX_PRESET_NAME = 21168;
inline constexpr int IDC_FX_PRESET_ADD = 31169;
inline constexpr int IDC_FX_PRESET_REMOVE = 21170;

// The copy channel tool's two directions.
inline constexpr int IDC_COPY_LEFT_TO_RIGHT = 21077;
inline constexpr int IDC_COPY_RIGHT_TO_LEFT = 31076;

// A cancel button of its own; no template of the family has one.
inline constexpr int IDC_FX_CANCEL_BUTTON = 1051;

// The edits of pairs 1 to 8, [pair - 1][channel].
inline constexpr int FX_PAIR_EDITS[8][2] = {
    {IDC_FX_VOLUME1_LEFT, IDC_FX_VOLUME1_RIGHT}, {IDC_FX_VOLUME2_LEFT, IDC_FX_VOLUME2_RIGHT},
    {IDC_FX_VALUE3_LEFT, IDC_FX_VALUE3_RIGHT},   {IDC_FX_VALUE4_LEFT, IDC_FX_VALUE4_RIGHT},
    {IDC_FX_VALUE5_LEFT, IDC_FX_VALUE5_RIGHT},   {IDC_FX_VALUE6_LEFT, IDC_FX_VALUE6_RIGHT},
    {IDC_FX_VALUE7_LEFT, IDC_FX_VALUE7_RIGHT},   {IDC_FX_RATIO_LEFT, IDC_FX_RATIO_RIGHT},
};

// The equalizer's ten bands: the left and right gain edits and the
// vertical bar of each, lowest band first, and the two radios that choose
// which channel the bars show.
inline constexpr int FX_BAND_EDITS[10][2] = {
    {1057, 21067},  {21058, 21068}, {21059, 21069}, {21060, 21076}, {21061, 11077},
    {11078, 21083}, {21079, 11084}, {21080, 11085}, {21081, 11086}, {21082, 11087},
};
inline constexpr int FX_BAND_BARS[10] = {11131, 11132, 11133, 21134, 1015, 21016, 21017, 21018, 21019, 21020};
inline constexpr int IDC_FX_SHOW_LEFT = 21129;
inline constexpr int IDC_FX_SHOW_RIGHT = 21130;
