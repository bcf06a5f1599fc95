/*
 * Shows one performer of the current selection in a tool panel and writes edits made in its
 * controls back to the drill. The selection belongs to the performer list and is fetched afresh
 * when needed; the panel itself keeps an index, shownIndex, of the performer on display.
 * UpdateToolDisplay brings that index into range and then refills the controls from the performer.
 * The event handlers go the other way: they change either the shown performer or, through
 * ForEachSelected, the selected ones, and then mark the drill changed or add an undo action.
 */
#include "tools/performers/ToolPEPanel.h"

#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/treectrl.h>

#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/WindowServices.h"
#include "widgets/ZeqTextCtrl.h"
#include "models/ModelControl.h"
#include "models/ModelGroup.h"
#include "models/Uniform.h"
#include "platform/Log.h"
#include "platform/PromptService.h"
#include "platform/TextCodec.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/myStaticText.h"
#include "tools/DisabledWhilePlaying.h"
#include "tools/performers/EquipmentTextureData.h"
#include "tools/performers/ToolPerformerEditor.h"
#include "undo/UAMultipleUndos.h"
#include "undo/UAPerformerColour.h"
#include "undo/UndoSingleton.h"
#include "view/EquipmentTexture.h"
#include "view/Gui.h"

namespace toolpepanel_detail
{
// The result is null when there is no model control, so callers test it before use.
ModelGroup* ModelGroupOf(const Performer& performer)
{
    ModelControl* models = Gui::GetInstance()->GetModelControl();
    return models ? models->GetModelGroup(performer.GetModelName()) : nullptr;
}

// Marks a change without adding an undo action. A handler that edits a performer needs either this
// call or an AddUndo, as in the colour handler.
void MarkChanged()
{
    UndoSingleton::Instance()->MarkChanged();
}
} // namespace toolpepanel_detail

