// The main window's command map: the static event table, the accelerator table, the update-UI
// rules and the keys that GTK would otherwise take for itself.
#include <wx/accel.h>
#include <wx/glcanvas.h>
#include <wx/mediactrl.h>
#include <wx/textentry.h>
#include <wx/tglbtn.h>
#include <wx/timer.h>

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "forms/FormPod.h"
#include "ensemble/PerformerListSingleton.h"
#include "frame/DrillFrame.h"
#include "platform/KeyState.h"
#include "platform/Log.h"
#include "timeline/DrillMediaCtrl.h"
#include "frame/PanelMain.h"
#include "timeline/PanelTimeline.h"
#include "tools/Tool.h"
#include "tools/ToolSingleton.h"
#include "undo/UndoSingleton.h"
#include "view/Gui.h"

// clang-format off
wxBEGIN_EVENT_TABLE(DrillFrame, wxMDIParentFrame)
    EVT_CLOSE(DrillFrame::OnClose)
    EVT_MENU(5002, DrillFrame::OnNew)
    EVT_MENU(5006, DrillFrame::OnExit)
    EVT_MENU(5000, DrillFrame::OnOpen)
    EVT_MENU_RANGE(16002, 16011, DrillFrame::OnOpenRecent)
    EVT_MENU(5003, DrillFrame::OnSave)
    EVT_MENU(5004, DrillFrame::OnSaveAs)
    EVT_MENU(16021, DrillFrame::OnChangeLanguage)
    EVT_MENU(16015, DrillFrame::OnExportProduction)
    EVT_MENU(16016, DrillFrame::OnExportShow)
    EVT_MENU(16017, DrillFrame::OnExportDrlx)
    EVT_MENU(16018, DrillFrame::OnLoadDrlx)
    EVT_MENU(5012, DrillFrame::OnPageSetup)
    EVT_MENU(330, DrillFrame::OnPreviewDotSheets)
    EVT_MENU(5013, DrillFrame::OnPrintPreview)
    EVT_MENU(5010, DrillFrame::OnPrint)
    EVT_MENU(331, DrillFrame::OnPrintToPdf)
    EVT_MENU(332, DrillFrame::OnSaveForms)
    EVT_MENU(333, DrillFrame::OnLoadForms)
    EVT_MENU(335, DrillFrame::OnNewDrillWizard)
    EVT_MENU(337, DrillFrame::OnInit)
    EVT_MENU(560, DrillFrame::OnConvertForm)
    EVT_MENU(808, DrillFrame::OnToolCommand)
    EVT_MENU(16000, DrillFrame::OnSaveProductionInfoTest)
    EVT_MENU(16001, DrillFrame::OnIgnoredCommand)
    EVT_MENU(1011, DrillFrame::OnLoadMedia)
    EVT_MENU(1202, DrillFrame::OnSyncMusic)
    EVT_MENU(5007, DrillFrame::OnUndo)
    EVT_MENU(5008, DrillFrame::OnRedo)
    EVT_MENU(5032, DrillFrame::OnCopy)
    EVT_MENU(5033, DrillFrame::OnPaste)
    EVT_MENU(5037, DrillFrame::OnSelectAll)
    EVT_MENU(340, DrillFrame::OnHideSelected)
    EVT_MENU(341, DrillFrame::OnShowAll)
    EVT_MENU(16023, DrillFrame::OnFlip)
    EVT_MENU(16024, DrillFrame::OnFlip)
    EVT_MENU(16014, DrillFrame::OnIgnoredCommand)
    EVT_MENU(1101, DrillFrame::OnToolMode)
    EVT_MENU(1102, DrillFrame::OnToolMode)
    EVT_MENU(1103, DrillFrame::OnToolMode)
    EVT_MENU(700, DrillFrame::OnViewMode)
    EVT_MENU(701, DrillFrame::OnViewMode)
    EVT_MENU(702, DrillFrame::OnViewMode)
    EVT_MENU(1150, DrillFrame::OnSelectionType)
    EVT_MENU(1151, DrillFrame::OnSelectionType)
    EVT_MENU(1152, DrillFrame::OnSelectionType)
    EVT_MENU(50, DrillFrame::OnToggleLighting)
    EVT_MENU(1076, DrillFrame::OnCenterView)
    EVT_MENU(806, DrillFrame::OnToolCommand)
    EVT_MENU(804, DrillFrame::OnToolCommand)
    EVT_MENU(850, DrillFrame::OnToolCommand)
    EVT_MENU(851, DrillFrame::OnToolCommand)
    EVT_MENU(852, DrillFrame::OnToolCommand)
    EVT_MENU(809, DrillFrame::OnToolCommand)
    EVT_MENU(861, DrillFrame::OnToolCommand)
    EVT_MENU(860, DrillFrame::OnToolCommand)
    EVT_MENU(839, DrillFrame::OnToolCommand)
    EVT_MENU(825, DrillFrame::OnToolCommand)
    EVT_MENU(311, DrillFrame::OnNewPerformersTool)
    EVT_MENU(312, DrillFrame::OnDeleteSelectedPerformers)
    EVT_MENU(1009, DrillFrame::OnRevertTool)
    EVT_MENU(824, DrillFrame::OnSwitchPerformersTool)
    EVT_MENU(802, DrillFrame::OnGroupsTool)
    EVT_MENU(821, DrillFrame::OnPerformerLabelTool)
    EVT_MENU(805, DrillFrame::OnCanvasEditorTool)
    EVT_MENU(823, DrillFrame::OnPropsTool)
    EVT_MENU(804, DrillFrame::OnToolCommand)
    EVT_MENU(806, DrillFrame::OnToolCommand)
    EVT_MENU(808, DrillFrame::OnToolCommand)
    EVT_MENU(810, DrillFrame::OnCurveTool)
    EVT_MENU(811, DrillFrame::OnLineTool)
    EVT_MENU(812, DrillFrame::OnCircleTool)
    EVT_MENU(814, DrillFrame::OnArcTool)
    EVT_MENU(813, DrillFrame::OnBlockTool)
    EVT_MENU(815, DrillFrame::OnToolCommand)
    EVT_MENU(820, DrillFrame::OnPerformanceDetailTool)
    EVT_MENU(830, DrillFrame::OnFollowLeaderTool)
    EVT_MENU(831, DrillFrame::OnRotatePathTool)
    EVT_MENU(832, DrillFrame::OnCascadeTool)
    EVT_MENU(100, DrillFrame::OnNextSet)
    EVT_MENU(101, DrillFrame::OnPreviousSet)
    EVT_MENU(300, DrillFrame::OnAddSet)
    EVT_MENU(301, DrillFrame::OnDeleteSet)
    EVT_MENU(302, DrillFrame::OnConvertSetToSubset)
    EVT_MENU(303, DrillFrame::OnConvertSubsetToSet)
    EVT_MENU(304, DrillFrame::OnInsertSubset)
    EVT_MENU(16028, DrillFrame::OnGoToSet)
    EVT_MENU(16029, DrillFrame::OnGoToStart)
    EVT_MENU(16030, DrillFrame::OnGoToEnd)
    EVT_MENU(315, DrillFrame::OnRemoveSelectedFromSubset)
    EVT_MENU(316, DrillFrame::OnCropSelectedFromSubset)
    EVT_MENU(413, DrillFrame::OnSnap)
    EVT_MENU(414, DrillFrame::OnSnap)
    EVT_MENU(415, DrillFrame::OnSnap)
    EVT_MENU(416, DrillFrame::OnSnap)
    EVT_MENU(99, DrillFrame::OnRenderToVideoTool)
    EVT_MENU(105, DrillFrame::OnPlayAll)
    EVT_MENU(104, DrillFrame::OnPlayRange)
    EVT_MENU(1221, DrillFrame::OnLoopToggle)
    EVT_MENU(1219, DrillFrame::OnSpeedToggle)
    EVT_MENU(1220, DrillFrame::OnSpeedToggle)
    EVT_MENU(5014, DrillFrame::OnAbout)
    EVT_MENU(16020, DrillFrame::OnCredits)
    EVT_MENU(16022, DrillFrame::OnLogSetData)
    EVT_MENU(16032, DrillFrame::OnNotificationHistory)
    EVT_MENU(5009, DrillFrame::OnHelp)
    EVT_UPDATE_UI_RANGE(1101, 1103, DrillFrame::OnUpdateModeRadio)
    EVT_UPDATE_UI_RANGE(1150, 1152, DrillFrame::OnUpdateSelectionRadio)
    EVT_UPDATE_UI_RANGE(700, 702, DrillFrame::OnUpdateViewRadio)
    EVT_UPDATE_UI_RANGE(413, 415, DrillFrame::OnUpdateSnap)
    EVT_UPDATE_UI(1202, DrillFrame::OnUpdateMiscCommands)
    EVT_UPDATE_UI(16002, DrillFrame::OnUpdateMiscCommands)
    EVT_UPDATE_UI_RANGE(5007, 5037, DrillFrame::OnUpdateEditCommands)
    EVT_UPDATE_UI_RANGE(340, 341, DrillFrame::OnUpdateEditCommands)
    EVT_UPDATE_UI_RANGE(100, 101, DrillFrame::OnUpdateSetCommands)
    EVT_UPDATE_UI_RANGE(1026, 1027, DrillFrame::OnUpdateSetCommands)
    EVT_UPDATE_UI_RANGE(300, 304, DrillFrame::OnUpdateSetCommands)
    EVT_UPDATE_UI_RANGE(315, 316, DrillFrame::OnUpdateSetCommands)
    EVT_UPDATE_UI(804, DrillFrame::OnUpdateSetCommands)
    EVT_UPDATE_UI(332, DrillFrame::OnUpdateSaveForms)
    EVT_UPDATE_UI(312, DrillFrame::OnUpdatePerformerCommands)
    EVT_UPDATE_UI_RANGE(830, 832, DrillFrame::OnUpdatePerformerCommands)
    EVT_UPDATE_UI(824, DrillFrame::OnUpdatePerformerCommands)
    EVT_UPDATE_UI(1009, DrillFrame::OnUpdatePerformerCommands)
    EVT_UPDATE_UI_RANGE(1219, 1221, DrillFrame::OnUpdatePlaybackCommands)
    EVT_UPDATE_UI_RANGE(104, 105, DrillFrame::OnUpdatePlaybackCommands)
    EVT_MENU(1022, DrillFrame::OnZoomIn)
    EVT_MENU(1021, DrillFrame::OnZoomIn)
    EVT_MENU(1020, DrillFrame::OnZoomIn)
    EVT_MENU(1025, DrillFrame::OnZoomOut)
    EVT_MENU(1024, DrillFrame::OnZoomOut)
    EVT_MENU(1023, DrillFrame::OnZoomOut)
    EVT_MENU(1026, DrillFrame::OnCommandMisc)
    EVT_MENU(1027, DrillFrame::OnCommandMisc)
    EVT_MENU(16027, DrillFrame::OnCommandMisc)
    EVT_MENU(16031, DrillFrame::OnCommandMisc)
    EVT_MENU(1030, DrillFrame::OnCommandMisc)
    EVT_MENU(1031, DrillFrame::OnCommandMisc)
    EVT_MENU(70, DrillFrame::OnCameraPreset)
    EVT_MENU(71, DrillFrame::OnCameraPreset)
    EVT_MENU(72, DrillFrame::OnCameraPreset)
    EVT_MENU(73, DrillFrame::OnCameraPreset)
    EVT_MENU(74, DrillFrame::OnCameraPreset)
    EVT_MENU(75, DrillFrame::OnCameraPreset)
    EVT_MENU(76, DrillFrame::OnCameraPreset)
    EVT_MENU(77, DrillFrame::OnCameraPreset)
    EVT_MENU(78, DrillFrame::OnCameraPreset)
    EVT_MENU(79, DrillFrame::OnCameraPreset)
    EVT_TOGGLEBUTTON(700, DrillFrame::OnViewMode)
    EVT_TOGGLEBUTTON(701, DrillFrame::OnViewMode)
    EVT_TOGGLEBUTTON(702, DrillFrame::OnViewMode)
    EVT_TOGGLEBUTTON(1101, DrillFrame::OnToolMode)
    EVT_TOGGLEBUTTON(1102, DrillFrame::OnToolMode)
    EVT_TOGGLEBUTTON(1103, DrillFrame::OnToolMode)
    EVT_TOGGLEBUTTON(1150, DrillFrame::OnSelectionType)
    EVT_TOGGLEBUTTON(1151, DrillFrame::OnSelectionType)
    EVT_TOGGLEBUTTON(1152, DrillFrame::OnSelectionType)
    EVT_TOGGLEBUTTON(400, DrillFrame::OnToggleGrid)
    EVT_TOGGLEBUTTON(355, DrillFrame::OnToggleSnapToGrid)
    EVT_TOGGLEBUTTON(321, DrillFrame::OnTogglePreviousPath)
    EVT_TOGGLEBUTTON(320, DrillFrame::OnToggleNextPath)
    EVT_TOGGLEBUTTON(346, DrillFrame::OnTogglePathColours)
    EVT_TOGGLEBUTTON(353, DrillFrame::OnToggleAllPaths)
    EVT_TOGGLEBUTTON(325, DrillFrame::OnToggleForms)
    EVT_TOGGLEBUTTON(323, DrillFrame::OnToggleLabels)
    EVT_TOGGLEBUTTON(322, DrillFrame::OnToggleGroups)
    EVT_TOGGLEBUTTON(327, DrillFrame::OnTogglePerformerDetail)
    EVT_TOGGLEBUTTON(342, DrillFrame::OnTogglePerformers)
    EVT_TOGGLEBUTTON(343, DrillFrame::OnToggleProps)
    EVT_TOGGLEBUTTON(344, DrillFrame::OnToggleEquipment)
    EVT_TOGGLEBUTTON(345, DrillFrame::OnToggleCanvasTextures)
    EVT_TOGGLEBUTTON(350, DrillFrame::OnTogglePaperMode)
    EVT_TOGGLEBUTTON(351, DrillFrame::OnToggleFollowPerformer)
    EVT_TOGGLEBUTTON(352, DrillFrame::OnToggleAutoFit)
    EVT_TOGGLEBUTTON(354, DrillFrame::OnToggleScenery)
    EVT_BUTTON(5000, DrillFrame::OnOpen)
    EVT_BUTTON(5003, DrillFrame::OnSave)
    EVT_BUTTON(5007, DrillFrame::OnUndo)
    EVT_BUTTON(5008, DrillFrame::OnRedo)
    EVT_BUTTON(810, DrillFrame::OnCurveTool)
    EVT_BUTTON(811, DrillFrame::OnLineTool)
    EVT_BUTTON(812, DrillFrame::OnCircleTool)
    EVT_BUTTON(814, DrillFrame::OnArcTool)
    EVT_BUTTON(813, DrillFrame::OnBlockTool)
    EVT_BUTTON(815, DrillFrame::OnToolCommand)
    EVT_BUTTON(820, DrillFrame::OnPerformanceDetailTool)
    EVT_BUTTON(830, DrillFrame::OnFollowLeaderTool)
    EVT_BUTTON(831, DrillFrame::OnRotatePathTool)
    EVT_BUTTON(832, DrillFrame::OnCascadeTool)
    EVT_BUTTON(311, DrillFrame::OnNewPerformersTool)
    EVT_BUTTON(1009, DrillFrame::OnRevertTool)
    EVT_BUTTON(824, DrillFrame::OnSwitchPerformersTool)
    EVT_BUTTON(802, DrillFrame::OnGroupsTool)
    EVT_BUTTON(821, DrillFrame::OnPerformerLabelTool)
    EVT_BUTTON(805, DrillFrame::OnCanvasEditorTool)
    EVT_BUTTON(823, DrillFrame::OnPropsTool)
    EVT_BUTTON(804, DrillFrame::OnToolCommand)
    EVT_BUTTON(809, DrillFrame::OnToolCommand)
    EVT_BUTTON(806, DrillFrame::OnToolCommand)
    EVT_BUTTON(861, DrillFrame::OnToolCommand)
    EVT_BUTTON(850, DrillFrame::OnToolCommand)
    EVT_BUTTON(851, DrillFrame::OnToolCommand)
    EVT_BUTTON(852, DrillFrame::OnToolCommand)
    EVT_BUTTON(808, DrillFrame::OnToolCommand)
    EVT_TOGGLEBUTTON(104, DrillFrame::OnPlayRange)
    EVT_TOGGLEBUTTON(106, DrillFrame::OnStopPlayback)
    EVT_BUTTON(100, DrillFrame::OnNextSet)
    EVT_BUTTON(101, DrillFrame::OnPreviousSet)
    EVT_BUTTON(102, DrillFrame::OnGoToStart)
    EVT_BUTTON(103, DrillFrame::OnGoToEnd)
    EVT_BUTTON(300, DrillFrame::OnAddSet)
    EVT_BUTTON(304, DrillFrame::OnInsertSubset)
    EVT_BUTTON(1214, DrillFrame::OnPrependSet)
    EVT_BUTTON(301, DrillFrame::OnDeleteSet)
    EVT_BUTTON(303, DrillFrame::OnConvertSubsetToSet)
    EVT_MEDIA_LOADED(DrillFrame::kMusicControlId, DrillFrame::OnMediaLoaded)
    EVT_MEDIA_STOP(DrillFrame::kMusicControlId, DrillFrame::OnMediaStopped)
    EVT_COMMAND(wxID_ANY, EVT_FRAME_SET_TOOL, DrillFrame::OnSetToolRequest)
    EVT_AUI_PANE_CLOSE(DrillFrame::OnPaneClose)
    EVT_TIMER(DrillFrame::kAutoSaveTimerId, DrillFrame::OnTimerAutoSave)
    EVT_CHAR_HOOK(DrillFrame::OnCharHook)
    EVT_COMMAND(wxID_ANY, EVT_POWER_RESUME, DrillFrame::OnPowerResume)
