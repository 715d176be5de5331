/*
 * Runs the editor's main window: it creates the two toolbars, the menu and the accelerators, saves
 * its state when destroyed, and owns the Audio Quality and Audio Levels panels. A non-null panel
 * pointer means that panel counts as open; the menu commands toggle it. A panel that closes itself
 * is moved to a closed slot and deleted later. PlacePanel positions a panel by the frame, the top
 * toolbar and the other panel; while a window's frame is still unknown the panel waits in
 * unsettledPanels until the timer, through SettlePanels, places it again.
 */
#include "MainFrm.h"

#include <algorithm>

#include "AcceleratorResources.h"
#include "EditorApp.h"
#include "EditorDoc.h"
#include "LevelsDlg2.h"
#include "MainWndPlacement.h"
#include "PanelPlacement.h"
#include "MenuResources.h"
#include "Resource.h"
#include "ToolBarResources.h"
#include "Generic.h"
#include "QualityDlg.h"

namespace {

// The first run's window, before any placement is stored.
constexpr platform::Rect kFirstRunRect{100, 100, 100 + 892, 100 + 556};
constexpr platform::ColorRef kClientColor = platform::RGB(240, 240, 240);
constexpr platform::Size kMinimumTracking{800, 400};
// Places the panels again once the window system has framed the windows.
constexpr uintptr_t kSettleTimer = 0x5E77;
constexpr unsigned kSettlePeriodMs = 50;
// At 50 ms a try, the timer gives up after about 3 seconds without a move or resize.
constexpr int kSettleTries = 60;

} // namespace

CMainFrame::CMainFrame()
{
    MapCommand(ID_VIEW_AUDIO_QUALITY, [this] { OnViewAudioQuality(); });
    MapCommand(ID_VIEW_AUDIO_LEVELS, [this] { OnViewAudioLevels(); });
}

// The menu is taken off the window before the member goes away. The application's pointer is
// cleared only if it still names this frame, so another frame's registration survives.
CMainFrame::~CMainFrame()
{
    SetMenu(nullptr);
    qualityDlg.reset();
    closedQualityDlg.reset();
    levelsDlg.reset();
    closedLevelsDlg.reset();
    if (CEditorApp* app = AfxGetApp(); app && app->mainFrame == this)
        app->SetMainFrame(nullptr);
}

// Returning -1 gives up creating the window. The frame registers with the application only after
// both toolbars stand, so a failed creation returns before that.
int CMainFrame::OnCreate()
{
    CEditorApp* app = AfxGetApp();
    if (!app)
        return -1;
    if (!m_wndTopToolBar.CreateEx(this, platform::WsVisible | platform::CBRS_ALIGN_TOP, platform::AFX_IDW_TOOLBAR)
        || !m_wndTopToolBar.LoadToolBar(LoadToolBarResource(IDR_MAINFRAME))) {
        ReportError("MainFrm", __LINE__, "Failed to createex m_wndTopToolBar");
        return -1;
    }
    if (!lowerToolBar.CreateEx(this, platform::WsVisible | platform::CBRS_ALIGN_BOTTOM, platform::AFX_IDW_TOOLBAR)
        || !lowerToolBar.LoadToolBar(LoadToolBarResource(IDR_LOWER_TOOLBAR))) {
        ReportError("MainFrm", __LINE__, "");
        return -1;
    }
    lowerToolBar.CreateTimeFields();
    SetClientBackground(kClientColor);
    if (menu.LoadOwnerDrawMenu(IDR_MAINFRAME))
        SetMenu(&menu);
    LoadAccelTable(LoadAcceleratorResource(IDR_MAINFRAME));
    app->SetMainFrame(this);
    if (!app->ConfigExists())
        MoveWindow(kFirstRunRect);
    return 0;
}

void CMainFrame::OnSizing(unsigned side, platform::Rect* rect)
{
    // The right and bottom edges give way while left and top stay: a rectangle from 100 to 700 is
    // 600 wide, so right becomes 900.
    if (rect && rect->Width() < kMinimumTracking.cx)
        rect->right = rect->left + kMinimumTracking.cx;
    if (rect && rect->Height() < kMinimumTracking.cy)
        rect->bottom = rect->top + kMinimumTracking.cy;
    CMDIFrameWnd::OnSizing(side, rect);
}

