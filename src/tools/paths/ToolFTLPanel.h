// The follow-the-leader tool's panel: "Global Properties" ("Reverse Start Pos", "Auto Adjust",
// "Finish Setting Points" then "Accept Path", "Cancel") and "Segment Properties" (the segment
// choice, straight or curved, set to all, split, delete). Every change of the path but a split is
// applied to the performers at once.
#pragma once

#include "widgets/ToolPanel.h"
#include "tools/PathSegmentIds.h"

class Bezier;
class ToolFollowLeader;
class myPropertiesButton;
class mySkinCheckBox;
class mySkinRadioButton;
class wxComboBox;

class ToolFTLPanel : public ToolPanel
{
public:
    static constexpr int kLine = zeq::segment_id::kStraight;
    static constexpr int kCurve = zeq::segment_id::kCurve;
    static constexpr int kCancel = 16;
    static constexpr int kSegmentChoice = zeq::segment_id::kSegmentChoice;
    static constexpr int kReverseStartPos = 534;
    static constexpr int kDeleteSegment = zeq::segment_id::kDeleteSegment;
    static constexpr int kAutoAdjust = zeq::segment_id::kAutoAdjust;
    static constexpr int kSetToAllSegments = zeq::segment_id::kSetToAllSegments;
    static constexpr int kFinishSettingPoints = 1072;
    static constexpr int kSplitSegment = zeq::segment_id::kSplitSegment;

    explicit ToolFTLPanel(wxWindow* parent);
    ~ToolFTLPanel() override;

    void UpdateToolDisplay() override;

    int GetCurrentSegment() const { return currentSegment; }
    myPropertiesButton* GetFinishButton() const { return finishButton; }
    myPropertiesButton* GetReverseButton() const { return reverseButton; }
    wxComboBox* GetSegmentChoice() const { return segmentChoice; }
    mySkinRadioButton* GetLineRadio() const { return lineRadio; }
    mySkinRadioButton* GetCurveRadio() const { return curveRadio; }
    mySkinCheckBox* GetAutoAdjust() const { return autoAdjust; }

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
    mySkinRadioButton* curveRadio = nullptr;
    mySkinRadioButton* lineRadio = nullptr;
    wxComboBox* segmentChoice = nullptr;
    mySkinCheckBox* autoAdjust = nullptr;
    myPropertiesButton* reverseButton = nullptr;
    myPropertiesButton* finishButton = nullptr;
    myPropertiesButton* cancelButton = nullptr;

    wxDECLARE_EVENT_TABLE();
};
