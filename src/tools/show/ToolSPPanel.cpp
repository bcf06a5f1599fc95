/*
 * Shows and edits the properties of the drill's current set or subset. The panel keeps no model of
 * its own: UpdateToolDisplay reads the values from the set list into the controls, and the
 * handlers write a changed control back. The starting rehearsal letter differs, as it belongs to a
 * production segment. Changes to counts, tempo and set type record an undo action before they
 * touch the drill, while the other edits only mark the document changed. Sets are numbered from 1,
 * subset 0 is the set itself, and -1 in set list calls means the current one.
 */
#include "tools/show/ToolSPPanel.h"

#include <cmath>
#include <memory>

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/translation.h>
#include <wx/wupdlock.h>

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Group.h"
#include "drill/Groups.h"
#include "drill/ProductionInfo.h"
#include "drill/ProductionSegment.h"
#include "drill/Subset.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/WindowServices.h"
#include "tools/host/ToolHost.h"
#include "timeline/PanelTimeline.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/mySkinRadioButton.h"
#include "widgets/mySpinCtrl.h"
#include "widgets/myStaticText.h"
#include "undo/UAConvertSetToSubset.h"
#include "undo/UAMoveSetFlag.h"
#include "undo/UASubsetChange.h"
#include "undo/UndoSingleton.h"
#include "tools/DisabledWhilePlaying.h"

namespace toolsppanel_detail
{
// These tell SetFocus which of a subset's two focus names to write, so the two values must stay
// different.
constexpr int kPrimaryFocus = 1208;
constexpr int kSecondaryFocus = 1209;

// Looks up the subset afresh on each call, since the position can move between events. The result
// can be null, which the callers test before they edit.
Subset* CurrentSubset()
{
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    int subset = 0;
    const int set = sets->GetCurrentSet(&subset);
    return sets->GetSubset(set, subset);
}

// Replaces a text control's text without a change event, and only when it differs, so that the
// caret and the text being typed stay as they are.
void ShowText(wxTextCtrl* text, const wxString& value)
{
    if (text->GetValue() != value)
        text->ChangeValue(value);
}
} // namespace toolsppanel_detail