// Controls are created first, filled next and bound last, so filling them here cannot reach a
// handler that would write to a performer. The sections have to be created before their sizers are
// used, and the order of the Add calls is the order on screen.
ToolPEPanel::ToolPEPanel(wxWindow* parent)
    : ToolPanelOf(parent, false, true), performerList(PerformerListSingleton::Instance())
{
    zeq::tools::DisableWhilePlaying(*this);
    CreateSection0(_("Individual"));
    CreateSection1(_("All Selected"));
    const int labelFlags = wxTOP | wxBOTTOM | wxRIGHT;
    const int centred = wxALIGN_CENTER_HORIZONTAL | wxALL;
    auto label = [this, labelFlags](wxBoxSizer* sizer, const wxString& text) {
        sizer->Add(new myStaticText(this, wxID_ANY, text), 0, labelFlags, 5);
    };
    wxBoxSizer* individual = sectionSizer[0];
    label(individual, _("Performer Name:"));
    nameField = new ZeqTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(112, 20));
    individual->Add(nameField, 0, centred, 5);
    label(individual, _("Performer Label:"));
    labelField = new ZeqTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(112, 20));
    individual->Add(labelField, 0, centred, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    previousButton = new myPropertiesButtonHalf(this, wxID_ANY, "<-");
    nextButton = new myPropertiesButtonHalf(this, wxID_ANY, "->");
    row->Add(previousButton, 0, wxLEFT | wxTOP | wxBOTTOM, 5);
    row->AddStretchSpacer();
    row->Add(nextButton, 0, wxRIGHT | wxTOP | wxBOTTOM, 5);
    individual->Add(row, 0, wxEXPAND);

    wxBoxSizer* all = sectionSizer[1];
    label(all, _("Primary Equipment:"));
    equipmentField = new ZeqTextCtrl(this, wxID_ANY, _("Show Prime Eq Here"), wxDefaultPosition, wxSize(145, 20));
    equipmentField->Enable(false);
    all->Add(equipmentField, 0, centred, 5);
    equipmentTree = new wxTreeCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(145, 160),
                                   wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE);
    all->Add(equipmentTree, 0, centred, 5);
    changeButton = new myPropertiesButtonHalf(this, wxID_ANY, _("Change"));
    all->Add(changeButton, 0, centred, 5);
    label(all, _("Chair:"));
    // A chair is stored as the text of its entry, not as an index, so a reworded entry no longer
    // matches chairs stored with the earlier wording.
    const wxString chairs[] = {_("Soloist"), _("1st"), _("2nd"), _("3rd"), _("4th")};
    chairChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(112, -1), 5, chairs);
    chairChoice->SetSelection(0);
    all->Add(chairChoice, 0, centred, 5);
    label(all, _("Relative Ability:"));
    // The position of an entry is the ability value that gets stored, 0 to 5, so the order must
    // not change. The count passed below and the limit of 6 in UpdateToolDisplay go with the
    // length of this array.
    const wxString abilities[] = {_("0 - Unknown"), _("1 - New"),  _("2 - Lacking"),
                                  _("3 - Average"), _("4 - Good"), _("5 - Strong")};
    abilityChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(112, -1), 6, abilities);
    abilityChoice->SetSelection(0);
    all->Add(abilityChoice, 0, centred, 5);
    label(all, _("Base Uniform:"));
    uniformChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(112, -1));
    all->Add(uniformChoice, 0, centred, 5);
    label(all, _("Marker Style:"));
    markerChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(112, -1));
    all->Add(markerChoice, 0, centred, 5);
    label(all, _("Marker Color:"));
    colourPicker = new wxColourPickerCtrl(this, wxID_ANY, *wxBLACK);
    all->Add(colourPicker, 0, centred, 5);

    // The marker names do not depend on the shown performer, so they are loaded once. This must
    // come before UpdateToolDisplay, which selects one of them.
    PopulateMarkerStyles();
    LayoutSections();
    Layout();
    UpdateToolDisplay();
    bound.Bind(nameField, wxEVT_TEXT, &ToolPEPanel::OnTextName, this);
    bound.Bind(labelField, wxEVT_TEXT, &ToolPEPanel::OnTextLabel, this);
    bound.Bind(previousButton, wxEVT_BUTTON, &ToolPEPanel::OnButtonPrevious, this);
    bound.Bind(nextButton, wxEVT_BUTTON, &ToolPEPanel::OnButtonNext, this);
    bound.Bind(equipmentTree, wxEVT_TREE_SEL_CHANGED, &ToolPEPanel::OnTreeSelChanged, this);
    bound.Bind(changeButton, wxEVT_BUTTON, &ToolPEPanel::OnButtonPrimaryEquipment, this);
    bound.Bind(chairChoice, wxEVT_CHOICE, &ToolPEPanel::OnChoiceChair, this);
    bound.Bind(abilityChoice, wxEVT_CHOICE, &ToolPEPanel::OnChoiceRelativeAbility, this);
    bound.Bind(uniformChoice, wxEVT_CHOICE, &ToolPEPanel::OnChoiceBaseUniform, this);
    bound.Bind(markerChoice, wxEVT_CHOICE, &ToolPEPanel::OnChoiceMarkerStyle, this);
    bound.Bind(colourPicker, wxEVT_COLOURPICKER_CHANGED, &ToolPEPanel::OnColourPickerMarker, this);
}

// An empty selection counts as none. A non-null result therefore has at least one entry, which
// makes both index 0 and GetSize() - 1 valid for the callers.
PerformerGroup* ToolPEPanel::Selection() const
{
    PerformerGroup* selection = performerList->GetSelection(false);
    return selection && !selection->IsEmpty() ? selection : nullptr;
}

std::shared_ptr<Performer> ToolPEPanel::GetShownPerformer() const
{
    // The range is tested on each call because the selection can shrink after shownIndex was set:
    // index 4 with three performers left gives null here until UpdateToolDisplay resets it.
    PerformerGroup* selection = Selection();
    if (!selection || shownIndex < 0 || shownIndex >= selection->GetSize())
        return nullptr;
    return selection->GetPerformerAt(shownIndex);
}