wxEND_EVENT_TABLE()
// clang-format on

namespace
{
// The rule inputs of the update-UI handlers.
struct Location
{
    int set = 0;    // 1-based
    int subset = 0; // 0-based
    int count = 0;  // within the subset
    int sets = 0;
};

Location CurrentLocation()
{
    DrillSetListSingleton* list = DrillSetListSingleton::Instance();
    Location here;
    here.sets = list->GetNumberOfSets();
    // While a load has emptied the set list there is no location (the menus are refreshed meanwhile).
    if (here.sets > 0)
    {
        here.set = list->GetCurrentSet(&here.subset);
        int subset = 0;
        const int inSubset = list->GetDrillSetAt(here.set)->GetCountInSubset(list->GetCurrentCount(), &subset);
        here.count = inSubset < 0 ? 0 : inSubset;
    }
    return here;
}

int SelectionSize()
{
    PerformerGroup* selection = PerformerListSingleton::Instance()->GetSelection(false);
    return selection ? selection->GetSize() : 0;
}

int ToolMode()
{
    ToolSingleton* tools = ToolSingleton::Instance();
    return tools ? tools->GetToolMode() : 1101;
}

bool HasSelectedForm()
{
    return DrillSetListSingleton::Instance()->GetFormSelection().GetFormCount() > 0;
}
} // namespace

