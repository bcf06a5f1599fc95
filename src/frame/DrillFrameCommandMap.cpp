// The main window's command map: the static event table, the accelerator table, the update-UI
// rules and the keys that GTK would otherwise take for itself.
#include <algorithm>

#include <wx/accel.h>
#include <wx/glcanvas.h>
#include <wx/menu.h>
#include <wx/mediactrl.h>
#include <wx/textentry.h>
#include <wx/tglbtn.h>
#include <wx/timer.h>

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/SetCommands.h"
#include "forms/FormPod.h"
#include "foundation/CommandIds.h"
#include "foundation/RefusedInput.h"
#include "foundation/ViewModeIds.h"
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

#include "foundation/ToolModeIds.h"

// clang-format off
wxBEGIN_EVENT_TABLE(DrillFrame, wxMDIParentFrame)
    EVT_CLOSE(DrillFrame::OnClose)
    EVT_MENU(wxID_NEW, DrillFrame::OnNew)
    EVT_MENU(wxID_EXIT, DrillFrame::OnExit)
    EVT_MENU(wxID_OPEN, DrillFrame::OnOpen)
    EVT_MENU_RANGE(zeq::command_id::kFirstRecentFile, zeq::command_id::kLastRecentFile, DrillFrame::OnOpenRecent)
    EVT_MENU(wxID_SAVE, DrillFrame::OnSave)
    EVT_MENU(wxID_SAVEAS, DrillFrame::OnSaveAs)
    EVT_MENU(zeq::command_id::kChangeLanguage, DrillFrame::OnChangeLanguage)
    EVT_MENU(zeq::command_id::kExportProduction, DrillFrame::OnExportProduction)
    EVT_MENU(zeq::command_id::kExportShow, DrillFrame::OnExportShow)
    EVT_MENU(zeq::command_id::kExportDrlx, DrillFrame::OnExportDrlx)
    EVT_MENU(zeq::command_id::kImportDrlx, DrillFrame::OnLoadDrlx)
    EVT_MENU(wxID_PAGE_SETUP, DrillFrame::OnPageSetup)
    EVT_MENU(zeq::command_id::kPreviewDotSheets, DrillFrame::OnPreviewDotSheets)
    EVT_MENU(wxID_PREVIEW, DrillFrame::OnPrintPreview)
    EVT_MENU(wxID_PRINT, DrillFrame::OnPrint)
    EVT_MENU(zeq::command_id::kPrintToPdf, DrillFrame::OnPrintToPdf)
    EVT_MENU(zeq::command_id::kSaveForms, DrillFrame::OnSaveForms)
    EVT_MENU(zeq::command_id::kLoadForms, DrillFrame::OnLoadForms)
    EVT_MENU(zeq::command_id::kWizard, DrillFrame::OnNewDrillWizard)
    EVT_MENU(zeq::command_id::kInit, DrillFrame::OnInit)
    EVT_MENU(zeq::command_id::kConvertForm, DrillFrame::OnConvertForm)
    EVT_MENU(zeq::tool_id::kShowManagerTool, DrillFrame::OnToolCommand)
    EVT_MENU(zeq::command_id::kSaveProductionInfoTest, DrillFrame::OnSaveProductionInfoTest)
    EVT_MENU(zeq::command_id::kIgnored, DrillFrame::OnIgnoredCommand)
    EVT_MENU(zeq::command_id::kLoadMusic, DrillFrame::OnLoadMedia)
    EVT_MENU(zeq::command_id::kSyncMusic, DrillFrame::OnSyncMusic)
    EVT_MENU(wxID_UNDO, DrillFrame::OnUndo)
    EVT_MENU(wxID_REDO, DrillFrame::OnRedo)
    EVT_MENU(wxID_COPY, DrillFrame::OnCopy)
    EVT_MENU(wxID_PASTE, DrillFrame::OnPaste)
    EVT_MENU(wxID_SELECTALL, DrillFrame::OnSelectAll)
    EVT_MENU(zeq::command_id::kHideSelected, DrillFrame::OnHideSelected)
    EVT_MENU(zeq::command_id::kShowAll, DrillFrame::OnShowAll)
    EVT_MENU(zeq::command_id::kFlipHorizontally, DrillFrame::OnFlip)
    EVT_MENU(zeq::command_id::kFlipVertically, DrillFrame::OnFlip)
    EVT_MENU(zeq::command_id::kIgnoredToo, DrillFrame::OnIgnoredCommand)
    EVT_MENU(zeq::tool_id::kPerformerMode, DrillFrame::OnToolMode)
    EVT_MENU(zeq::tool_id::kFormMode, DrillFrame::OnToolMode)
    EVT_MENU(zeq::tool_id::kPathMode, DrillFrame::OnToolMode)
    EVT_MENU(zeq::view_id::kPrintLayout, DrillFrame::OnViewMode)
    EVT_MENU(zeq::view_id::k3D, DrillFrame::OnViewMode)
    EVT_MENU(zeq::view_id::k2D, DrillFrame::OnViewMode)
    EVT_MENU(zeq::command_id::kRectangleSelection, DrillFrame::OnSelectionType)
    EVT_MENU(zeq::command_id::kLassoSelection, DrillFrame::OnSelectionType)
    EVT_MENU(zeq::command_id::kProximitySelection, DrillFrame::OnSelectionType)
    EVT_MENU(zeq::command_id::kToggleLighting, DrillFrame::OnToggleLighting)
    EVT_MENU(zeq::command_id::kCenterView, DrillFrame::OnCenterView)
    EVT_MENU(zeq::tool_id::kCameraTool, DrillFrame::OnToolCommand)
    EVT_MENU(zeq::tool_id::kSetPropertiesTool, DrillFrame::OnToolCommand)
    EVT_MENU(zeq::tool_id::kUniformEditorTool, DrillFrame::OnToolCommand)
    EVT_MENU(zeq::tool_id::kFlagEditorTool, DrillFrame::OnToolCommand)
    EVT_MENU(zeq::tool_id::kDrumEditorTool, DrillFrame::OnToolCommand)
    EVT_MENU(zeq::tool_id::kOrderingTool, DrillFrame::OnToolCommand)
    EVT_MENU(zeq::tool_id::kDisplayOptionsTool, DrillFrame::OnToolCommand)
    EVT_MENU(zeq::tool_id::kOptionsTool, DrillFrame::OnToolCommand)
    EVT_MENU(zeq::tool_id::kCanvasUsageTool, DrillFrame::OnToolCommand)
    EVT_MENU(zeq::tool_id::kPerformerEditorTool, DrillFrame::OnToolCommand)
    EVT_MENU(zeq::command_id::kAddPerformer, DrillFrame::OnNewPerformersTool)
    EVT_MENU(zeq::command_id::kDeleteSelectedPerformers, DrillFrame::OnDeleteSelectedPerformers)
    EVT_MENU(zeq::command_id::kRevertPerformer, DrillFrame::OnRevertTool)
    EVT_MENU(zeq::tool_id::kSwitchPerformersTool, DrillFrame::OnSwitchPerformersTool)
    EVT_MENU(zeq::tool_id::kGroupsTool, DrillFrame::OnGroupsTool)
    EVT_MENU(zeq::tool_id::kPerformerLabelTool, DrillFrame::OnPerformerLabelTool)
    EVT_MENU(zeq::tool_id::kCanvasEditorTool, DrillFrame::OnCanvasEditorTool)
    EVT_MENU(zeq::tool_id::kPropsTool, DrillFrame::OnPropsTool)
    EVT_MENU(zeq::tool_id::kSetPropertiesTool, DrillFrame::OnToolCommand)
    EVT_MENU(zeq::tool_id::kCameraTool, DrillFrame::OnToolCommand)
    EVT_MENU(zeq::tool_id::kShowManagerTool, DrillFrame::OnToolCommand)
    EVT_MENU(zeq::tool_id::kCurveTool, DrillFrame::OnCurveTool)
    EVT_MENU(zeq::tool_id::kLineTool, DrillFrame::OnLineTool)
    EVT_MENU(zeq::tool_id::kCircleTool, DrillFrame::OnCircleTool)
    EVT_MENU(zeq::tool_id::kArcTool, DrillFrame::OnArcTool)
    EVT_MENU(zeq::tool_id::kBlockTool, DrillFrame::OnBlockTool)
    EVT_MENU(zeq::tool_id::kCloneTool, DrillFrame::OnToolCommand)
    EVT_MENU(zeq::tool_id::kPerformanceDetailTool, DrillFrame::OnPerformanceDetailTool)
    EVT_MENU(zeq::tool_id::kFollowLeaderTool, DrillFrame::OnFollowLeaderTool)
    EVT_MENU(zeq::tool_id::kRotatePathTool, DrillFrame::OnRotatePathTool)
    EVT_MENU(zeq::tool_id::kCascadeTool, DrillFrame::OnCascadeTool)
    EVT_MENU(zeq::command_id::kNextSet, DrillFrame::OnNextSet)
    EVT_MENU(zeq::command_id::kPreviousSet, DrillFrame::OnPreviousSet)
    EVT_MENU(zeq::command_id::kAddSet, DrillFrame::OnAddSet)
    EVT_MENU(zeq::command_id::kDeleteSet, DrillFrame::OnDeleteSet)
    EVT_MENU(zeq::command_id::kConvertSetToSubset, DrillFrame::OnConvertSetToSubset)
    EVT_MENU(zeq::command_id::kConvertSubsetToSet, DrillFrame::OnConvertSubsetToSet)
    EVT_MENU(zeq::command_id::kInsertSubset, DrillFrame::OnInsertSubset)
    EVT_MENU(zeq::command_id::kGoToSet, DrillFrame::OnGoToSet)
    EVT_MENU(zeq::command_id::kGoToStartOfDrill, DrillFrame::OnGoToStart)
    EVT_MENU(zeq::command_id::kGoToEndOfDrill, DrillFrame::OnGoToEnd)
    EVT_MENU(zeq::command_id::kRemoveSelectedFromSubset, DrillFrame::OnRemoveSelectedFromSubset)
    EVT_MENU(zeq::command_id::kCropSelectedFromSubset, DrillFrame::OnCropSelectedFromSubset)
    EVT_MENU(zeq::command_id::kSnapOnePace, DrillFrame::OnSnap)
    EVT_MENU(zeq::command_id::kSnapHalfPace, DrillFrame::OnSnap)
    EVT_MENU(zeq::command_id::kSnapQuarterPace, DrillFrame::OnSnap)
    EVT_MENU(zeq::command_id::kSnapOff, DrillFrame::OnSnap)
    EVT_MENU(zeq::command_id::kRenderToVideo, DrillFrame::OnRenderToVideoTool)
    EVT_MENU(zeq::command_id::kPlayAll, DrillFrame::OnPlayAll)
    EVT_MENU(zeq::command_id::kPlayRange, DrillFrame::OnPlayRange)
    EVT_MENU(zeq::command_id::kLoopPlayback, DrillFrame::OnLoopToggle)
    EVT_MENU(zeq::command_id::kTortoiseSpeed, DrillFrame::OnSpeedToggle)
    EVT_MENU(zeq::command_id::kHareSpeed, DrillFrame::OnSpeedToggle)
    EVT_MENU(wxID_ABOUT, DrillFrame::OnAbout)
    EVT_MENU(zeq::command_id::kCredits, DrillFrame::OnCredits)
    EVT_MENU(zeq::command_id::kLogSetData, DrillFrame::OnLogSetData)
    EVT_MENU(zeq::command_id::kNotificationHistory, DrillFrame::OnNotificationHistory)
    EVT_MENU(wxID_HELP, DrillFrame::OnHelp)
    EVT_UPDATE_UI_RANGE(zeq::tool_id::kPerformerMode, zeq::tool_id::kPathMode, DrillFrame::OnUpdateModeRadio)
    EVT_UPDATE_UI_RANGE(zeq::command_id::kRectangleSelection, zeq::command_id::kProximitySelection, DrillFrame::OnUpdateSelectionRadio)
    EVT_UPDATE_UI_RANGE(zeq::view_id::kPrintLayout, zeq::view_id::k2D, DrillFrame::OnUpdateViewRadio)
    EVT_UPDATE_UI_RANGE(zeq::command_id::kSnapOnePace, zeq::command_id::kSnapQuarterPace, DrillFrame::OnUpdateSnap)
    EVT_UPDATE_UI(zeq::command_id::kSyncMusic, DrillFrame::OnUpdateMiscCommands)
    EVT_UPDATE_UI(zeq::command_id::kFirstRecentFile, DrillFrame::OnUpdateMiscCommands)
    EVT_UPDATE_UI_RANGE(wxID_UNDO, wxID_SELECTALL, DrillFrame::OnUpdateEditCommands)
    EVT_UPDATE_UI_RANGE(zeq::command_id::kHideSelected, zeq::command_id::kShowAll, DrillFrame::OnUpdateEditCommands)
    EVT_UPDATE_UI_RANGE(zeq::command_id::kFlipHorizontally, zeq::command_id::kFlipVertically, DrillFrame::OnUpdateEditCommands)
    EVT_UPDATE_UI_RANGE(zeq::command_id::kNextSet, zeq::command_id::kPreviousSet, DrillFrame::OnUpdateSetCommands)
    EVT_UPDATE_UI_RANGE(zeq::command_id::kNextCount, zeq::command_id::kPreviousCount, DrillFrame::OnUpdateSetCommands)
    EVT_UPDATE_UI_RANGE(zeq::command_id::kAddSet, zeq::command_id::kInsertSubset, DrillFrame::OnUpdateSetCommands)
    EVT_UPDATE_UI_RANGE(zeq::command_id::kRemoveSelectedFromSubset, zeq::command_id::kCropSelectedFromSubset, DrillFrame::OnUpdateSetCommands)
    EVT_UPDATE_UI(zeq::command_id::kPrependSet, DrillFrame::OnUpdateSetCommands)
    EVT_UPDATE_UI(zeq::tool_id::kSetPropertiesTool, DrillFrame::OnUpdateSetCommands)
    EVT_UPDATE_UI(zeq::command_id::kSaveForms, DrillFrame::OnUpdateSaveForms)
    EVT_UPDATE_UI(zeq::command_id::kLoadForms, DrillFrame::OnUpdateSaveForms)
    EVT_UPDATE_UI(zeq::command_id::kDeleteSelectedPerformers, DrillFrame::OnUpdatePerformerCommands)
    EVT_UPDATE_UI_RANGE(zeq::tool_id::kFollowLeaderTool, zeq::tool_id::kCascadeTool, DrillFrame::OnUpdatePerformerCommands)
    EVT_UPDATE_UI(zeq::tool_id::kSwitchPerformersTool, DrillFrame::OnUpdatePerformerCommands)
    EVT_UPDATE_UI(zeq::command_id::kRevertPerformer, DrillFrame::OnUpdatePerformerCommands)
    EVT_UPDATE_UI_RANGE(zeq::command_id::kTortoiseSpeed, zeq::command_id::kLoopPlayback, DrillFrame::OnUpdatePlaybackCommands)
    EVT_UPDATE_UI_RANGE(zeq::command_id::kPlayRange, zeq::command_id::kPlayAll, DrillFrame::OnUpdatePlaybackCommands)
    EVT_UPDATE_UI_RANGE(zeq::command_id::kGoToSet, zeq::command_id::kGoToEndOfDrill, DrillFrame::OnUpdatePlaybackCommands)
    EVT_MENU(zeq::command_id::kZoomIn, DrillFrame::OnZoomIn)
    EVT_MENU(zeq::command_id::kZoomInStep, DrillFrame::OnZoomIn)
    EVT_MENU(zeq::command_id::kZoomInMore, DrillFrame::OnZoomIn)
    EVT_MENU(zeq::command_id::kZoomOut, DrillFrame::OnZoomOut)
    EVT_MENU(zeq::command_id::kZoomOutStep, DrillFrame::OnZoomOut)
    EVT_MENU(zeq::command_id::kZoomOutMore, DrillFrame::OnZoomOut)
    EVT_MENU(zeq::command_id::kNextCount, DrillFrame::OnCommandMisc)
    EVT_MENU(zeq::command_id::kPreviousCount, DrillFrame::OnCommandMisc)
    EVT_MENU(zeq::command_id::kClearRecentProductions, DrillFrame::OnCommandMisc)
    EVT_MENU(zeq::command_id::kToggleFormsKey, DrillFrame::OnCommandMisc)
    EVT_MENU(zeq::command_id::kTogglePlayback, DrillFrame::OnCommandMisc)
    EVT_MENU(zeq::command_id::kSwitchToolMode, DrillFrame::OnCommandMisc)
    EVT_MENU_RANGE(zeq::command_id::kFirstCameraPreset, zeq::command_id::kLastCameraPreset, DrillFrame::OnCameraPreset)
    EVT_TOGGLEBUTTON(zeq::view_id::kPrintLayout, DrillFrame::OnViewMode)
    EVT_TOGGLEBUTTON(zeq::view_id::k3D, DrillFrame::OnViewMode)
    EVT_TOGGLEBUTTON(zeq::view_id::k2D, DrillFrame::OnViewMode)
    EVT_TOGGLEBUTTON(zeq::tool_id::kPerformerMode, DrillFrame::OnToolMode)
    EVT_TOGGLEBUTTON(zeq::tool_id::kFormMode, DrillFrame::OnToolMode)
    EVT_TOGGLEBUTTON(zeq::tool_id::kPathMode, DrillFrame::OnToolMode)
    EVT_TOGGLEBUTTON(zeq::command_id::kRectangleSelection, DrillFrame::OnSelectionType)
    EVT_TOGGLEBUTTON(zeq::command_id::kLassoSelection, DrillFrame::OnSelectionType)
    EVT_TOGGLEBUTTON(zeq::command_id::kProximitySelection, DrillFrame::OnSelectionType)
    EVT_TOGGLEBUTTON(zeq::command_id::kToggleGrid, DrillFrame::OnToggleGrid)
    EVT_TOGGLEBUTTON(zeq::command_id::kToggleSnapToGrid, DrillFrame::OnToggleSnapToGrid)
    EVT_TOGGLEBUTTON(zeq::command_id::kTogglePreviousPath, DrillFrame::OnTogglePreviousPath)
    EVT_TOGGLEBUTTON(zeq::command_id::kToggleNextPath, DrillFrame::OnToggleNextPath)
    EVT_TOGGLEBUTTON(zeq::command_id::kTogglePathColours, DrillFrame::OnTogglePathColours)
    EVT_TOGGLEBUTTON(zeq::command_id::kToggleAllPaths, DrillFrame::OnToggleAllPaths)
    EVT_TOGGLEBUTTON(zeq::command_id::kToggleForms, DrillFrame::OnToggleForms)
    EVT_TOGGLEBUTTON(zeq::command_id::kToggleLabels, DrillFrame::OnToggleLabels)
    EVT_TOGGLEBUTTON(zeq::command_id::kToggleGroups, DrillFrame::OnToggleGroups)
    EVT_TOGGLEBUTTON(zeq::command_id::kTogglePerformerDetail, DrillFrame::OnTogglePerformerDetail)
    EVT_TOGGLEBUTTON(zeq::command_id::kTogglePerformers, DrillFrame::OnTogglePerformers)
    EVT_TOGGLEBUTTON(zeq::command_id::kToggleProps, DrillFrame::OnToggleProps)
    EVT_TOGGLEBUTTON(zeq::command_id::kToggleEquipment, DrillFrame::OnToggleEquipment)
    EVT_TOGGLEBUTTON(zeq::command_id::kToggleCanvasTextures, DrillFrame::OnToggleCanvasTextures)
    EVT_TOGGLEBUTTON(zeq::command_id::kTogglePaperMode, DrillFrame::OnTogglePaperMode)
    EVT_TOGGLEBUTTON(zeq::command_id::kToggleFollowPerformer, DrillFrame::OnToggleFollowPerformer)
    EVT_TOGGLEBUTTON(zeq::command_id::kToggleAutoFit, DrillFrame::OnToggleAutoFit)
    EVT_TOGGLEBUTTON(zeq::command_id::kToggleScenery, DrillFrame::OnToggleScenery)
    EVT_BUTTON(wxID_OPEN, DrillFrame::OnOpen)
    EVT_BUTTON(wxID_SAVE, DrillFrame::OnSave)
    EVT_BUTTON(wxID_UNDO, DrillFrame::OnUndo)
    EVT_BUTTON(wxID_REDO, DrillFrame::OnRedo)
    EVT_BUTTON(zeq::tool_id::kCurveTool, DrillFrame::OnCurveTool)
    EVT_BUTTON(zeq::tool_id::kLineTool, DrillFrame::OnLineTool)
    EVT_BUTTON(zeq::tool_id::kCircleTool, DrillFrame::OnCircleTool)
    EVT_BUTTON(zeq::tool_id::kArcTool, DrillFrame::OnArcTool)
    EVT_BUTTON(zeq::tool_id::kBlockTool, DrillFrame::OnBlockTool)
    EVT_BUTTON(zeq::tool_id::kCloneTool, DrillFrame::OnToolCommand)
    EVT_BUTTON(zeq::tool_id::kPerformanceDetailTool, DrillFrame::OnPerformanceDetailTool)
    EVT_BUTTON(zeq::tool_id::kFollowLeaderTool, DrillFrame::OnFollowLeaderTool)
    EVT_BUTTON(zeq::tool_id::kRotatePathTool, DrillFrame::OnRotatePathTool)
    EVT_BUTTON(zeq::tool_id::kCascadeTool, DrillFrame::OnCascadeTool)
    EVT_BUTTON(zeq::command_id::kAddPerformer, DrillFrame::OnNewPerformersTool)
    EVT_BUTTON(zeq::command_id::kRevertPerformer, DrillFrame::OnRevertTool)
    EVT_BUTTON(zeq::tool_id::kSwitchPerformersTool, DrillFrame::OnSwitchPerformersTool)
    EVT_BUTTON(zeq::tool_id::kGroupsTool, DrillFrame::OnGroupsTool)
    EVT_BUTTON(zeq::tool_id::kPerformerLabelTool, DrillFrame::OnPerformerLabelTool)
    EVT_BUTTON(zeq::tool_id::kCanvasEditorTool, DrillFrame::OnCanvasEditorTool)
    EVT_BUTTON(zeq::tool_id::kPropsTool, DrillFrame::OnPropsTool)
    EVT_BUTTON(zeq::tool_id::kSetPropertiesTool, DrillFrame::OnToolCommand)
    EVT_BUTTON(zeq::tool_id::kOrderingTool, DrillFrame::OnToolCommand)
    EVT_BUTTON(zeq::tool_id::kCameraTool, DrillFrame::OnToolCommand)
    EVT_BUTTON(zeq::tool_id::kDisplayOptionsTool, DrillFrame::OnToolCommand)
    EVT_BUTTON(zeq::tool_id::kUniformEditorTool, DrillFrame::OnToolCommand)
    EVT_BUTTON(zeq::tool_id::kFlagEditorTool, DrillFrame::OnToolCommand)
    EVT_BUTTON(zeq::tool_id::kDrumEditorTool, DrillFrame::OnToolCommand)
    EVT_BUTTON(zeq::tool_id::kShowManagerTool, DrillFrame::OnToolCommand)
    EVT_TOGGLEBUTTON(zeq::command_id::kPlayRange, DrillFrame::OnPlayRange)
    EVT_TOGGLEBUTTON(zeq::command_id::kStopPlayback, DrillFrame::OnStopPlayback)
    EVT_BUTTON(zeq::command_id::kNextSet, DrillFrame::OnNextSet)
    EVT_BUTTON(zeq::command_id::kPreviousSet, DrillFrame::OnPreviousSet)
    EVT_BUTTON(zeq::command_id::kGoToStart, DrillFrame::OnGoToStart)
    EVT_BUTTON(zeq::command_id::kGoToEnd, DrillFrame::OnGoToEnd)
    EVT_BUTTON(zeq::command_id::kAddSet, DrillFrame::OnAddSet)
    EVT_BUTTON(zeq::command_id::kInsertSubset, DrillFrame::OnInsertSubset)
    EVT_BUTTON(zeq::command_id::kPrependSet, DrillFrame::OnPrependSet)
    EVT_BUTTON(zeq::command_id::kDeleteSet, DrillFrame::OnDeleteSet)
    EVT_BUTTON(zeq::command_id::kConvertSubsetToSet, DrillFrame::OnConvertSubsetToSet)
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
    // Stays 0 when the set list is empty, so tests such as set > 1 fail without a separate check
    // for an empty drill.
    int set = 0;    // 1-based
    int subset = 0; // 0-based
    // Never negative: CurrentLocation turns a negative answer into 0.
    int count = 0;  // within the subset
    // The number of sets, which is also the number of the last one: set 4 with sets 4 is the end
    // of the drill.
    int sets = 0;
};

