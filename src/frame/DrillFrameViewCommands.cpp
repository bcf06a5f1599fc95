// The view, tool and playback commands.
#include "frame/DrillFrame.h"

#include "app/DialogAbout.h"
#include "app/DialogCredits.h"
#include "platform/NotBuiltYet.h"
#include "platform/PromptService.h"

void DrillFrame::OnAbout(wxCommandEvent&)
{
    DialogAbout dialog(this, wxID_ABOUT, _("About Tremolan"), wxDefaultPosition, wxSize(460, 228),
                       wxDEFAULT_DIALOG_STYLE);
    PromptService::Instance().ShowDialog(dialog);
}

void DrillFrame::OnArcTool(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnArcTool");
}

void DrillFrame::OnBlockTool(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnBlockTool");
}

void DrillFrame::OnCameraPreset(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnCameraPreset");
}

void DrillFrame::OnCanvasEditorTool(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnCanvasEditorTool");
}

void DrillFrame::OnCascadeTool(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnCascadeTool");
}

void DrillFrame::OnCenterView(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnCenterView");
}

void DrillFrame::OnChangeLanguage(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnChangeLanguage");
}

void DrillFrame::OnCircleTool(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnCircleTool");
}

void DrillFrame::OnCommandMisc(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnCommandMisc");
}

void DrillFrame::OnCredits(wxCommandEvent&)
{
    DialogCredits dialog(this, 16020, _("Tremolan Credits"), wxDefaultPosition, wxSize(600, 400),
                         wxDEFAULT_DIALOG_STYLE);
    PromptService::Instance().ShowDialog(dialog);
}

void DrillFrame::OnCurveTool(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnCurveTool");
}

void DrillFrame::OnFollowLeaderTool(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnFollowLeaderTool");
}

void DrillFrame::OnGroupsTool(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnGroupsTool");
}

void DrillFrame::OnHelp(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnHelp");
}

void DrillFrame::OnIgnoredCommand(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnIgnoredCommand");
}

void DrillFrame::OnLineTool(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnLineTool");
}

void DrillFrame::OnLogSetData(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnLogSetData");
}

void DrillFrame::OnLoopToggle(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnLoopToggle");
}

void DrillFrame::OnNewPerformersTool(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnNewPerformersTool");
}

void DrillFrame::OnPerformerLabelTool(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnPerformerLabelTool");
}

void DrillFrame::OnPlayAll(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnPlayAll");
}

void DrillFrame::OnPlayRange(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnPlayRange");
}

void DrillFrame::OnPropsTool(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnPropsTool");
}

void DrillFrame::OnRenderToVideoTool(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnRenderToVideoTool");
}

void DrillFrame::OnRevertTool(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnRevertTool");
}

void DrillFrame::OnRotatePathTool(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnRotatePathTool");
}

void DrillFrame::OnSnap(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnSnap");
}

void DrillFrame::OnSpeedToggle(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnSpeedToggle");
}

void DrillFrame::OnStopPlayback(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnStopPlayback");
}

void DrillFrame::OnSwitchPerformersTool(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnSwitchPerformersTool");
}

void DrillFrame::OnToggleAllPaths(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnToggleAllPaths");
}

void DrillFrame::OnToggleAutoFit(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnToggleAutoFit");
}

void DrillFrame::OnToggleCanvasTextures(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnToggleCanvasTextures");
}

void DrillFrame::OnToggleEquipment(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnToggleEquipment");
}

void DrillFrame::OnToggleFollowPerformer(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnToggleFollowPerformer");
}

void DrillFrame::OnToggleForms(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnToggleForms");
}

void DrillFrame::OnToggleGrid(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnToggleGrid");
}

void DrillFrame::OnToggleGroups(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnToggleGroups");
}

void DrillFrame::OnToggleLabels(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnToggleLabels");
}

void DrillFrame::OnToggleNextPath(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnToggleNextPath");
}

void DrillFrame::OnTogglePaperMode(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnTogglePaperMode");
}

void DrillFrame::OnTogglePathColours(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnTogglePathColours");
}

void DrillFrame::OnTogglePerformerDetail(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnTogglePerformerDetail");
}

void DrillFrame::OnTogglePerformers(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnTogglePerformers");
}

void DrillFrame::OnTogglePreviousPath(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnTogglePreviousPath");
}

void DrillFrame::OnToggleProps(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnToggleProps");
}

void DrillFrame::OnToggleScenery(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnToggleScenery");
}

void DrillFrame::OnToggleSnapToGrid(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnToggleSnapToGrid");
}

void DrillFrame::OnToolCommand(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnToolCommand");
}

void DrillFrame::OnToolMode(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnToolMode");
}

void DrillFrame::OnViewMode(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnViewMode");
}

void DrillFrame::OnZoomIn(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnZoomIn");
}

void DrillFrame::OnZoomOut(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnZoomOut");
}

void DrillFrame::OnPaneClose(wxAuiManagerEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnPaneClose");
}
