// The circle tool's panel: "Global Properties" (dots, interval and radius with their locks, the
// number of sides, create, delete, flips) and "Ordering".
#pragma once

#include "tools/forms/FormToolPanel.h"

class FormCircle;
class ToolFormCircle;

class ToolFCPanel : public FormToolPanel
{
public:
    ToolFCPanel(wxWindow* parent, ToolFormCircle* tool);
    void UpdateToolDisplay() override;

    mySpinCtrlFloat* GetRadiusSpin() const { return radiusSpin; }
    mySpinCtrl* GetSidesSpin() const { return sidesSpin; }

private:
    FormCircle* prv_Circle();
    void OnSpinNumberOfDots(wxSpinEvent& event);
    void OnSpinInterval(wxSpinEvent& event);
    void OnSpinRadius(wxSpinEvent& event);
    void OnSpinNumberOfSides(wxSpinEvent& event);

    mySpinCtrlFloat* radiusSpin = nullptr;
    mySpinCtrl* sidesSpin = nullptr;

    wxDECLARE_EVENT_TABLE();
};