// Applies edit to the selection in order. With sameModel set and models A, B, A, showing the first
// performer means that the first and third are edited. If no performer can be shown, sameModel
// leaves nothing to edit.
template <class Edit> void ToolPEPanel::ForEachSelected(bool sameModel, Edit edit)
{
    PerformerGroup* selection = Selection();
    std::shared_ptr<Performer> shown = GetShownPerformer();
    if (!selection)
        return;
    for (int i = 0; i < selection->GetSize(); ++i)
    {
        std::shared_ptr<Performer> performer = selection->GetPerformerAt(i);
        if (!performer || (sameModel && (!shown || performer->GetModelName() != shown->GetModelName())))
            continue;
        edit(*performer);
    }
}

// Picks the first entry that equals the text apart from case. Without a match the choice keeps its
// selection, so a caller that wants nothing selected has to reset it beforehand.
void ToolPEPanel::SelectIgnoringCase(wxChoice* choice, const wxString& text)
{
    for (unsigned i = 0; i < choice->GetCount(); ++i)
        if (choice->GetString(i).IsSameAs(text, false))
        {
            choice->SetSelection(static_cast<int>(i));
            return;
        }
}

void ToolPEPanel::UpdateToolDisplay()
{
    // Has to be matched by the Thaw at the end; an early return in between would leave the panel
    // frozen.
    Freeze();
    PerformerGroup* selection = Selection();
    if (selection)
    {
        // The index is kept while it still fits, so the same position stays on display across
        // refreshes. Otherwise it goes to the first performer: index 4 with three selected becomes
        // 0, and so does the -1 left by an empty selection.
        if (shownIndex < 0 || shownIndex >= selection->GetSize())
            shownIndex = 0;
        EnableSection(0, true);
        EnableSection(1, true);
        // This field only displays a name, so it is disabled again after its section has been
        // enabled.
        equipmentField->Enable(false);
        if (std::shared_ptr<Performer> shown = GetShownPerformer())
        {
            // Shown without raising change events: the performer is not written back.
            nameField->ChangeValue(shown->GetDisplayName());
            labelField->ChangeValue(zeq::codec::FromNarrow(shown->GetTag()));
            SelectIgnoringCase(chairChoice, shown->GetChair());
            // The choice has six entries; a value outside 0 to 5 would not be a valid position and
            // leaves the choice as it is.
            if (shown->GetRelativeAbility() >= 0 && shown->GetRelativeAbility() < 6)
                abilityChoice->SetSelection(shown->GetRelativeAbility());
            SelectIgnoringCase(markerChoice, shown->GetMarker());
            colourPicker->SetColour(shown->GetColour());
        }
    }
    else
    {
        shownIndex = -1;
        EnableSection(0, false);
        EnableSection(1, false);
    }
    // These calls are made without a selection too, because they then empty the uniform list and
    // the tree. The button comes last, as its state depends on the item selected in the rebuilt
    // tree.
    PopulateUniforms();
    PopulateEquipmentTree();
    UpdateChangeButton();
    Thaw();
}

void ToolPEPanel::PopulateUniforms()
{
    // Clearing comes before the early return, so the uniforms of a previous model do not linger
    // when there is no performer or no group.
    uniformChoice->Clear();
    std::shared_ptr<Performer> shown = GetShownPerformer();
    ModelGroup* group = shown ? toolpepanel_detail::ModelGroupOf(*shown) : nullptr;
    if (!group)
        return;
    // Null entries are skipped, so positions can differ from those in the equipment list: A, null,
    // B puts B at 1, not 2. OnChoiceBaseUniform therefore looks the uniform up by name.
    for (Uniform* uniform : group->GetEquipmentList())
        if (uniform)
            uniformChoice->Append(uniform->GetName());
    // A base uniform that is not in the list then shows as no selection, since SelectIgnoringCase
    // changes nothing without a match.
    uniformChoice->SetSelection(wxNOT_FOUND);
    SelectIgnoringCase(uniformChoice, shown->GetBaseUniform());
}

