// The panel of the Arrows tool: "New Arrow" arms the tool, "Delete" removes the arrow it holds.
#pragma once

#include "tools/ToolPanelOf.h"

class ToolPrintArrow;

class ToolPAPanel : public ToolPanelOf<ToolPrintArrow>
{
public:
    static constexpr int kNewArrow = 1255;

    explicit ToolPAPanel(wxWindow* parent);

    void OnButtonNewArrow(wxCommandEvent& event);
    void OnButtonDelete(wxCommandEvent& event);

private:

    wxDECLARE_EVENT_TABLE();
};
