/*
 * Builds the cascade tool's panel and keeps its spin controls in step with the fields of
 * ToolCascade and, for A and E, with the start and end markers of the timeline's playback range. A
 * spin, check box or radio event writes one value into the tool and then calls UpdateToolDisplay.
 * That refresh reads the markers back, has the tool rebuild its orders and groups, and writes the
 * results to the spins and markers. It does nothing until SetCascadeTool has attached the tool.
 * The range is looked up afresh for each use, because there may be no timeline on show.
 */
#include "tools/paths/ToolCascadePanel.h"

#include <wx/sizer.h>
#include <wx/translation.h>
#include <wx/wupdlock.h>

#include "drill/DrillLocation.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Group.h"
#include "drill/Performer.h"
#include "ensemble/PerformerListSingleton.h"
#include "ensemble/PlaybackRange.h"
#include "foundation/WindowServices.h"
#include "timeline/PanelTimeline.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/mySkinRadioButton.h"
#include "widgets/mySpinCtrl.h"
#include "widgets/myStaticText.h"
#include "tools/paths/ToolCascade.h"
#include "tools/DisabledWhilePlaying.h"

// Only the spin controls are routed by this static table, since they carry fixed ids. The buttons
// have no fixed id, and the check boxes and radio buttons raise their events from an inner
// control, so those are bound through prv_Connect as they are created.
wxBEGIN_EVENT_TABLE(ToolCascadePanel, ToolPanel)
    EVT_SPINCTRL(ToolCascade::kChangedFirstDeparture, ToolCascadePanel::OnSpinFirstGroupLeaves)
    EVT_SPINCTRL(ToolCascade::kChangedFirstArrival, ToolCascadePanel::OnSpinFirstGroupArrives)
    EVT_SPINCTRL(ToolCascade::kChangedDepartureSpacing, ToolCascadePanel::OnSpinCountsBetweenStepoffs)
    EVT_SPINCTRL(ToolCascade::kChangedArrivalSpacing, ToolCascadePanel::OnSpinCountsBetweenArrival)
    EVT_SPINCTRL(ToolCascade::kChangedDepartureSize, ToolCascadePanel::OnSpinDepartureGroupSize)
    EVT_SPINCTRL(ToolCascade::kChangedDepartureGroups, ToolCascadePanel::OnSpinDepartureNumberOfGroups)
    EVT_SPINCTRL(ToolCascade::kChangedArrivalSize, ToolCascadePanel::OnSpinArrivalGroupSize)
    EVT_SPINCTRL(ToolCascade::kChangedArrivalGroups, ToolCascadePanel::OnSpinArrivalNumberOfGroups)
wxEND_EVENT_TABLE()

namespace toolcascadepanel_detail
{
myStaticText* Caption(wxWindow* parent, const wxString& text)
{
    return new myStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0, "staticText");
}

// A caption beside its value.
myStaticText* AddValueRow(wxWindow* parent, wxSizer* sizer, const wxString& caption, const wxString& initial)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(Caption(parent, caption), 0, wxTOP | wxBOTTOM | wxRIGHT, 5);
    myStaticText* value = Caption(parent, initial);
    row->Add(value, 0, wxALL, 5);
    sizer->Add(row, 0, wxALIGN_CENTRE_HORIZONTAL);
    return value;
}

// The count comes before the subset here, while the set list calls take set and subset side by
// side. All three are ints, so a swapped pair compiles without complaint and gives another
// location.
DrillLocation At(int set, int countInSubset, int subset)
{
    return DrillLocation::FromSetSubsetCount(set, countInSubset, subset);
}
} // namespace toolcascadepanel_detail

