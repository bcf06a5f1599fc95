#include "tools/ToolSingleton.h"

#include "frame/DrillFrame.h"
#include "frame/FrameEvents.h"
#include "platform/NotBuiltYet.h"

ToolSingleton* ToolSingleton::Instance()
{
    NOT_BUILT_YET("ToolSingleton::Instance");
}

int ToolSingleton::GetToolMode() const
{
    NOT_BUILT_YET("ToolSingleton::GetToolMode");
}

bool ToolSingleton::IsToolBusy() const
{
    NOT_BUILT_YET("ToolSingleton::IsToolBusy");
}

void ToolSingleton::UpdateToolDisplay()
{
    NOT_BUILT_YET_VOID("ToolSingleton::UpdateToolDisplay");
}

bool ToolSingleton::SetTool(int)
{
    NOT_BUILT_YET("ToolSingleton::SetTool");
}

void ToolSingleton::DestroyInstance()
{
    NOT_BUILT_YET_VOID("ToolSingleton::DestroyInstance");
}

void ToolSingleton::SetToolMode(int)
{
    NOT_BUILT_YET_VOID("ToolSingleton::SetToolMode");
}

void ToolSingleton::SetViewMode(int)
{
    NOT_BUILT_YET_VOID("ToolSingleton::SetViewMode");
}

bool ToolSingleton::IsCurrentTool(int) const
{
    NOT_BUILT_YET("ToolSingleton::IsCurrentTool");
}

int ToolSingleton::GetCurrentToolId() const
{
    NOT_BUILT_YET("ToolSingleton::GetCurrentToolId");
}

void ToolSingleton::SetAuiManager(wxAuiManager*)
{
    NOT_BUILT_YET_VOID("ToolSingleton::SetAuiManager");
}

void ToolSingleton::SetFrame(DrillFrame*)
{
    NOT_BUILT_YET_VOID("ToolSingleton::SetFrame");
}

void ToolSingleton::PostCommandToFrame(int id)
{
    if (DrillFrame* frame = DrillFrame::GetFrame())
        frame->GetEventHandler()->QueueEvent(new wxCommandEvent(EVT_FRAME_SET_TOOL, id));
}

int ToolSingleton::GetToolId() const
{
    NOT_BUILT_YET("ToolSingleton::GetToolId");
}

Tool* ToolSingleton::GetCurrentTool()
{
    NOT_BUILT_YET("ToolSingleton::GetCurrentTool");
}

bool ToolSingleton::HasActiveTool() const
{
    NOT_BUILT_YET("ToolSingleton::HasActiveTool");
}

void ToolSingleton::DrawTool(int)
{
    NOT_BUILT_YET_VOID("ToolSingleton::DrawTool");
}

bool ToolSingleton::ToolTakesCanvasClicks() const
{
    NOT_BUILT_YET("ToolSingleton::ToolTakesCanvasClicks");
}

void ToolSingleton::BeginPick()
{
    NOT_BUILT_YET_VOID("ToolSingleton::BeginPick");
}

void ToolSingleton::ProcessHits(int, const int*)
{
    NOT_BUILT_YET_VOID("ToolSingleton::ProcessHits");
}

void ToolSingleton::OnMouseMotion(double, double)
{
    NOT_BUILT_YET_VOID("ToolSingleton::OnMouseMotion");
}