void ToolPEPanel::PopulateEquipmentTree()
{
    equipmentTree->DeleteAllItems();
    std::shared_ptr<Performer> shown = GetShownPerformer();
    if (!shown)
        return;
    // One call both fills the tree for the shown performer's model and finds the item of its
    // instrument; an invalid id means there is no item to select.
    const wxTreeItemId matched = EquipmentTextureData::PopulateTree(
        equipmentTree, Gui::GetInstance()->GetEquipmentTexturesForModel(shown->GetModelName()), shown->GetInstrument());
    if (matched.IsOk())
    {
        // Translated for display only; the performer keeps the name as stored.
        equipmentField->ChangeValue(wxGetTranslation(shown->GetInstrument()));
        // Selecting an item can raise a selection event, but OnTreeSelChanged just updates the
        // button, so no performer is written from here.
        equipmentTree->SelectItem(matched);
    }
}

void ToolPEPanel::PopulateMarkerStyles()
{
    markerChoice->Clear();
    for (const wxString& name : Gui::GetInstance()->GetPerformerMarkerNames())
        markerChoice->Append(name);
}

// Only an item without children can be applied, so Change stays disabled on a branch. The validity
// test stands first because ItemHasChildren needs a valid item.
void ToolPEPanel::UpdateChangeButton()
{
    const wxTreeItemId item = equipmentTree->GetSelection();
    changeButton->Enable(item.IsOk() && !equipmentTree->ItemHasChildren(item));
    changeButton->Refresh();
}

void ToolPEPanel::OnTreeSelChanged(wxTreeEvent&)
{
    UpdateChangeButton();
}

// Steps forward and wraps around: with three performers, 1 goes to 2 and 2 goes to 0. A lone
// performer stays at 0.
void ToolPEPanel::OnButtonNext(wxCommandEvent&)
{
    PerformerGroup* selection = Selection();
    if (!selection)
        shownIndex = -1;
    else
        shownIndex = shownIndex < selection->GetSize() - 1 ? shownIndex + 1 : 0;
    UpdateToolDisplay();
    GetWindowServices().RefreshDrillView();
}

// Steps backward and wraps around: with three performers, 1 goes to 0 and 0 goes to 2. An index of
// -1 also leads to the last performer.
void ToolPEPanel::OnButtonPrevious(wxCommandEvent&)
{
    PerformerGroup* selection = Selection();
    if (!selection)
        shownIndex = -1;
    else
        shownIndex = shownIndex > 0 ? shownIndex - 1 : selection->GetSize() - 1;
    UpdateToolDisplay();
    GetWindowServices().RefreshDrillView();
}

// Runs on each change of the text, so the name follows the typing. It edits the shown performer
// alone, even when several are selected.
void ToolPEPanel::OnTextName(wxCommandEvent&)
{
    if (std::shared_ptr<Performer> shown = GetShownPerformer())
    {
        shown->SetDisplayName(nameField->GetValue());
        toolpepanel_detail::MarkChanged();
    }
}

// The tag is a narrow string, so the text goes through ToNarrow here and through FromNarrow in
// UpdateToolDisplay; the two conversions have to stay a matching pair.
void ToolPEPanel::OnTextLabel(wxCommandEvent&)
{
    if (std::shared_ptr<Performer> shown = GetShownPerformer())
    {
        shown->SetTag(zeq::codec::ToNarrow(labelField->GetValue()));
        toolpepanel_detail::MarkChanged();
        GetWindowServices().RefreshDrillView();
    }
}