// The sections must exist before the build methods run, because these add to sectionSizer[0] to
// [2]. The indices 0, 1 and 2 stand for General, Departure and Arrival in the EnableSection calls
// too.
ToolCascadePanel::ToolCascadePanel(wxWindow* parent) : ToolPanel(parent, false, true)
{
    zeq::tools::DisableWhilePlaying(*this);
    CreateSection0(_("General"));
    CreateSection1(_("Departure"));
    CreateSection2(_("Arrival"));
    prv_BuildGeneral();
    prv_BuildDeparture();
    prv_BuildArrival();
    // The arrival side starts switched off.
    EnableSection(2, false);
    // Switching the section off takes its check box along, so the box is enabled again. Otherwise
    // the user could not switch the arrival side on.
    arrivalCheck->Enable(true);
    if (PlaybackRange* range = prv_Range())
    {
        // While the panel exists it places the markers itself, in UpdateToolDisplay and in the two
        // step buttons. A range that followed the sets on its own would compete with that. The
        // destructor switches both settings on again.
        range->SetFollowSets(false);
        range->SetAllowReversed(false);
    }
    LayoutSections();
}

ToolCascadePanel::~ToolCascadePanel()
{
    if (PlaybackRange* range = prv_Range())
    {
        range->SetFollowSets(true);
        range->SetAllowReversed(true);
    }
}

void ToolCascadePanel::prv_Connect(wxWindow* control, const wxEventTypeTag<wxCommandEvent>& type,
                                   void (ToolCascadePanel::*handler)(wxCommandEvent&))
{
    bound.Bind(control, type, handler, this);
}

void ToolCascadePanel::prv_BuildGeneral()
{
    using namespace toolcascadepanel_detail;
    wxSizer* sizer = sectionSizer[0];
    // The letters are placeholders. The first refresh with a tool attached replaces all four
    // values.
    startingSetText = AddValueRow(this, sizer, _("Starting Set:"), "x");
    endingSetText = AddValueRow(this, sizer, _("Ending Set:"), "y");
    auto* arrows = new wxBoxSizer(wxHORIZONTAL);
    previousButton = new myPropertiesButtonHalf(this, wxID_ANY, _("<-"));
    nextButton = new myPropertiesButtonHalf(this, wxID_ANY, _("->"));
    arrows->Add(previousButton, 0, wxTOP | wxBOTTOM, 5);
    arrows->Add(nextButton, 0, wxTOP | wxBOTTOM, 5);
    sizer->Add(arrows, 0, wxALIGN_CENTRE_HORIZONTAL);
    selectionText = AddValueRow(this, sizer, _("Selected Performers:"), "z");
    countsText = AddValueRow(this, sizer, _("Total Count Structure:"), "w");
    clearButton = new myPropertiesButton(this, wxID_ANY, _("Clear Cascade"));
    createButton = new myPropertiesButton(this, wxID_ANY, _("Create Cascade"));
    sizer->Add(clearButton, 0, wxALIGN_CENTRE_HORIZONTAL | wxTOP, 5);
    sizer->Add(createButton, 0, wxALIGN_CENTRE_HORIZONTAL | wxBOTTOM, 10);
    prv_Connect(previousButton, wxEVT_BUTTON, &ToolCascadePanel::OnButtonPreviousSubset);
    prv_Connect(nextButton, wxEVT_BUTTON, &ToolCascadePanel::OnButtonNextSubset);
    prv_Connect(clearButton, wxEVT_BUTTON, &ToolCascadePanel::OnButtonClearCascade);
    prv_Connect(createButton, wxEVT_BUTTON, &ToolCascadePanel::OnButtonCreateCascade);
}

// The lower limit is 1 for every spin, so the panel cannot hand the tool a zero group size, group
// count or spacing. The spin is also kept in the list that GetSpin searches, which is how the
// refresh finds it again by id.
mySpinCtrl* ToolCascadePanel::prv_AddSpin(wxSizer* sizer, const wxString& caption, int id, int max, int initial)
{
    sizer->Add(toolcascadepanel_detail::Caption(this, caption), 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 5);
    auto* spin = new mySpinCtrl(this, id, wxEmptyString, wxDefaultPosition, wxSize(66, 20), 0, 1, max, initial);
    sizer->Add(spin, 0, wxALIGN_CENTRE_HORIZONTAL | wxBOTTOM, 5);
    spins.push_back(spin);
    return spin;
}

