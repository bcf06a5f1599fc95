// The set-properties tool's panel. It always works on the set list's current set and subset and
// keeps no copy of the model. Counts, tempo and the set/subset conversion push undo actions; the
// other edits change the drill directly and mark it changed.
#pragma once

#include "tools/ToolPanelIds.h"
#include "widgets/BoundHandlers.h"
#include "widgets/ToolPanel.h"

class ProductionInfo;
class mySkinCheckBox;
class mySkinRadioButton;
class mySpinCtrl;
class myPropertiesButtonHalf;
class myStaticText;
class wxChoice;
class wxSpinEvent;
class wxTextCtrl;

// The controls of ToolSPPanel that tests reach through GetControls; the panel derives
// from this struct and names them as its own members.
struct ToolSPPanelControls
{
    myStaticText* readout = nullptr;
    myPropertiesButtonHalf* previous = nullptr;
    myPropertiesButtonHalf* next = nullptr;
    wxChoice* startingLetter = nullptr;
    mySkinCheckBox* rehearsalMark = nullptr;
    wxTextCtrl* overrideText = nullptr;
    wxTextCtrl* measures = nullptr;
    mySkinCheckBox* halt = nullptr;
    mySpinCtrl* counts = nullptr;
    mySpinCtrl* tempo = nullptr;
    mySkinRadioButton* setRadio = nullptr;
    mySkinRadioButton* subsetRadio = nullptr;
    wxChoice* primaryFocus = nullptr;
    wxChoice* secondaryFocus = nullptr;
    wxTextCtrl* notes = nullptr;
};

class ToolSPPanel : public ToolPanel, public ToolSPPanelIds, private ToolSPPanelControls
{
public:
    explicit ToolSPPanel(wxWindow* parent);

    void UpdateToolDisplay() override;

    // The controls, for the program's tests.
    const ToolSPPanelControls& GetControls() const { return *this; }

private:
    // Records the set's last subset, the one a change of the set's counts lands on.
    void PushSubsetChange();
    void FillFocusChoices();
    void UpdateHaltCheckBox(int subset);
    // An edit without an undo action: the drill is changed all the same.
    static void prv_MarkChanged();
    void prv_Bind();

    void OnButtonPreviousSubset(wxCommandEvent& event);
    void OnButtonNextSubset(wxCommandEvent& event);
    void OnChoiceStartingLetter(wxCommandEvent& event);
    void OnChoicePrimaryFocus(wxCommandEvent& event);
    void OnChoiceSecondaryFocus(wxCommandEvent& event);
    void OnCheckRehearsalMark(wxCommandEvent& event);
    void OnCheckHalt(wxCommandEvent& event);
    void OnTextOverride(wxCommandEvent& event);
    void OnTextMeasures(wxCommandEvent& event);
    void OnTextNotes(wxCommandEvent& event);
    void OnSpinCounts(wxSpinEvent& event);
    void OnSpinTempo(wxSpinEvent& event);
    void OnRadioSet(wxCommandEvent& event);
    void OnRadioSubset(wxCommandEvent& event);

    ProductionInfo* production = nullptr;
    int segmentIndex = 0;
    // The handlers bound on the controls, unbound when the panel goes.
    BoundHandlers bound;
};
