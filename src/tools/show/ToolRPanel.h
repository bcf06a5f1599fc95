// The revert tool's panel: the target readout, two buttons that move the target, "Skip Over" or
// "Step Through", and "Perform Revert". The target lives in the timeline's playback range start
// between display updates; the end follows the current subset.
#pragma once

#include "widgets/ToolPanel.h"

class myPropertiesButton;
class mySkinRadioButton;
class myStaticText;

class ToolRPanel : public ToolPanel
{
public:
    static constexpr int kSkipOver = 30;
    static constexpr int kStepThrough = 31;
    static constexpr int kNextSubset = 1013;
    static constexpr int kPreviousSubset = 1014;
    static constexpr int kPerform = 5100;

    explicit ToolRPanel(wxWindow* parent);
    ~ToolRPanel() override;

    void UpdateToolDisplay() override;

    int GetTargetSet() const { return targetSet; }
    int GetTargetSubset() const { return targetSubset; }
    wxString GetTargetText() const;
    mySkinRadioButton* GetSkipOver() const { return skipOver; }
    mySkinRadioButton* GetStepThrough() const { return stepThrough; }
    myPropertiesButton* GetPerformButton() const { return perform; }

private:
    // Writes the target into the range start and re-derives the range counts.
    void prv_ApplyTarget();

    void OnButtonPreviousSubset(wxCommandEvent& event);
    void OnButtonNextSubset(wxCommandEvent& event);
    void OnButtonRevertOk(wxCommandEvent& event);

    int targetSet = 1;
    int targetSubset = 0;
    myStaticText* targetText = nullptr;
    mySkinRadioButton* skipOver = nullptr;
    mySkinRadioButton* stepThrough = nullptr;
    myPropertiesButton* perform = nullptr;

    wxDECLARE_EVENT_TABLE();
};