void UpdateUIEnable(wxUpdateUIEvent& event, bool enable)
{
    if (auto* window = dynamic_cast<wxWindow*>(event.GetEventObject()))
    {
        if (window->IsEnabled() != enable)
            event.Enable(enable);
        return;
    }
    event.Enable(enable);
}

void UpdateUICheck(wxUpdateUIEvent& event, bool check)
{
    // Bitmap toggles keep the state their own code gives them.
    if (dynamic_cast<wxBitmapToggleButton*>(event.GetEventObject()))
        return;
    event.Check(check);
}

void DrillFrame::CreateAcceleratorTable()
{
    ZLOG_STATUS("DrillFrame::CreateAcceleratorTable", "DrillFrame::CreateAcceleratorTable");
    const std::vector<wxAcceleratorEntry> entries = GetAcceleratorEntries();
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(entries.size()), entries.data()));
}

std::vector<wxAcceleratorEntry> DrillFrame::GetAcceleratorEntries()
{
    return {
        {wxACCEL_CTRL, '=', 1022},
        {wxACCEL_CTRL, '+', 1022},
        {wxACCEL_CTRL, '-', 1025},
        {wxACCEL_CTRL, '_', 1025},
        {wxACCEL_CTRL, WXK_NUMPAD_ADD, 1022},
        {wxACCEL_CTRL, WXK_NUMPAD_SUBTRACT, 1025},
        {wxACCEL_CTRL, '0', 1020},
        {wxACCEL_CTRL, ')', 1020},
        {wxACCEL_CTRL, '9', 1023},
        {wxACCEL_CTRL, '(', 1023},
        {wxACCEL_CTRL, WXK_NUMPAD0, 1020},
        {wxACCEL_CTRL, WXK_NUMPAD9, 1023},
        {wxACCEL_CTRL, WXK_SPACE, 1030},
        {wxACCEL_CTRL, WXK_TAB, 1031},
        {wxACCEL_NORMAL, WXK_F5, 70},
        {wxACCEL_NORMAL, WXK_F6, 71},
        {wxACCEL_NORMAL, WXK_F7, 72},
        {wxACCEL_NORMAL, WXK_F8, 73},
        {wxACCEL_NORMAL, WXK_F9, 74},
        {wxACCEL_NORMAL, WXK_F10, 75},
        {wxACCEL_NORMAL, WXK_F11, 76},
        {wxACCEL_NORMAL, WXK_F12, 77},
        {wxACCEL_CTRL | wxACCEL_ALT, 'C', 16027},
        {wxACCEL_CTRL | wxACCEL_SHIFT, 'F', 16031},
    };
}