// Adds one exclusive set of radio buttons whose ids are the tool's order constants. The selected
// id must be among the items: GetRadio returns null for any other, and its result is used
// unchecked.
void ToolCascadePanel::prv_AddOrder(wxSizer* sizer, const std::vector<std::pair<int, wxString>>& items, int selected,
                                    void (ToolCascadePanel::*handler)(wxCommandEvent&))
{
    sizer->Add(toolcascadepanel_detail::Caption(this, _("Stepoff Order:")), 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 5);
    auto* column = new wxBoxSizer(wxVERTICAL);
    bool firstItem = true;
    for (const auto& [id, label] : items)
    {
        // wxRB_GROUP on the first button starts a new group. Without it the arrival buttons would
        // join the departure group, and choosing an arrival order would clear the departure
        // choice.
        auto* radio = new mySkinRadioButton(this, id, label, wxDefaultPosition, wxDefaultSize, firstItem ? wxRB_GROUP : 0);
        firstItem = false;
        column->Add(radio, 0, wxBOTTOM, 3);
        radios.push_back(radio);
        prv_Connect(radio->GetControl(), wxEVT_RADIOBUTTON, handler);
    }
    GetRadio(selected)->SetValue(true);
    sizer->Add(column, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 10);
}

void ToolCascadePanel::prv_BuildDeparture()
{
    wxSizer* sizer = sectionSizer[1];
    departureCheck = new mySkinCheckBox(this, wxID_ANY, _("Cascade Departure"));
    departureCheck->SetValue(true);
    sizer->Add(departureCheck, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 5);
    prv_Connect(departureCheck->GetControl(), wxEVT_CHECKBOX, &ToolCascadePanel::OnCheckDeparture);
    // The starting values repeat the defaults in ToolCascade (B 1, A 1, C 4, D 1), because no tool
    // is attached while the constructor runs. Change both places together, or the panel shows
    // values the tool does not hold until the next ShowToolValues.
    prv_AddSpin(sizer, _("Counts Between Stepoffs:"), ToolCascade::kChangedDepartureSpacing, 100, 1);
    prv_AddSpin(sizer, _("First Group Leaves on Count:"), ToolCascade::kChangedFirstDeparture, 100, 1);
    prv_AddSpin(sizer, _("Group Size:"), ToolCascade::kChangedDepartureSize, 1000, 4);
    prv_AddSpin(sizer, _("Number of Groups:"), ToolCascade::kChangedDepartureGroups, 1000, 1);
    prv_AddOrder(sizer,
                 {{ToolCascade::kDepartSelection, _("Selection")},
                  {ToolCascade::kDepartReverse, _("Reverse")},
                  {ToolCascade::kDepartByDistance, _("By Distance")},
                  {ToolCascade::kDepartRandom, _("Random")}},
                 ToolCascade::kDepartByDistance, &ToolCascadePanel::OnRadioDepartureOrder);
}