// Takes a fresh snapshot of where the drill stands for one update-UI event. Nothing is cached, so
// a rule cannot act on a location from before the last move, and it costs a few list lookups per
// event.
Location CurrentLocation()
{
    DrillSetListSingleton* list = DrillSetListSingleton::Instance();
    Location here;
    here.sets = list->GetNumberOfSets();
    // While a load has emptied the set list there is no location (the menus are refreshed meanwhile).
    if (here.sets > 0)
    {
        // One call gives both halves of the position: the set as the result and the subset through
        // the pointer.
        here.set = list->GetCurrentSet(&here.subset);
        // GetCountInSubset also reports a subset, which is dropped here. The subset that the rules
        // see is the one GetCurrentSet gave.
        int subset = 0;
        const int inSubset = list->GetDrillSetAt(here.set)->GetCountInSubset(list->GetCurrentCount(), &subset);
        // A negative result is taken as the start of the subset, so the rule that looks for count
        // 0 treats it as such.
        here.count = inSubset < 0 ? 0 : inSubset;
    }
    return here;
}

// A missing selection counts as an empty one, so the rules can compare the size with 0 or 1
// without a null test of their own.
int SelectionSize()
{
    PerformerGroup* selection = PerformerListSingleton::Instance()->GetSelection(false);
    return selection ? selection->GetSize() : 0;
}

