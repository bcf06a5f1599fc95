/*
 * Builds the ensemble as a list of sections, each a count of one kind of performer, from the tree,
 * a preset or a loaded roster. All three end in AddGroup, which appends one section to the choices
 * record and one line to the list box; removal takes both away, so a list index also serves as a
 * section index. While the record holds a roster the editing controls are locked, and choosing a
 * preset drops the roster and frees them. The record is fetched when the page is shown, and
 * without it the ensemble stays unchanged.
 */
#include "frame/wizard/WizardPerformerSections.h"

#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/treectrl.h>

#include "drill/PerformerMetadataList.h"
#include "models/ModelControl.h"
#include "models/ModelGroup.h"
#include "platform/Log.h"
#include "platform/PromptService.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySpinCtrl.h"
#include "tools/performers/EquipmentTextureData.h"
#include "frame/wizard/WizardPageFonts.h"
#include "view/EquipmentTexture.h"
#include "view/Gui.h"

namespace wizardperformersections_detail
{
constexpr int kGuardIds = 2000;

// The preset attached to a choice item.
class PresetData : public wxClientData
{
public:
    explicit PresetData(const EnsemblePreset* preset) : preset(preset) {}
    // Points into the page's presets vector, so that vector must not be rebuilt or destroyed while
    // the choice still holds its items.
    const EnsemblePreset* preset;
};
} // namespace wizardperformersections_detail

wxBEGIN_EVENT_TABLE(WizardPerformerSections, myWizardPageSimple)
    EVT_WIZARD_PAGE_CHANGED(wxID_ANY, WizardPerformerSections::OnWizardPageChanged)
    EVT_SPINCTRL(WizardPerformerSections::kSectionCountId, WizardPerformerSections::OnSpinSectionCount)
    EVT_BUTTON(WizardPerformerSections::kAddId, WizardPerformerSections::OnButtonAdd)
    EVT_BUTTON(WizardPerformerSections::kRemoveId, WizardPerformerSections::OnButtonRemove)
    EVT_TREE_SEL_CHANGED(wxID_ANY, WizardPerformerSections::OnTreeSelChanged)
    EVT_LISTBOX(wxID_ANY, WizardPerformerSections::OnListBoxSelected)
wxEND_EVENT_TABLE()

WizardPerformerSections::WizardPerformerSections(wxWindow* parent)
    : myWizardPageSimple(parent, nullptr, nullptr, wxNullBitmap, true)
{
    using namespace wizardpages;
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(Heading(this, _("Ensemble")), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->SetFlexibleDirection(wxBOTH);
    grid->Add(Label(this, _("Ensemble Presets:"), wxSize(235, -1), wxALIGN_RIGHT), 0, wxALL, 5);
    presetChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(180, -1));
    grid->Add(presetChoice, 0, wxALL, 5);
    grid->Add(Label(this, _("Available Performers"), wxSize(235, -1), wxALIGN_CENTRE_HORIZONTAL, true), 0,
              wxLEFT | wxRIGHT | wxTOP, 5);
    grid->Add(Label(this, _("Current Ensemble"), wxSize(235, -1), wxALIGN_CENTRE_HORIZONTAL, true), 0,
              wxLEFT | wxRIGHT | wxTOP, 5);
    tree = new wxTreeCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(180, 110),
                          wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxHSCROLL | wxVSCROLL |
                              wxBORDER_STATIC);
    BuildPerformerTree();
    grid->Add(tree, 0, wxALIGN_CENTER | wxALL, 5);
    list = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(180, 110), 0, nullptr,
                         wxLB_SINGLE | wxLB_ALWAYS_SB | wxBORDER_STATIC);
    grid->Add(list, 0, wxALIGN_CENTER | wxALL, 5);

    auto* addRow = new wxBoxSizer(wxHORIZONTAL);
    addRow->AddStretchSpacer(1);
    addCount = new mySpinCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(75, 20), wxSP_ARROW_KEYS, 1,
                              500, 1);
    addRow->Add(addCount, 0, wxALL, 5);
    addButton = new myPropertiesButtonHalf(this, kAddId, _("Add"));
    addButton->Enable(false);
    addRow->Add(addButton, 0, wxALL, 5);
    grid->Add(addRow, 0, wxEXPAND | wxALL, 5);
    auto* removeRow = new wxBoxSizer(wxHORIZONTAL);
    removeRow->AddStretchSpacer(1);
    sectionCount = new mySpinCtrl(this, kSectionCountId, wxEmptyString, wxDefaultPosition, wxSize(75, 20),
                                  wxSP_ARROW_KEYS, 1, 500, 1);
    removeRow->Add(sectionCount, 0, wxALL, 5);
    removeButton = new myPropertiesButtonHalf(this, kRemoveId, _("Remove"));
    removeRow->Add(removeButton, 0, wxALL, 5);
    grid->Add(removeRow, 0, wxEXPAND | wxALL, 5);
    grid->AddSpacer(0);
    auto* loadRow = new wxBoxSizer(wxHORIZONTAL);
    loadRow->AddStretchSpacer(1);
    loadButton = new myPropertiesButtonHalf(this, wxID_ANY, _("Load"));
    loadRow->Add(loadButton, 0, wxALL, 5);
    grid->Add(loadRow, 0, wxEXPAND | wxALL, 5);
    column->Add(grid, 0, wxALL, 5);

    instructionText->SetLabel(_("Step 3:") + "\n" + _("Choose Performers to go in your Production ") + "\n" +
                              _("Select a Group from the list on the left to add ") + "\n" +
                              _("Or Choose a preset from the Drop-Down at the top"));
    AddNavigationRow(column);
    SetSizer(column);
    Layout();

    // The presets have to be built before the choice is filled, since its items keep pointers to
    // them.
    BuildEnsemblePresets();
    FillPresetChoice();
    presetChoice->Bind(wxEVT_CHOICE, &WizardPerformerSections::OnChoicePreset, this);
    // This button has no fixed id, so it is bound directly rather than through the event table,
    // and the destructor unbinds it.
    loadButton->Bind(wxEVT_BUTTON, &WizardPerformerSections::OnButtonEnsembleLoad, this);
    tree->Bind(wxEVT_SET_FOCUS, &WizardPerformerSections::prv_OnTreeFocus, this);
}

