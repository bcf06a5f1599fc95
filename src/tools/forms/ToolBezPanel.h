// The curve tool's panel: "Global Properties" (dots and interval with their locks, "Auto Adjust",
// create or finish, the creation hint, delete or cancel, flips), "Segment Properties" (the segment
// choice, straight or curved, set to all, split, delete) and "Ordering".
#pragma once

#include "tools/forms/FormToolPanel.h"

class Bezier;
class FormBezier;
class ToolFormBezier;
class mySkinCheckBox;
class mySkinRadioButton;
class wxComboBox;

class ToolBezPanel : public FormToolPanel
{
public:
    ToolBezPanel(wxWindow* parent, ToolFormBezier* tool);
    ~ToolBezPanel() override;
    void UpdateToolDisplay() override;

    myPropertiesButton* GetCreateButton() const { return createButton; }
    myPropertiesButton* GetDeleteButton() const { return deleteButton; }
    wxComboBox* GetSegmentChoice() const { return segmentChoice; }
    myStaticText* GetCreationHint() const { return creationHint; }
    mySkinRadioButton* GetLineRadio() const { return lineRadio; }
    mySkinRadioButton* GetCurveRadio() const { return curveRadio; }
    int GetCurrentSegment() const { return currentSegment; }

private:
    FormBezier* prv_Curve();
    // The segment section's sizer.
    wxSizer* BuildSegmentSection();
    void ShowCreationHint();
    void RefreshSegmentType();
    // The spacing again after the path changed: the interval kept when it is locked, else the
    // dot count; then the performers move.
    void prv_Respread(FormBezier& curve);

    void OnButtonCreateNewForm(wxCommandEvent& event);
    void OnButtonDeleteForm(wxCommandEvent& event);
    void OnButtonDeleteSegment(wxCommandEvent& event);
    void OnButtonSplitSegment(wxCommandEvent& event);
    void OnButtonSetToAllSegments(wxCommandEvent& event);
    void OnCheckAutoAdjust(wxCommandEvent& event);
    void OnSpinNumberOfDots(wxSpinEvent& event);
    void OnSpinInterval(wxSpinEvent& event);
    void OnRadioLine(wxCommandEvent& event);
    void OnRadioCurve(wxCommandEvent& event);
    void OnComboSegment(wxCommandEvent& event);
    void prv_SetSegmentType(int type);

    ToolFormBezier* curveTool = nullptr;
    mySkinCheckBox* autoAdjust = nullptr;
    myStaticText* creationHint = nullptr;
    wxComboBox* segmentChoice = nullptr;
    mySkinRadioButton* lineRadio = nullptr;
    mySkinRadioButton* curveRadio = nullptr;
    int currentSegment = 0;

    wxDECLARE_EVENT_TABLE();
};
