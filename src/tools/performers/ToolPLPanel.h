// The panel of the performer label tool: direction buttons and rotation, placement on forms,
// length, font, copying to all sets, the adjust-on-forms setting and the field view's label colour.
#pragma once

#include <memory>
#include <vector>

#include "tools/ToolPanelOf.h"
#include "widgets/BoundHandlers.h"

class Form;
class PerformerGroup;
class ToolPerformerLabel;
class mySkinCheckBox;
class mySkinRadioButton;
class mySpinCtrl;
class wxColourPickerCtrl;
class wxColourPickerEvent;
class wxSpinEvent;

class ToolPLPanel : public ToolPanelOf<ToolPerformerLabel>
{
public:
    static constexpr int kFirstDirection = 1000;
    static constexpr int kRotation = 1008;

    explicit ToolPLPanel(wxWindow* parent);
    ~ToolPLPanel() override;

    void UpdateToolDisplay() override;
    // The selection's label direction at the current set and subset: (0, 1) turned
    // counter-clockwise by the angle.
    void SetLabelRotation(float degrees);
    std::vector<std::shared_ptr<Form>> FindAttachedForms(PerformerGroup* selection);
    // The angle of a direction button, -1 for another id.
    static int AngleOfButton(int id);

    void OnDirectionButton(wxCommandEvent& event);
    void OnRotationValue(wxSpinEvent& event);
    void OnFollowForm(wxCommandEvent& event);
    void OnSide1(wxCommandEvent& event);
    void OnSide2(wxCommandEvent& event);
    void OnAlternateSides(wxCommandEvent& event);
    void OnLengthPlus(wxCommandEvent& event);
    void OnLengthZero(wxCommandEvent& event);
    void OnLengthMinus(wxCommandEvent& event);
    void OnLabelFont(wxCommandEvent& event);
    void OnUpdateAllSets(wxCommandEvent& event);
    void OnAdjustOnForms(wxCommandEvent& event);
    void OnLabelColour(wxColourPickerEvent& event);

    bool IsSide1() const { return side1; }
    bool IsAlternate() const { return alternate; }
    mySpinCtrl* GetRotation() const { return rotation; }
    mySkinCheckBox* GetAdjustCheck() const { return adjustCheck; }
    wxColourPickerCtrl* GetColourPicker() const { return colourPicker; }
    wxWindow* GetPlusButton() const { return plusButton; }
    wxWindow* GetZeroButton() const { return zeroButton; }
    wxWindow* GetMinusButton() const { return minusButton; }
    wxWindow* GetUpdateAllButton() const { return updateAllButton; }

private:
    // Places the labels of the selection's forms with the form's side or alternate flag set.
    void PlaceOnForms(bool setSide, bool setAlternate);

    bool side1 = true;
    bool alternate = false;
    std::vector<wxWindow*> directionButtons;
    mySpinCtrl* rotation = nullptr;
    wxWindow* followButton = nullptr;
    mySkinRadioButton* side1Choice = nullptr;
    mySkinRadioButton* side2Choice = nullptr;
    mySkinCheckBox* alternateCheck = nullptr;
    wxWindow* plusButton = nullptr;
    wxWindow* zeroButton = nullptr;
    wxWindow* minusButton = nullptr;
    wxWindow* fontButton = nullptr;
    wxWindow* updateAllButton = nullptr;
    mySkinCheckBox* adjustCheck = nullptr;
    wxColourPickerCtrl* colourPicker = nullptr;

    // The handlers bound on the controls, unbound when the panel goes.
    BoundHandlers bound;

    wxDECLARE_EVENT_TABLE();
};