int DrillFrame::CommandForReservedKey(int keyCode, int modifiers)
{
    if (keyCode == WXK_F10 && modifiers == wxMOD_NONE)
        return 75;
    if (keyCode == WXK_TAB && modifiers == wxMOD_CONTROL)
        return 1031;
    return 0;
}

void DrillFrame::OnCharHook(wxKeyEvent& event)
{
    // GTK opens the menu bar on F10 and moves the focus on Ctrl+Tab before any accelerator sees
    // them; both are commands here.
    if (const int command = CommandForReservedKey(event.GetKeyCode(), event.GetModifiers()))
    {
        wxCommandEvent menu(wxEVT_MENU, command);
        menu.SetEventObject(this);
        ProcessWindowEvent(menu);
        return;
    }
    if (prv_HandleMenuShortcut(event))
        return;
    if (prv_HandleEditKey(event))
        return;
    event.Skip();
}

namespace frame_shortcuts
{
int AcceleratorFlags(int modifiers)
{
    int flags = wxACCEL_NORMAL;
    if (modifiers & wxMOD_CONTROL)
        flags |= wxACCEL_CTRL;
    if (modifiers & wxMOD_ALT)
        flags |= wxACCEL_ALT;
    if (modifiers & wxMOD_SHIFT)
        flags |= wxACCEL_SHIFT;
    return flags;
}

bool SameKey(int a, int b)
{
    if (a >= 'a' && a <= 'z')
        a -= 'a' - 'A';
    if (b >= 'a' && b <= 'z')
        b -= 'a' - 'A';
    return a == b;
}

bool Matches(const wxAcceleratorEntry& entry, int flags, const std::vector<int>& keyCodes)
{
    if (entry.GetFlags() != flags || entry.GetKeyCode() == 0)
        return false;
    for (const int code : keyCodes)
        if (code != 0 && SameKey(entry.GetKeyCode(), code))
            return true;
    return false;
}

int FindInMenu(const wxMenu* menu, int flags, const std::vector<int>& keyCodes)
{
    for (const wxMenuItem* item : menu->GetMenuItems())
    {
        if (item->IsSubMenu())
        {
            if (const int id = FindInMenu(item->GetSubMenu(), flags, keyCodes))
                return id;
            continue;
        }
        const std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
        if (accel && item->IsEnabled() && Matches(*accel, flags, keyCodes))
            return item->GetId();
    }
    return 0;
}
} // namespace frame_shortcuts

