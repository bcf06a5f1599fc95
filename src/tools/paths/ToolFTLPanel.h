// The follow-the-leader tool's panel: "Global Properties" ("Reverse Start Pos", "Auto Adjust",
// "Finish Setting Points" then "Accept Path", "Cancel") and "Segment Properties" (the segment
// choice, straight or curved, set to all, split, delete). Every change of the path but a split is
// applied to the performers at once.
#pragma once

#include "tools/ToolPanelIds.h"
#include "widgets/ToolPanel.h"

class Bezier;
class ToolFollowLeader;
class myPropertiesButton;
class mySkinCheckBox;
class mySkinRadioButton;
class wxComboBox;

// The controls of ToolFTLPanel that tests reach through GetControls; the panel derives
// from this struct and names them as its own members.
struct ToolFTLPanelControls
{
    mySkinRadioButton* curveRadio = nullptr;
    mySkinRadioButton* lineRadio = nullptr;
    wxComboBox* segmentChoice = nullptr;
    mySkinCheckBox* autoAdjust = nullptr;
    myPropertiesButton* reverseButton = nullptr;
    myPropertiesButton* finishButton = nullptr;
};

class ToolFTLPanel : public ToolPanel, public ToolFTLPanelIds, private ToolFTLPanelControls
{
public:
    explicit ToolFTLPanel(wxWindow* parent);

    void UpdateToolDisplay() override;

    int GetCurrentSegment() const { return currentSegment; }
    const ToolFTLPanelControls& GetControls() const { return *this; }

private:
    ToolFollowLeader* prv_Tool() const;
    Bezier* prv_Path() const;
    wxSizer* BuildSegmentSection();
    void RefreshSegmentType();
    // Apply, view, panel after an edit of the path.
    void prv_AfterEdit(bool apply);

    void OnButtonFinishSettingPoints(wxCommandEvent& event);
    void OnButtonCancel(wxCommandEvent& event);
    void OnButtonReverseStartPos(wxCommandEvent& event);
    void OnButtonSplitSegment(wxCommandEvent& event);
    void OnButtonDeleteSegment(wxCommandEvent& event);
    void OnButtonSetToAllSegments(wxCommandEvent& event);
    void OnRadioCurve(wxCommandEvent& event);
    void OnRadioLine(wxCommandEvent& event);
    void OnComboSegment(wxCommandEvent& event);
    void OnCheckAutoAdjust(wxCommandEvent& event);

    int currentSegment = 0;
    myPropertiesButton* cancelButton = nullptr;

    wxDECLARE_EVENT_TABLE();
};