int ToolMode()
{
    ToolSingleton* tools = ToolSingleton::Instance();
    // Without a ToolSingleton the answer is 1101, so OnUpdateEditCommands takes its performer
    // branch and OnUpdateModeRadio checks the item with that id.
    return tools ? tools->GetToolMode() : 1101;
}

bool HasSelectedForm()
{
    return DrillSetListSingleton::Instance()->GetFormSelection().GetFormCount() > 0;
}

// The log's names of the commands that no menu item carries: the keys of the accelerator table,
// and the commands the program sends itself. Empty for any other id.
wxString UnlabelledCommandName(int id)
{
    namespace id_ = zeq::command_id;
    // The presets are named by their distance from the first: the first is "Camera Preset 0" and
    // the id five above it "Camera Preset 5". Handling the range before the switch saves a case
    // for each preset.
    if (id >= id_::kFirstCameraPreset && id <= id_::kLastCameraPreset)
        return wxString::Format("Camera Preset %d", id - id_::kFirstCameraPreset);
    switch (id)
    {
    case id_::kInit:
        return "Frame Initialisation";
    case id_::kConvertForm:
        return "Convert Form";
    case id_::kZoomIn:
        return "Zoom In";
    case id_::kZoomInStep:
        return "Zoom In by 3 Steps";
    case id_::kZoomInMore:
        return "Zoom In by 5 Steps";
    case id_::kZoomOut:
        return "Zoom Out";
    case id_::kZoomOutStep:
        return "Zoom Out by 3 Steps";
    case id_::kZoomOutMore:
        return "Zoom Out by 5 Steps";
    case id_::kTogglePlayback:
        return "Play or Stop";
    case id_::kSwitchToolMode:
        return "Switch Performer or Form Mode";
    case id_::kClearRecentProductions:
        return "Clear Recent Productions";
    case id_::kToggleFormsKey:
        return "Toggle Forms";
    case id_::kSaveProductionInfoTest:
        return "Production Information Test File";
    case id_::kIgnored:
    case id_::kIgnoredToo:
        return "No Command";
    default:
        // An id with no name here yields an empty string, and NoteCommand then logs the number
        // with nothing between the quotes.
        return wxString();
    }
}
} // namespace