int DrillFrame::CommandForShortcut(const wxMenuBar* menus, const std::vector<wxAcceleratorEntry>& entries,
                                   int modifiers, const std::vector<int>& keyCodes)
{
    using namespace frame_shortcuts;
    const int flags = AcceleratorFlags(modifiers);
    if (menus != nullptr)
        for (std::size_t i = 0; i < menus->GetMenuCount(); ++i)
            if (menus->IsEnabledTop(i))
                if (const int id = FindInMenu(menus->GetMenu(i), flags, keyCodes))
                    return id;
    for (const wxAcceleratorEntry& entry : entries)
        if (Matches(entry, flags, keyCodes))
            return entry.GetCommand();
    return 0;
}

bool DrillFrame::prv_HandleMenuShortcut(wxKeyEvent& event)
{
    const int modifiers = event.GetModifiers();
    const int key = event.GetKeyCode();
    const bool functionKey = key >= WXK_F1 && key <= WXK_F24;
    if (!(modifiers & (wxMOD_CONTROL | wxMOD_ALT)) && !functionKey)
        return false;
    // Only where a control of a panel holds the focus: elsewhere the toolkit's own accelerators
    // run, and text entries keep their editing keys.
    wxWindow* focus = wxWindow::FindFocus();
    if (focus == nullptr || focus == this || dynamic_cast<wxTextEntry*>(focus) != nullptr ||
        dynamic_cast<wxGLCanvas*>(focus) != nullptr || wxGetTopLevelParent(focus) != this)
        return false;
    const int command = CommandForShortcut(GetMenuBar(), GetAcceleratorEntries(), modifiers,
                                           {key, zeq::keystate::UnshiftedKeyCode(event.GetRawKeyFlags())});
    if (command == 0)
        return false;
    wxCommandEvent menu(wxEVT_MENU, command);
    menu.SetEventObject(this);
    ProcessWindowEvent(menu);
    return true;
}

