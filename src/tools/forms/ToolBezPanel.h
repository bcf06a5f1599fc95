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

// The controls of ToolBezPanel that tests reach through GetControls; the panel derives
// from this struct and names them as its own members.
struct ToolBezPanelControls
{
    myStaticText* creationHint = nullptr;
    wxComboBox* segmentChoice = nullptr;
    mySkinRadioButton* lineRadio = nullptr;
    mySkinRadioButton* curveRadio = nullptr;
};

class ToolBezPanel : public FormToolPanel, private ToolBezPanelControls
{
public:
    ToolBezPanel(wxWindow* parent, ToolFormBezier* tool);
    void UpdateToolDisplay() override;

    myPropertiesButton* GetCreateButton() const { return createButton; }
    myPropertiesButton* GetDeleteButton() const { return deleteButton; }
    const ToolBezPanelControls& GetControls() const { return *this; }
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
    int currentSegment = 0;

    wxDECLARE_EVENT_TABLE();
};
