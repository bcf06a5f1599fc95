// The arc tool's panel: "Global Properties" (dots and interval with their locks, the number of
// sides, create, delete, flips on 3004 and 3005) and "Ordering".
#pragma once

#include "tools/ToolPanelIds.h"
#include "tools/forms/FormToolPanel.h"

class FormArc;
class ToolFormArc;

class ToolFAPanel : public FormToolPanel, public ToolFAPanelIds
{
public:
    ToolFAPanel(wxWindow* parent, ToolFormArc* tool);
    void UpdateToolDisplay() override;

    mySpinCtrl* GetSidesSpin() const { return sidesSpin; }

private:
    FormArc* prv_Arc();
    void OnArcFlipHorizontal(wxCommandEvent& event);
    void OnArcFlipVertical(wxCommandEvent& event);
    void OnSpinNumberOfDots(wxSpinEvent& event);
    void OnSpinInterval(wxSpinEvent& event);
    void OnSpinNumberOfSides(wxSpinEvent& event);

    mySpinCtrl* sidesSpin = nullptr;

    wxDECLARE_EVENT_TABLE();
};