void ToolCascadePanel::prv_BuildArrival()
{
    wxSizer* sizer = sectionSizer[2];
    arrivalCheck = new mySkinCheckBox(this, wxID_ANY, _("Cascade Arrival"));
    sizer->Add(arrivalCheck, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 5);
    prv_Connect(arrivalCheck->GetControl(), wxEVT_CHECKBOX, &ToolCascadePanel::OnCheckArrival);
    // These also mirror the tool's defaults: F 1, E 5, G 1, H 1. The check box above gets no value
    // here, in line with arrivalEnabled starting false.
    prv_AddSpin(sizer, _("Counts Between Arrival:"), ToolCascade::kChangedArrivalSpacing, 100, 1);
    prv_AddSpin(sizer, _("First Group Arrives on Count:"), ToolCascade::kChangedFirstArrival, 100, 5);
    prv_AddSpin(sizer, _("Group Size:"), ToolCascade::kChangedArrivalSize, 1000, 1);
    prv_AddSpin(sizer, _("Number of Groups:"), ToolCascade::kChangedArrivalGroups, 1000, 1);
    prv_AddOrder(sizer,
                 {{ToolCascade::kArriveSelection, _("Selection")},
                  {ToolCascade::kArriveReverse, _("Reverse")},
                  {ToolCascade::kArriveByDistance, _("By Distance")},
                  {ToolCascade::kArriveRandom, _("Random")},
                  {ToolCascade::kArriveMatchStepoff, _("Match Stepoff Order")},
                  {ToolCascade::kArriveReverseStepoff, _("Reverse Stepoff Order")}},
                 ToolCascade::kArriveMatchStepoff, &ToolCascadePanel::OnRadioArrivalOrder);
}

// Keeps a typed pointer beside the one handed to the base class, for the calls that ToolPanel does
// not know. The panel does not delete it.
void ToolCascadePanel::SetCascadeTool(ToolCascade* owner)
{
    cascade = owner;
    SetTool(owner);
}

// Null when no spin has the id, as for kChangedSelection and kRecalculated, which are change marks
// without a control. The callers here use the result unchecked, so they must pass the id of a spin
// that prv_AddSpin created.
mySpinCtrl* ToolCascadePanel::GetSpin(int id) const
{
    for (mySpinCtrl* spin : spins)
        if (spin->GetId() == id)
            return spin;
    return nullptr;
}

// Compares the inner control's id, the same one that arrives in the radio events.
mySkinRadioButton* ToolCascadePanel::GetRadio(int id) const
{
    for (mySkinRadioButton* radio : radios)
        if (radio->GetControl()->GetId() == id)
            return radio;
    return nullptr;
}

// Null when no timeline is shown. The pointer leads into the timeline itself, so callers test it
// and use it at once instead of storing it.
PlaybackRange* ToolCascadePanel::prv_Range()
{
    PanelTimeline* timeline = PanelTimeline::GetShown();
    return timeline != nullptr ? &timeline->GetPlaybackRange() : nullptr;
}

// Stops at the first performer with a subhold in the subset. A null selection, an empty one and
// null members count as having none. The refresh uses the answer to decide whether there is
// anything to clear.
bool ToolCascadePanel::SelectionHasSubholds(Group* selection, int set, int subset)
{
    if (selection == nullptr)
        return false;
    for (int i = 0; i < selection->GetSize(); ++i)
        if (const std::shared_ptr<Performer> performer = selection->GetPerformerAt(i))
            if (performer->SubsetHasSubhold(set, subset))
                return true;
    return false;
}

void ToolCascadePanel::ShowToolValues()
{
    if (cascade == nullptr)
        return;
    const std::pair<int, int> values[] = {
        {ToolCascade::kChangedDepartureSpacing, cascade->GetCountsBetweenStepoffs()},
        {ToolCascade::kChangedFirstDeparture, cascade->GetFirstGroupLeavesOnCount()},
        {ToolCascade::kChangedDepartureSize, cascade->GetDepartureGroupSize()},
        {ToolCascade::kChangedDepartureGroups, cascade->GetDepartureNumberOfGroups()},
        {ToolCascade::kChangedArrivalSpacing, cascade->GetCountsBetweenArrival()},
        {ToolCascade::kChangedFirstArrival, cascade->GetFirstGroupArrivesOnCount()},
        {ToolCascade::kChangedArrivalSize, cascade->GetArrivalGroupSize()},
        {ToolCascade::kChangedArrivalGroups, cascade->GetArrivalNumberOfGroups()},
    };
    for (const auto& [id, value] : values)
        GetSpin(id)->SetValue(value);
}