ToolSPPanel::ToolSPPanel(wxWindow* parent) : ToolPanel(parent, false, true)
{
    zeq::tools::DisableWhilePlaying(*this);
    if (ToolHost* frame = ToolHost::Get())
        production = frame->GetProductionInfo();
    // Read once, so the starting letter shown and edited is that of the production that was
    // current when the panel was built.
    if (production != nullptr)
        segmentIndex = production->GetCurrentSegment();

    CreateSection0(_("Set "));
    wxSizer* section = sectionSizer[0];
    const int labelBorder = wxRIGHT | wxTOP | wxBOTTOM;
    const int controlFlags = wxALIGN_CENTRE_HORIZONTAL | wxALL;
    auto label = [this, section, labelBorder](const wxString& text) {
        section->Add(new myStaticText(this, wxID_ANY, text), 0, labelBorder, 5);
    };

    auto* readoutRow = new wxBoxSizer(wxHORIZONTAL);
    readoutRow->Add(new myStaticText(this, wxID_ANY, _("Current Set:")), 0, labelBorder, 5);
    readout = new myStaticText(this, wxID_ANY, "x");
    readoutRow->Add(readout, 0, labelBorder, 5);
    section->Add(readoutRow);
    auto* navigation = new wxBoxSizer(wxHORIZONTAL);
    previous = new myPropertiesButtonHalf(this, wxID_ANY, "<-");
    next = new myPropertiesButtonHalf(this, wxID_ANY, "->");
    navigation->Add(previous);
    navigation->Add(next);
    section->Add(navigation, 0, wxALIGN_CENTRE_HORIZONTAL);

    label(_("Rehearsal Mark Starting Letter:"));
    wxArrayString letters;
    // Filled in order from A, so an entry's index is its letter minus 'A'. UpdateToolDisplay
    // relies on that to select one.
    for (char c = 'A'; c <= 'Z'; ++c)
        letters.Add(wxString(c));
    startingLetter = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(112, -1), letters);
    section->Add(startingLetter, 0, controlFlags, 5);
    rehearsalMark = new mySkinCheckBox(this, wxID_ANY, _("Rehearsal Mark: "));
    section->Add(rehearsalMark, 0, controlFlags, 5);
    label(_("Override:"));
    overrideText = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(132, 20));
    section->Add(overrideText, 0, controlFlags, 5);
    label(_("Measures:"));
    measures = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(132, 20));
    section->Add(measures, 0, controlFlags, 5);
    label(_("Halt:") + "\n" + _("Enable this option to") + "\n" + _("keep this subset from printing."));
    halt = new mySkinCheckBox(this, wxID_ANY, _("Halt"));
    section->Add(halt, 0, controlFlags, 5);
    label(_("Counts:"));
    counts = new mySpinCtrl(this, kCounts, wxEmptyString, wxDefaultPosition, wxSize(66, 20), wxSP_ARROW_KEYS, 1, 400, 1);
    section->Add(counts, 0, controlFlags, 5);
    label(_("Tempo:"));
    tempo = new mySpinCtrl(this, kTempo, wxEmptyString, wxDefaultPosition, wxSize(66, 20), wxSP_ARROW_KEYS, 40, 500,
                           120);
    section->Add(tempo, 0, controlFlags, 5);
    label(_("Set Type:"));
    auto* radios = new wxBoxSizer(wxVERTICAL);
    // wxRB_GROUP starts a new radio group, and the Subset button joins it by being created next
    // without the flag, so the order of creation matters.
    setRadio = new mySkinRadioButton(this, wxID_ANY, _("Set "), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    subsetRadio = new mySkinRadioButton(this, wxID_ANY, _("Subset"));
    setRadio->SetValue(true);
    radios->Add(setRadio);
    radios->Add(subsetRadio);
    section->Add(radios, 0, wxALIGN_CENTRE_HORIZONTAL);
    label(_("Primary Focus:"));
    primaryFocus = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(112, -1));
    section->Add(primaryFocus, 0, controlFlags, 5);
    label(_("Secondary Focus:"));
    secondaryFocus = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(112, -1));
    section->Add(secondaryFocus, 0, controlFlags, 5);
    label(_("Notes:"));
    notes = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(132, 200),
                           wxTE_MULTILINE | wxTE_WORDWRAP);
    section->Add(notes, 0, controlFlags, 5);
    // No handler here: the click travels up to the frame's Delete Set.
    section->Add(new myPropertiesButton(this, kDeleteSet, _("Delete Set")), 0,
                 wxALIGN_CENTRE_HORIZONTAL | wxTOP | wxBOTTOM, 5);
    LayoutSections();
    Layout();

    // Filled before the handlers are bound, so that setting the first values cannot run an edit
    // handler and mark the drill changed.
    UpdateToolDisplay();
    prv_Bind();
}

// The check boxes and radio buttons are wrappers, so their events are hooked on the inner control
// that GetControl returns.
void ToolSPPanel::prv_Bind()
{
    auto hook = [this](wxEvtHandler* control, const auto& type, auto handler)
    { bound.Bind(control, type, handler, this); };
    hook(previous, wxEVT_BUTTON, &ToolSPPanel::OnButtonPreviousSubset);
    hook(next, wxEVT_BUTTON, &ToolSPPanel::OnButtonNextSubset);
    hook(startingLetter, wxEVT_CHOICE, &ToolSPPanel::OnChoiceStartingLetter);
    hook(primaryFocus, wxEVT_CHOICE, &ToolSPPanel::OnChoicePrimaryFocus);
    hook(secondaryFocus, wxEVT_CHOICE, &ToolSPPanel::OnChoiceSecondaryFocus);
    hook(rehearsalMark->GetControl(), wxEVT_CHECKBOX, &ToolSPPanel::OnCheckRehearsalMark);
    hook(halt->GetControl(), wxEVT_CHECKBOX, &ToolSPPanel::OnCheckHalt);
    hook(overrideText, wxEVT_TEXT, &ToolSPPanel::OnTextOverride);
    hook(measures, wxEVT_TEXT, &ToolSPPanel::OnTextMeasures);
    hook(notes, wxEVT_TEXT, &ToolSPPanel::OnTextNotes);
    hook(counts, wxEVT_SPINCTRL, &ToolSPPanel::OnSpinCounts);
    hook(tempo, wxEVT_SPINCTRL, &ToolSPPanel::OnSpinTempo);
    hook(setRadio->GetControl(), wxEVT_RADIOBUTTON, &ToolSPPanel::OnRadioSet);
    hook(subsetRadio->GetControl(), wxEVT_RADIOBUTTON, &ToolSPPanel::OnRadioSubset);
}

// For edits that record no undo action; counts, tempo and set type go through AddUndo instead.
void ToolSPPanel::prv_MarkChanged()
{
    UndoSingleton::Instance()->MarkChanged();
}