void DrillFrame::OnSetToolRequest(wxCommandEvent& event)
{
    if (tools)
        tools->SetTool(event.GetId());
}

// ---- Update UI ----

void DrillFrame::OnUpdateSetCommands(wxUpdateUIEvent& event)
{
    const Location here = CurrentLocation();
    switch (event.GetId())
    {
    case 100:
    case 1026:
        UpdateUIEnable(event, here.set != here.sets);
        break;
    case 101:
        UpdateUIEnable(event, !(here.set == 1 && here.subset == 0));
        break;
    case 1027:
        UpdateUIEnable(event, !(here.set == 1 && here.subset == 0 && here.count == 0));
        break;
    case 302:
        UpdateUIEnable(event, here.set > 1 && here.set != here.sets && here.subset == 0 && here.count == 0);
        break;
    case 303:
        UpdateUIEnable(event, here.subset > 0 && here.count == 0);
        break;
    case 315:
    case 316:
        UpdateUIEnable(event, SelectionSize() > 0 && here.subset > 0 && here.count == 0);
        break;
    default:
        break;
    }
}

void DrillFrame::OnUpdateEditCommands(wxUpdateUIEvent& event)
{
    const int mode = ToolMode();
    Tool* tool = tools ? tools->GetCurrentTool() : nullptr;
    switch (event.GetId())
    {
    case wxID_UNDO:
        UpdateUIEnable(event, tool && tool->HasOwnUndoList() ? tool->CanUndo() : UndoSingleton::Instance()->CanUndo());
        break;
    case wxID_REDO:
        UpdateUIEnable(event, tool && tool->HasOwnUndoList() ? tool->CanRedo() : UndoSingleton::Instance()->CanRedo());
        break;
    case wxID_COPY:
        if (mode == 1101)
            UpdateUIEnable(event, SelectionSize() != 0);
        else if (mode == 1102)
            UpdateUIEnable(event, HasSelectedForm());
        else
            UpdateUIEnable(event, false);
        break;
    case wxID_PASTE:
        if (mode == 1101)
            UpdateUIEnable(event, !PerformerListSingleton::Instance()->GetPositionMap().empty());
        else if (mode == 1102)
            UpdateUIEnable(event, DrillSetListSingleton::Instance()->HasCopiedForms());
        break;
    case 340:
        UpdateUIEnable(event, SelectionSize() > 0);
        break;
    case 341:
        UpdateUIEnable(event, PerformerListSingleton::Instance()->HasHiddenPerformers());
        break;
    default:
        break;
    }
}

