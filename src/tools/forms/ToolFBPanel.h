// The block tool's panel: "Global Properties" (the dot count, the two intervals, alignment,
// window, starting corner, create, delete, flips), "Segment Properties" (the outline segment
// choice, split, delete) and "Ordering" (reverse, zig zag or weave, slide order). Id 16 is both the
// horizontal interval spin and the "Left" radio button: the event type tells them apart.
#pragma once

#include <functional>

#include "tools/ToolPanelIds.h"
#include "tools/forms/FormToolPanel.h"

class FormBlock;
class ToolFormBlock;
class mySkinCheckBox;
class mySkinRadioButton;
class wxComboBox;

class ToolFBPanel : public FormToolPanel, public ToolFBPanelIds
{
public:
    ToolFBPanel(wxWindow* parent, ToolFormBlock* tool);
    void UpdateToolDisplay() override;
    // The three sections on or off, "Create New Form" always on.
    void EnableControls(bool enable);

    mySpinCtrlFloat* GetHorizontalSpin() const { return horizontalSpin; }
    mySpinCtrlFloat* GetVerticalSpin() const { return verticalSpin; }
    wxComboBox* GetSegmentChoice() const { return segmentChoice; }
    myStaticText* GetDotsLabel() const { return dotsLabel; }
    mySkinRadioButton* GetRadio(int id) const;
    int GetCurrentSegment() const { return currentSegment; }

private:
    FormBlock* prv_Block();
    wxSizer* CreateSegmentSection();
    void UpdateOrderingButtons(const FormBlock& block);
    mySkinRadioButton* prv_AddRadio(wxSizer* row, int id, const wxString& label, bool first);
    // Records, applies the change, fills the grid again (the performers stay), then refreshes.
    void prv_ChangeOrdering(const std::function<void(FormBlock&)>& change, bool updatePanel);
    void FlipCurrentForm(int axis) override;

    void OnSpinInterval(wxSpinEvent& event);
    void OnRadioAlignHorizontal(wxCommandEvent& event);
    void OnRadioAlignVertical(wxCommandEvent& event);
    void OnRadioStartLeft(wxCommandEvent& event);
    void OnRadioStartRight(wxCommandEvent& event);
    void OnRadioStartTop(wxCommandEvent& event);
    void OnRadioStartBottom(wxCommandEvent& event);
    void OnRadioPattern(wxCommandEvent& event);
    void OnCheckWindow(wxCommandEvent& event);
    void OnComboSegment(wxCommandEvent& event);
    void OnButtonSplitSegment(wxCommandEvent& event);
    void OnButtonDeleteSegment(wxCommandEvent& event);
    void OnButtonCreateNewForm(wxCommandEvent& event);

    ToolFormBlock* blockTool = nullptr;
    myStaticText* dotsLabel = nullptr;
    mySpinCtrlFloat* horizontalSpin = nullptr;
    mySpinCtrlFloat* verticalSpin = nullptr;
    mySkinCheckBox* windowBox = nullptr;
    wxComboBox* segmentChoice = nullptr;
    std::vector<mySkinRadioButton*> radios;
    int currentSegment = 0;

    wxDECLARE_EVENT_TABLE();
};
