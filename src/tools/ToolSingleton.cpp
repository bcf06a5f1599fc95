#include "tools/ToolSingleton.h"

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

void ToolSingleton::SetTool(int)
{
    NOT_BUILT_YET_VOID("ToolSingleton::SetTool");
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

bool ToolSingleton::IsCurrentTool(int) const
{
    NOT_BUILT_YET("ToolSingleton::IsCurrentTool");
}
