#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "AudioPlayerNonThreaded.h"
#include "AudioRecorderNonThreaded.h"
#include "ColorEntry.h"
#include "EditorConfig.h"
#include "EditorConfigFile.h"
#include "HelpDialog.h"
#include "HelpTopicDialog.h"
#include "NewAudioDlg.h"
#include "OGGInfoDialog.h"
#include "OperationDialog.h"
#include "PCMDialog.h"
#include "PlaybackWindows.h"
#include "RecordingWindows.h"
#include "SplitOnLoad.h"
#include "SplitSettingDlg.h"
#include "TempAudioFile.h"
#include "platform/File.h"
#include "platform/FolderLock.h"
#include "platform/WinApp.h"

class CEditorDoc;
struct FileFormat;
class CEditorView;
class CMainFrame;

inline constexpr int COLOR_TABLE_SIZE = 9;
inline constexpr int RECENT_IMPORTS = 4;

// The one application object of the program. It owns what lives for the
// whole run: the settings, the colour table, the run temp folder with the
// clipboard and scratch files in it, the progress dialog, the player and
// recorder, the long-lived dialogs, the current document and view, the busy
// flag and the recent-import ring. Fields are read and written directly by
// the rest of the program, as the accessors below do.
//
// AfxGetApp() answers the application object that exists: the constructor
// registers it and the destructor withdraws it, so code that runs before
// the object is built or after it is gone gets null, as callers expect.
//
// Every field starts at zero, as in the static object's memory, before the
// constructor sets its own.
//
// Shutdown: when the event loop ends, CleanupBeforeExit deletes the
// application's temp files and the run temp folder while the window system
// still exists, so a failure's message is shown; the destructor only does
// that clean-up when it has not run (an object that never ran the loop).
class CEditorApp : public platform::CWinApp {
public:
    CEditorApp();
    ~CEditorApp() override;

    // Start-up: false ends the program at once (its message has been shown).
    bool InitInstance() override;
    void CleanupBeforeExit() override;

    // Settings file: editor.cfg in the program folder. ReadConfig returns
    // RESULT_OK, FIRST_TIME (the first-run pages ran), RESULT_FAILED, or 0
    // when there is no file and `firstRunAllowed` is not BOTH_FILES.
    // A file that exists but cannot be read is named with its reason, the
    // run uses the defaults, and the file is never written over.
    // WriteConfig returns 1, or 0 after its message; it writes nothing (and
    // returns 0) until the record is settled: read from the file, or handed
    // over by the first-run page (SetConfig).
    void GetConfigPath(char* out) const;
    int ConfigExists() const;
    int ReadConfig(int firstRunAllowed);
    int WriteConfig();
    void SetConfig(const EditorConfig& record);
    EditorConfig* GetConfig() { return &config; }

    void SetMainFrame(CMainFrame* frame) { mainFrame = frame; }
    // Ignored while busy: the current document does not change during an
    // operation or an import.
    void SetCurrentDoc(CEditorDoc* document);
    CEditorDoc* GetCurrentDoc() const { return currentDocument; }
    void SetCurrentView(CEditorView* view) { currentView = view; }
    int16_t NextViewNumber() { return ++viewCounter; }
    // Every view that exists, so that a change of colours reaches them all.
    void AddView(CEditorView* view) { openViews.push_back(view); }
    void RemoveView(CEditorView* view) { std::erase(openViews, view); }
    const std::vector<CEditorView*>& OpenViews() const { return openViews; }
    void SetBusy(int32_t flag) { busy = flag; }
    int32_t IsBusy() const { return busy; }
    void GetScratchFiles(TempAudioFile** clip, TempAudioFile** a, TempAudioFile** b, TempAudioFile** c,
                         TempAudioFile** d);

    // The clipboard and the four scratch files in the run temp folder. Each
    // returns 1, or 0 after the message of the first record that failed.
    int SetupAppTempFiles();
    int CleanupAppTempFiles();
    // Empties and removes a previous run's folder, within the rules of
    // PurgeRunFolder (TempFolderPurge.h) under the configured temp base.
    int PurgeTempFolder(const char* folder);
    // Makes this run's folder under the temp base, named by the time stamp,
    // holds its lock and names it to the temp audio files. 1, or 0 after
    // its message.
    int CreateRunTempFolder();

    // Fills the main frame's Audio Quality panel, when it is open.
    void ShowAudioQuality(int32_t sampleRate, int16_t channels, int16_t bits);
    void CloseHelpDialog();
    void CloseHelpTopicDialog();
    void ShowHelpTopic(int topic);

    // Runs the operation `opCode` on `doc` under the progress window and
    // the busy flag, after its parameter dialog when it has one; returns the
    // routine's result (the code itself for a code no routine has).
    // Virtual so that tests can see which operation a command asked for.
    virtual int PerformOperation(int opCode, CEditorDoc* doc);

