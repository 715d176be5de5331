/*
 * Holds three colour choices as colour table indexes while the dialog is open and stores them in
 * the application's settings on OK. OnInitDialog loads the choices and fills the lists, list
 * changes then update the members, and the settings stay untouched until OnOK.
 */
#include "ColorSettings.h"

#include "DialogResources.h"
#include "EditorApp.h"
#include "EditorConfigFile.h"
#include "MissingAppReport.h"
#include "Resource.h"
#include "platform/ComboBox.h"

CColorSettings::CColorSettings(platform::CWnd* parent) : CDialog(LoadDialogResource(IDD_COLOR_SETTINGS), parent)
{
    // The present value is passed as the fallback, so a list without a valid choice changes
    // nothing.
    MapControl(platform::CBN_SELCHANGE, IDC_BODY_COLOR, [this] { body = Selection(IDC_BODY_COLOR, body); });
    MapControl(platform::CBN_SELCHANGE, IDC_OUTLINE_COLOR, [this] { outline = Selection(IDC_OUTLINE_COLOR, outline); });
    MapControl(platform::CBN_SELCHANGE, IDC_MARKER_COLOR, [this] { marker = Selection(IDC_MARKER_COLOR, marker); });
}

int CColorSettings::OnInitDialog()
{
    CDialog::OnInitDialog();
    CEditorApp* app = AfxGetApp();
    if (!app) {
        ReportMissingAppWith("Pointer to app is NULL CColorSettings::OnInitDialog.");
        return 0;
    }
    // A damaged editor.cfg can hold any index: the lists show, and OK keeps,
    // the colour the settings fall back to, never an empty choice.
    EditorConfig sane = app->config;
    RepairEditorConfig(&sane);
    body = sane.bodyColor;
    outline = sane.outlineColor;
    marker = sane.markerColor;
    FillList(IDC_BODY_COLOR, body);
    FillList(IDC_OUTLINE_COLOR, outline);
    FillList(IDC_MARKER_COLOR, marker);
    // Set last: if OnInitDialog stopped early, OnOK neither stores the unloaded choices nor closes
    // the dialog.
    ready = 1;
    return 1;
}

void CColorSettings::FillList(int id, int16_t selected)
{
    auto* list = dynamic_cast<platform::CComboBox*>(GetDlgItem(id));
    const CEditorApp* app = AfxGetApp();
    if (!list || !app)
        return;
    // Names go in by table order, because Selection returns the list position as the colour index.
    for (int i = 0; i < COLOR_TABLE_SIZE; ++i)
        list->InsertString(i, app->colorTable[i].name);
    list->SetCurSel(selected);
}

int16_t CColorSettings::Selection(int id, int16_t current) const
{
    const auto* list = dynamic_cast<platform::CComboBox*>(GetDlgItem(id));
    // A missing list counts as -1, the same as no selection, and so keeps the current colour.
    const int chosen = list ? list->GetCurSel() : -1;
    return chosen >= 0 && chosen < COLOR_TABLE_SIZE ? int16_t(chosen) : current;
}

void CColorSettings::OnOK()
{
    CEditorApp* app = AfxGetApp();
    if (!ready || !app)
        return;
    app->config.bodyColor = body;
    app->config.outlineColor = outline;
    app->config.markerColor = marker;
    EndDialog(platform::IDOK);
}
