// The panel of the performer editor: section "Individual" (name, label, "<-" and "->" through the
// selection) and section "All Selected" (equipment tree and "Change", chair, relative ability, base
// uniform, marker style, marker colour). Only the colour change is recorded for undo; every other
// edit marks the drill changed.
#pragma once

#include <memory>

#include "tools/ToolPanelOf.h"
#include "widgets/BoundHandlers.h"

class Performer;
class PerformerGroup;
class PerformerListSingleton;
class ToolPerformerEditor;
class ZeqTextCtrl;
class myPropertiesButtonHalf;
class wxChoice;
class wxColourPickerCtrl;
class wxColourPickerEvent;
class wxTreeCtrl;
class wxTreeEvent;

// The controls of ToolPEPanel that tests reach through GetControls; the panel derives
// from this struct and names them as its own members.
struct ToolPEPanelControls
{
    ZeqTextCtrl* nameField = nullptr;
    ZeqTextCtrl* labelField = nullptr;
    myPropertiesButtonHalf* previousButton = nullptr;
    myPropertiesButtonHalf* nextButton = nullptr;
    ZeqTextCtrl* equipmentField = nullptr;
    wxTreeCtrl* equipmentTree = nullptr;
    myPropertiesButtonHalf* changeButton = nullptr;
    wxChoice* chairChoice = nullptr;
    wxChoice* abilityChoice = nullptr;
    wxChoice* uniformChoice = nullptr;
    wxChoice* markerChoice = nullptr;
    wxColourPickerCtrl* colourPicker = nullptr;
};

class ToolPEPanel : public ToolPanelOf<ToolPerformerEditor>, private ToolPEPanelControls
{
public:
    explicit ToolPEPanel(wxWindow* parent);

    void UpdateToolDisplay() override;
    void PopulateUniforms();
    void PopulateEquipmentTree();
    void PopulateMarkerStyles();
    void UpdateChangeButton();

    int GetShownIndex() const { return shownIndex; }
    // The shown performer, or null.
    std::shared_ptr<Performer> GetShownPerformer() const;

    void OnTextName(wxCommandEvent& event);
    void OnTextLabel(wxCommandEvent& event);
    void OnButtonPrevious(wxCommandEvent& event);
    void OnButtonNext(wxCommandEvent& event);
    void OnTreeSelChanged(wxTreeEvent& event);
    void OnButtonPrimaryEquipment(wxCommandEvent& event);
    void OnChoiceChair(wxCommandEvent& event);
    void OnChoiceRelativeAbility(wxCommandEvent& event);
    void OnChoiceBaseUniform(wxCommandEvent& event);
    void OnChoiceMarkerStyle(wxCommandEvent& event);
    void OnColourPickerMarker(wxColourPickerEvent& event);

    const ToolPEPanelControls& GetControls() const { return *this; }

private:
    PerformerGroup* Selection() const;
    // Each selected performer that resolves; with sameModel only those of the shown performer's
    // figure model.
    template <class Edit> void ForEachSelected(bool sameModel, Edit edit);
    static void SelectIgnoringCase(wxChoice* choice, const wxString& text);

    PerformerListSingleton* performerList;
    int shownIndex = -1;
    // The handlers bound on the controls, unbound when the panel goes.
    BoundHandlers bound;
};