// Copies the drill's state at the current position into the controls. Text handlers call it while
// the user is typing, so text may only be replaced when it differs and without a change event, or
// a redraw would disturb the caret and start another edit.
void ToolSPPanel::UpdateToolDisplay()
{
    using namespace toolsppanel_detail;
    wxWindowUpdateLocker frozen(this);
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    const int n = sets->GetNumberOfSets();
    int s = 0;
    const int S = sets->GetCurrentSet(&s);
    Subset* u = CurrentSubset();
    if (u == nullptr)
        return;

    readout->SetLabel(sets->GetSetLabel(S, s));
    previous->Enable(true);
    next->Enable(true);
    // The set's counts and tempo are shown on every set, also on the last, where they cannot be
    // changed: the panel never shows values that are not the drill's.
    counts->SetValue(sets->GetCountsForSet(-1));
    // The control holds whole numbers, so the cast drops a fraction: 132.5 shows as 132.
    tempo->SetValue(static_cast<int>(sets->GetTempoForSet(-1)));
    if (S == n)
    {
        counts->Enable(false);
        tempo->Enable(false);
        next->Enable(false);
    }
    else
    {
        counts->Enable(true);
        PanelTimeline* timeline = PanelTimeline::GetShown();
        const bool musicTempo = timeline != nullptr && timeline->IsUsingMusicTempo();
        // Tempo is kept per set, so it can be edited only at subset 0, and not while the timeline
        // takes its tempo from the music.
        tempo->Enable(!musicTempo && s == 0);
    }
    if (S == 1 && s == 0)
        previous->Enable(false);

    if (production != nullptr)
        if (ProductionSegment* segment = production->GetSegment(segmentIndex))
        {
            const int letter = segment->GetStartingRehearsalMarkLetter();
            // 'C' selects index 2. A letter outside A to Z leaves the choice as it was.
            if (letter >= 'A' && letter <= 'Z')
                startingLetter->SetSelection(letter - 'A');
        }

    const bool marked = u->HasRehearsalMark();
    rehearsalMark->SetValue(marked);
    overrideText->Enable(marked);
    // A missing override is shown as empty text, and OnTextOverride turns empty text back into no
    // override.
    ShowText(overrideText, marked ? u->GetRehearsalMarkOverride().value_or(wxString()) : wxString());
    rehearsalMark->SetLabel(_("Rehearsal Mark: ") + (marked ? sets->GetRehearsalMarkLabel(-1, -1) : _("None")));

    ShowText(measures, u->GetMusicalMeasures());
    measures->Enable(true);
    UpdateHaltCheckBox(s);

    setRadio->GetControl()->Enable(true);
    subsetRadio->GetControl()->Enable(true);
    if (s == 0)
    {
        setRadio->SetValue(true);
        subsetRadio->SetValue(false);
        // The first set has none before it to join, and the last set is not converted either.
        // OnRadioSubset refuses the same two cases.
        if (S == 1 || S == n)
        {
            setRadio->GetControl()->Enable(false);
            subsetRadio->GetControl()->Enable(false);
        }
    }
    else
    {
        setRadio->SetValue(false);
        subsetRadio->SetValue(true);
    }

    // Same rule as ShowText, except that the caret goes to the end when the text is replaced.
    if (notes->GetValue() != u->GetNotes())
    {
        notes->ChangeValue(u->GetNotes());
        notes->SetInsertionPointEnd();
    }

    // Rebuilding the lists clears their selection, so this must come before the names are
    // selected. A stored name that is no longer listed selects nothing.
    FillFocusChoices();
    const PerformerFocus& focus = u->GetPerformerFocus();
    primaryFocus->SetStringSelection(focus.GetFocus1());
    secondaryFocus->SetStringSelection(focus.GetFocus2());
    Refresh(false);
}

// Halt can be switched only on a real subset. At subset 0 the box is disabled but still shows the
// stored value.
void ToolSPPanel::UpdateHaltCheckBox(int subset)
{
    halt->Enable(subset != 0);
    const Subset* target = DrillSetListSingleton::Instance()->GetSubset(-1, subset);
    halt->SetValue(target != nullptr && target->IsHalt());
}

