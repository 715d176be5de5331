/*
 * Gives the numbers by which code and templates refer to dialogs, controls, pictures and commands.
 * A template puts an id on a control and the dialog's code finds the control by the same constant,
 * so both sides have to use the name and not the number. Control ids need to differ within one
 * dialog, not across the program, and several values occur again in other dialogs. Commands are
 * told apart by their number, so two commands must not share one.
 */
#pragma once

// Resource ids of the program: dialog templates, their controls and pictures.

// Progress dialog.
inline constexpr int IDD_OPERATION = 160;
inline constexpr int IDC_OP_MESSAGE = 21027;
inline constexpr int IDC_OP_TIME_LABEL = 21030;
inline constexpr int IDC_OP_TIME_LEFT = 1029;
inline constexpr int IDC_OP_PROGRESS = 21025;
inline constexpr int IDC_OP_PERCENT = 1028;
inline constexpr int IDC_OP_CANCEL = 41026;

// First-run pages and the settings dialogs.
inline constexpr int IDD_TEMP_FILE = 218;
inline constexpr int IDD_INTRO2 = 219;
inline constexpr int IDD_INTRO = 220;
inline constexpr int IDD_ABOUTBOX = 100;
// The help contents and topic windows.
inline constexpr int IDD_HELP = 247;
inline constexpr int IDD_HELP_TOPIC = 320;
inline constexpr int IDC_HELP_MAIL = 21173;
inline constexpr int IDC_HELP_TOPIC_TEXT = 1176;
// The first three are consecutive, but the fourth is 21171 and not 11171, so adding an index to
// the first id works for 0 to 2 and misses the last.
inline constexpr int IDC_VISUAL_AID_1 = 11168;
inline constexpr int IDC_VISUAL_AID_2 = 11169;
inline constexpr int IDC_VISUAL_AID_3 = 11170;
inline constexpr int IDC_VISUAL_AID_4 = 21171;
inline constexpr int IDC_HELP_PICTURE_FRAME = 11144;
inline constexpr int IDB_HELP_DEFAULT = 322;
inline constexpr int IDD_SPLIT_SETTINGS = 395;
// The OK button of the temporary file and I/O device dialogs. It is not IDOK, so a handler for
// IDOK does not see its click.
inline constexpr int IDC_OK_BUTTON = 11098;
inline constexpr int IDC_TEMP_FOLDER = 11102;
inline constexpr int IDC_BROWSE = 21104;
inline constexpr int IDD_IO_DEVICE = 217;
inline constexpr int IDC_INPUT_DEVICE = 11097;
inline constexpr int IDC_OUTPUT_DEVICE = 11099;
// The same value as the Cancel buttons of the export and Change Audio Quality dialogs; they are
// separate dialogs, so the numbers do not clash.
inline constexpr int IDC_IO_DEVICE_CANCEL = 1051;

// The folder picker.
inline constexpr int IDD_XFOLDERDIALOG = 30200;
inline constexpr int IDC_FOLDER_NAME_LABEL = 1001;
inline constexpr int IDC_FOLDER_HISTORY = 1002;
inline constexpr int IDC_FOLDER_OK = 1003;
inline constexpr int IDC_FOLDER_TREE = 1004;
inline constexpr int IDC_LICENSE_TEXT = 11122;
inline constexpr int IDC_WELCOME_TEXT = 11123;
inline constexpr int IDC_SETUP_TEXT = 21124;
inline constexpr int IDC_LINK_WEB = 1262;
inline constexpr int IDC_LINK_MAIL = 1263;
inline constexpr int IDC_LINK_MANUAL = 1264;
inline constexpr int IDC_PRODUCT_PICTURE = 1265;
inline constexpr int IDC_ASK_TO_SPLIT = 1205;
// Shares 1021 with IDC_SPLIT_PARTS: this one is a field of the split settings, the other belongs
// to the question asked on loading.
inline constexpr int IDC_SPLIT_MINUTES = 1021;
inline constexpr int IDC_SPLIT_SPIN = 1206;
inline constexpr int IDD_MARKER_TIMES = 339;
inline constexpr int IDC_BEGIN_MARKER_TIME = 11116;
inline constexpr int IDC_END_MARKER_TIME = 1135;
inline constexpr int IDC_MARKER_TIME_FORMAT = 1117;

