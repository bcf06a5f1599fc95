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

// The controls of ToolSwPPanel that tests reach through GetControls; the panel derives
// from this struct and names them as its own members.
struct ToolSwPPanelControls
{
    mySpinCtrl* rotateBy = nullptr;
};

class ToolSwPPanel : public ToolPanel, public ToolSwPPanelIds, private ToolSwPPanelControls
{
public:
    explicit ToolSwPPanel(wxWindow* parent);
    ~ToolSwPPanel() override;

    void UpdateToolDisplay() override;

    int GetUntilSet() const { return untilSet; }
    int GetUntilSubset() const { return untilSubset; }
    wxString GetFromText() const;
    wxString GetUntilText() const;
    const ToolSwPPanelControls& GetControls() const { return *this; }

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
    myPropertiesButton* perform = nullptr;

    wxDECLARE_EVENT_TABLE();
};
