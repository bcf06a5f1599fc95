// The commands that open a tool (those that need more than the switch act on the new tool only
// when the switch succeeded), the tool pane's close box, and the Help menu's small commands.
#include <wx/aui/aui.h>
#include <wx/utils.h>

#include "drill/DrillSetListSingleton.h"
#include "ensemble/PerformerListSingleton.h"
#include "frame/DrillFrame.h"
#include "platform/Browser.h"
#include "platform/Log.h"
#include "platform/PromptService.h"
#include "frame/PanelMain.h"
#include "tools/ToolSingleton.h"
#include "tools/paths/ToolFollowLeader.h"
#include "tools/show/ToolRotatePath.h"
#include "tools/show/ToolSwitchPerformer.h"

#include "foundation/ToolModeIds.h"

namespace frame_tool_openers
{
// Used below as a tool id as well as a mode: OnPaneClose compares both against it.
constexpr int kPathTool = zeq::tool_id::kPathMode;
using zeq::tool_id::kPerformerMode;
constexpr const char* kHelpCentre = "https://www.tremolan.com/tremolan-help-center";

// The current location is set 1's first subset, where no path leads in.
bool AtFirstSubset(DrillSetListSingleton* setList)
{
    // GetCurrentSet returns the set and writes the subset through the pointer. Set 1 with subset 0
    // gives true; set 1 with subset 1, or set 2 with subset 0, gives false.
    int subset = 0;
    return setList->GetCurrentSet(&subset) == 1 && subset == 0;
}
} // namespace frame_tool_openers

bool DrillFrame::prv_OpenTool(int id)
{
    // True means that tools exists and accepted the switch, so callers may use tools without
    // another check inside the success branch.
    return tools && tools->SetTool(id);
}

void DrillFrame::OnCanvasEditorTool(wxCommandEvent&)
{
    // The result is ignored: the refresh follows whether or not the tool was switched.
    prv_OpenTool(805);
    RefreshDrillView();
}

void DrillFrame::OnPropsTool(wxCommandEvent&)
{
    prv_OpenTool(823);
    RefreshDrillView();
}

void DrillFrame::OnGroupsTool(wxCommandEvent&)
{
    prv_OpenTool(802);
    UpdateView();
}

void DrillFrame::OnNewPerformersTool(wxCommandEvent&)
{
    prv_OpenTool(311);
    UpdateView();
}

void DrillFrame::OnPerformerLabelTool(wxCommandEvent&)
{
    prv_OpenTool(821);
    UpdateView();
}

void DrillFrame::OnCascadeTool(wxCommandEvent&)
{
    prv_OpenTool(832);
    UpdateView();
}

void DrillFrame::OnRevertTool(wxCommandEvent&)
{
    // Unlike most openers here, this one requests no redraw of its own.
    prv_OpenTool(822);
}

void DrillFrame::OnRenderToVideoTool(wxCommandEvent&)
{
    prv_OpenTool(99);
}

void DrillFrame::OnFollowLeaderTool(wxCommandEvent&)
{
    // Both conditions are tested before the switch, so a refused command leaves the current tool
    // in place and redraws nothing.
    PerformerGroup* selection = performerList->GetSelection(false);
    if (!selection || frame_tool_openers::AtFirstSubset(setList))
        return;
    if (prv_OpenTool(830))
    {
        // The cast guards against the current tool being of another type, in which case no path is
        // created.
        if (auto* tool = dynamic_cast<ToolFollowLeader*>(tools->GetCurrentTool()))
            tool->CreateNewPath(selection);
    }
    UpdateView();
}

void DrillFrame::OnRotatePathTool(wxCommandEvent&)
{
    PerformerGroup* selection = performerList->GetSelection(false);
    if (!selection || frame_tool_openers::AtFirstSubset(setList))
        return;
    if (prv_OpenTool(831))
    {
        // The selection fetched before the switch is what the new tool receives.
        if (auto* tool = dynamic_cast<ToolRotatePath*>(tools->GetCurrentTool()))
            tool->SetPerformers(selection);
    }
    UpdateView();
}

void DrillFrame::OnSwitchPerformersTool(wxCommandEvent&)
{
    PerformerGroup* selection = performerList->GetSelection(false);
    // Only a selection is needed; the first subset of set 1 is accepted here, unlike for the two
    // path tools above.
    if (!selection)
        return;
    if (prv_OpenTool(824))
    {
        if (auto* tool = dynamic_cast<ToolSwitchPerformer*>(tools->GetCurrentTool()))
            tool->SetPerformers(selection);
    }
    UpdateView();
}

void DrillFrame::OnPaneClose(wxAuiManagerEvent& event)
{
    wxAuiPaneInfo* pane = event.GetPane();
    // Other panes return before the veto, so their closing goes on as usual.
    if (!pane || pane->name != "ToolPane")
        return;
    // The tool pane stays; closing it means going back to the default tool.
    event.Veto();
    if (tools)
    {
        // Mode and tool are read before SetTool(0), because afterwards the current tool would no
        // longer be the one being closed.
        const int mode = tools->GetToolMode();
        const int tool = tools->GetCurrentToolId();
        // The mode changes only if the switch succeeded and both the mode and the tool were the
        // path one. With another tool open in path mode, closing the pane keeps path mode.
        if (tools->SetTool(0) && mode == frame_tool_openers::kPathTool && tool == frame_tool_openers::kPathTool)
            tools->SetToolMode(frame_tool_openers::kPerformerMode);
    }
    RefreshDrillView();
}

void DrillFrame::OnLogSetData(wxCommandEvent&)
{
    // The message follows unconditionally, as no result of the validation is looked at.
    performerList->ValidatePerformerSetData();
    PromptService::Instance().ShowMessage(_("Logging Set Data Complete"), _("Tremolan"), wxOK | wxCENTRE, this);
}

void DrillFrame::OnHelp(wxCommandEvent&)
{
    if (zeq::browser::Open(frame_tool_openers::kHelpCentre))
        return;
    // Reached only when Open reports failure; the text includes the address so that the user can
    // open it by hand.
    PromptService::Instance().ShowMessage(
        wxString::Format(_("No web browser could be started to show the online help.\nThe help is at %s"),
                         frame_tool_openers::kHelpCentre),
        _("Online Help"), wxOK | wxICON_ERROR, this);
}

// The empty body still consumes the command: without a call to Skip, wxWidgets treats the event as
// handled and looks no further.
void DrillFrame::OnIgnoredCommand(wxCommandEvent&)
{
}
