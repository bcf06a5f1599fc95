/*
 * Lets the user pick a stretch of the drill and rotate the selected performers within it. From
 * follows the current subset, while four buttons move Until; with a timeline shown, both are
 * mirrored in its playback range. A button writes Until into the range end, and UpdateToolDisplay
 * reads it back, so the range overrides the panel's own fields. Perform Switch checks its input
 * again, registers an undo action and then changes the roster.
 */
#include "tools/show/ToolSwPPanel.h"

#include <algorithm>

#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/translation.h>
#include <wx/wupdlock.h>

#include "drill/DrillLocation.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/PerformerGroup.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/WindowServices.h"
#include "timeline/PanelTimeline.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySpinCtrl.h"
#include "widgets/myStaticText.h"
#include "tools/show/StretchRange.h"
#include "undo/UASwitchPerformers.h"
#include "undo/UndoSingleton.h"
#include "tools/DisabledWhilePlaying.h"

wxBEGIN_EVENT_TABLE(ToolSwPPanel, ToolPanel)
    EVT_BUTTON(ToolSwPPanel::kPerform, ToolSwPPanel::OnButtonPerformSwitch)
    EVT_BUTTON(ToolSwPPanel::kNextSubset, ToolSwPPanel::OnButtonNextSubset)
    EVT_BUTTON(ToolSwPPanel::kPreviousSubset, ToolSwPPanel::OnButtonPreviousSubset)
    EVT_BUTTON(ToolSwPPanel::kLastSet, ToolSwPPanel::OnButtonLastSet)
    EVT_BUTTON(ToolSwPPanel::kFirstSet, ToolSwPPanel::OnButtonFirstSet)
wxEND_EVENT_TABLE()

ToolSwPPanel::ToolSwPPanel(wxWindow* parent) : ToolPanel(parent, false, true)
{
    zeq::tools::DisableWhilePlaying(*this);
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    int subset = 0;
    const int set = sets->GetCurrentSet(&subset);
    // Until begins equal to From, so the stretch first covers just the current subset.
    untilSet = set;
    untilSubset = subset;
    if (PanelTimeline* timeline = PanelTimeline::GetShown())
    {
        PlaybackRange& range = timeline->GetPlaybackRange();
        range.SetStartLocked(true);
        // Both ends start at count 0; UpdateToolDisplay later gives the start the count that
        // GetSetCountForSubset returns.
        range.SetStart(DrillLocation(set, 0, subset));
        range.SetEnd(DrillLocation(set, 0, subset));
        timeline->CalculateSetAndCount();
        timeline->RefreshCurrentPosition();
    }

    CreateSection0(_("Global Properties"));
    wxSizer* section = sectionSizer[0];
    section->Add(new myStaticText(this, wxID_ANY, _("Swap Selection")), 0, wxALL, 5);
    section->Add(new myStaticText(this, wxID_ANY, _("From:")), 0, wxALL, 5);
    // Placeholder text, as with untilText below: UpdateToolDisplay writes both labels.
    fromText = new myStaticText(this, wxID_ANY, "Set: x  Subet: y", wxDefaultPosition, wxSize(145, -1),
                                wxALIGN_CENTRE_HORIZONTAL);
    section->Add(fromText, 0, wxALL, 5);
    section->Add(new myStaticText(this, wxID_ANY, _("Until:")), 0, wxALL, 5);
    untilText = new myStaticText(this, wxID_ANY, "Set: x  Subet: y", wxDefaultPosition, wxSize(145, -1),
                                 wxALIGN_CENTRE_HORIZONTAL);
    section->Add(untilText, 0, wxALL, 5);
    auto addRow = [this, section](int leftId, const char* left, const wxString& leftTip, int rightId,
                                  const char* right, const wxString& rightTip) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        auto* first = new myPropertiesButtonHalf(this, leftId, left);
        first->SetToolTip(leftTip);
        auto* second = new myPropertiesButtonHalf(this, rightId, right);
        second->SetToolTip(rightTip);
        // Equal proportions of 1 make the two buttons share the row's width evenly.
        row->Add(first, 1);
        row->Add(second, 1);
        section->Add(row, 0, wxEXPAND);
    };
    addRow(kPreviousSubset, "<-", _("Go to previous subset"), kNextSubset, "->", _("Go to next subset"));
    addRow(kFirstSet, "|<-", _("Go to first set"), kLastSet, "->|", _("Go to last set"));
    section->Add(new myStaticText(this, wxID_ANY, _("Rotate By:")), 0, wxALL, 5);
    // The limits 1 to 1000 are provisional; UpdateToolDisplay narrows them to fit the selection.
    rotateBy = new mySpinCtrl(this, kRotateBy, wxEmptyString, wxDefaultPosition, wxSize(66, 20), wxSP_ARROW_KEYS, 1,
                              1000, 1);
    section->Add(rotateBy, 0, wxALL, 5);
    perform = new myPropertiesButton(this, kPerform, _("Perform Switch"));
    section->Add(perform, 0, wxALIGN_CENTRE_HORIZONTAL);
    LayoutSections();
}