WizardPerformerSections::~WizardPerformerSections()
{
    presetChoice->Unbind(wxEVT_CHOICE, &WizardPerformerSections::OnChoicePreset, this);
    loadButton->Unbind(wxEVT_BUTTON, &WizardPerformerSections::OnButtonEnsembleLoad, this);
    tree->Unbind(wxEVT_SET_FOCUS, &WizardPerformerSections::prv_OnTreeFocus, this);
    // The choice is destroyed here, while the presets its items point to still exist; left to the
    // base class, it would outlive that member.
    presetChoice->Destroy();
}

// Each entry is a count followed by an equipment id: {6, 1940} under the small band asks for six
// performers of id 1940. An empty entry list marks the choice that clears the ensemble. Names are
// kept untranslated here and translated when shown.
std::vector<EnsemblePreset> WizardPerformerSections::MakeEnsemblePresets()
{
    return {
        {"None", {}},
        {"Band Small (48)",
         {{6, 1940}, {6, 1930}, {4, 1961}, {6, 1901}, {3, 1902}, {4, 1905}, {3, 1906}, {2, 1801}, {2, 1802}, {1, 1812},
          {1, 1813}, {1, 1814}, {1, 1815}, {5, 2005}, {3, 2030}}},
        {"Band Medium (94)",
         {{10, 1940}, {12, 1930}, {10, 1961}, {10, 1901}, {6, 1902}, {10, 1905}, {6, 1906}, {4, 1801}, {2, 1802},
          {1, 1812}, {1, 1813}, {1, 1814}, {1, 1815}, {10, 2005}, {6, 2030}}},
        {"Band Large (152)",
         {{16, 1940}, {18, 1930}, {16, 1961}, {16, 1901}, {8, 1902}, {16, 1905}, {10, 1906}, {6, 1801}, {4, 1802},
          {1, 1812}, {1, 1813}, {1, 1814}, {1, 1815}, {1, 1816}, {20, 2005}, {12, 2030}}},
        {"Drumcorps Small (34)",
         {{6, 1901}, {3, 1902}, {6, 1903}, {3, 1906}, {2, 1801}, {2, 1802}, {1, 1812}, {1, 1813}, {1, 1814}, {1, 1815},
          {5, 2005}, {3, 2030}}},
        {"Drumcorps Medium (80)",
         {{16, 1901}, {6, 1902}, {16, 1903}, {6, 1906}, {6, 1801}, {2, 1802}, {1, 1812}, {1, 1813}, {1, 1814},
          {1, 1815}, {16, 2005}, {8, 2030}}},
        {"Drumcorps Large (123)",
         {{24, 1901}, {16, 1902}, {16, 1903}, {8, 1908}, {12, 1906}, {8, 1801}, {4, 1802}, {1, 1812}, {1, 1813},
          {1, 1814}, {1, 1815}, {1, 1816}, {20, 2005}, {12, 2030}}},
        {"Drumline Small (6)", {{2, 1801}, {1, 1802}, {1, 1813}, {1, 1814}, {1, 1815}}},
        {"Drumline Medium (10)", {{4, 1801}, {2, 1802}, {1, 1812}, {1, 1813}, {1, 1814}, {1, 1815}}},
        {"Drumline Large (21)",
         {{8, 1801}, {4, 1802}, {1, 1812}, {1, 1813}, {1, 1814}, {1, 1815}, {1, 1816}, {4, 1820}}},
        {"Winterguard Small (10)", {{4, 2005}, {3, 2030}, {3, 2040}}},
        {"Winterguard Medium (22)", {{10, 2005}, {6, 2030}, {6, 2040}}},
        {"Winterguard Large (30)", {{10, 2005}, {10, 2030}, {10, 2040}}},
    };
}