// The order of the steps matters. Markers are limited to the move first, then compared with the
// tool's A and E to detect a drag, and only then may the tool recalculate and the markers be
// written back. Writing them earlier would wipe out the user's drag. The departure order is built
// before the arrival order, since an arrival order can be defined by the stepoff order.
void ToolCascadePanel::UpdateToolDisplay()
{
    using toolcascadepanel_detail::At;
    if (cascade == nullptr)
        return;
    // Holds back repainting until the method returns, so the many label and enable changes appear
    // at once.
    wxWindowUpdateLocker frozen(this);
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    int subset = 0;
    const int set = sets->GetCurrentSet(&subset);
    const int counts = sets->GetCountsForSubset(set, subset);
    const int n = roster->GetSelectedCount();
    PerformerGroup* selection = roster->GetSelection(false);
    // Preset to the current location, so a GetNextSubset that finds nothing further and leaves
    // them alone makes atLast true below.
    int nextSet = set;
    int nextSubset = subset;
    sets->GetNextSubset(set, subset, &nextSet, &nextSubset);
    PlaybackRange* range = prv_Range();

    // 1. The move's locations.
    DrillLocation first = At(set, 1, subset);
    DrillLocation nextStart = At(nextSet, 0, nextSubset);
    const DrillLocation lastCount = At(set, counts - 1, subset);
    const bool atLast = nextSet == set && nextSubset == subset;
    if (atLast)
    {
        // The last location has no move after it, so both limits collapse to count 0 and the
        // markers end up together there.
        first.SetCount(0);
        nextStart.SetCount(0);
    }
    // 2. The range markers stay inside the move.
    bool changed = false;
    bool endCloses = false;
    int startCount = 0;
    int endCount = 0;
    if (range != nullptr)
    {
        // These are copies; the range itself changes only with SetStart and SetEnd below. With 8
        // counts, a start on count 0 moves up to 1, and an end at or beyond the next subset's
        // start is pulled back to that start.
        DrillLocation start = range->GetStart();
        DrillLocation end = range->GetEnd();
        if (start < first)
        {
            start = first;
            changed = true;
        }
        if (start > lastCount)
        {
            start = nextStart;
            changed = true;
        }
        if (end < first)
        {
            end = first;
            changed = true;
        }
        if (end >= nextStart)
        {
            // An end already on the next subset's start is not a change, so a refresh without a
            // selection does not redraw the timeline for it.
            changed = changed || end != nextStart;
            end = nextStart;
            endCloses = true;
        }
        range->SetStart(start);
        range->SetEnd(end);
        // 3. The markers' counts within their subsets.
        int holder = 0;
        startCount = sets->GetCountInSubset(set, start.GetCount(), &holder);
        // A closing end marker sits at count 0 of the next subset, which would give E the wrong
        // value. The full length is used instead: with 8 counts, E becomes 8 and not 0.
        endCount = endCloses ? counts : sets->GetCountInSubset(set, end.GetCount(), &holder);
    }
    // 4. What changed since the last refresh.
    if (cascade->GetSelectionSize() != n)
    {
        // A new selection size takes precedence over a marker move. With performers selected, step
        // 12 then overwrites the markers from the tool's A and E, so a drag noticed in the same
        // refresh is dropped.
        cascade->SetSelectionSize(n);
        cascade->SetLastChangedId(ToolCascade::kChangedSelection);
    }
    else if (range != nullptr && (range->GetStart() != At(set, cascade->GetFirstGroupLeavesOnCount(), subset) ||
                                  range->GetEnd() != At(set, cascade->GetFirstGroupArrivesOnCount(), subset)))
    {
        // Must be worked out before A is stored. With A at 3 and the start marker dragged to 5,
        // this is true; after the setter A is 5 as well, and the change would be credited to E. If
        // both markers moved, the start wins.
        const bool startMoved = range->GetStart() != At(set, cascade->GetFirstGroupLeavesOnCount(), subset);
        cascade->SetFirstGroupLeavesOnCount(startCount);
        cascade->SetFirstGroupArrivesOnCount(endCount);
        cascade->SetLastChangedId(startMoved ? ToolCascade::kChangedFirstDeparture : ToolCascade::kChangedFirstArrival);
        changed = true;
    }
    // 5. The two switches and the sides they switch on.
    departureCheck->Enable(true);
    arrivalCheck->Enable(true);
    if (arrivalCheck->GetValue())
        EnableSection(2, true);
    if (departureCheck->GetValue())
        EnableSection(1, true);
    // 6. The ranges of A and E.
    mySpinCtrl* aSpin = GetSpin(ToolCascade::kChangedFirstDeparture);
    mySpinCtrl* eSpin = GetSpin(ToolCascade::kChangedFirstArrival);
    // With 8 counts A may run from 1 to 8 and E from 1 to 9. The extra value, counts + 1, is the
    // one that step 12 turns into the next subset's start.
    aSpin->SetMax(counts);
    eSpin->SetMax(counts + 1);
    if (cascade->GetFirstGroupArrivesOnCount() > counts + 1)
    {
        cascade->SetFirstGroupArrivesOnCount(counts + 1);
        eSpin->SetValue(counts + 1);
    }
    // 7. The texts.
    wxString startingSet = sets->GetSetLabel(set, subset);
    wxString endingSet = sets->GetSetLabel(nextSet, nextSubset);
    wxString countsValue = wxString::Format("%d", counts);
    wxString selectionValue = wxString::Format("%d", n);
    // 8 to 10. The commands.
    previousButton->Enable(true);
    nextButton->Enable(true);
    clearButton->Enable(true);
    createButton->Enable(true);
    eSpin->SetMin(1);
    if (atLast)
    {
        nextButton->Enable(false);
        endingSet = "-";
        countsValue = "-";
        createButton->Enable(false);
        clearButton->Enable(false);
        departureCheck->Enable(false);
        arrivalCheck->Enable(false);
        EnableSection(1, false);
        EnableSection(2, false);
    }
    else if (set == 1 && subset == 0)
        previousButton->Enable(false);
    if (n == 0)
    {
        selectionValue = "-";
        createButton->Enable(false);
        clearButton->Enable(false);
    }
    else if (!SelectionHasSubholds(selection, set, subset))
        clearButton->Enable(false);
    // 11. The orders and the group values for the selection.
    if (n > 0)
    {
        // By now the id of the last change is settled, either by the spin handler or by step 4.
        // The recalculation may alter the group values, so a refresh with a selection always goes
        // on to rewrite the spins and the markers.
        cascade->BuildDepartureOrder(selection, set, subset);
        cascade->RecalculateGroups(n, counts);
        changed = true;
    }
    // 12. The range follows the values.
    if (changed)
    {
        if (range != nullptr)
        {
            // Turns A and E back into locations. With 8 counts, an E of 8 stays a count of this
            // subset, while 9 becomes the start of the next one. At the last location both markers
            // go to count 0.
            DrillLocation start = At(set, cascade->GetFirstGroupLeavesOnCount(), subset);
            DrillLocation end =
                cascade->GetFirstGroupArrivesOnCount() > counts ? nextStart : At(set, cascade->GetFirstGroupArrivesOnCount(), subset);
            if (atLast)
                start = end = first;
            range->SetStart(start);
            range->SetEnd(end);
        }
        ShowToolValues();
        sets->RefreshTimeline();
        GetWindowServices().RefreshDrillView();
    }
    // 13 to 15.
    if (n > 0)
        cascade->BuildArrivalOrder(selection, set, subset);
    // With both sides off there is nothing to create. Clearing stays available, as it depends only
    // on the subholds already present.
    if (!departureCheck->GetValue() && !arrivalCheck->GetValue())
        createButton->Enable(false);
    startingSetText->SetLabel(startingSet);
    endingSetText->SetLabel(endingSet);
    countsText->SetLabel(countsValue);
    selectionText->SetLabel(selectionValue);
}