// The import: the raw PCM format and the question whether to split a long file.
inline constexpr int IDD_PCM_IMPORT = 241;
// The rate buttons are not one run: 11124 and 11125 are followed by 1126 and 1127. A range call
// such as CheckRadioButton from first to last does not fit them, so they have to be set one by
// one.
inline constexpr int IDC_PCM_11025 = 11124;
inline constexpr int IDC_PCM_22050 = 11125;
inline constexpr int IDC_PCM_44100 = 1126;
inline constexpr int IDC_PCM_USER_RATE = 1127;
inline constexpr int IDC_PCM_RATE = 11130;
inline constexpr int IDC_PCM_MONO = 11128;
inline constexpr int IDC_PCM_STEREO = 11129;
// 8 bit comes before 16 bit here, while the new audio and Change Audio Quality dialogs have 16 bit
// first, so an offset from the first id means a different depth.
inline constexpr int IDC_PCM_8BIT = 1132;
inline constexpr int IDC_PCM_16BIT = 1133;
inline constexpr int IDD_SPLIT_ON_LOAD = 394;
inline constexpr int IDC_SPLIT_INTO = 1203;
inline constexpr int IDC_SPLIT_PARTS = 1021;
inline constexpr int IDC_SPLIT_PARTS_SPIN = 1200;
inline constexpr int IDC_SPLIT_PART_LENGTH = 1202;
inline constexpr int IDC_DONT_SPLIT = 1204;
inline constexpr int IDC_SPLIT_DONT_ASK = 1207;

// Pictures.
inline constexpr int IDB_PRODUCT = 393;

// Export notices.
inline constexpr int IDD_MP3_FREQUENCY = 317;
// The same number as IDI_AUDIO_IO_FAILURE: both names refer to one icon, so replacing the picture
// under 3133 changes both dialogs.
inline constexpr int IDI_MP3_FREQUENCY = 3133;

// The export settings: MP3, WMA and Ogg Vorbis. OK and Cancel are the same
// two ids in all three.
inline constexpr int IDC_EXPORT_OK = 1112;
inline constexpr int IDC_EXPORT_CANCEL = 1051;
inline constexpr int IDD_MP3_EXPORT = 239;
inline constexpr int IDC_MP3_EXPORT_BIT_RATE = 1219;
inline constexpr int IDC_MP3_EXPORT_ARTIST = 1221;
inline constexpr int IDC_MP3_EXPORT_TITLE = 1222;
inline constexpr int IDC_MP3_EXPORT_ALBUM = 1223;
inline constexpr int IDC_MP3_EXPORT_COMMENT = 1224;
inline constexpr int IDC_MP3_EXPORT_GENRE = 1215;
inline constexpr int IDC_MP3_EXPORT_YEAR = 1225;
inline constexpr int IDC_MP3_EXPORT_UPDATE = 11173;
inline constexpr int IDD_WMA_EXPORT = 240;
inline constexpr int IDC_WMA_EXPORT_QUALITY = 1113;
inline constexpr int IDC_WMA_EXPORT_ARTIST = 1114;
inline constexpr int IDC_WMA_EXPORT_TITLE = 1115;
inline constexpr int IDC_WMA_EXPORT_ALBUM = 1116;
inline constexpr int IDC_WMA_EXPORT_GENRE = 1118;
inline constexpr int IDC_WMA_EXPORT_YEAR = 11119;
inline constexpr int IDC_WMA_EXPORT_UPDATE = 41011;
inline constexpr int IDD_OGG_EXPORT = 310;
inline constexpr int IDC_OGG_EXPORT_BIT_RATE = 1148;
inline constexpr int IDC_OGG_EXPORT_TITLE = 1139;
inline constexpr int IDC_OGG_EXPORT_ARTIST = 1140;
inline constexpr int IDC_OGG_EXPORT_ALBUM = 1141;
inline constexpr int IDC_OGG_EXPORT_TRACK = 1142;
inline constexpr int IDC_OGG_EXPORT_DATE = 1143;
inline constexpr int IDC_OGG_EXPORT_GENRE = 1144;
inline constexpr int IDC_OGG_EXPORT_COMMENT = 1145;
inline constexpr int IDC_OGG_EXPORT_UPDATE = 1052;

// The Windows Media runtime: the offer to install it and the failure notice.
inline constexpr int IDD_WMA_INSTALL = 315;
inline constexpr int IDI_WMA_RUNTIME = 3132;
inline constexpr int IDC_WMA_INSTALL_TEXT = 1176;
inline constexpr int IDC_WMA_INSTALL_YES = 1175;
inline constexpr int IDD_WMA_REDIST_FAIL = 308;
inline constexpr int IDC_WMA_REDIST_LINK = 21137;
inline constexpr int IDC_WMA_REDIST_REASON = 1177;