void DrillFrame::OnUpdateMiscCommands(wxUpdateUIEvent& event)
{
    if (event.GetId() == 1202)
    {
        DrillMediaCtrl* music = DrillMediaCtrl::Instance();
        UpdateUIEnable(event, music && music->IsLoaded());
    }
    else if (event.GetId() == 16002 && recentMenu)
    {
        BuildRecentFilesMenu(recentMenu);
    }
    UpdateUndoRedoButtons();
    UpdateToggleToolbar();
}

void DrillFrame::OnUpdateSaveForms(wxUpdateUIEvent& event)
{
    UpdateUIEnable(event, HasSelectedForm());
}

void DrillFrame::OnUpdateSnap(wxUpdateUIEvent& event)
{
    if (Gui* gui = GetGui())
        UpdateUICheck(event, gui->GetSnapType() == event.GetId());
}

void DrillFrame::OnUpdatePerformerCommands(wxUpdateUIEvent& event)
{
    const int selected = SelectionSize();
    const Location here = CurrentLocation();
    switch (event.GetId())
    {
    case 312:
    case 1009:
        UpdateUIEnable(event, selected > 0);
        break;
    case 824:
        UpdateUIEnable(event, selected > 1);
        break;
    case 830:
    case 831:
        UpdateUIEnable(event, selected > 0 && (here.set > 1 || (here.set == 1 && here.subset > 0)));
        break;
    case 832:
        UpdateUIEnable(event, here.set < here.sets);
        break;
    default:
        break;
    }
    UpdateUndoRedoButtons();
}

void DrillFrame::OnUpdatePlaybackCommands(wxUpdateUIEvent& event)
{
    switch (event.GetId())
    {
    case 104:
    case 105:
        UpdateUIEnable(event, DrillSetListSingleton::Instance()->GetNumberOfSets() > 1);
        break;
    case 1219:
    case 1220:
        UpdateUICheck(event, PerformerListSingleton::Instance()->GetSpeedMode() == event.GetId() - 1218);
        break;
    case 1221: {
        PanelTimeline* timeline = DrillSetListSingleton::Instance()->GetTimeline();
        UpdateUICheck(event, timeline && timeline->IsLoopPlaybackOn());
        break;
    }
    default:
        break;
    }
}

void DrillFrame::OnUpdateModeRadio(wxUpdateUIEvent& event)
{
    UpdateUICheck(event, ToolMode() == event.GetId());
}

void DrillFrame::OnUpdateSelectionRadio(wxUpdateUIEvent& event)
{
    if (Gui* gui = GetGui())
        UpdateUICheck(event, gui->GetSelectionType() == event.GetId());
}

void DrillFrame::OnUpdateViewRadio(wxUpdateUIEvent& event)
{
    UpdateUICheck(event, GetViewMode() == event.GetId());
}