// The shared path of the eight spins. The id both finds the spin and is recorded as the last
// change, and it must be recorded before the refresh, which recalculates the groups.
void ToolCascadePanel::prv_OnSpin(int id, void (ToolCascade::*setter)(int))
{
    if (cascade == nullptr)
        return;
    (cascade->*setter)(GetSpin(id)->GetValue());
    cascade->SetLastChangedId(id);
    UpdateToolDisplay();
}

void ToolCascadePanel::OnSpinFirstGroupLeaves(wxSpinEvent&)
{
    if (PlaybackRange* range = prv_Range())
    {
        int subset = 0;
        const int set = DrillSetListSingleton::Instance()->GetCurrentSet(&subset);
        // The marker moves before A is stored, or the refresh would take the old marker for a
        // drag. Going from 3 to 5 with the marker left at 3, step 4 would find a difference and
        // set A back to 3. With both at 5 they agree and the id recorded by prv_OnSpin stands.
        range->SetStart(toolcascadepanel_detail::At(set, GetSpin(ToolCascade::kChangedFirstDeparture)->GetValue(), subset));
        range->Order();
    }
    prv_OnSpin(ToolCascade::kChangedFirstDeparture, &ToolCascade::SetFirstGroupLeavesOnCount);
}

void ToolCascadePanel::OnSpinFirstGroupArrives(wxSpinEvent&)
{
    if (PlaybackRange* range = prv_Range())
    {
        int subset = 0;
        const int set = DrillSetListSingleton::Instance()->GetCurrentSet(&subset);
        // The end marker goes first for the same reason as the start marker above: a stale one
        // would put the old E back.
        range->SetEnd(toolcascadepanel_detail::At(set, GetSpin(ToolCascade::kChangedFirstArrival)->GetValue(), subset));
        range->Order();
    }
    prv_OnSpin(ToolCascade::kChangedFirstArrival, &ToolCascade::SetFirstGroupArrivesOnCount);
}

