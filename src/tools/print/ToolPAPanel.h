// The panel of the Arrows tool: "New Arrow" arms the tool, "Delete" removes the arrow it holds.
#pragma once

#include "widgets/ToolPanel.h"

class ToolPrintArrow;

class ToolPAPanel : public ToolPanel
{
public:
    static constexpr int kNewArrow = 1255;

    explicit ToolPAPanel(wxWindow* parent);

    void SetTool(ToolPrintArrow* owner);
    void OnButtonNewArrow(wxCommandEvent& event);
    void OnButtonDelete(wxCommandEvent& event);

private:
    ToolPrintArrow* arrowTool = nullptr;

    wxDECLARE_EVENT_TABLE();
};