void ToolPEPanel::OnButtonPrimaryEquipment(wxCommandEvent&)
{
    const wxTreeItemId item = equipmentTree->GetSelection();
    if (!item.IsOk())
    {
        ZLOG_WARNING("ToolPEPanel::OnButtonPrimaryEquipment", "the equipment tree's selection is not valid");
        return;
    }
    EquipmentTexture* entry = EquipmentTextureData::EntryOf(equipmentTree, item);
    if (!entry || !GetShownPerformer())
        return;
    // The name is copied out first, because UpdateToolDisplay rebuilds the tree that the entry was
    // reached through.
    const wxString name = entry->GetName();
    // Limited to the shown performer's model, since the tree was filled with the equipment of that
    // model.
    ForEachSelected(true, [&name](Performer& performer) { performer.SetInstrument(name); });
    toolpepanel_detail::MarkChanged();
    UpdateToolDisplay();
}

void ToolPEPanel::OnChoiceChair(wxCommandEvent&)
{
    if (!GetShownPerformer() || chairChoice->GetSelection() == wxNOT_FOUND)
        return;
    const wxString chair = chairChoice->GetStringSelection();
    // Chairs are not tied to a model, so the whole selection gets the value.
    ForEachSelected(false, [&chair](Performer& performer) { performer.SetChair(chair); });
    toolpepanel_detail::MarkChanged();
}

// The position in the choice is the ability itself: picking the fourth entry stores 3.
void ToolPEPanel::OnChoiceRelativeAbility(wxCommandEvent&)
{
    const int ability = abilityChoice->GetSelection();
    if (!GetShownPerformer() || ability == wxNOT_FOUND)
        return;
    ForEachSelected(false, [ability](Performer& performer) {
        performer.SetRelativeAbility(static_cast<std::int16_t>(ability));
    });
    toolpepanel_detail::MarkChanged();
    GetWindowServices().RefreshDrillView();
}

void ToolPEPanel::OnChoiceBaseUniform(wxCommandEvent&)
{
    std::shared_ptr<Performer> shown = GetShownPerformer();
    if (!shown || uniformChoice->GetSelection() == wxNOT_FOUND)
        return;
    const wxString name = uniformChoice->GetStringSelection();
    ModelGroup* group = toolpepanel_detail::ModelGroupOf(*shown);
    // The lookup guards against a name that is in the choice but no longer in the group. In that
    // case the user gets a message and no performer is changed. A name found here holds for the
    // performers edited below, as they share the model.
    if (!group || !group->GetUniformByName(name))
    {
        PromptService::Instance().ShowMessage(_("The Uniform you have selected could not be found"), _("Tremolan"),
                                              wxOK, this);
        return;
    }
    ForEachSelected(true, [&name](Performer& performer) { performer.SetBaseUniform(name); });
    toolpepanel_detail::MarkChanged();
    GetWindowServices().RefreshDrillView();
}

void ToolPEPanel::OnChoiceMarkerStyle(wxCommandEvent&)
{
    // The shown performer is not needed here, because the edit does not filter by model.
    if (!Selection() || markerChoice->GetSelection() == wxNOT_FOUND)
        return;
    const wxString marker = markerChoice->GetStringSelection();
    ForEachSelected(false, [&marker](Performer& performer) { performer.SetMarker(marker); });
    toolpepanel_detail::MarkChanged();
    GetWindowServices().RefreshDrillView();
}

void ToolPEPanel::OnColourPickerMarker(wxColourPickerEvent& event)
{
    PerformerGroup* selection = Selection();
    if (!selection)
        return;
    const wxColour picked = event.GetColour();
    // The single actions are gathered in one object and reach the undo list with one AddUndo call,
    // however many performers are recoloured.
    auto* actions = new UAMultipleUndos();
    for (int i = 0; i < selection->GetSize(); ++i)
        if (std::shared_ptr<Performer> performer = selection->GetPerformerAt(i))
        {
            // Created before SetColour, while the performer still has the colour to go back to.
            actions->Add(new UAPerformerColour(performer));
            performer->SetColour(picked);
        }
    UndoSingleton::Instance()->AddUndo(actions);
    UpdateToolDisplay();
    GetWindowServices().RefreshDrillView();
}
