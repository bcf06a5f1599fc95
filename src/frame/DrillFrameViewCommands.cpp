// The view, tool and playback commands.
#include "frame/DrillFrame.h"

#include <string>

#include "frame/DialogAbout.h"
#include "frame/DialogCredits.h"
#include "drill/DrillSetListSingleton.h"
#include "foundation/ToolModeIds.h"
#include "frame/ApplicationServices.h"
#include "frame/PanelMain.h"
#include "tools/ToolSingleton.h"
#include "tools/forms/FormToolFactory.h"
#include "tools/forms/ToolForm.h"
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

void DrillFrame::OnChangeLanguage(wxCommandEvent&)
{
    // The choice re-creates this window: it runs once this handler has returned.
    ApplicationServices::Instance().SelectLanguageLater();
}

void DrillFrame::OnCircleTool(wxCommandEvent&)
{
    prv_OpenFormTool(812);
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

void DrillFrame::OnLineTool(wxCommandEvent&)
{
    prv_OpenFormTool(811);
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
    constexpr int kFormMode = zeq::tool_id::kFormMode;
    constexpr int kPathMode = zeq::tool_id::kPathMode;
    constexpr int kWelcomeTool = zeq::tool_id::kWelcomeTool;
    const int mode = event.GetId();
    // A toggle that Ctrl+Tab queued may come after the shutdown: the registry it finds then is gone,
    // and none is made again.
    ToolSingleton* tools = ToolSingleton::Existing();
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
