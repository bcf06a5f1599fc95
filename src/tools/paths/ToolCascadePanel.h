// The cascade tool's panel: "General" (the move from the starting set to the ending set, "<-" and
// "->" through the subsets, the selection's size, the move's counts, "Clear Cascade" and "Create
// Cascade"), "Departure" (B, A, C, D and the step-off order) and "Arrival" (F, E, G, H and the
// halt order). While the panel lives the timeline's playback range runs from the first departure
// count A to the first arrival count E of the current subset: changing A or E moves the marker,
// and a marker moved on the timeline gives A or E at the next refresh.
#pragma once

#include <vector>

#include <wx/spinctrl.h>

#include "widgets/BoundHandlers.h"
#include "widgets/ToolPanel.h"

class Group;
class PlaybackRange;
class ToolCascade;
class myPropertiesButton;
class myPropertiesButtonHalf;
class mySkinCheckBox;
class mySkinRadioButton;
class mySpinCtrl;
class myStaticText;

// The controls of ToolCascadePanel that tests reach through GetControls; the panel derives
// from this struct and names them as its own members.
struct ToolCascadePanelControls
{
    myStaticText* startingSetText = nullptr;
    myStaticText* endingSetText = nullptr;
    myStaticText* selectionText = nullptr;
    myStaticText* countsText = nullptr;
    myPropertiesButtonHalf* previousButton = nullptr;
    myPropertiesButtonHalf* nextButton = nullptr;
    myPropertiesButton* clearButton = nullptr;
    myPropertiesButton* createButton = nullptr;
    mySkinCheckBox* departureCheck = nullptr;
    mySkinCheckBox* arrivalCheck = nullptr;
};

class ToolCascadePanel : public ToolPanel, private ToolCascadePanelControls
{
public:
    explicit ToolCascadePanel(wxWindow* parent);
    ~ToolCascadePanel() override;

    void SetCascadeTool(ToolCascade* owner);
    void UpdateToolDisplay() override;
    // The tool's eight values on the spin controls.
    void ShowToolValues();
    static bool SelectionHasSubholds(Group* selection, int set, int subset);

    mySpinCtrl* GetSpin(int id) const;
    const ToolCascadePanelControls& GetControls() const { return *this; }
    mySkinRadioButton* GetRadio(int id) const;

private:
    void prv_BuildGeneral();
    void prv_BuildDeparture();
    void prv_BuildArrival();
    mySpinCtrl* prv_AddSpin(wxSizer* sizer, const wxString& caption, int id, int max, int initial);
    // The caption and its radio column; the buttons are connected to the handler.
    void prv_AddOrder(wxSizer* sizer, const std::vector<std::pair<int, wxString>>& items, int selected,
                      void (ToolCascadePanel::*handler)(wxCommandEvent&));
    static PlaybackRange* prv_Range();
    void prv_AfterStep();

    void OnSpinFirstGroupLeaves(wxSpinEvent& event);
    void OnSpinFirstGroupArrives(wxSpinEvent& event);
    void OnSpinCountsBetweenStepoffs(wxSpinEvent& event);
    void OnSpinCountsBetweenArrival(wxSpinEvent& event);
    void OnSpinDepartureGroupSize(wxSpinEvent& event);
    void OnSpinDepartureNumberOfGroups(wxSpinEvent& event);
    void OnSpinArrivalGroupSize(wxSpinEvent& event);
    void OnSpinArrivalNumberOfGroups(wxSpinEvent& event);
    // Stores the spin's value through the setter and refreshes.
    void prv_OnSpin(int id, void (ToolCascade::*setter)(int));
    void OnButtonCreateCascade(wxCommandEvent& event);
    void OnButtonClearCascade(wxCommandEvent& event);
    void OnButtonNextSubset(wxCommandEvent& event);
    void OnButtonPreviousSubset(wxCommandEvent& event);
    void OnCheckDeparture(wxCommandEvent& event);
    void OnCheckArrival(wxCommandEvent& event);
    void OnRadioDepartureOrder(wxCommandEvent& event);
    void OnRadioArrivalOrder(wxCommandEvent& event);

    ToolCascade* cascade = nullptr;
    std::vector<mySpinCtrl*> spins;
    std::vector<mySkinRadioButton*> radios;
    // The handlers bound on the controls, unbound when the panel goes.
    BoundHandlers bound;
    void prv_Connect(wxWindow* control, const wxEventTypeTag<wxCommandEvent>& type, void (ToolCascadePanel::*handler)(wxCommandEvent&));

    wxDECLARE_EVENT_TABLE();
};
