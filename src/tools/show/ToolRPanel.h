// The revert tool's panel: the target readout, two buttons that move the target, "Skip Over" or
// "Step Through", and "Perform Revert". The target lives in the timeline's playback range start
// between display updates; the end follows the current subset.
#pragma once

#include "tools/ToolPanelIds.h"
#include "widgets/ToolPanel.h"

class myPropertiesButton;
class mySkinRadioButton;
class myStaticText;

// The controls of ToolRPanel that tests reach through GetControls; the panel derives
// from this struct and names them as its own members.
struct ToolRPanelControls
{
    mySkinRadioButton* skipOver = nullptr;
    mySkinRadioButton* stepThrough = nullptr;
    myPropertiesButton* perform = nullptr;
};

class ToolRPanel : public ToolPanel, public ToolRPanelIds, private ToolRPanelControls
{
public:
    explicit ToolRPanel(wxWindow* parent);
    ~ToolRPanel() override;

    void UpdateToolDisplay() override;

    int GetTargetSet() const { return targetSet; }
    int GetTargetSubset() const { return targetSubset; }
    wxString GetTargetText() const;
    const ToolRPanelControls& GetControls() const { return *this; }

private:
    // Writes the target into the range start and re-derives the range counts.
    void prv_ApplyTarget();

    void OnButtonPreviousSubset(wxCommandEvent& event);
    void OnButtonNextSubset(wxCommandEvent& event);
    void OnButtonRevertOk(wxCommandEvent& event);

    int targetSet = 1;
    int targetSubset = 0;
    myStaticText* targetText = nullptr;

    wxDECLARE_EVENT_TABLE();
};
