#pragma once

#include <string>
#include <vector>

#include "platform/AcceleratorTemplate.h"
#include "platform/Wnd.h"

class QMdiArea;

namespace platform {

class AcceleratorTable;
class CMDIChildWnd;
class CMenu;
class CView;

// The standard commands of the class library's frame.
inline constexpr unsigned ID_WINDOW_CASCADE = 0xE132;
inline constexpr unsigned ID_WINDOW_TILE_HORZ = 0xE133;
inline constexpr unsigned ID_WINDOW_TILE_VERT = 0xE134;
inline constexpr unsigned ID_VIEW_TOOLBAR = 0xE800;
// A pull-down menu holding one of the Window commands is the Window menu.
inline constexpr int MDITILE_VERTICAL = 0;
inline constexpr int MDITILE_HORIZONTAL = 1;
inline constexpr unsigned AFX_IDM_WINDOW_FIRST = 0xE130;
inline constexpr unsigned AFX_IDM_WINDOW_LAST = 0xE13F;
// The Window menu's numbered entries of the document windows; past nine
// windows, the entry after them opens the list of them all.
inline constexpr unsigned AFX_IDM_FIRST_MDICHILD = 0xFF00;
inline constexpr int kListedDocumentWindows = 9;
inline constexpr unsigned AFX_IDM_MORE_WINDOWS = AFX_IDM_FIRST_MDICHILD + kListedDocumentWindows;
// The system commands of a document window that the frame's own keys give:
// Ctrl+F4 closes the active one, Ctrl+F6 (Ctrl+Tab) moves to the next one
// and Ctrl+Shift+F6 (Ctrl+Shift+Tab) to the previous one.
inline constexpr unsigned SC_NEXTWINDOW = 0xF040;
inline constexpr unsigned SC_PREVWINDOW = 0xF050;
inline constexpr unsigned SC_CLOSE = 0xF060;

// The main window of a multi-document program: a top-level window whose
// client area holds the document windows.
//
// Commands from its menu, toolbars and accelerators go, in this order, to
// the active document window (its view, the view's document, the window
// itself), to the frame and to the application.
//
// Closing it asks every document (CWinApp::SaveAllModified) and, unless one
// refuses, closes them all and then destroys it; the program's event loop
// ends when the application's main window is destroyed, as it does when a
// logoff closes it (CWinApp). A close or destroy that arrives from a nested
// loop (a box) while one is under way is ignored: the first one finishes.
class CMDIFrameWnd : public CWnd {
public:
    // Maps the standard commands: Window Cascade and Tile (while a document
    // window is open), the Window menu's list of document windows, the
    // document windows' system keys, and View Toolbar, which shows or hides
    // the toolbar with the id AFX_IDW_TOOLBAR and is checked while it shows.
    CMDIFrameWnd();

    // Makes the window, hidden, at `rect` (screen coordinates), then runs
    // OnCreate; -1 from OnCreate destroys the window again and fails.
    bool LoadFrame(const std::string& title, const Rect& rect);
    bool DestroyWindow() override;

    // Whether files dropped on the window reach OnDropFiles.
    void DragAcceptFiles(bool accept = true) { acceptsFiles = accept; }
    bool AcceptsFiles() const { return acceptsFiles; }
    // The system's drop of files, in drop order; ignored unless accepted.
    void DropFiles(const std::vector<std::string>& paths);

    // The client area the document windows live in; null without a window.
    QMdiArea* MdiClient() const;
    // The colour the client area shows where no document window is.
    void SetClientBackground(ColorRef color);
    // The document window the user works in, and its view; null when none.
    CMDIChildWnd* MDIGetActive() const;
    CView* GetActiveView() const;
    // The class library's arrangements of the document windows (platform/MdiArrangement.h).
    void MDICascade();
    void MDITile(int type); // MDITILE_HORIZONTAL: bands; MDITILE_VERTICAL: columns
    void MDINext();
    void MDIPrev();
    void MDIActivate(CWnd* child);

    bool OnCmdMsg(unsigned id, int code, CCmdUI* ui = nullptr) override;

    // The menu bar; the menu stays the caller's and must outlive its use
    // here (null removes it). Its Window menu lists the shown document
    // windows after its own entries, "&1 title" and on, in the order they
    // opened, the active one checked; choosing one activates it. With more
    // than nine, "&More Windows..." follows and lists them all to choose
    // from (platform/SelectWindowDialog.h).
    void SetMenu(CMenu* menu);
    CMenu* GetMenu() const { return menu; }
    // Keys of the table become the frame's commands while the frame is enabled.
    void LoadAccelTable(const AcceleratorTemplate& resource);

    // The idle pass: the toolbars' update handlers (platform/IdleUpdate.h).
    void OnIdleUpdateCmdUI();
    // Places the menu bar, the toolbars (top ones in creation order from the
    // top, bottom ones from the bottom) and the client area between them.
    void RecalcLayout();
    // Brings the Window menu's list up to date with the document windows.
    void RefreshWindowList();

protected:
    virtual int OnCreate() { return 0; }
    // Runs while the window and its children still exist.
    virtual void OnDestroy() {}
    // Opens each dropped file through the application, in drop order.
    virtual void OnDropFiles(const std::vector<std::string>& paths);
    void OnClose() override;

private:
    void MapStandardCommands();
    void MapWindowCommands();
    // The shown document windows in the order they opened, and those of
    // them the Window menu lists, at most kListedDocumentWindows.
    std::vector<CMDIChildWnd*> ShownWindows() const;
    std::vector<CMDIChildWnd*> ListedWindows() const;
    void ChooseFromAllWindows();
    void FindWindowMenu();
    void ClearWindowList();
    CWnd* ControlBar(unsigned id) const;
    void TakeMinimumTrackingSize();

    bool acceptsFiles = false;
    bool closing = false;
    bool destroying = false;
    CMenu* menu = nullptr;
    CMenu* windowMenu = nullptr; // the pull-down menu of the Window commands
    int windowMenuEntries = 0;   // its own entries, before the list
    AcceleratorTable* accelerators = nullptr; // owned by the frame's window
};

} // namespace platform