void WizardPerformerSections::BuildPerformerTree()
{
    EquipmentTextureData::PopulateTree(tree, Gui::GetInstance()->GetEquipmentTextures());
}

void WizardPerformerSections::BuildEnsemblePresets()
{
    presets = MakeEnsemblePresets();
}

void WizardPerformerSections::FillPresetChoice()
{
    // Clear also deletes the PresetData objects, which the control owns.
    presetChoice->Clear();
    for (const EnsemblePreset& preset : presets)
    {
        if (preset.entries.empty())
            presetChoice->Append(wxGetTranslation(preset.name));
        else
            presetChoice->Append(wxGetTranslation(preset.name),
                                 new wizardperformersections_detail::PresetData(&preset));
    }
    presetChoice->SetStringSelection(_("None"));
}

// The equipment must not be null. A count of 12 gives the number, two spaces and the translated
// name; adding and recounting a section both come here, so a line looks the same either way.
wxString WizardPerformerSections::prv_Line(int count, const EquipmentTexture* equipment)
{
    return wxString::Format("%d", count) + "  " + wxGetTranslation(equipment->GetName());
}

void WizardPerformerSections::AddGroup(EquipmentTexture* equipment, int count, PerformerSection::Roster roster)
{
    if (!selections || !equipment)
        return;
    // Id 1940 gives James and id 2005 gives Sally; 2000 itself falls on the Sally side.
    const wxString modelName = equipment->GetId() < wizardperformersections_detail::kGuardIds ? "James" : "Sally";
    // The model is looked up before anything is added, because the uniform directory comes from it
    // and a failure must leave both the record and the list as they were.
    ModelControl* models = Gui::GetInstance()->GetModelControl();
    ModelGroup* model = models ? models->GetModelGroup(modelName) : nullptr;
    if (!model)
    {
        // No section without a list line: line i is always section i.
        ZLOG_ERROR("WizardPerformerSections::AddGroup", "WizardPerformerSections::AddGroup: modelGroup %s doesn't exist",
                   modelName);
        return;
    }
    // From here to the Append below nothing may return early, or the record would hold a section
    // without a line and later indexes would drift apart.
    PerformerSection* section = selections->AddSection();
    section->count = count;
    section->equipment = equipment;
    section->modelName = modelName;
    section->roster = roster;
    section->uniformDirectory = model->GetUniformsDirectory(false);
    section->uniformFile = "Tremolan.uni";
    section->uniformName = "Tremolan";
    list->Append(prv_Line(count, equipment));
}

// A name without equipment adds nothing, so an instrument of the roster that is not known makes no
// section and the others still load.
void WizardPerformerSections::AddGroupByName(const wxString& name, int count, PerformerSection::Roster roster)
{
    if (EquipmentTexture* equipment = Gui::GetInstance()->GetEquipmentTextureByName(name))
        AddGroup(equipment, count, roster);
}

void WizardPerformerSections::AddGroupById(int id, int count)
{
    if (EquipmentTexture* equipment = Gui::GetInstance()->GetEquipmentTexture(id))
        AddGroup(equipment, count);
}

// RemoveSection ignores a bad index by itself, and the list needs its own range check. Removing
// from one side only would break the match between lines and sections.
void WizardPerformerSections::RemoveGroup(int index)
{
    if (selections)
        selections->RemoveSection(index);
    if (index >= 0 && index < static_cast<int>(list->GetCount()))
        list->Delete(static_cast<unsigned>(index));
    list->Refresh();
}

void WizardPerformerSections::RemoveAllGroups()
{
    const int count = selections ? selections->GetSectionCount() : static_cast<int>(list->GetCount());
    // Runs from the end so that the indexes still to come stay valid: three sections go as 2, 1,
    // 0. Going upwards, removing 0 would shift the others down and index 2 would no longer exist.
    for (int i = count - 1; i >= 0; --i)
        RemoveGroup(i);
}

void WizardPerformerSections::Update()
{
    if (selections)
    {
        // The preset choice and the Load button are left out of the lock, since they are the ways
        // to replace a roster.
        const bool editable = !selections->HasEnsemble();
        tree->Enable(editable);
        addCount->Enable(editable);
        sectionCount->Enable(editable);
        removeButton->Enable(editable);
        const wxTreeItemId item = tree->GetSelection();
        // An item with children leaves the button off, and so does having no selection.
        addButton->Enable(editable && item.IsOk() && !tree->ItemHasChildren(item));
    }
    Refresh(true);
}

