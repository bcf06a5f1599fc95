// The rotate-path tool's panel: the angle in whole degrees and "Perform Rotation". The section is
// enabled only while the tool has a rotation pending.
#pragma once

#include "tools/ToolPanelIds.h"
#include "widgets/ToolPanel.h"

class mySpinCtrl;
class ToolRotatePath;
class wxSpinEvent;

class ToolRPPanel : public ToolPanel, public ToolRPPanelIds
{
public:
    explicit ToolRPPanel(wxWindow* parent);

    void UpdateToolDisplay() override;

    mySpinCtrl* GetAngleSpin() const { return angle; }

private:
    ToolRotatePath* prv_Tool() const;

    void OnSpinAngle(wxSpinEvent& event);
    void OnTextEnterAngle(wxCommandEvent& event);
    void OnButtonPerformRotation(wxCommandEvent& event);

    mySpinCtrl* angle = nullptr;

    wxDECLARE_EVENT_TABLE();
};
