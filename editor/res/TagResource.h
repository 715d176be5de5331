/*
 * Numbers that tie the tag dialogs' templates to the code that addresses their controls.
 * TagTemplates.cpp gives each control id to one control, and a dialog then finds the control by
 * it, so both sides must use the same constant. The values are not all consecutive, so a control
 * cannot be reached by counting on from a neighbour's id.
 */
#pragma once

// Templates and control ids of the tag editors: the MP3, Ogg and WMA tag
// dialogs and the small dialog that edits one name and value.
inline constexpr int IDD_OGG_INFO = 311;
inline constexpr int IDD_KEY_VALUE_EDIT = 312;
inline constexpr int IDD_WMA_INFO = 313;
inline constexpr int IDD_MP3_INFO = 314;

// This and IDC_TAG_VALUE are edits; the buttons of their dialog use IDOK and IDCANCEL instead of
// ids of their own.
inline constexpr int IDC_TAG_NAME = 1147;
inline constexpr int IDC_TAG_VALUE = 21023;

inline constexpr int IDC_OGGTAG_TITLE = 1139;
inline constexpr int IDC_OGGTAG_ARTIST = 1140;
inline constexpr int IDC_OGGTAG_ALBUM = 1141;
inline constexpr int IDC_OGGTAG_TRACK = 1142;
inline constexpr int IDC_OGGTAG_DATE = 1143;
inline constexpr int IDC_OGGTAG_GENRE = 1144;
inline constexpr int IDC_OGGTAG_COMMENT = 1145;
// A drop list; IDC_OGGTAG_VALUE is the edit below it.
inline constexpr int IDC_OGGTAG_KEYS = 1216;
inline constexpr int IDC_OGGTAG_ADD = 31011;
inline constexpr int IDC_OGGTAG_EDIT = 1013;
inline constexpr int IDC_OGGTAG_DEL = 21014;
inline constexpr int IDC_OGGTAG_VALUE = 1226;
inline constexpr int IDC_OGGTAG_UPDATE = 21138;
inline constexpr int IDC_OGGTAG_CANCEL = 1146;

inline constexpr int IDC_WMATAG_TITLE = 1115;
inline constexpr int IDC_WMATAG_ARTIST = 1114;
inline constexpr int IDC_WMATAG_ALBUM = 1116;
inline constexpr int IDC_WMATAG_TRACK = 1156;
inline constexpr int IDC_WMATAG_YEAR = 11119;
inline constexpr int IDC_WMATAG_GENRE = 1118;
inline constexpr int IDC_WMATAG_DESCRIPTION = 1158;
// A drop list with a value edit, as in the Ogg dialog, but with Edit as its one button.
inline constexpr int IDC_WMATAG_KEYS = 1149;
inline constexpr int IDC_WMATAG_EDIT = 1151;
inline constexpr int IDC_WMATAG_VALUE = 1153;
inline constexpr int IDC_WMATAG_UPDATE = 1154;
inline constexpr int IDC_WMATAG_CANCEL = 1155;

inline constexpr int IDC_MP3TAG_INCLUDE_V1 = 1159;
inline constexpr int IDC_MP3TAG_V1_TITLE = 1163;
inline constexpr int IDC_MP3TAG_V1_ARTIST = 1164;
inline constexpr int IDC_MP3TAG_V1_ALBUM = 1165;
inline constexpr int IDC_MP3TAG_V1_YEAR = 1166;
inline constexpr int IDC_MP3TAG_V1_COMMENT = 1169;
// A drop list, unlike the other ID3v1 fields, which are edits.
inline constexpr int IDC_MP3TAG_V1_GENRE = 1172;
inline constexpr int IDC_MP3TAG_COPY_V1_TO_V2 = 51011;
inline constexpr int IDC_MP3TAG_COPY_V2_TO_V1 = 31013;
inline constexpr int IDC_MP3TAG_INCLUDE_V2 = 1160;
// Belongs to the ID3v2 group; the ID3v1 group has no track row.
inline constexpr int IDC_MP3TAG_TRACK = 1152;
inline constexpr int IDC_MP3TAG_V2_TITLE = 11147;
inline constexpr int IDC_MP3TAG_V2_ARTIST = 11149;
inline constexpr int IDC_MP3TAG_V2_ALBUM = 11148;
inline constexpr int IDC_MP3TAG_V2_YEAR = 11151;
// An edit below the drop list IDC_MP3TAG_V2_GENRE.
inline constexpr int IDC_MP3TAG_SPECIFIC_GENRE = 11158;
inline constexpr int IDC_MP3TAG_V2_COMMENT = 1150;
inline constexpr int IDC_MP3TAG_COMPOSER = 11154;
inline constexpr int IDC_MP3TAG_ORIG_ARTIST = 11155;
inline constexpr int IDC_MP3TAG_COPYRIGHT = 11156;
inline constexpr int IDC_MP3TAG_URL = 1157;
inline constexpr int IDC_MP3TAG_ENCODED_BY = 1161;
inline constexpr int IDC_MP3TAG_V2_GENRE = 1173;
inline constexpr int IDC_MP3TAG_UPDATE = 1170;
inline constexpr int IDC_MP3TAG_CANCEL = 1171;
