// The panel of the performer label tool: direction buttons and rotation, placement on forms,
// length, font, copying to all sets, the adjust-on-forms setting and the field view's label colour.
#pragma once

#include <memory>
#include <vector>

#include "tools/ToolPanelIds.h"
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

// The controls of ToolPLPanel that tests reach through GetControls; the panel derives
// from this struct and names them as its own members.
struct ToolPLPanelControls
{
    mySpinCtrl* rotation = nullptr;
    wxWindow* plusButton = nullptr;
    wxWindow* zeroButton = nullptr;
    wxWindow* minusButton = nullptr;
    wxWindow* updateAllButton = nullptr;
    mySkinCheckBox* adjustCheck = nullptr;
    wxColourPickerCtrl* colourPicker = nullptr;
};

class ToolPLPanel : public ToolPanelOf<ToolPerformerLabel>, public ToolPLPanelIds, private ToolPLPanelControls
{
public:
    explicit ToolPLPanel(wxWindow* parent);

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
    const ToolPLPanelControls& GetControls() const { return *this; }

private:
    // Places the labels of the selection's forms with the form's side or alternate flag set.
    void PlaceOnForms(bool setSide, bool setAlternate);

    bool side1 = true;
    bool alternate = false;
    std::vector<wxWindow*> directionButtons;
    wxWindow* followButton = nullptr;
    mySkinRadioButton* side1Choice = nullptr;
    mySkinRadioButton* side2Choice = nullptr;
    mySkinCheckBox* alternateCheck = nullptr;
    wxWindow* fontButton = nullptr;

    // The handlers bound on the controls, unbound when the panel goes.
    BoundHandlers bound;

    wxDECLARE_EVENT_TABLE();
};