// This value and those of the next five handlers have no marker in the playback range, so storing
// them and refreshing is enough.
void ToolCascadePanel::OnSpinCountsBetweenStepoffs(wxSpinEvent&)
{
    prv_OnSpin(ToolCascade::kChangedDepartureSpacing, &ToolCascade::SetCountsBetweenStepoffs);
}

void ToolCascadePanel::OnSpinCountsBetweenArrival(wxSpinEvent&)
{
    prv_OnSpin(ToolCascade::kChangedArrivalSpacing, &ToolCascade::SetCountsBetweenArrival);
}

void ToolCascadePanel::OnSpinDepartureGroupSize(wxSpinEvent&)
{
    prv_OnSpin(ToolCascade::kChangedDepartureSize, &ToolCascade::SetDepartureGroupSize);
}

void ToolCascadePanel::OnSpinDepartureNumberOfGroups(wxSpinEvent&)
{
    prv_OnSpin(ToolCascade::kChangedDepartureGroups, &ToolCascade::SetDepartureNumberOfGroups);
}

void ToolCascadePanel::OnSpinArrivalGroupSize(wxSpinEvent&)
{
    prv_OnSpin(ToolCascade::kChangedArrivalSize, &ToolCascade::SetArrivalGroupSize);
}

void ToolCascadePanel::OnSpinArrivalNumberOfGroups(wxSpinEvent&)
{
    prv_OnSpin(ToolCascade::kChangedArrivalGroups, &ToolCascade::SetArrivalNumberOfGroups);
}

void ToolCascadePanel::OnButtonCreateCascade(wxCommandEvent&)
{
    if (cascade == nullptr)
        return;
    // The refresh afterwards looks for subholds again, so Clear Cascade becomes available once the
    // selection has some.
    cascade->CreateCascadeCommand();
    UpdateToolDisplay();
}