    // Imports a file into one new document, or one per piece when the user
    // splits a long file: 1, or 0 after its message (nothing after a
    // cancel). The pieces already made stay open when a later one fails.
    int CreatePCMVersionOfFile(const char* path);
    // The decoders: each fills the import record's PCM file and format.
    // RESULT_OK, RESULT_CANCELLED (nothing shown) or RESULT_FAILED (after
    // the decoder's own message, if it has one).
    int ImportWAV(const char* path, TempAudioFile* record);
    int ImportMP3(const char* path, TempAudioFile* record);
    int ImportWMA(const char* path, TempAudioFile* record);
    int ImportOGG(const char* path, TempAudioFile* record);
    int ImportPCM(const char* path, TempAudioFile* record);
    // Only the comment header of an Ogg file, into the dialog's list.
    int ReadOGGComments(const char* path, COGGInfoDialog* dialog);
    // The commands of the menus, toolbars and keys (the message map is
    // MapCommands). Each checks its preconditions against the current
    // document, shows one information box when one fails and changes
    // nothing then; most end in PerformOperation, whose result they leave
    // to the dispatcher's own messages.
    //
    // Editing (EditorAppEditCommands.cpp).
    void OnEditCopy();
    void OnEditCopyMarker();
    void OnEditCut();
    void OnEditCutMarker();
    void OnEditDelete();
    void OnEditDeleteMarker();
    void OnEditPasteInsert();
    void OnEditPasteInsertMarker();
    void OnEditPasteOver();
    void OnEditPasteOverMarker();
    void OnToolsMixPaste();
    void OnToolsMixPasteMarker();
    void OnEditUndo();
    void OnEditRedo();
    // Tools and effects (EditorAppToolCommands.cpp).
    void OnToolsVolume();
    void OnToolsFade();
    void OnToolsMute();
    void OnToolsInsertSilence();
    void OnToolsStretchCompress();
    void OnToolsReverse();
    void OnToolsSwap();
    void OnToolsCopyChannel();
    void OnToolsInvert();
    void OnToolsChangeQuality();
    void OnToolsEcho();
    void OnToolsReverb();
    void OnToolsChorusNew();
    void OnToolsFlange();
    void OnToolsMultiVoice();
    void OnToolsEqualizer();
    void OnToolsPitchShift();
    // Transport (EditorAppTransport.cpp). Play and Loop Play do nothing
    // while a play session runs or a Stop is under way; a Play that does
    // not start the player ends its session at once, so the next Play works.
    void OnPlay();
    void OnPlayLoop();
    void OnStop();
    void OnRewind();
    void OnFastForward();
    void OnRecord();
    // Markers (EditorAppMarkerCommands.cpp).
    void OnMarkersSetBegin();
    void OnMarkersSetEnd();
    void OnMarkersSetFromSelection();
    void OnMarkersEraseBegin();
    void OnMarkersEraseEnd();
    void OnMarkersEraseBoth();
    void OnMarkersInputTimes();
    // File and tags (EditorAppFileCommands.cpp).
    void OnFileNew();
    // File/Open: the open-file dialog, then the import of the chosen file.
    void OnFileOpen();
    void OnFileSave();
    void OnFileSaveAs();
    void OnEditTagInfo();
    // View, settings and help (EditorAppSettingsCommands.cpp).
    void OnViewZoomIn();
    void OnViewZoomOut();
    void OnViewFullView();
    void OnSettingsIODevice();
    void OnSettingsTempFile();
    void OnSettingsColor();
    void OnSettingsSplitFile();
    void OnHelpLaunch();
    void OnAppAbout();
    // Stops the level meter's input monitoring, if it runs, before the
    // input device is opened or chosen anew.
    void StopInputMonitoring();
    // Greys the commands that must wait while audio plays or starts.
    void IsIdleForCommands(platform::CCmdUI* ui);
    // The player the commands drive: the application's, unless a test gives another.
    void UsePlayer(AudioPlayerNonThreaded* fake) { playerOverride = fake; }
    AudioPlayerNonThreaded& Player() { return playerOverride ? *playerOverride : player; }
    // A command's refusal: shows `message` when `refused`; answers `refused`.
    static bool Refuse(bool refused, const char* message);