// The audio device failure report.
inline constexpr int IDD_AUDIO_IO_FAILURE = 318;
inline constexpr int IDI_AUDIO_IO_FAILURE = 3133;
inline constexpr int IDC_FAILURE_PARAGRAPH = 1183;
inline constexpr int IDC_FAILURE_LINK = 21137;

// The colour settings.
inline constexpr int IDD_COLOR_SETTINGS = 355;
inline constexpr int IDC_BODY_COLOR = 21100;
inline constexpr int IDC_OUTLINE_COLOR = 11109;
inline constexpr int IDC_MARKER_COLOR = 11111;

// Main frame and the document template.
inline constexpr int IDR_MAINFRAME = 128;
inline constexpr int IDR_EDITORTYPE = 129;
// Many command ids lie above 32767, so they need an int or an unsigned 16-bit type: held in a
// signed 16-bit one, 32839 would become -32697 and no longer match.
inline constexpr int ID_VIEW_AUDIO_QUALITY = 32839;
inline constexpr int ID_VIEW_AUDIO_LEVELS = 32840;

// Commands that have keys.
inline constexpr int ID_FILE_NEW = 57600;
// The ids from 57600 up are the values MFC gives its standard commands, so the framework
// recognises them; renumbering one cuts that link.
inline constexpr int ID_FILE_OPEN = 57601;
inline constexpr int ID_FILE_SAVE_AUDIO = 32841;
inline constexpr int ID_EDIT_COPY = 57634;
inline constexpr int ID_EDIT_CUT = 57635;
inline constexpr int ID_EDIT_PASTE = 57637; // the class library's paste, which nothing handles
inline constexpr int ID_EDIT_UNDO = 57643;
inline constexpr int ID_EDIT_REDO = 57644;
inline constexpr int ID_EDIT_DELETE_SECTION = 32790;
// Pasting goes by this id or the other paste commands further down. A key or menu entry that sent
// ID_EDIT_PASTE would do nothing.
inline constexpr int ID_EDIT_PASTE_INSERT = 32788;
inline constexpr int ID_PLAY = 1019;
inline constexpr int ID_PLAY_LOOP = 32849;
// Equal to IDC_RECORD_STOP, the button of the recording dialog. The number alone does not say
// which Stop was pressed; the window that receives it decides, so a handler for one must not be
// fed the other's messages.
inline constexpr int ID_STOP = 1016;
inline constexpr int ID_REWIND = 1017;
inline constexpr int ID_FAST_FORWARD = 1018;
inline constexpr int ID_RECORD = 1020;
inline constexpr int ID_VIEW_ZOOM_IN = 32793;
inline constexpr int ID_VIEW_ZOOM_OUT = 32794;
inline constexpr int ID_HELP_LAUNCH = 32844;

// Commands of the menus without keys. The tools whose operation code is
// their command id are named in OperationCodes.h.
inline constexpr int ID_FILE_SAVE_AS_AUDIO = 32842;
inline constexpr int ID_FILE_CLOSE = 57602;
// The marker variants have no fixed distance from the plain commands: cut goes from 57635 to 32870
// and delete from 32790 to 32818, so one cannot be computed from the other.
inline constexpr int ID_EDIT_CUT_MARKER = 32870;
inline constexpr int ID_EDIT_COPY_MARKER = 32871;
inline constexpr int ID_EDIT_DELETE_MARKER = 32818;
inline constexpr int ID_EDIT_PASTE_INSERT_MARKER = 32872;
inline constexpr int ID_EDIT_PASTE_OVER = 32789;
inline constexpr int ID_EDIT_PASTE_OVER_MARKER = 32873;
inline constexpr int ID_EDIT_PASTE_MIX = 32815;
inline constexpr int ID_EDIT_TAG_INFO = 32846;
inline constexpr int ID_TOOLS_VOLUME = 32799;
inline constexpr int ID_TOOLS_FADE = 32802;
inline constexpr int ID_TOOLS_MUTE = 32803;
inline constexpr int ID_TOOLS_REVERSE = 32804;
inline constexpr int ID_TOOLS_SWAP = 32798;
inline constexpr int ID_TOOLS_COPY_CHANNEL = 32805;
inline constexpr int ID_TOOLS_INVERT = 32860;
inline constexpr int ID_TOOLS_CHANGE_QUALITY = 32814;
inline constexpr int ID_EFFECTS_ECHO = 32806;
// The effects are not consecutive (32806, 42807 and 52808), so a command range across them would
// also take in unrelated ids such as ID_SETTINGS_IO_DEVICE at 42811.
inline constexpr int ID_EFFECTS_REVERB = 42807;
inline constexpr int ID_EFFECTS_MULTI_VOICE = 52808;
inline constexpr int ID_MARKERS_SET_BEGIN = 32855;
inline constexpr int ID_MARKERS_SET_END = 32856;
inline constexpr int ID_MARKERS_SET_FROM_SELECTION = 32857;
inline constexpr int ID_MARKERS_ERASE_BEGIN = 52813;
inline constexpr int ID_MARKERS_ERASE_END = 32858;
inline constexpr int ID_MARKERS_ERASE_BOTH = 32817;
inline constexpr int ID_MARKERS_INPUT_TIMES = 32829;
inline constexpr int ID_VIEW_FULL_VIEW = 32795;
inline constexpr int ID_SETTINGS_IO_DEVICE = 42811;
inline constexpr int ID_SETTINGS_TEMP_FILE = 42812;
inline constexpr int ID_SETTINGS_COLOR = 32867;
inline constexpr int ID_SETTINGS_SPLIT_FILE = 32875;
inline constexpr int ID_APP_ABOUT = 57664;
// The largest 16-bit number; no other id in this header has it.
inline constexpr int ID_MENU_FILLER = 65535;
// The class library's help commands: greyed during playback, handled by nothing.
inline constexpr int ID_HELP_FINDER = 57667;
inline constexpr int ID_HELP = 57670;