// Answers an update-UI event for both kinds of source. A window is answered only when its state
// has to change; otherwise the event carries no answer and wxWidgets leaves the window alone. A
// menu is no wxWindow, so its item gets an answer each time, and prv_UpdateMenuItemsOfKey relies
// on that when it reads GetSetEnabled.
void UpdateUIEnable(wxUpdateUIEvent& event, bool enable)
{
    if (auto* window = dynamic_cast<wxWindow*>(event.GetEventObject()))
    {
        // A button already in the wanted state is not set again, which spares it needless work at
        // each idle round of update events.
        if (window->IsEnabled() != enable)
            event.Enable(enable);
        return;
    }
    // Reached for menus and for an event without a source object, since a dynamic_cast of a null
    // pointer gives null.
    event.Enable(enable);
}

void UpdateUICheck(wxUpdateUIEvent& event, bool check)
{
    // Bitmap toggles keep the state their own code gives them.
    if (dynamic_cast<wxBitmapToggleButton*>(event.GetEventObject()))
        return;
    // For other sources the answer is recorded in the event, and whoever sent it applies the check
    // mark. A bitmap toggle returned above without an answer, so its GetSetChecked stays false.
    event.Check(check);
}

// Installs the list from GetAcceleratorEntries as the window's table. prv_HandleMenuShortcut
// searches the same list for keys that do not reach this table, so a key added there works by both
// routes.
void DrillFrame::CreateAcceleratorTable()
{
    ZLOG_STATUS("DrillFrame::CreateAcceleratorTable", "DrillFrame::CreateAcceleratorTable");
    const std::vector<wxAcceleratorEntry> entries = GetAcceleratorEntries();
    // The table is built from the vector's contiguous storage, so the vector has to outlive the
    // constructor call, and its size is narrowed to the int that wxAcceleratorTable takes.
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(entries.size()), entries.data()));
}

// The one list of keys that belong to no menu item. CommandForShortcut takes the first entry that
// matches, so the order would matter if two entries ever shared a key and flags.
std::vector<wxAcceleratorEntry> DrillFrame::GetAcceleratorEntries()
{
    // Several commands have two characters of one key on a US keyboard, such as '=' and '+' or '0'
    // and ')', plus a number pad key with its own code. F10 and Ctrl+Tab appear here and again in
    // CommandForReservedKey; a change to either has to be made in both places, because OnCharHook
    // asks that method first.
    return {
        {wxACCEL_CTRL, '=', zeq::command_id::kZoomIn},
        {wxACCEL_CTRL, '+', zeq::command_id::kZoomIn},
        {wxACCEL_CTRL, '-', zeq::command_id::kZoomOut},
        {wxACCEL_CTRL, '_', zeq::command_id::kZoomOut},
        {wxACCEL_CTRL, WXK_NUMPAD_ADD, zeq::command_id::kZoomIn},
        {wxACCEL_CTRL, WXK_NUMPAD_SUBTRACT, zeq::command_id::kZoomOut},
        {wxACCEL_CTRL, '0', zeq::command_id::kZoomInMore},
        {wxACCEL_CTRL, ')', zeq::command_id::kZoomInMore},
        {wxACCEL_CTRL, '9', zeq::command_id::kZoomOutMore},
        {wxACCEL_CTRL, '(', zeq::command_id::kZoomOutMore},
        {wxACCEL_CTRL, WXK_NUMPAD0, zeq::command_id::kZoomInMore},
        {wxACCEL_CTRL, WXK_NUMPAD9, zeq::command_id::kZoomOutMore},
        {wxACCEL_CTRL, WXK_SPACE, zeq::command_id::kTogglePlayback},
        {wxACCEL_CTRL, WXK_TAB, zeq::command_id::kSwitchToolMode},
        {wxACCEL_NORMAL, WXK_F5, zeq::command_id::kCameraPreset0},
        {wxACCEL_NORMAL, WXK_F6, zeq::command_id::kCameraPreset1},
        {wxACCEL_NORMAL, WXK_F7, zeq::command_id::kCameraPreset2},
        {wxACCEL_NORMAL, WXK_F8, zeq::command_id::kCameraPreset3},
        {wxACCEL_NORMAL, WXK_F9, zeq::command_id::kCameraPreset4},
        {wxACCEL_NORMAL, WXK_F10, zeq::command_id::kCameraPreset5},
        {wxACCEL_NORMAL, WXK_F11, zeq::command_id::kCameraPreset6},
        {wxACCEL_NORMAL, WXK_F12, zeq::command_id::kCameraPreset7},
        {wxACCEL_CTRL | wxACCEL_ALT, 'C', zeq::command_id::kClearRecentProductions},
        {wxACCEL_CTRL | wxACCEL_SHIFT, 'F', zeq::command_id::kToggleFormsKey},
    };
}