namespace {

constexpr unsigned kLowerListed[] = {ID_PLAY, ID_PLAY_LOOP, ID_STOP, ID_REWIND, ID_FAST_FORWARD, ID_RECORD};
constexpr unsigned kUpperListed[] = {ID_FILE_NEW,  ID_FILE_OPEN, ID_EDIT_CUT,  ID_EDIT_COPY,       ID_EDIT_PASTE_INSERT,
                                     ID_EDIT_PASTE_OVER, ID_EDIT_DELETE_SECTION,      ID_EDIT_UNDO, ID_EDIT_REDO,
                                     ID_FILE_SAVE_AUDIO, ID_HELP_LAUNCH};

// Disabling and enabling both go through these lists, so they touch the same buttons.
template <typename Change>
void ForListedButtons(CMyToolBarLower& lower, CMyToolBarUpper& upper, Change change)
{
    for (unsigned id : kLowerListed)
        change(lower, id);
    for (unsigned id : kUpperListed)
        change(upper, id);
}

} // namespace

void CMainFrame::DisableToolbars()
{
    ForListedButtons(lowerToolBar, m_wndTopToolBar,
                     [](platform::CToolBar& bar, unsigned id) { bar.SetState(id, platform::TBSTATE_INDETERMINATE); });
}

void CMainFrame::EnableToolbars()
{
    ForListedButtons(lowerToolBar, m_wndTopToolBar, [](platform::CToolBar& bar, unsigned id) {
        // Clears just the one bit and keeps the rest of the button's state.
        bar.SetState(id, bar.GetState(id) & ~platform::TBSTATE_INDETERMINATE);
    });
}

void CMainFrame::OnContextMenu(platform::CWnd*, platform::Point point)
{
    platform::CMenu popup;
    if (!popup.LoadMenu(LoadMenuResource(IDR_VIEW_CONTEXT)))
        return;
    popup.TrackPopupMenu(platform::TPM_RIGHTBUTTON, point.x, point.y, this);
    popup.DestroyMenu();
}

void CMainFrame::OnDestroy()
{
    // Stored while the panel pointers still tell which panels are open; the destructor clears
    // them.
    if (CEditorApp* app = AfxGetApp()) {
        app->config.showAudioQuality = qualityDlg ? 1 : 0;
        app->config.showAudioLevels = levelsDlg ? 1 : 0;
        app->WriteConfig();
    }
    SaveMainWindowPlacement(*this);
}

void CMainFrame::OnViewAudioQuality()
{
    // A panel that closed itself earlier is no longer needed and is deleted here, before a new one
    // can take its place.
    closedQualityDlg.reset();
    if (qualityDlg) {
        menu.CheckMenuItem(ID_VIEW_AUDIO_QUALITY, platform::MF_UNCHECKED);
        qualityDlg.reset();
    } else {
        menu.CheckMenuItem(ID_VIEW_AUDIO_QUALITY, platform::MF_CHECKED);
        qualityDlg = std::make_unique<CQualityDlg>();
        if (qualityDlg->Create())
            qualityDlg->ShowWindow(true);
        // Focus coming back to the document in front would fill it; say its
        // format now, as our focus stays with the frame.
        CEditorApp* app = AfxGetApp();
        if (app && app->currentDocument)
            app->ShowAudioQuality(app->currentDocument->sampleRate, app->currentDocument->channels,
                                  app->currentDocument->bitsPerSample);
    }
    SetFocus();
}

// A panel the frame does not hold is ignored. The object is kept until the next toggle or the
// destructor.
void CMainFrame::QualityDlgClosed(CQualityDlg* panel)
{
    if (panel != qualityDlg.get())
        return;
    menu.CheckMenuItem(ID_VIEW_AUDIO_QUALITY, platform::MF_UNCHECKED);
    closedQualityDlg = std::move(qualityDlg);
}

void CMainFrame::OnViewAudioLevels()
{
    closedLevelsDlg.reset();
    if (levelsDlg) {
        menu.CheckMenuItem(ID_VIEW_AUDIO_LEVELS, platform::MF_UNCHECKED);
        // Monitoring ends before the panel goes, because the panel's timer is what polls the
        // recorder.
        if (levelsDlg->IsMonitoring())
            levelsDlg->StopMonitoring();
        levelsDlg.reset();
    } else {
        menu.CheckMenuItem(ID_VIEW_AUDIO_LEVELS, platform::MF_CHECKED);
        levelsDlg = std::make_unique<CLevelsDlg2>();
        if (levelsDlg->CreateMeter())
            levelsDlg->ShowWindow(true);
    }
    SetFocus();
}

