// Step 3 of the new drill wizard: the ensemble as a list of sections, each one instrument or piece
// of guard equipment with a number of performers, filled from the tree of available equipment,
// from a preset ensemble or from an ensemble file (a roster, which locks editing while held).
// Every change goes into the choices record at once; the page never holds the wizard back.
#pragma once

#include <vector>

#include "frame/wizard/NewDrillWizardSelections.h"
#include "frame/wizard/myWizardPageSimple.h"

class EquipmentTexture;
class myPropertiesButtonHalf;
class mySpinCtrl;
class wxChoice;
class wxListBox;
class wxSpinEvent;
class wxTreeCtrl;
class wxTreeEvent;

// A preset ensemble: its name and its sections as (count, equipment id) pairs.
struct EnsemblePreset
{
    wxString name;
    std::vector<std::pair<int, int>> entries;
};

class WizardPerformerSections : public myWizardPageSimple
{
public:
    static constexpr int kAddId = 0;
    static constexpr int kRemoveId = 1;
    static constexpr int kSectionCountId = 2;

    explicit WizardPerformerSections(wxWindow* parent);
    ~WizardPerformerSections() override;

    // The presets in list order, "None" first (untranslated names).
    static std::vector<EnsemblePreset> MakeEnsemblePresets();

    // roster: the roster list a section made from a loaded roster stands for.
    void AddGroup(EquipmentTexture* equipment, int count, PerformerSection::Roster roster = PerformerSection::Roster::Any);
    void AddGroupByName(const wxString& name, int count,
                        PerformerSection::Roster roster = PerformerSection::Roster::Any);
    void AddGroupById(int id, int count);
    void RemoveGroup(int index);
    void RemoveAllGroups();
    // Recomputes which controls are enabled, then repaints.
    void Update() override;

    wxChoice* GetPresetChoice() const { return presetChoice; }
    wxTreeCtrl* GetTree() const { return tree; }
    wxListBox* GetList() const { return list; }
    mySpinCtrl* GetAddCount() const { return addCount; }
    mySpinCtrl* GetSectionCount() const { return sectionCount; }
    myPropertiesButtonHalf* GetAddButton() const { return addButton; }
    myPropertiesButtonHalf* GetRemoveButton() const { return removeButton; }
    myPropertiesButtonHalf* GetLoadButton() const { return loadButton; }

    void OnWizardPageChanged(wxWizardEvent& event);
    void OnSpinSectionCount(wxSpinEvent& event);
    void OnButtonAdd(wxCommandEvent& event);
    void OnButtonRemove(wxCommandEvent& event);
    void OnTreeSelChanged(wxTreeEvent& event);
    void OnListBoxSelected(wxCommandEvent& event);
    void OnChoicePreset(wxCommandEvent& event);
    void OnButtonEnsembleLoad(wxCommandEvent& event);

private:
    void BuildPerformerTree();
    void BuildEnsemblePresets();
    void FillPresetChoice();
    static wxString prv_Line(int count, const EquipmentTexture* equipment);
    // A tree without a selected item in sight (the toolkit's tree selects its hidden root at first)
    // shows nothing of the keyboard's focus: its first item is selected when the tree takes the
    // focus, as a native tree's cursor selects its row.
    void prv_OnTreeFocus(wxFocusEvent& event);

    NewDrillWizardSelections* selections = nullptr;
    std::vector<EnsemblePreset> presets;
    wxChoice* presetChoice = nullptr;
    wxTreeCtrl* tree = nullptr;
    wxListBox* list = nullptr;
    mySpinCtrl* addCount = nullptr;
    mySpinCtrl* sectionCount = nullptr;
    myPropertiesButtonHalf* addButton = nullptr;
    myPropertiesButtonHalf* removeButton = nullptr;
    myPropertiesButtonHalf* loadButton = nullptr;

    wxDECLARE_EVENT_TABLE();
};