// Gives the command of a key that has to be caught ahead of the toolkit, or 0 for any other key.
// The modifiers are compared whole, not bit by bit: Ctrl+Tab matches, while Ctrl+Shift+Tab and
// Shift+F10 give 0 and go on to the later steps of OnCharHook.
int DrillFrame::CommandForReservedKey(int keyCode, int modifiers)
{
    if (keyCode == WXK_F10 && modifiers == wxMOD_NONE)
        return zeq::command_id::kCameraPreset5;
    if (keyCode == WXK_TAB && modifiers == wxMOD_CONTROL)
        return zeq::command_id::kSwitchToolMode;
    return 0;
}

// Sees a key before the focused control does and offers it in turn to the reserved keys, the menu
// shortcuts and the edit keys. The first step that takes it ends the handling. A return without
// Skip consumes the key, so a step may claim a key only if it has dealt with it.
void DrillFrame::OnCharHook(wxKeyEvent& event)
{
    // GTK opens the menu bar on F10 and moves the focus on Ctrl+Tab before any accelerator sees
    // them; both are commands here.
    if (const int command = CommandForReservedKey(event.GetKeyCode(), event.GetModifiers()))
    {
        // The key becomes an ordinary menu event, so it runs through the same event table entry as
        // a chosen item. The frame is set as its source, which is how NoteCommand knows to look
        // the name up by id and not take the label of a window.
        wxCommandEvent menu(wxEVT_MENU, command);
        menu.SetEventObject(this);
        ProcessWindowEvent(menu);
        return;
    }
    if (prv_HandleMenuShortcut(event))
        return;
    if (prv_HandleEditKey(event))
        return;
    // No step wanted the key. Without Skip it would stop here, and typing in a text field or
    // moving about a list would no longer work.
    event.Skip();
}