// Audio Quality panel fields.
inline constexpr int IDD_QUALITY = 388;

// Change Audio Quality: the current format (read-only), the new one, and
// its own OK and Cancel buttons.
inline constexpr int IDD_CHANGE_QUALITY = 173;
inline constexpr int IDC_CQ_CURRENT_CHANNELS = 1047;
inline constexpr int IDC_CQ_CURRENT_RATE = 1048;
inline constexpr int IDC_CQ_CURRENT_BITS = 1049;
// The new audio dialog has the same numbers for its channels, depth, rate list and rate, so code
// that handles both through one set of ids depends on the two sets being changed together.
inline constexpr int IDC_CQ_STEREO = 1178;
inline constexpr int IDC_CQ_MONO = 1179;
inline constexpr int IDC_CQ_16_BIT = 1180;
inline constexpr int IDC_CQ_8_BIT = 1181;
inline constexpr int IDC_CQ_TYPICAL_RATES = 1182;
inline constexpr int IDC_CQ_RATE = 21021;
inline constexpr int IDC_CQ_MIX = 11185;
inline constexpr int IDC_CQ_OK = 1050;
inline constexpr int IDC_CQ_CANCEL = 1051;
// These two belong to the Audio Quality panel (IDD_QUALITY), not to the Change Audio Quality
// dialog.
inline constexpr int IDC_QUALITY_RATE = 2021;
inline constexpr int IDC_QUALITY_BITS = 2023;

// Audio Levels panel.
inline constexpr int IDD_LEVELS = 366;
// Left and right are far apart (21189 and 11190), so the right bar's id is not the left one plus
// 1.
inline constexpr int IDC_LEVEL_LEFT = 21189;
inline constexpr int IDC_LEVEL_RIGHT = 11190;
inline constexpr int IDC_MONITOR_INPUT = 11096;

// Recording dialog and the three pictures of its animation (83 x 54).
inline constexpr int IDD_RECORDING = 230;
inline constexpr int IDC_RECORD_TIME = 11135;
inline constexpr int IDC_RECORD_STOP = 1016;
// The three are consecutive, so a picture index can be added to the first id: 235 + 2 gives the
// last one, 237.
inline constexpr int IDB_RECORDING_1 = 235;
inline constexpr int IDB_RECORDING_2 = 236;
inline constexpr int IDB_RECORDING_3 = 237;

// New empty document.
inline constexpr int IDD_NEW_AUDIO = 164;
inline constexpr int IDC_NEW_STEREO = 1178;
inline constexpr int IDC_NEW_MONO = 1179;
inline constexpr int IDC_NEW_16BIT = 1180;
inline constexpr int IDC_NEW_8BIT = 1181;
inline constexpr int IDC_NEW_RATE_LIST = 1182;
inline constexpr int IDC_NEW_RATE = 21021;

// The parameter dialog of a tool or effect until each has its own.
inline constexpr int IDD_FX_PARAMETERS = 30000;
inline constexpr int IDD_VOLUME = 172;
inline constexpr int IDD_MUTE = 176;
inline constexpr int IDD_REVERSE = 177;
inline constexpr int IDD_SWAP = 178;
inline constexpr int IDD_COPY_CHANNEL = 179;
// Lies outside the run from 176 to 179 of the tools above, so a range check over those ids leaves
// this dialog out.
inline constexpr int IDD_INVERT = 347;
