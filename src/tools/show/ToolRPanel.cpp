/*
 * Chooses an earlier or later subset as the target and puts the selected performers back to it.
 * While a timeline is shown, its playback range carries the state: the buttons write the target
 * into the range start, and UpdateToolDisplay reads it back from there and keeps the range end on
 * the current subset. Without a timeline, targetSet and targetSubset alone hold the target. The
 * constructor locks the range end and the destructor unlocks it.
 */
#include "tools/show/ToolRPanel.h"

#include <wx/sizer.h>
#include <wx/translation.h>
#include <wx/wupdlock.h>

#include "drill/DrillLocation.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/PerformerGroup.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/WindowServices.h"
#include "platform/Log.h"
#include "platform/PromptService.h"
#include "timeline/PanelTimeline.h"
#include "tools/ToolSingleton.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySkinRadioButton.h"
#include "widgets/myStaticText.h"
#include "tools/show/StretchRange.h"
#include "undo/UARevert.h"
#include "undo/UndoSingleton.h"
#include "tools/DisabledWhilePlaying.h"

wxBEGIN_EVENT_TABLE(ToolRPanel, ToolPanel)
    EVT_BUTTON(ToolRPanel::kPerform, ToolRPanel::OnButtonRevertOk)
    EVT_BUTTON(ToolRPanel::kNextSubset, ToolRPanel::OnButtonNextSubset)
    EVT_BUTTON(ToolRPanel::kPreviousSubset, ToolRPanel::OnButtonPreviousSubset)
wxEND_EVENT_TABLE()