void ToolCascadePanel::OnButtonClearCascade(wxCommandEvent&)
{
    if (cascade == nullptr)
        return;
    cascade->ClearCascadeCommand();
    UpdateToolDisplay();
}

// Redraws unconditionally, because UpdateToolDisplay does so only when something changed. With
// nothing selected and the markers already in place, the view would otherwise stay on the old
// move.
void ToolCascadePanel::prv_AfterStep()
{
    DrillSetListSingleton::Instance()->RefreshTimeline();
    GetWindowServices().RefreshDrillView();
    UpdateToolDisplay();
}

void ToolCascadePanel::OnButtonNextSubset(wxCommandEvent&)
{
    using toolcascadepanel_detail::At;
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    int subset = 0;
    const int set = sets->GetCurrentSet(&subset);
    int s = set;
    int u = subset;
    // Called twice in this handler: first to find the move to go to, then from there to find where
    // that move ends.
    sets->GetNextSubset(set, subset, &s, &u);
    sets->SetCurrentSetAndSubset(s, u, 0);
    DrillLocation start = At(s, 1, u);
    int s2 = s;
    int u2 = u;
    sets->GetNextSubset(s, u, &s2, &u2);
    const DrillLocation end = At(s2, 0, u2);
    if (s2 == s && u2 == u)
        start.SetCount(0);
    if (PlaybackRange* range = prv_Range())
    {
        // Spans the whole new move, from count 1 to the next subset's start. Left where they were,
        // the markers would be forced to the edges of the new move by the refresh.
        range->SetStart(start);
        range->SetEnd(end);
    }
    if (cascade != nullptr)
        cascade->SetFirstGroupArrivesOnCount(sets->GetCountsForSubset(s, u));
    prv_AfterStep();
}

void ToolCascadePanel::OnButtonPreviousSubset(wxCommandEvent&)
{
    using toolcascadepanel_detail::At;
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    int subset = 0;
    const int set = sets->GetCurrentSet(&subset);
    // Taken before the current location changes: the start of the present subset is where the
    // previous move ends.
    const DrillLocation end = At(set, 0, subset);
    int p = set;
    int q = subset;
    sets->GetPreviousSubset(set, subset, &p, &q);
    sets->SetCurrentSetAndSubset(p, q, 0);
    if (PlaybackRange* range = prv_Range())
    {
        range->SetStart(At(p, 1, q));
        range->SetEnd(end);
    }
    if (cascade != nullptr)
        cascade->SetFirstGroupArrivesOnCount(sets->GetCountsForSubset(p, q));
    prv_AfterStep();
}

void ToolCascadePanel::OnCheckDeparture(wxCommandEvent&)
{
    const bool on = departureCheck->GetValue();
    if (cascade != nullptr)
        cascade->SetDepartureEnabled(on);
    // Disabling the section also disables its check box, hence the Enable(true) that follows when
    // it is switched off. The refresh then disables Create Cascade if the other side is off too.
    EnableSection(1, on);
    if (!on)
        departureCheck->Enable(true);
    UpdateToolDisplay();
}

void ToolCascadePanel::OnCheckArrival(wxCommandEvent&)
{
    const bool on = arrivalCheck->GetValue();
    if (cascade != nullptr)
        cascade->SetArrivalEnabled(on);
    EnableSection(2, on);
    if (!on)
        arrivalCheck->Enable(true);
    UpdateToolDisplay();
}

// The event's id is already one of the tool's order constants, so it is stored without
// translation. The refresh rebuilds the order from the current selection.
void ToolCascadePanel::OnRadioDepartureOrder(wxCommandEvent& event)
{
    if (cascade != nullptr)
        cascade->SetDepartureOrder(event.GetId());
    UpdateToolDisplay();
}

void ToolCascadePanel::OnRadioArrivalOrder(wxCommandEvent& event)
{
    if (cascade != nullptr)
        cascade->SetArrivalOrder(event.GetId());
    UpdateToolDisplay();
}