void WizardPerformerSections::OnWizardPageChanged(wxWizardEvent&)
{
    // The wizard owns the record; this page only borrows the pointer and takes it afresh at each
    // showing.
    selections = GetWizardSelections();
}

void WizardPerformerSections::prv_OnTreeFocus(wxFocusEvent& event)
{
    // Entering the tree with nothing selected picks the first visible item, and the selection
    // event then lets Update set the Add button. The hidden root counts as no selection. Skip
    // leaves the tree its usual focus handling.
    const wxTreeItemId selected = tree->GetSelection();
    if (!selected.IsOk() || selected == tree->GetRootItem())
        if (const wxTreeItemId first = tree->GetFirstVisibleItem(); first.IsOk())
            tree->SelectItem(first);
    event.Skip();
}

void WizardPerformerSections::OnSpinSectionCount(wxSpinEvent&)
{
    const int selected = list->GetSelection();
    // With no line selected the index is wxNOT_FOUND, which is -1; GetSection answers that with
    // null and the spin box changes nothing.
    PerformerSection* section = selections ? selections->GetSection(selected) : nullptr;
    if (selected == wxNOT_FOUND || !section)
        return;
    section->count = sectionCount->GetValue();
    // The line is rebuilt from the section, so the count in the record and the one in the list
    // change together.
    list->SetString(static_cast<unsigned>(selected), prv_Line(section->count, section->equipment));
    list->Refresh();
}

void WizardPerformerSections::OnButtonAdd(wxCommandEvent&)
{
    EquipmentTexture* equipment = EquipmentTextureData::EntryOf(tree, tree->GetSelection());
    if (!equipment)
        return;
    AddGroup(equipment, addCount->GetValue());
    list->Refresh();
}

void WizardPerformerSections::OnButtonRemove(wxCommandEvent&)
{
    const int selected = list->GetSelection();
    if (selected == wxNOT_FOUND)
        return;
    RemoveGroup(selected);
    list->Refresh();
}

void WizardPerformerSections::OnTreeSelChanged(wxTreeEvent&)
{
    Update();
}

void WizardPerformerSections::OnListBoxSelected(wxCommandEvent&)
{
    const int selected = list->GetSelection();
    PerformerSection* section = selections ? selections->GetSection(selected) : nullptr;
    if (selected == wxNOT_FOUND || !section)
        return;
    // Brings the spin box to this section's count, so that its next step starts from there and not
    // from the count of the line selected before.
    sectionCount->SetValue(section->count);
    sectionCount->Refresh();
}

void WizardPerformerSections::OnChoicePreset(wxCommandEvent&)
{
    if (!selections)
        return;
    // The old sections and the roster go whatever was chosen, so None ends with an empty ensemble
    // and unlocked controls.
    RemoveAllGroups();
    selections->ClearEnsemble();
    const int selected = presetChoice->GetSelection();
    if (selected != wxNOT_FOUND && presetChoice->GetString(static_cast<unsigned>(selected)) != _("None"))
    {
        auto* data =
            dynamic_cast<wizardperformersections_detail::PresetData*>(presetChoice->GetClientObject(selected));
        // The pair holds the count first, while AddGroupById takes the id first.
        if (data)
            for (const auto& [count, id] : data->preset->entries)
                AddGroupById(id, count);
        list->Refresh();
    }
    Update();
}

void WizardPerformerSections::OnButtonEnsembleLoad(wxCommandEvent&)
{
    if (!selections)
        return;
    // A failed load keeps the roster held before, with its sections and locked controls.
    const std::shared_ptr<PerformerMetadataList> roster = selections->LoadEnsemble();
    if (!roster)
    {
        PromptService::Instance().ShowMessage(_("Failed to load ensemble"), "Message", wxOK | wxCENTRE, this);
        return;
    }
    roster->Log();
    // The old sections are cleared only now that the new roster is in hand. RemoveAllGroups leaves
    // the roster in the record alone.
    RemoveAllGroups();
    // Musicians come before guards, and each section keeps which of the two lists it came from, so
    // a name present in both stays distinct. An instrument with 12 entries becomes one section of
    // 12.
    for (const bool musicians : {true, false})
        for (const auto& [instrument, entries] : roster->GetSections(musicians))
            AddGroupByName(instrument, static_cast<int>(entries.size()),
                           musicians ? PerformerSection::Roster::Musicians : PerformerSection::Roster::Guards);
    PromptService::Instance().ShowMessage(_("Ensemble loaded successfully!") + "\n\n" +
                                              _("Performers can be added and removed when the wizard is complete"),
                                          "Message", wxOK | wxCENTRE, this);
    list->Refresh();
    // The record holds the roster now, so this call locks the editing controls.
    Update();
}
