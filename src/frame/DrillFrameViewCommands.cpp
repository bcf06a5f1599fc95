// The view, tool and playback commands.
#include "frame/DrillFrame.h"

#include "platform/NotBuiltYet.h"

void DrillFrame::OnAbout(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnAbout");
}

void DrillFrame::OnArcTool(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnArcTool");
}

void DrillFrame::OnBlockTool(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnBlockTool");
}

void DrillFrame::OnChangeLanguage(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnChangeLanguage");
}

void DrillFrame::OnCircleTool(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnCircleTool");
}

void DrillFrame::OnCredits(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnCredits");
}

void DrillFrame::OnCurveTool(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnCurveTool");
}

void DrillFrame::OnLineTool(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnLineTool");
}

void DrillFrame::OnToolCommand(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnToolCommand");
}

void DrillFrame::OnToolMode(wxCommandEvent&)
{
    NOT_BUILT_YET_VOID("DrillFrame::OnToolMode");
}