namespace frame_shortcuts
{
// Translates key event modifiers into accelerator flags, since the two are separate enumerations.
// Ctrl+Shift becomes wxACCEL_CTRL | wxACCEL_SHIFT. A modifier other than Ctrl, Alt and Shift is
// dropped and so does not prevent a match.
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

// Compares two key codes without regard to the case of the letters a to z, because an accelerator
// may hold 'C' where the key event gives 'c'. Subtracting 32 turns 99 into 67. Codes outside that
// range, such as function keys, digits and accented letters, have to be equal as they are.
bool SameKey(int a, int b)
{
    if (a >= 'a' && a <= 'z')
        a -= 'a' - 'A';
    if (b >= 'a' && b <= 'z')
        b -= 'a' - 'A';
    return a == b;
}

// Tests one accelerator against the several codes that one key press may go by; any of them is
// enough. The flags have to be equal and not merely included, so Ctrl+Shift+F does not set off an
// entry for Ctrl+F.
bool Matches(const wxAcceleratorEntry& entry, int flags, const std::vector<int>& keyCodes)
{
    if (entry.GetFlags() != flags || entry.GetKeyCode() == 0)
        return false;
    // A code of 0 stands for one that is not known for this key and is passed over. The test above
    // also rejects an entry without a key code, so two unknowns cannot match each other.
    for (const int code : keyCodes)
        if (code != 0 && SameKey(entry.GetKeyCode(), code))
            return true;
    return false;
}

// The items of the menu (its submenus' too) whose key this is, enabled or not.
void ItemsWithKey(const wxMenu* menu, int flags, const std::vector<int>& keyCodes, std::vector<wxMenuItem*>& items)
{
    for (wxMenuItem* item : menu->GetMenuItems())
    {
        // A submenu's entry is only a way into its items and is not tested for a key itself. The
        // recursion adds to the same vector, which is never cleared here, so the caller can gather
        // from several menus in one list.
        if (item->IsSubMenu())
        {
            ItemsWithKey(item->GetSubMenu(), flags, keyCodes, items);
            continue;
        }
        // GetAccel makes a new object that the caller has to delete, hence the unique_ptr. It is
        // null for an item without a shortcut.
        const std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
        if (accel && Matches(*accel, flags, keyCodes))
            items.push_back(item);
    }
}

// The key typed, with Shift held, a character that its key types only with Shift (Ctrl++ as
// Ctrl+Shift+= on a US keyboard).
bool TypedWithShift(int modifiers, const std::vector<int>& keyCodes)
{
    // The codes come in the order set up by prv_HandleMenuShortcut: the event's code, the
    // unshifted one, the typed one. For Ctrl+Shift+= on a US keyboard the last two are '=' and
    // '+', which differ, so the answer is true. For Ctrl+Shift+F they differ at most in case,
    // which SameKey ignores, so it is false. The size test comes first because index 2 is read
    // after it.
    return (modifiers & wxMOD_SHIFT) && keyCodes.size() >= 3 && keyCodes[2] != 0 &&
           !SameKey(keyCodes[2], keyCodes[1]);
}

// An entry for a character that takes Shift to type (its key types another without Shift): the
// Shift held belongs to the character, not to the entry.
bool MatchesTypedCharacter(const wxAcceleratorEntry& entry, int modifiers, const std::vector<int>& keyCodes)
{
    if (!TypedWithShift(modifiers, keyCodes))
        return false;
    // Shift is taken out of the flags and only the typed character is tried. Ctrl+Shift+= becomes
    // plain Ctrl with '+', which fits the Ctrl++ entry. With the unshifted code in the list as
    // well, the same press would also fit an entry for Ctrl+=.
    return Matches(entry, AcceleratorFlags(modifiers & ~wxMOD_SHIFT), {keyCodes[2]});
}

// Searches depth first and returns the id of the first enabled item with the key, or 0. Unlike
// ItemsWithKey it passes over disabled items, so a later enabled item with the same key can still
// be found. The answer is only as good as the enabled states, which prv_UpdateMenuItemsOfKey
// refreshes beforehand.
int FindInMenu(const wxMenu* menu, int flags, const std::vector<int>& keyCodes)
{
    for (const wxMenuItem* item : menu->GetMenuItems())
    {
        if (item->IsSubMenu())
        {
            // A 0 from a submenu means that nothing in it fits, and the search goes on with the
            // next item of this menu.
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

// Resolves a key press to a command id, or 0 if there is none. It reads nothing but its arguments,
// so the caller decides which entries take part: prv_HandleMenuShortcut may pass a shortened list.
// The menus are searched first, so an enabled item wins over an entry with the same key.
int DrillFrame::CommandForShortcut(const wxMenuBar* menus, const std::vector<wxAcceleratorEntry>& entries,
                                   int modifiers, const std::vector<int>& keyCodes)
{
    using namespace frame_shortcuts;
    const int flags = AcceleratorFlags(modifiers);
    // A missing menu bar leaves just the entries to search, and a top-level menu that is disabled
    // is passed over with all its items.
    if (menus != nullptr)
        for (std::size_t i = 0; i < menus->GetMenuCount(); ++i)
            if (menus->IsEnabledTop(i))
                if (const int id = FindInMenu(menus->GetMenu(i), flags, keyCodes))
                    return id;
    // Each entry gets two chances: with the modifiers as they are held, and with Shift counted as
    // part of the character typed. Ctrl+'=' fits the first way and Ctrl+Shift+'=' typed as '+' the
    // second. Menu items do not get the second chance.
    for (const wxAcceleratorEntry& entry : entries)
        if (Matches(entry, flags, keyCodes) || MatchesTypedCharacter(entry, modifiers, keyCodes))
            return entry.GetCommand();
    return 0;
}

// Finds and runs the command of a shortcut key. True means that the key is used up, either by a
// command or by a refusal; false lets OnCharHook try the edit keys and then pass the key on. The
// steps depend on each other: collect the key's codes, refresh the items that carry it, narrow the
// entries, look up the command, then send it.
bool DrillFrame::prv_HandleMenuShortcut(wxKeyEvent& event)
{
    const int modifiers = event.GetModifiers();
    const int key = event.GetKeyCode();
    const bool functionKey = key >= WXK_F1 && key <= WXK_F24;
    // Plain typing leaves here before any menu is searched. Shift alone does not count as a
    // shortcut, so Shift+A returns false, while F5 goes on even without a modifier.
    if (!(modifiers & (wxMOD_CONTROL | wxMOD_ALT)) && !functionKey)
        return false;
    // Whatever part of the window holds the focus: GTK's own menu accelerators miss shifted digits
    // such as Ctrl+Shift+5, whose key event says '%', and a control of a panel (a tree, a list, a
    // button) would keep the key. Text entries keep their editing keys (but for a character typed
    // with Shift, such as Ctrl+Shift+0 or Ctrl++, which no text entry takes and which GTK's menus
    // and the accelerator table miss: the print page's notes hold the focus there), and a window of
    // its own keeps its keys. The frame's own accelerator table works where no panel control holds
    // the focus (the field view takes no key with Ctrl or Alt): there its keys go on to it, but for
    // a character typed with Shift, which the table misses (it wants Shift as its entry has it, and
    // Ctrl++ is Ctrl+Shift+= on a US keyboard).
    wxWindow* focus = wxWindow::FindFocus();
    // With no focused window at all the key is still handled, as if the frame itself had the
    // focus.
    if (focus != nullptr && wxGetTopLevelParent(focus) != this)
        return false;
    // The order is fixed, because TypedWithShift reads positions 1 and 2. For Ctrl+Shift+5 on a US
    // keyboard the event's code is '%' and the unshifted code '5', so a menu item with
    // Ctrl+Shift+5 matches through the second one.
    const std::vector<int> keyCodes {key, zeq::keystate::UnshiftedKeyCode(event.GetRawKeyFlags()),
                                     zeq::keystate::TypedKeyCode(event.GetRawKeyCode())};
    // Ctrl+C in a text field ends here, so the field copies its own text and the drill's Copy does
    // not run.
    if (focus != nullptr && dynamic_cast<wxTextEntry*>(focus) != nullptr &&
        !frame_shortcuts::TypedWithShift(modifiers, keyCodes))
        return false;
    // True when the focus sits in a control that would keep the key from the frame's accelerator
    // table. The frame, a GL canvas and no focus at all count as places where the table still gets
    // it.
    const bool panelControl = focus != nullptr && focus != this && dynamic_cast<wxGLCanvas*>(focus) == nullptr;
    // This has to come before the lookup. An item's enabled state may date from the last time its
    // menu was open, and FindInMenu skips disabled items, so a stale state would lose a valid key
    // or run a command that is not allowed now. The list is kept for the refusal test below.
    const std::vector<wxMenuItem*> items = prv_UpdateMenuItemsOfKey(modifiers, keyCodes);
    std::vector<wxAcceleratorEntry> entries = GetAcceleratorEntries();
    // Where the accelerator table works, its own keys are taken out so that they are left to it.
    // Ctrl+Space with the field view focused leaves no entry, so unless a menu item has that key
    // the command is 0 and the key travels on to the table. Ctrl++ typed with Shift stays in the
    // list and is run from here.
    if (!panelControl)
        std::erase_if(entries, [&](const wxAcceleratorEntry& entry)
                      { return !frame_shortcuts::MatchesTypedCharacter(entry, modifiers, keyCodes); });
    const int command = CommandForShortcut(GetMenuBar(), entries, modifiers, keyCodes);
    if (command == 0)
    {
        // The key of an item that waits for playback to stop (shown disabled meanwhile) is refused
        // with the desktop's sign.
        if (std::any_of(items.begin(), items.end(), [](const wxMenuItem* item) { return IsRefusedWhilePlaying(item->GetId()); }))
        {
            // The key counts as handled, so after the refusal neither the focused control nor the
            // accelerator table acts on it.
            zeq::refused_input::Refuse();
            return true;
        }
        return false;
    }
    wxCommandEvent menu(wxEVT_MENU, command);
    menu.SetEventObject(this);
    // A check item's key flips the item and a radio item's key chooses it, as choosing the item
    // does; the command reads the new state.
    if (wxMenuItem* item = GetMenuBar() != nullptr ? GetMenuBar()->FindItem(command) : nullptr;
        item != nullptr && item->IsCheckable())
    {
        // A radio item is set to checked whatever it was, since choosing it again must not clear
        // it. A check item is inverted: an unchecked one becomes checked, and the event then
        // carries 1. Both steps come before the event is sent, because its handler may read either
        // the item or the event's int.
        item->Check(item->IsRadio() || !item->IsChecked());
        menu.SetInt(item->IsChecked() ? 1 : 0);
    }
    ProcessWindowEvent(menu);
    // The key is used up even if no handler took the event, so it cannot set off a second action
    // elsewhere.
    return true;
}

// Brings the menu items that have this key up to date and returns them, whether enabled or not.
// Asking just these items avoids a round over all the menus at each shortcut. The pointers belong
// to the menus, so the caller must not delete them or keep them past a rebuild of a menu.
std::vector<wxMenuItem*> DrillFrame::prv_UpdateMenuItemsOfKey(int modifiers, const std::vector<int>& keyCodes)
{
    std::vector<wxMenuItem*> items;
    wxMenuBar* menus = GetMenuBar();
    if (menus == nullptr)
        return items;
    for (std::size_t i = 0; i < menus->GetMenuCount(); ++i)
        frame_shortcuts::ItemsWithKey(menus->GetMenu(i), frame_shortcuts::AcceleratorFlags(modifiers), keyCodes, items);
    for (wxMenuItem* item : items)
    {
        // As the item's menu asks when it opens.
        wxUpdateUIEvent update(item->GetId());
        // The menu as the source leads UpdateUIEnable and UpdateUICheck down their menu path,
        // where they record an answer.
        update.SetEventObject(item->GetMenu());
        // An item for which no rule exists keeps the state it has.
        if (!ProcessWindowEvent(update))
            continue;
        // An event can come back handled yet without an answer. GetEnabled alone could not tell
        // "disabled" from "not said", so the flag is asked first, and likewise for the check mark
        // below.
        if (update.GetSetEnabled())
            item->Enable(update.GetEnabled());
        if (update.GetSetChecked() && item->IsCheckable())
            item->Check(update.GetChecked());
    }
    return items;
}

// Lists the commands that must not run while the drill plays: those that would change it or its
// location under the running clock. It looks at the id alone; IsRefusedWhilePlaying adds the
// question whether anything plays. An id added here that has a menu item or a button also needs an
// update-UI rule that enables it, or it stays disabled after playback has stopped.
bool DrillFrame::WaitsForPlaybackToStop(int id)
{
    using namespace zeq::command_id;
    switch (id)
    {
    case wxID_PASTE:
    case kFlipHorizontally:
    case kFlipVertically:
    case kHideSelected:
    case kShowAll:
    case kDeleteSelectedPerformers:
    case kAddSet:
    case kDeleteSet:
    case kConvertSetToSubset:
    case kConvertSubsetToSet:
    case kInsertSubset:
    case kPrependSet:
    case kRemoveSelectedFromSubset:
    case kCropSelectedFromSubset:
    case kLoadForms:
    case kConvertForm:
    case kRevertPerformer:
    case zeq::tool_id::kFollowLeaderTool:
    case zeq::tool_id::kRotatePathTool:
    // The moves of the location and the speeds: the playing drill's clock owns both.
    case kNextSet:
    case kPreviousSet:
    case kGoToStart:
    case kGoToEnd:
    case kGoToSet:
    case kGoToStartOfDrill:
    case kGoToEndOfDrill:
    case kNextCount:
    case kPreviousCount:
    case kTortoiseSpeed:
    case kHareSpeed:
        return true;
    // The other commands go on working during playback. Copy and undo are among them, and so is
    // kTogglePlayback, whose key could not stop the drill if it were listed above.
    default:
        return false;
    }
}

// Static, so that it can be asked without a frame. With no roster nothing can be playing, and the
// answer is false; the null test has to stay first because the playing state is read through that
// pointer.
bool DrillFrame::IsRefusedWhilePlaying(int id)
{
    // The roster that exists: asked after the shutdown (a late event, an update-UI round), none
    // is made again.
    const PerformerListSingleton* roster = PerformerListSingleton::ExistingInstance();
    return roster != nullptr && roster->IsPlaying() && WaitsForPlaybackToStop(id);
}

// Turns away one event if its command has to wait for playback. True tells the caller that the
// event is dealt with and needs no handler. Update events and real commands share the test, so an
// item appears disabled exactly for the ids that would be refused.
bool DrillFrame::prv_RefuseWhilePlaying(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    const bool update = type == wxEVT_UPDATE_UI;
    // The id alone is not enough to go by: a timer or media event may carry a number that is also
    // a command id, and it has to pass.
    if (!update && type != wxEVT_MENU && type != wxEVT_BUTTON && type != wxEVT_TOGGLEBUTTON)
        return false;
    if (!IsRefusedWhilePlaying(event.GetId()))
        return false;
    // The type test above is what makes this cast valid. The answer is set directly and not
    // through UpdateUIEnable, so it is recorded even for a window that is disabled already. The
    // sign of refusal is kept for real commands, since update events arrive over and over without
    // the user doing anything.
    if (update)
        static_cast<wxUpdateUIEvent&>(event).Enable(false);
    else
    {
        ZLOG_STATUS("DrillFrame::TryBefore", "Command %d refused: the drill plays", event.GetId());
        zeq::refused_input::Refuse();
    }
    return true;
}

// Once the shutdown has begun, menu, button, toggle and update events are reported as refused,
// without a sign or a log line. Other kinds, such as close and timer events, still go through. An
// update event gets no answer here, so the item or button keeps its last state.
bool DrillFrame::prv_RefuseAfterShutdown(const wxEvent& event)
{
    if (!IsShutdownBegun())
        return false;
    const wxEventType type = event.GetEventType();
    return type == wxEVT_UPDATE_UI || type == wxEVT_MENU || type == wxEVT_BUTTON || type == wxEVT_TOGGLEBUTTON;
}

// Writes one log line for a command that the user or the program sets off. It takes the event as
// const and decides nothing about it, so it has no say in whether the command runs.
void DrillFrame::NoteCommand(const wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type != wxEVT_MENU && type != wxEVT_BUTTON && type != wxEVT_TOGGLEBUTTON)
        return;
    // Asked before any label is looked up, so a quiet log costs next to nothing. The counter does
    // not advance either, which means the numbers count the lines logged and not the commands run.
    if (!zeq::log::Enabled(zeq::log::Info))
        return;
    // A button names itself (by its tool tip when it shows only a picture); a menu item, or a key
    // standing for one, by the item's label.
    // A command that no item carries (a key of the accelerator table, one the program sends
    // itself) by its own name.
    wxString label;
    // A key turned into a command carries the frame as its source, as OnCharHook sets it. Without
    // the test against this, such a line would show the window's title as the name of the command.
    if (auto* window = dynamic_cast<wxWindow*>(event.GetEventObject()); window != nullptr && window != this)
        label = window->GetLabel().empty() ? window->GetToolTipText() : window->GetLabel();
    else if (const wxMenuItem* item =
                 GetMenuBar() != nullptr ? GetMenuBar()->FindItem(event.GetId()) : nullptr)
        label = item->GetItemLabelText();
    // Reached with an empty label when no item has the id, when there is no menu bar, or when a
    // button has neither text nor tool tip. A preset key, for one, gets its "Camera Preset" name
    // here.
    if (label.empty())
        label = UnlabelledCommandName(event.GetId());
    // Numbered, so that a command run twice in a row is two lines (the log folds repeated lines).
    ZLOG_INFO("DrillFrame::NoteCommand", "#%lu command %d \"%s\"", ++commandsNoted, event.GetId(), label);
}

// The event's id is the tool to switch to. The event table binds this request with wxID_ANY, which
// leaves the id free to carry that value. Without a tool object the request is dropped.
void DrillFrame::OnSetToolRequest(wxCommandEvent& event)
{
    if (tools)
        tools->SetTool(event.GetId());
}

// ---- Update UI ----

void DrillFrame::OnUpdateSetCommands(wxUpdateUIEvent& event)
{
    // Read once, so that set, subset and count in the rules below belong to the same moment.
    const Location here = CurrentLocation();
    switch (event.GetId())
    {
    case 100:
    case 1026:
        // Disabled in the last set, whatever the count: with five sets it is enabled in set 3 and
        // disabled in set 5. An empty drill has 0 for both numbers and is disabled too.
        UpdateUIEnable(event, here.set != here.sets);
        break;
    case 101:
        // Just the first subset of set 1 turns this off. In set 1, subset 2, there is still an
        // earlier place to go to.
        UpdateUIEnable(event, !(here.set == 1 && here.subset == 0));
        break;
    case 1027:
        // Compared with the rule above, the count matters as well. At set 1, subset 0, count 6
        // this stays enabled, while id 101 is disabled there; at count 0 both are off.
        UpdateUIEnable(event, !(here.set == 1 && here.subset == 0 && here.count == 0));
        break;
    // The commands that change the sets and subsets: enabled exactly where the command changes the
    // drill, so that a choice that would do nothing cannot leave the user thinking it made a step
    // to undo, and never while the drill plays. The timeline's set buttons carry these ids too:
    // playback turns them off and these rules keep them off until it stops.
    case zeq::command_id::kConvertSetToSubset:
        UpdateUIEnable(event, SetCommands::CanConvertSetToSubset());
        break;
    case zeq::command_id::kConvertSubsetToSet:
        UpdateUIEnable(event, SetCommands::CanConvertSubsetToSet());
        break;
    case zeq::command_id::kRemoveSelectedFromSubset:
    case zeq::command_id::kCropSelectedFromSubset:
        UpdateUIEnable(event, SetCommands::CanChangeSubsetOfSelection());
        break;
    case zeq::command_id::kAddSet:
        UpdateUIEnable(event, SetCommands::CanAddSet());
        break;
    case zeq::command_id::kDeleteSet:
        UpdateUIEnable(event, SetCommands::CanDeleteSet());
        break;
    case zeq::command_id::kInsertSubset:
        UpdateUIEnable(event, SetCommands::CanInsertSubset());
        break;
    case zeq::command_id::kPrependSet:
        UpdateUIEnable(event, SetCommands::CanPrependSet());
        break;
    // An id without a rule gets no answer and keeps the state it has.
    default:
        break;
    }
}

// Decides the undo, clipboard, flip and visibility commands. What counts depends on the tool mode:
// 1101 looks at the performers and 1102 at the forms. The mode and the current tool are fetched
// once, ahead of the switch.
void DrillFrame::OnUpdateEditCommands(wxUpdateUIEvent& event)
{
    const int mode = ToolMode();
    // Null when there is no tool object, and then undo and redo go by the program's own list.
    Tool* tool = tools ? tools->GetCurrentTool() : nullptr;
    switch (event.GetId())
    {
    case wxID_UNDO:
        // A tool with its own undo list decides alone. If its list is empty the command is
        // disabled, even when UndoSingleton has steps, so that the user does not undo drill
        // changes while working inside the tool. The && binds tighter than the ?:, so a null tool
        // goes to UndoSingleton. Redo follows the same pattern.
        UpdateUIEnable(event, tool && tool->HasOwnUndoList() ? tool->CanUndo() : UndoSingleton::Instance()->CanUndo());
        break;
    case wxID_REDO:
        UpdateUIEnable(event, tool && tool->HasOwnUndoList() ? tool->CanRedo() : UndoSingleton::Instance()->CanRedo());
        break;
    // Copy and the flips act on the selected performers, or in form mode on the selected forms.
    case wxID_COPY:
    case zeq::command_id::kFlipHorizontally:
    case zeq::command_id::kFlipVertically:
        // Any mode other than 1101 and 1102 disables these, including for a selection left over
        // from another mode.
        if (mode == 1101)
            UpdateUIEnable(event, SelectionSize() != 0);
        else if (mode == 1102)
            UpdateUIEnable(event, HasSelectedForm());
        else
            UpdateUIEnable(event, false);
        break;
    case wxID_PASTE:
        // Pasting depends on what has been copied and not on what is selected. Each mode has a
        // store of its own, so copied performer positions do not enable the command in form mode,
        // nor copied forms in performer mode.
        if (mode == 1101)
            UpdateUIEnable(event, !PerformerListSingleton::Instance()->GetPositionMap().empty());
        else if (mode == 1102)
            UpdateUIEnable(event, DrillSetListSingleton::Instance()->HasCopiedForms());
        else
            UpdateUIEnable(event, false);
        break;
    case 340:
        // Needs a selection, whereas id 341 below asks whether any performer is hidden and ignores
        // the selection.
        UpdateUIEnable(event, SelectionSize() > 0);
        break;
    case 341:
        UpdateUIEnable(event, PerformerListSingleton::Instance()->HasHiddenPerformers());
        break;
    default:
        break;
    }
}

// Besides its own rules this handler refreshes the undo and redo buttons and the toggle toolbar.
// That happens at the end for either id bound to it, so an early return added above would leave
// those buttons stale.
void DrillFrame::OnUpdateMiscCommands(wxUpdateUIEvent& event)
{
    if (event.GetId() == 1202)
    {
        DrillMediaCtrl* music = DrillMediaCtrl::Instance();
        // Disabled both when there is no media control and when it has nothing loaded.
        UpdateUIEnable(event, music && music->IsLoaded());
    }
    else if (event.GetId() == 16002 && recentMenu)
    {
        // The update event serves as the moment to rebuild the menu, so its entries are current
        // when they are shown. No enable answer is given for this id.
        BuildRecentFilesMenu(recentMenu);
    }
    UpdateUndoRedoButtons();
    UpdateToggleToolbar();
}

void DrillFrame::OnUpdateSaveForms(wxUpdateUIEvent& event)
{
    // Load Forms is always enabled when the drill is not playing (the rule that playback turns off
    // needs one that turns it on again).
    UpdateUIEnable(event, event.GetId() == zeq::command_id::kLoadForms || HasSelectedForm());
}

// OnSnap stores the command id as the snap kind, so the item whose id equals the stored kind is
// the checked one. With kSnapOff stored none of the ids in this rule's range matches, and all
// three lose their mark. Without a Gui the marks stay as they are.
void DrillFrame::OnUpdateSnap(wxUpdateUIEvent& event)
{
    if (Gui* gui = GetGui())
        UpdateUICheck(event, gui->GetSnapType() == event.GetId());
}

// Enables the performer commands by the size of the selection and, for some, by the place in the
// drill. Playback is not asked about here, because prv_RefuseWhilePlaying disables the waiting ids
// itself.
void DrillFrame::OnUpdatePerformerCommands(wxUpdateUIEvent& event)
{
    const int selected = SelectionSize();
    const Location here = CurrentLocation();
    // Revert, Follow the Leader and Rotate Path open onto the current location, which runs on while
    // the drill plays (Revert takes the playback range for its stretch, the other two hold the
    // subset's first count and give the subset to the selected performers): they wait for playback
    // to stop, as WaitsForPlaybackToStop says.
    switch (event.GetId())
    {
    case 312:
        UpdateUIEnable(event, selected > 0);
        break;
    case 1009:
        UpdateUIEnable(event, selected > 0);
        break;
    case 824:
        // Two performers are the least this command accepts; a single one leaves it disabled.
        UpdateUIEnable(event, selected > 1);
        break;
    case 830:
    case 831:
        // Needs a selected performer and a place after the very first subset. Set 1, subset 1
        // qualifies and set 1, subset 0 does not. An empty drill has set 0 and fails both halves
        // of the location test.
        UpdateUIEnable(event, selected > 0 && (here.set > 1 || (here.set == 1 && here.subset > 0)));
        break;
    case 832:
        // Needs a later set and ignores the selection: set 3 of 4 is enabled, set 4 of 4 is not.
        // With no sets, 0 < 0 is false.
        UpdateUIEnable(event, here.set < here.sets);
        break;
    default:
        break;
    }
    // Runs for each id bound here, with a rule or without, so the undo and redo buttons are kept
    // up to date by these events too.
    UpdateUndoRedoButtons();
}

// Covers starting playback, the speeds, the loop flag and the jumps through the drill. Some rules
// give the enabled state, some the check mark and the speeds both; what a rule does not mention
// stays as it was.
void DrillFrame::OnUpdatePlaybackCommands(wxUpdateUIEvent& event)
{
    switch (event.GetId())
    {
    case 104:
    case 105:
        // A single set has nothing to move to, so at least two are needed.
        UpdateUIEnable(event, DrillSetListSingleton::Instance()->GetNumberOfSets() > 1);
        break;
    case 1219:
    case 1220:
        // Enabled whenever the drill does not play (playback's refusal turns them off meanwhile).
        UpdateUIEnable(event, true);
        // The speed mode is counted from 1: 1219 - 1218 gives 1 and 1220 - 1218 gives 2. One mode
        // can match just one of the two ids, so they are never both checked.
        UpdateUICheck(event, PerformerListSingleton::Instance()->GetSpeedMode() == event.GetId() - 1218);
        break;
    case zeq::command_id::kGoToSet:
    case zeq::command_id::kGoToStartOfDrill:
    case zeq::command_id::kGoToEndOfDrill:
        // The constant true is no empty rule: playback disables these ids, and this answer is what
        // enables them again once it has stopped.
        UpdateUIEnable(event, true);
        break;
    case 1221:
        // The loop flag itself, the one that playback reads and the timeline's toggle shows.
        UpdateUICheck(event, DrillSetListSingleton::Instance()->GetTimelineModel().IsLoopPlaybackOn());
        break;
    default:
        break;
    }
}

// The tool mode and the command id are the same number, so equality picks the checked item. The
// rule runs for each id of the range in turn, which clears the others without code to do so.
void DrillFrame::OnUpdateModeRadio(wxUpdateUIEvent& event)
{
    UpdateUICheck(event, ToolMode() == event.GetId());
}

// The same comparison for the selection kind, held by the Gui. While there is none, no answer is
// given and the marks stay as they are.
void DrillFrame::OnUpdateSelectionRadio(wxUpdateUIEvent& event)
{
    if (Gui* gui = GetGui())
        UpdateUICheck(event, gui->GetSelectionType() == event.GetId());
}

// The view mode is read from the frame itself, so unlike the two Gui rules this one answers even
// before a Gui exists. OnViewMode passes the command id on as the mode, which is why the two can
// be compared.
void DrillFrame::OnUpdateViewRadio(wxUpdateUIEvent& event)
{
    UpdateUICheck(event, GetViewMode() == event.GetId());
}