// Offers the same names in both choices: the roster's groups, then the instrument groups, each
// from last to first, and None at the end.
void ToolSPPanel::FillFocusChoices()
{
    primaryFocus->Clear();
    secondaryFocus->Clear();
    wxArrayString names;
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    // The subset groups join the roster just for this listing. RemoveSubsetGroups must follow once
    // the names are copied, or they would stay among the roster's groups.
    roster->AddSubsetGroups();
    const Groups& groups = roster->GetPerformerGroups();
    for (int i = groups.GetNumberOfGroups() - 1; i >= 0; --i)
        if (const Group* group = groups.GetGroupAt(i); group != nullptr && group->GetName() != "COPY")
            names.Add(wxString::FromUTF8(group->GetName()));
    roster->RemoveSubsetGroups();
    const std::unique_ptr<Groups> instruments(roster->CreateInstrumentGroups());
    if (instruments)
        for (int i = instruments->GetNumberOfGroups() - 1; i >= 0; --i)
            if (const Group* group = instruments->GetGroupAt(i))
                names.Add(wxString::FromUTF8(group->GetName()));
    // The chosen text itself is stored as the focus name, so a translated entry would make the
    // stored value depend on the language.
    names.Add("None");
    primaryFocus->Append(names);
    secondaryFocus->Append(names);
}

// Records the last subset of the current set, which need not be the one in view: with 3 subsets it
// is index 2. Call it before the edit, while the old values are still there to record.
void ToolSPPanel::PushSubsetChange()
{
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    const int set = sets->GetCurrentSet();
    DrillSet* drillSet = sets->GetDrillSetAt(set);
    if (drillSet == nullptr)
        return;
    const int last = drillSet->GetNumberOfSubsets() - 1;
    if (const Subset* subset = drillSet->GetSubset(last))
        UndoSingleton::Instance()->AddUndo(new UASubsetChange(subset, set, last));
}

void ToolSPPanel::OnButtonPreviousSubset(wxCommandEvent&)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    int s = 0;
    const int S = sets->GetCurrentSet(&s);
    // These start at the current position, so the drill stays put if GetPreviousSubset leaves them
    // unchanged.
    int set = S;
    int subset = s;
    sets->GetPreviousSubset(S, s, &set, &subset);
    sets->SetCurrentSetAndSubset(set, subset, 0);
    GetWindowServices().RefreshDrillView();
}

void ToolSPPanel::OnButtonNextSubset(wxCommandEvent&)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    int s = 0;
    const int S = sets->GetCurrentSet(&s);
    int set = S;
    int subset = s;
    sets->GetNextSubset(S, s, &set, &subset);
    sets->SetCurrentSetAndSubset(set, subset, 0);
    GetWindowServices().RefreshDrillView();
}

void ToolSPPanel::OnChoiceStartingLetter(wxCommandEvent&)
{
    if (production != nullptr)
        if (ProductionSegment* segment = production->GetSegment(segmentIndex))
        {
            const wxString chosen = startingLetter->GetStringSelection();
            if (!chosen.empty())
            {
                segment->SetStartingRehearsalMarkLetter(static_cast<char>(chosen[0].GetValue()));
                prv_MarkChanged();
            }
        }
    GetWindowServices().RefreshDrillView();
    UpdateToolDisplay();
}

void ToolSPPanel::OnCheckRehearsalMark(wxCommandEvent& event)
{
    if (Subset* u = toolsppanel_detail::CurrentSubset())
    {
        u->SetRehearsalMark(event.IsChecked());
        prv_MarkChanged();
    }
    DrillSetListSingleton::Instance()->GetTimelineModel().RefreshCurrentPosition();
    UpdateToolDisplay();
}

// Runs on each change of the text. The redraw at the end finds the box equal to the stored
// override and leaves the caret alone.
void ToolSPPanel::OnTextOverride(wxCommandEvent&)
{
    if (Subset* u = toolsppanel_detail::CurrentSubset())
    {
        const wxString text = overrideText->GetValue();
        u->SetRehearsalMarkOverride(text.empty() ? std::optional<wxString>() : std::optional<wxString>(text));
        prv_MarkChanged();
    }
    GetWindowServices().RefreshDrillView();
    UpdateToolDisplay();
}

void ToolSPPanel::OnTextMeasures(wxCommandEvent&)
{
    if (Subset* u = toolsppanel_detail::CurrentSubset())
    {
        u->SetMusicalMeasures(measures->GetValue());
        prv_MarkChanged();
    }
    GetWindowServices().RefreshDrillView();
    UpdateToolDisplay();
}