// CLevelsDlg2::OnClose calls this from inside the panel, so deleting it here would destroy an
// object whose method is still running; moving the pointer only changes which member owns it.
void CMainFrame::LevelsDlgClosed(CLevelsDlg2* panel)
{
    if (panel != levelsDlg.get())
        return;
    menu.CheckMenuItem(ID_VIEW_AUDIO_LEVELS, platform::MF_UNCHECKED);
    closedLevelsDlg = std::move(levelsDlg);
}

void CMainFrame::PlacePanel(platform::CWnd& panel)
{
    // Taken out first, so the panel is queued at most once if it has to wait again below.
    std::erase(unsettledPanels, &panel);
    if (!HasWindow())
        return;
    platform::CWnd* other = &panel == levelsDlg.get() ? static_cast<platform::CWnd*>(qualityDlg.get())
                                                      : static_cast<platform::CWnd*>(levelsDlg.get());
    // A panel still waiting to settle has no place yet to step aside for.
    const bool otherPlaced = other && other->HasWindow()
        && std::find(unsettledPanels.begin(), unsettledPanels.end(), other) == unsettledPanels.end();
    const platform::Rect otherRect = otherPlaced ? other->GetWindowRect() : platform::Rect{};
    const platform::Rect own = panel.GetWindowRect();
    panel.MoveWindow(PanelPlacement(GetWindowRect(), m_wndTopToolBar.GetWindowRect(), {own.Width(), own.Height()},
                                    otherPlaced ? &otherRect : nullptr));
    // The window sizes can still change once the frames are known, so this position is provisional
    // and SettlePanels repeats it.
    if (!IsFrameKnown() || !panel.IsFrameKnown()) {
        unsettledPanels.push_back(&panel);
        SettlePanelsSoon();
    }
}

void CMainFrame::SettlePanels()
{
    if (unsettledPanels.empty() || !IsFrameKnown())
        return;
    // One open panel without a known frame puts off the whole round, so the panels are placed
    // together and in order.
    for (platform::CWnd* panel : unsettledPanels) {
        if (panel != levelsDlg.get() && panel != qualityDlg.get())
            continue; // closed meanwhile; dropped below
        if (!panel->IsFrameKnown())
            return;
    }
    // PlacePanel alters unsettledPanels, so the loop runs over a copy. The member is refilled so
    // that panels not yet reached still count as unplaced: with levels and quality waiting in that
    // order, levels ignores quality, and quality then takes account of levels.
    std::vector<platform::CWnd*> waiting;
    waiting.swap(unsettledPanels);
    // Those still open, in the order they showed: each again finds the
    // ones placed before it, as when they first showed.
    unsettledPanels = waiting;
    for (platform::CWnd* panel : waiting) {
        if (panel == levelsDlg.get() || panel == qualityDlg.get())
            PlacePanel(*panel);
        else
            std::erase(unsettledPanels, panel);
    }
}

// Each call with panels waiting restores the full 60 tries, so a move or resize extends the wait.
void CMainFrame::SettlePanelsSoon()
{
    if (unsettledPanels.empty())
        return;
    settleTries = kSettleTries;
    SetTimer(kSettleTimer, kSettlePeriodMs);
}

// The window manager tells of a frame when it has made it, which need not
// come with a move: until every window is framed, the timer asks again, for
// a while.
void CMainFrame::OnTimer(uintptr_t id)
{
    if (id != kSettleTimer)
        return CMDIFrameWnd::OnTimer(id);
    SettlePanels();
    // Panels left over when the tries run out stay queued, and the next move or resize starts the
    // timer again.
    if (unsettledPanels.empty() || --settleTries <= 0)
        KillTimer(kSettleTimer);
}

void CMainFrame::OnMove(int x, int y)
{
    CMDIFrameWnd::OnMove(x, y);
    SettlePanelsSoon();
}

void CMainFrame::OnSize(unsigned type, int cx, int cy)
{
    CMDIFrameWnd::OnSize(type, cx, cy);
    SettlePanelsSoon();
}