ToolSwPPanel::~ToolSwPPanel()
{
    // Only the lock is released; the range keeps its last start and end. The timeline is looked up
    // again because none may be shown by now.
    if (PanelTimeline* timeline = PanelTimeline::GetShown())
        timeline->GetPlaybackRange().SetStartLocked(false);
}

wxString ToolSwPPanel::GetFromText() const
{
    return fromText->GetLabel();
}

wxString ToolSwPPanel::GetUntilText() const
{
    return untilText->GetLabel();
}

void ToolSwPPanel::UpdateToolDisplay()
{
    wxWindowUpdateLocker frozen(this);
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    int subset = 0;
    const int set = sets->GetCurrentSet(&subset);
    const DrillLocation from(set, sets->GetSetCountForSubset(set, subset, 0), subset);
    if (PanelTimeline* timeline = PanelTimeline::GetShown())
    {
        PlaybackRange& range = timeline->GetPlaybackRange();
        // When From has moved, this pass only corrects the range start and returns, leaving the
        // labels and the rotate limits to a later call. That is why opening the tool calls this
        // method twice.
        if (!zeq::stretch::SameSubsetAndCount(range.GetStart(), from))
        {
            range.SetStart(from);
            timeline->UpdatePlaybackRangeCounts();
            return;
        }
        // An end that was changed by something other than the four buttons is picked up here as
        // well.
        untilSet = range.GetEnd().GetSet();
        untilSubset = range.GetEnd().GetSubset();
    }
    fromText->SetLabel(zeq::stretch::LocationText(set, subset));
    untilText->SetLabel(zeq::stretch::LocationText(untilSet, untilSubset));

    PerformerGroup* selection = PerformerListSingleton::Instance()->GetSelection(false);
    const int n = selection != nullptr ? selection->GetSize() : 0;
    rotateBy->SetMin(1);
    // Rotating n performers by n would bring everyone back to where they were, so the top is n -
    // 1: five selected performers allow 1 to 4. Below two there is nothing to swap, and both
    // controls are disabled.
    rotateBy->SetMax(n >= 2 ? n - 1 : 1);
    rotateBy->Enable(n >= 2);
    perform->Enable(n >= 2);
    Refresh(false);
    Update();
}

void ToolSwPPanel::ApplyUntil()
{
    // With a timeline shown, Until has to reach the range before any display update, because
    // UpdateToolDisplay overwrites untilSet and untilSubset from the range end. Without one, the
    // fields are the only record and are shown directly.
    if (PanelTimeline* timeline = PanelTimeline::GetShown())
    {
        timeline->GetPlaybackRange().SetEnd(DrillLocation(untilSet, 0, untilSubset));
        timeline->UpdatePlaybackRangeCounts();
    }
    else
        UpdateToolDisplay();
    GetWindowServices().RefreshDrillView();
}

void ToolSwPPanel::OnButtonFirstSet(wxCommandEvent&)
{
    untilSet = 1;
    untilSubset = 0;
    ApplyUntil();
}

void ToolSwPPanel::OnButtonLastSet(wxCommandEvent&)
{
    // Sets are numbered from 1, so the number of sets is also the last set's number.
    untilSet = DrillSetListSingleton::Instance()->GetNumberOfSets();
    untilSubset = 0;
    ApplyUntil();
}

void ToolSwPPanel::OnButtonNextSubset(wxCommandEvent&)
{
    // The two fields are both the starting point and the output.
    DrillSetListSingleton::Instance()->GetNextSubset(untilSet, untilSubset, &untilSet, &untilSubset);
    ApplyUntil();
}

void ToolSwPPanel::OnButtonPreviousSubset(wxCommandEvent&)
{
    DrillSetListSingleton::Instance()->GetPreviousSubset(untilSet, untilSubset, &untilSet, &untilSubset);
    ApplyUntil();
}

void ToolSwPPanel::OnButtonPerformSwitch(wxCommandEvent&)
{
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    PerformerGroup* selection = roster->GetSelection(false);
    // The button's state dates from the last display update, so the selection is tested again.
    if (selection == nullptr || selection->GetSize() < 2)
        return;
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    // Until was chosen earlier and may no longer name an existing subset; then nothing is changed
    // or recorded.
    if (!sets->IsValidSubset(untilSet, untilSubset))
        return;
    const DrillLocation from = sets->GetCurrentLocation();
    const DrillLocation until(untilSet, 0, untilSubset);
    // A value typed for a larger selection is brought within the selection.
    const int shift = std::clamp(rotateBy->GetValue(), 1, selection->GetSize() - 1);
    // The order matters: the action is built and added while the performers still have their old
    // drill, the roster is rotated next, and StepDone follows once the change is made.
    auto* action = new UASwitchPerformers(from, until, selection, shift);
    UndoSingleton::Instance()->AddUndo(action);
    roster->SwitchPerformers(selection, shift, untilSet, untilSubset);
    action->StepDone();
    GetWindowServices().RefreshDrillView();
}