void ToolSPPanel::OnCheckHalt(wxCommandEvent& event)
{
    if (Subset* u = toolsppanel_detail::CurrentSubset())
    {
        u->SetIsHalt(event.IsChecked());
        prv_MarkChanged();
    }
    DrillSetListSingleton::Instance()->GetTimelineModel().RefreshCurrentPosition();
    UpdateToolDisplay();
}

// No redraw follows, since nothing else in the panel is derived from the notes.
void ToolSPPanel::OnTextNotes(wxCommandEvent&)
{
    if (Subset* u = toolsppanel_detail::CurrentSubset())
    {
        u->SetNotes(notes->GetValue());
        prv_MarkChanged();
    }
}

// The undo record comes first, while the drill has the old counts. The redraw then shows the value
// the set list really holds.
void ToolSPPanel::OnSpinCounts(wxSpinEvent&)
{
    PushSubsetChange();
    DrillSetListSingleton::Instance()->SetCountsForSet(-1, counts->GetValue());
    UpdateToolDisplay();
}

void ToolSPPanel::OnSpinTempo(wxSpinEvent&)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    PanelTimeline* timeline = PanelTimeline::GetShown();
    // Recorded before the tempo changes. When no timeline is shown, the action gets a null model.
    UndoSingleton::Instance()->AddUndo(
        new UAMoveSetFlag(timeline != nullptr ? &timeline->GetModel() : nullptr, sets->GetCurrentSet()));
    sets->SetTempoForSet(static_cast<float>(tempo->GetValue()), -1);
    UpdateToolDisplay();
}

// Makes the current subset a set of its own. An event that finds the button off only redraws, and
// subset 0 already is a set.
void ToolSPPanel::OnRadioSet(wxCommandEvent&)
{
    if (!setRadio->GetValue())
    {
        UpdateToolDisplay();
        return;
    }
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    int s = 0;
    const int S = sets->GetCurrentSet(&s);
    if (s == 0)
        return;
    const Subset* subset = sets->GetSubset(S, s);
    const bool isHalt = subset != nullptr && subset->IsHalt();
    // The action gets the address the subset will have afterwards: set 3, subset 2 becomes set 4,
    // subset 0. The halt flag is read before the conversion, and StepDone is called only once the
    // drill has changed.
    auto* action = new UAConvertSetToSubset(S + 1, 0, false, isHalt, nullptr);
    UndoSingleton::Instance()->AddUndo(action);
    sets->ConvertSubsetToSet(-1, -1);
    action->StepDone();
    UpdateToolDisplay();
}

// Joins the current set to the one before it as that set's next subset, the reverse of OnRadioSet.
void ToolSPPanel::OnRadioSubset(wxCommandEvent&)
{
    if (!subsetRadio->GetValue())
    {
        UpdateToolDisplay();
        return;
    }
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    int s = 0;
    const int S = sets->GetCurrentSet(&s);
    if (s > 0 || S == sets->GetNumberOfSets() || S <= 1)
        return;
    DrillSet* previousSet = sets->GetDrillSetAt(S - 1);
    // Subset indexes start at 0, so the previous set's count is the index the converted set gets:
    // if set 3 has subsets 0 and 1, set 4 becomes set 3, subset 2. The count must be read before
    // the conversion raises it.
    const int k = previousSet != nullptr ? previousSet->GetNumberOfSubsets() : 0;
    auto* action = new UAConvertSetToSubset(S - 1, k, true, false, nullptr);
    UndoSingleton::Instance()->AddUndo(action);
    sets->ConvertSetToSubset(-1, false);
    action->StepDone();
    UpdateToolDisplay();
}

// The text of the choice is stored as it stands, None included.
void ToolSPPanel::OnChoicePrimaryFocus(wxCommandEvent&)
{
    if (Subset* u = toolsppanel_detail::CurrentSubset())
    {
        u->GetPerformerFocus().SetFocus(toolsppanel_detail::kPrimaryFocus, primaryFocus->GetStringSelection());
        prv_MarkChanged();
    }
    DrillSetListSingleton::Instance()->RefreshTimeline();
    GetWindowServices().RefreshDrillView();
}

void ToolSPPanel::OnChoiceSecondaryFocus(wxCommandEvent&)
{
    if (Subset* u = toolsppanel_detail::CurrentSubset())
    {
        u->GetPerformerFocus().SetFocus(toolsppanel_detail::kSecondaryFocus, secondaryFocus->GetStringSelection());
        prv_MarkChanged();
    }
    GetWindowServices().RefreshDrillView();
    DrillSetListSingleton::Instance()->RefreshTimeline();
}