ToolRPanel::ToolRPanel(wxWindow* parent) : ToolPanel(parent, false, true)
{
    zeq::tools::DisableWhilePlaying(*this);
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    int subset = 0;
    const int set = sets->GetCurrentSet(&subset);
    // The first target is the subset just before the current one; the call writes it straight into
    // the two target members.
    sets->GetPreviousSubset(set, subset, &targetSet, &targetSubset);
    if (PanelTimeline* timeline = PanelTimeline::GetShown())
    {
        // The range has to be filled before the UpdateToolDisplay call that ends the constructor,
        // because that method takes the target from the range start and returns early while the
        // range end differs from the current subset.
        PlaybackRange& range = timeline->GetPlaybackRange();
        range.SetEndLocked(true);
        range.SetEnd(DrillLocation(set, sets->GetSetCountForSubset(set, subset, 0), subset));
        range.SetStart(DrillLocation(targetSet, sets->GetSetCountForSubset(targetSet, targetSubset, 0), targetSubset));
        timeline->CalculateSetAndCount();
        timeline->RefreshCurrentPosition();
    }

    CreateSection0(_("Global Properties"));
    wxSizer* section = sectionSizer[0];
    section->Add(new myStaticText(this, wxID_ANY, _("Revert Selection to:")), 0, wxRIGHT | wxTOP | wxBOTTOM, 5);
    targetText = new myStaticText(this, wxID_ANY, "Set: x  Subet: y", wxDefaultPosition, wxSize(145, -1),
                                  wxALIGN_CENTRE_HORIZONTAL);
    section->Add(targetText, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new myPropertiesButtonHalf(this, kPreviousSubset, "<-"), 1);
    row->Add(new myPropertiesButtonHalf(this, kNextSubset, "->"), 1);
    section->Add(row, 0, wxEXPAND);
    section->Add(new myStaticText(this, wxID_ANY, _("Revert Type:")), 0, wxRIGHT | wxTOP | wxBOTTOM, 5);
    auto* radios = new wxBoxSizer(wxVERTICAL);
    // wxRB_GROUP on the first button only makes the two exclude each other. Neither has a handler
    // here; OnButtonRevertOk reads the choice when the revert is performed.
    skipOver = new mySkinRadioButton(this, kSkipOver, _("Skip Over"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    stepThrough = new mySkinRadioButton(this, kStepThrough, _("Step Through"));
    stepThrough->SetValue(true);
    radios->Add(skipOver);
    radios->Add(stepThrough);
    section->Add(radios, 0, wxALIGN_CENTRE_HORIZONTAL);
    perform = new myPropertiesButton(this, kPerform, _("Perform Revert"));
    section->Add(perform, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 5);
    LayoutSections();
    Layout();
    UpdateToolDisplay();
}

// Gives up the lock taken in the constructor, so that the range end does not stay locked after the
// panel has gone.
ToolRPanel::~ToolRPanel()
{
    if (PanelTimeline* timeline = PanelTimeline::GetShown())
        timeline->GetPlaybackRange().SetEndLocked(false);
}

wxString ToolRPanel::GetTargetText() const
{
    return targetText->GetLabel();
}

// Brings the range end, the target members, the button state and the readout into line with the
// current subset.
void ToolRPanel::UpdateToolDisplay()
{
    wxWindowUpdateLocker frozen(this);
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    int subset = 0;
    const int set = sets->GetCurrentSet(&subset);
    const DrillLocation here(set, sets->GetSetCountForSubset(set, subset, 0), subset);
    if (PanelTimeline* timeline = PanelTimeline::GetShown())
    {
        PlaybackRange& range = timeline->GetPlaybackRange();
        // After a move to another subset the range end is stale. It is corrected and the counts
        // are derived again, and this call ends before it touches the target or the readout.
        if (!zeq::stretch::SameSubsetAndCount(range.GetEnd(), here))
        {
            range.SetEnd(here);
            timeline->UpdatePlaybackRangeCounts();
            return;
        }
        targetSet = range.GetStart().GetSet();
        targetSubset = range.GetStart().GetSubset();
    }
    const DrillLocation target(targetSet, sets->GetSetCountForSubset(targetSet, targetSubset, 0), targetSubset);
    const bool selected = PerformerListSingleton::Instance()->GetSelection(false) != nullptr;
    // Reverting needs a selection and a target other than the current subset; with either missing
    // the button is greyed out.
    perform->Enable(selected && !zeq::stretch::SameSubsetAndCount(target, here));
    targetText->SetLabel(zeq::stretch::LocationText(targetSet, targetSubset));
    Refresh(false);
    Update();
}

void ToolRPanel::prv_ApplyTarget()
{
    if (PanelTimeline* timeline = PanelTimeline::GetShown())
    {
        // The start goes in with count 0 because UpdatePlaybackRangeCounts works out the counts
        // afterwards. With no timeline there is no range to update, so the panel refreshes its own
        // readout instead.
        timeline->GetPlaybackRange().SetStart(DrillLocation(targetSet, 0, targetSubset));
        timeline->UpdatePlaybackRangeCounts();
    }
    else
        UpdateToolDisplay();
    GetWindowServices().RefreshDrillView();
}

void ToolRPanel::OnButtonPreviousSubset(wxCommandEvent&)
{
    // The target is both the starting point and the result, so repeated clicks walk back one
    // subset at a time.
    DrillSetListSingleton::Instance()->GetPreviousSubset(targetSet, targetSubset, &targetSet, &targetSubset);
    prv_ApplyTarget();
    if (PanelTimeline* timeline = PanelTimeline::GetShown())
        timeline->RefreshCurrentPosition();
}

void ToolRPanel::OnButtonNextSubset(wxCommandEvent&)
{
    DrillSetListSingleton::Instance()->GetNextSubset(targetSet, targetSubset, &targetSet, &targetSubset);
    prv_ApplyTarget();
}

// Records the undo entry, moves the selection to the target and redraws the drill view. The target
// is taken at the start of its subset, while the other end is the exact current location.
void ToolRPanel::OnButtonRevertOk(wxCommandEvent&)
{
    PromptBusyScope busy;
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    const DrillLocation target(targetSet, sets->GetSetCountForSubset(targetSet, targetSubset, 0), targetSubset);
    const DrillLocation here = sets->GetCurrentLocation();
    // With both ends equal there is nothing to move, so no undo entry is added either.
    if (zeq::stretch::SameSubsetAndCount(target, here))
    {
        ZLOG_DEBUG("ToolRPanel::OnButtonRevertOk", "Begin and end set are the same, not reverting");
        return;
    }
    const bool step = stepThrough->GetValue();
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    // The undo entry is built before the performers move, while the roster still holds the
    // positions to come back to.
    UndoSingleton::Instance()->AddUndo(new UARevert(target, here, roster->GetSelection(true), step));
    roster->RevertSelectionTo(targetSet, targetSubset, step);
    GetWindowServices().RefreshDrillView();
    ToolSingleton::PostCommandToFrame(0);
}
