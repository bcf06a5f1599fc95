// The view, tool and playback commands.
#include "frame/DrillFrame.h"

#include <string>

#include "app/DialogAbout.h"
#include "app/DialogCredits.h"
#include "app/Tremolan.h"
#include "drill/DrillSetListSingleton.h"
#include "timeline/PanelMain.h"
#include "tools/ToolSingleton.h"
#include "tools/forms/FormToolFactory.h"
#include "tools/forms/ToolForm.h"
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
    prv_OpenFormTool(814);
}

void DrillFrame::OnBlockTool(wxCommandEvent&)
{
    prv_OpenFormTool(813);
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
    // The choice re-creates this window: it runs once this handler has returned.
    if (Tremolan* app = Tremolan::Get())
        app->CallAfter([app] { app->SelectLanguage(); });
}

void DrillFrame::OnCircleTool(wxCommandEvent&)
{
    prv_OpenFormTool(812);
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
    prv_OpenFormTool(810);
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
    prv_OpenFormTool(811);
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

void DrillFrame::OnToggleFollowPerformer(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnToggleFollowPerformer");
}

void DrillFrame::prv_OpenFormTool(int id)
{
    // A new form, never a conversion of the one selected.
    DrillSetListSingleton::Instance()->DeSelectAllFormsExcept(std::string());
    ToolSingleton* tools = ToolSingleton::Instance();
    if (tools != nullptr && tools->SetTool(id) && tools->IsCurrentTool(id))
        if (auto* tool = dynamic_cast<ToolForm*>(tools->GetCurrentTool()))
            tool->StartNewForm();
    if (panelMain != nullptr)
        panelMain->UpdateView();
}

void DrillFrame::OnToolCommand(wxCommandEvent& event)
{
    if (ToolSingleton* tools = ToolSingleton::Instance())
        tools->SetTool(event.GetId());
    RefreshDrillView();
}

void DrillFrame::OnToolMode(wxCommandEvent& event)
{
    constexpr int kFormMode = 1102;
    constexpr int kPathMode = 1103;
    constexpr int kWelcomeTool = 899;
    const int mode = event.GetId();
    ToolSingleton* tools = ToolSingleton::Instance();
    if (tools == nullptr)
        return;
    if (mode != kPathMode && tools->IsCurrentTool(kPathMode))
        tools->SetTool(kWelcomeTool);
    if (mode == kPathMode)
        tools->SetTool(kPathMode);
    // Leaving the forms mode drops a form that is still being created.
    if (mode != kFormMode && FormToolFactory::IsFormTool(tools->GetCurrentToolId()))
        if (auto* tool = dynamic_cast<ToolForm*>(tools->GetCurrentTool()); tool != nullptr && tool->IsCreationMode())
            tool->DropCurrentForm();
    tools->SetToolMode(mode);
    if (panelMain != nullptr)
        panelMain->UpdateView();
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
