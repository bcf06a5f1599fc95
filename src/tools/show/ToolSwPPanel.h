// The switch-performers tool's panel: From (the current subset) and Until readouts, four buttons
// that move Until, the rotate amount and "Perform Switch". From lives in the timeline's playback
// range start, Until in its end; each display update re-reads them.
#pragma once

#include "tools/ToolPanelIds.h"
#include "widgets/ToolPanel.h"

class PanelTimeline;
class myPropertiesButton;
class mySpinCtrl;
class myStaticText;

class ToolSwPPanel : public ToolPanel, public ToolSwPPanelIds
{
public:
    explicit ToolSwPPanel(wxWindow* parent);
    ~ToolSwPPanel() override;

    void UpdateToolDisplay() override;

    int GetUntilSet() const { return untilSet; }
    int GetUntilSubset() const { return untilSubset; }
    wxString GetFromText() const;
    wxString GetUntilText() const;
    mySpinCtrl* GetRotateBy() const { return rotateBy; }

private:
    // Writes Until into the range end, re-derives the range counts and redraws.
    void ApplyUntil();

    void OnButtonFirstSet(wxCommandEvent& event);
    void OnButtonLastSet(wxCommandEvent& event);
    void OnButtonNextSubset(wxCommandEvent& event);
    void OnButtonPreviousSubset(wxCommandEvent& event);
    void OnButtonPerformSwitch(wxCommandEvent& event);

    int untilSet = 1;
    int untilSubset = 0;
    myStaticText* fromText = nullptr;
    myStaticText* untilText = nullptr;
    mySpinCtrl* rotateBy = nullptr;
    myPropertiesButton* perform = nullptr;

    wxDECLARE_EVENT_TABLE();
};