    EditorConfig config;
    ColorEntry colorTable[COLOR_TABLE_SIZE] = {};
    int32_t windowsVersion = 0;
    TempAudioFile clipFile;
    TempAudioFile tempFileA;
    TempAudioFile tempFileB;
    TempAudioFile tempFileC;
    TempAudioFile tempFileD;
    CNewAudioDlg newAudioDialog;
    CPCMDialog pcmImportDialog;
    COperationDialog operationDialog;
    // What the import reports to: the progress window; tests give a fake.
    OperationProgress* importProgress = &operationDialog;
    // Set by a decoder whose source stops short of its own length: the
    // import opens what there is and says so once at the end.
    bool importEndedEarly = false;
    int32_t firstRunResult = 0;
    int16_t viewCounter = 0;
    int32_t busy = 0;
    CMainFrame* mainFrame = nullptr;
    CEditorView* currentView = nullptr;
    std::vector<CEditorView*> openViews;
    AudioPlayerNonThreaded player;
    // What the player tells: the meter, the views, the Stop command, the failure report.
    PlaybackWindows playbackWindows;
    AudioRecorderNonThreaded recorder;
    // What the recorder tells: the failure report.
    RecordingWindows recordingWindows;
    char runTempFolder[MAX_PATH_CHARS] = {};
    int32_t documentsCreated = 0;
    CEditorDoc* closingDocument = nullptr;
    CEditorDoc* currentDocument = nullptr;
    int32_t playSessionActive = 0;
    int32_t stopInProgress = 0;
    CHelpDialog helpDialog;
    CHelpTopicDialog helpTopicDialog;
    COGGInfoDialog oggInfoDialog;
    int32_t pendingImport = 0;
    int16_t pendingChannels = 0;
    int32_t pendingSampleRate = 0;
    int16_t pendingBits = 0;
    // The path a piece of the import stands for: its document is named
    // after it from the start, so it takes no "Untitled" number from the
    // documents File > New makes.
    std::string pendingPath;
    // Holds the split-on-open settings while the program runs; the record's
    // copy is refreshed from it on every write.
    CSplitSettingDlg splitSettingsDialog;
    CSplitOnLoad splitOnLoadDialog;
    char recentImports[RECENT_IMPORTS][MAX_PATH_CHARS] = {};
    int32_t recentImportCount = 0;
    int32_t recentImportNext = 0;
    std::string timeStamp;

private:
    void MapCommands();
    // The current document, or null after showing `noDocument`.
    CEditorDoc* DocumentOr(const char* noDocument) const;
    // Runs an editing, tool or effect operation between its two trace
    // points; `handler` names the command in them.
    void RunOperation(const char* handler, int opCode, CEditorDoc* doc, bool repaint);
    // A Tools or Effects command: what the tool's row says first, then its operation.
    void RunToolCommand(int opCode);
    static void TraceHook(const char* text);
    void RepaintCurrentView();
    bool ClipboardEmpty() const { return clipFile.pcmSize == 0; }
    void EditMarkers(void (*change)(CEditorDoc& doc));
    void StartPlay(int loop);
    void MoveSelectionTo(uint32_t position);

    // Records into tempFileA in `doc`'s format: the dialog's result, or
    // RESULT_FAILED when recording could not start.
    int RunRecordingDialog(CEditorDoc* doc);
    // The dialogs the commands show whose windows come later: each shows
    // nothing yet (EditorAppPendingDialogs.cpp) and answers IDCANCEL.
    void RunTagDialog(CEditorDoc* doc, const char* formatCode);
    void RunMarkerTimesDialog(CEditorDoc* doc);
    int RunColorSettings();
    void RunAboutDialog();

    void FillColorTable();
    void UseStoredConfig(const EditorConfig& record);
    void UseDefaultsForUnreadableFile(const char* path, ConfigReadResult read);
    void UseTempFolderOrChooseAnother();
    void LoadSplitSettings();
    // True when the user chose another folder and it was stored.
    bool ChooseTempFolder();
    int RunFirstRun();

    bool CreateMainFrame();
    void ShowMainWindow();
    void ShowStoredPanels();
    void OpenAndPlay(const std::string& path);
    void RemoveRunTempFolder();

    int DecodeByFormat(const FileFormat& format, const char* path, TempAudioFile* record);
    int CheckImportFormat(TempAudioFile* record);
    int16_t AskPieceCount(const TempAudioFile& record);
    int FillWorkFile(platform::File& imported, platform::File& target, TempAudioFile* record, TempAudioFile* work,
                     uint32_t length);
    int MakePiece(const char* source, const char* documentPath, platform::File& imported, TempAudioFile& record,
                  uint32_t offset, uint32_t length);
    void ReadPieceTags(const char* source, CEditorDoc* doc);
    void RecordRecentImport(const char* path);
    void EndImport(TempAudioFile* record);

    // Held while this run's folder exists, so that no other copy of the
    // program purges it; only a folder this run made is removed at the end.
    platform::FolderLock runLock;
    bool runFolderCreated = false;
    // Imports that ended with their documents open. An open by path goes
    // through a document the class library throws away, so its result is
    // seen here rather than in what the open returns.
    int32_t importsOpened = 0;
    bool reportHooksInstalled = false;
    AudioPlayerNonThreaded* playerOverride = nullptr;
    bool cleanedUp = false;
    // Whether WriteConfig may write: a record that is not settled (a first
    // run not completed) or a file that could not be read is never stored.
    enum class ConfigState { Unsettled, Settled, FileUnreadable };
    ConfigState configState = ConfigState::Unsettled;
    DeviceChoice inputChoice;
    DeviceChoice outputChoice;
};

// The application object, or null when none exists.
CEditorApp* AfxGetApp();

// Handed to the outside decoders: stops them once the user has cancelled,
// else moves the import's progress to `position` (a percentage).
void DecoderProgressCallback(int position, int* keepGoing);

// The text of an operation code (its name), or null for a code the
// dispatcher does not know.
const char* GetOperationName(int opCode);
