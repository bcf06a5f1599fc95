/*
 * Edits the path on which one performer leaves the panel's set and subset, and smooths the
 * selection's paths over the timeline's range. LoadCurrentPath finds the performer's Bezier and
 * shares it, so edits act directly on the drill. Edits of the path follow one order: create the
 * undo action, change the path, close the action with StepDone, then refresh view and panel.
 * Smoothing is separate: it takes the selected performers and the range's two ends, spreads the
 * stops between them along a straight line and reports which case applied.
 */
#include "tools/paths/ToolPPanel.h"

#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/translation.h>
#include <wx/wupdlock.h>

#include "drill/DrillLocation.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "drill/PerformerSetData.h"
#include "ensemble/MOBezier.h"
#include "ensemble/MotionControl.h"
#include "ensemble/PerformerListSingleton.h"
#include "ensemble/PlaybackRange.h"
#include "foundation/Bezier.h"
#include "foundation/WindowServices.h"
#include "platform/Log.h"
#include "timeline/PanelTimeline.h"
#include "tools/DisabledWhilePlaying.h"
#include "tools/PlugSetDisplay.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/mySkinRadioButton.h"
#include "widgets/myStaticText.h"
#include "undo/UAChangePath.h"
#include "undo/UASmoothPaths.h"
#include "undo/UndoSingleton.h"

// The "Smooth Paths" button is not in this table; the constructor binds it and the destructor
// unbinds it.
wxBEGIN_EVENT_TABLE(ToolPPanel, ToolPanel)
    EVT_BUTTON(ToolPPanel::kDeleteSegment, ToolPPanel::OnButtonDeleteSegment)
    EVT_BUTTON(ToolPPanel::kSplitSegment, ToolPPanel::OnButtonSplitSegment)
    EVT_BUTTON(ToolPPanel::kSetToAllSegments, ToolPPanel::OnButtonSetToAllSegments)
    EVT_BUTTON(ToolPPanel::kNextSubset, ToolPPanel::OnButtonNextSubset)
    EVT_BUTTON(ToolPPanel::kPreviousSubset, ToolPPanel::OnButtonPreviousSubset)
    EVT_RADIOBUTTON(ToolPPanel::kSegmentCurve, ToolPPanel::OnRadioCurve)
    EVT_RADIOBUTTON(ToolPPanel::kSegmentStraight, ToolPPanel::OnRadioLine)
    EVT_COMBOBOX(ToolPPanel::kSegmentChoice, ToolPPanel::OnComboSegment)
    EVT_CHECKBOX(ToolPPanel::kAutoAdjust, ToolPPanel::OnCheckAutoAdjust)
wxEND_EVENT_TABLE()

namespace toolppanel_detail
{
// Null while no timeline is shown. The range belongs to the timeline, so callers ask for it each
// time instead of keeping the pointer.
PlaybackRange* TimelineRange()
{
    PanelTimeline* timeline = PanelTimeline::GetShown();
    return timeline != nullptr ? &timeline->GetPlaybackRange() : nullptr;
}

// The sum of the counts of the drill's subsets from start up to, not including, end.
int CountsBetween(const DrillLocation& start, const DrillLocation& end)
{
    // With subsets of 8, 8 and 16 counts, going from the first to the third gives 16. A range that
    // is empty or runs backwards gives 0, because the loop is not entered.
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    int total = 0;
    DrillLocation at = start;
    while (at < end)
    {
        total += sets->GetCountsForSubset(at.GetSet(), at.GetSubset());
        const DrillLocation before = at;
        sets->MoveLocationToNextSubset(at);
        // A location that no longer advances has reached the end of the drill; without this test
        // an end beyond it would loop forever.
        if (at == before)
            break;
    }
    return total;
}

// A performer without data for the set is skipped.
void StraightenSubset(Performer& performer, int set, int subset)
{
    if (PerformerSetData* data = performer.GetSetData(set))
        data->GetMotionControl()->ResetSubsetPathToStraight(subset);
}

// The stops of one performer from start to end on the straight line between its two dots.
void SmoothPerformer(Performer& performer, const DrillLocation& start, const DrillLocation& end, int total)
{
    // Works in two passes: the first removes the performer's own subsets between the ends, the
    // second places the remaining stops. The total must be above zero, as it is the divisor below;
    // SmoothPaths checks that.
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    // The performer's own subsets between the two ends go; the sets' dots stay.
    DrillLocation at = start;
    // Stepping off the start first keeps the start itself from being deleted.
    bool moved = performer.AdvanceToNextSubset(at);
    while (moved && at < end)
    {
        // The location moves on before the remembered subset is deleted, so the step is taken from
        // a stop that still exists. Subset 0 is the set's own dot and is kept.
        const DrillLocation remembered = at;
        moved = performer.AdvanceToNextSubset(at);
        if (remembered.GetSubset() >= 1)
            performer.DeleteSubset(remembered.GetSet(), remembered.GetSubset());
    }
    // Both ends are read before any stop is moved, so every stop is measured on the same line.
    const VECTOR3 startPos = performer.GetPositionAtSubset(start.GetSet(), start.GetSubset());
    const VECTOR3 delta = performer.GetPositionAtSubset(end.GetSet(), end.GetSubset()) - startPos;
    at = start;
    int elapsed = 0;
    moved = true;
    while (moved && at < end)
    {
        // A stop's place on the line follows the counts passed, not the number of stops. Starting
        // 8 counts into a set of 16, with one more set of 16 before the end, the total is 24 and
        // the second set's dot lands at 8 / 24, a third of the way. The start has fraction 0 and
        // stays; the end is not visited.
        const float fraction = static_cast<float>(elapsed) / static_cast<float>(total);
        StraightenSubset(performer, at.GetSet(), at.GetSubset());
        performer.SetPositionFromVector(startPos + delta * fraction, at.GetSet(), at.GetSubset());
        // The subsets after this stop have been removed, so the leg runs to the end of the set:
        // the set's counts less the count at which this stop begins.
        elapsed += sets->GetCountsForSet(at.GetSet()) - sets->GetSetCountForSubset(at.GetSet(), at.GetSubset(), 0);
        moved = performer.AdvanceToNextSubset(at);
    }
}
} // namespace toolppanel_detail

ToolPPanel::ToolPPanel(wxWindow* parent) : ToolPanel(parent, false, true)
{
    zeq::tools::DisableWhilePlaying(*this);
    if (PlaybackRange* range = toolppanel_detail::TimelineRange())
    {
        // Smoothing needs a start that comes before the end, so the range is put in order and kept
        // from being reversed while the panel lives. The destructor allows reversal again.
        range->Order();
        range->SetAllowReversed(false);
    }
    CreateSection0(_("Global Properties"));
    CreateSection1(_("Segment Properties"));
    CreateSection2(_("Smooth Paths"));
    prv_BuildGlobalSection();
    prv_BuildSegmentSection();
    prv_BuildSmoothSection();
    LayoutSections();
    // The sections and the range display must exist by now: loading can hide the segment section,
    // and the display update uses the controls without checking them.
    LoadCurrentPath();
    UpdateToolDisplay();
    smoothButton->Bind(wxEVT_BUTTON, &ToolPPanel::OnButtonSmoothPaths, this);
}

ToolPPanel::~ToolPPanel()
{
    // The path is shared with the performer's motion and outlives the panel, so its selected state
    // has to be cleared here.
    if (path)
        path->SetStateNormal();
    performer.reset();
    if (PlaybackRange* range = toolppanel_detail::TimelineRange())
        range->SetAllowReversed(true);
    smoothButton->Unbind(wxEVT_BUTTON, &ToolPPanel::OnButtonSmoothPaths, this);
}

void ToolPPanel::prv_BuildGlobalSection()
{
    wxSizer* sizer = sectionSizer[0];
    sizer->Add(new myStaticText(this, wxID_ANY, _("Selection:")), 0, wxLEFT | wxTOP, 5);
    performerText = new myStaticText(this, kPerformerText, _("Performer: None"), wxDefaultPosition, wxDefaultSize,
                                     wxALIGN_CENTRE_HORIZONTAL);
    sizer->Add(performerText, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 5);
    setText = new myStaticText(this, kSetText, _("Set: "), wxDefaultPosition, wxSize(100, 18),
                               wxALIGN_CENTRE_HORIZONTAL);
    sizer->Add(setText, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new myPropertiesButtonHalf(this, kPreviousSubset, _("<-")), 0, wxALL, 2);
    row->Add(new myPropertiesButtonHalf(this, kNextSubset, _("->")), 0, wxALL, 2);
    sizer->Add(row, 0, wxALIGN_CENTRE_HORIZONTAL | wxBOTTOM, 5);
}

void ToolPPanel::prv_BuildSegmentSection()
{
    wxSizer* sizer = sectionSizer[1];
    sizer->Add(new myStaticText(this, wxID_ANY, _("Current Segment:")), 0, wxALIGN_CENTRE_HORIZONTAL | wxTOP, 5);
    segmentChoice = new wxComboBox(this, kSegmentChoice, _("Segment"), wxDefaultPosition, wxSize(66, -1), 0, nullptr,
                                   wxCB_READONLY, wxDefaultValidator, "comboBox");
    sizer->Add(segmentChoice, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 5);
    auto* radios = new wxBoxSizer(wxVERTICAL);
    lineRadio = new mySkinRadioButton(this, kSegmentStraight, _(" Line"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    curveRadio = new mySkinRadioButton(this, kSegmentCurve, _(" Curve"));
    radios->Add(lineRadio, 0, wxBOTTOM, 3);
    radios->Add(curveRadio);
    sizer->Add(radios, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 5);
    autoAdjust = new mySkinCheckBox(this, kAutoAdjust, _("Auto Adjust"));
    sizer->Add(autoAdjust, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 5);
    for (const auto& [id, label] : {std::pair<int, wxString>{kSetToAllSegments, _("Set to All Segments")},
                                    {kSplitSegment, _("Split Segment")},
                                    {kDeleteSegment, _("Delete Segment")}})
        sizer->Add(new myPropertiesButton(this, id, label), 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 5);
}

void ToolPPanel::prv_BuildSmoothSection()
{
    wxSizer* sizer = sectionSizer[2];
    const wxString note = wxString("*") + _("Smooth Paths over") + "\n" + _("Multiple Sets.") + "\n" +
                          _("Use the Multi-Range") + "\n" + _("Sliders in the Timeline") + "\n" + _("to Set the Begin") +
                          "\n" + _("and End points.");
    // The note's lines are broken by hand to fit 140 pixels.
    auto* text = new myStaticText(this, wxID_ANY, note, wxDefaultPosition, wxSize(140, -1), wxALIGN_CENTRE_HORIZONTAL);
    text->SetFont(text->GetFont().Bold());
    sizer->Add(text, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 5);
    // Must be created before the first UpdateToolDisplay, which updates it unconditionally.
    rangeDisplay = std::make_unique<PlugSetDisplay>();
    rangeDisplay->Create(this, sizer, true, true);
    smoothButton = new myPropertiesButton(this, kSmoothPaths, _("Smooth Paths"));
    sizer->Add(smoothButton, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 5);
}

// Acts only on a change of state, because LoadCurrentPath calls it at each refresh.
void ToolPPanel::prv_SetSegmentSectionHidden(bool hidden)
{
    if (hidden == segmentSectionHidden)
        return;
    segmentSectionHidden = hidden;
    if (hidden)
        HideSection1(true);
    else
        ShowSection1();
}

// Drops the old path and looks up the one for the present performer, set and subset. It can leave
// the path null for several reasons: no performer, no set data, no motion, or a motion that is not
// a Bezier. The other methods therefore test the path before using it.
void ToolPPanel::LoadCurrentPath()
{
    // The old path is deselected before it is let go; afterwards the panel has no way to reach it.
    if (path)
        path->SetStateNormal();
    path.reset();
    // A performer that is no longer in the drill (a new or opened drill, a deletion) is neither
    // shown nor edited: the panel starts again without one, at set 1.
    if (performer &&
        PerformerListSingleton::Instance()->FindPerformerByName(performer->GetName()) != performer)
    {
        performer.reset();
        set = 1;
        subset = 0;
    }
    if (!performer)
        return;
    PerformerSetData* data = performer->GetSetData(set);
    std::shared_ptr<MotionObject> motion;
    if (data != nullptr)
        data->GetMotionControl()->FindMOForSubset(subset, &motion, nullptr);
    // A performer without set data or motion there has no path to show.
    if (!motion)
        return;
    auto* bezier = motion->GetType() == MotionObject::kTypeBezier ? dynamic_cast<MOBezier*>(motion.get()) : nullptr;
    // A motion of another kind has no segments to edit, so the whole segment section is hidden,
    // not just disabled.
    if (bezier == nullptr || !bezier->GetBezier())
    {
        prv_SetSegmentSectionHidden(true);
        return;
    }
    prv_SetSegmentSectionHidden(false);
    path = bezier->GetBezier();
    path->SetStateSelected();
}

void ToolPPanel::UpdateSegmentTypeButtons()
{
    if (!path)
        return;
    const int type = path->GetSegmentType(currentSegment);
    // The control ids double as segment type values. A type that matches neither leaves the radio
    // buttons alone.
    if (type == kSegmentCurve || type == kSegmentStraight)
    {
        curveRadio->SetValue(type == kSegmentCurve);
        lineRadio->SetValue(type == kSegmentStraight);
    }
}

void ToolPPanel::UpdateToolDisplay()
{
    wxWindowUpdateLocker frozen(this);
    // The path is looked up again at every refresh, so the panel follows changes made elsewhere,
    // such as a replaced motion or a deleted performer.
    LoadCurrentPath();
    wxString location = _("Set: ") + wxString::Format("%d", set);
    if (subset > 0)
        location += _(" Subset: ") + wxString(static_cast<wxChar>(subset + 64));
    setText->SetLabel(location);
    rangeDisplay->Update();
    if (path)
    {
        EnableSection(1, true);
        // A loaded path implies a performer, so no check is needed here. Without a path the text
        // reads "None", even if a performer is still held.
        performerText->SetLabel(_("Performer: ") + wxString::FromUTF8(performer->GetTag()));
        segmentChoice->Clear();
        // Five nodes give the entries 1 to 4 at the indexes 0 to 3; the index, not the label, is
        // the current segment.
        for (int i = 1; i < path->GetNodeCount(); ++i)
            segmentChoice->Append(wxString::Format("%d", i));
        currentSegment = path->GetCurrentSegment();
        segmentChoice->SetSelection(currentSegment);
        UpdateSegmentTypeButtons();
        autoAdjust->SetValue(path->GetAutoAdjust());
    }
    else
    {
        EnableSection(1, false);
        performerText->SetLabel(_("Performer: None"));
    }
    Refresh();
    Update();
}

// Call this before the change, since the action has to be built from the path as it stands, and
// call StepDone on the result after it. The undo list owns the returned action. Null means that
// nothing was recorded, and the callers then make the edit without undo.
UndoAction* ToolPPanel::CreateChangePathUndo()
{
    if (!performer)
    {
        ZLOG_ERROR("ToolPPanel::CreateChangePathUndo", "ToolPPanel::CreateChangePathUndo - performer doesn't exist.");
        return nullptr;
    }
    PerformerGroup group("tempUAChangeGroup", false);
    group.AddMember(performer);
    auto* action = new UAChangePath(set, subset, &group);
    if (UndoSingleton* undo = GetUndoSingleton())
    {
        undo->AddUndo(action);
        return action;
    }
    // Without an undo list nobody would own the action, so it is deleted here and the caller gets
    // null.
    delete action;
    return nullptr;
}

// The common frame for edits that need only the path. The display update comes last because it
// reloads the path and the current segment, which the edit may have changed.
template <class Edit> void ToolPPanel::prv_EditPath(Edit edit)
{
    if (!path)
        return;
    UndoAction* action = CreateChangePathUndo();
    edit(*path);
    if (action)
        action->StepDone();
    GetWindowServices().RefreshDrillView();
    UpdateToolDisplay();
}

void ToolPPanel::OnRadioLine(wxCommandEvent&)
{
    prv_EditPath([this](Bezier& edited) { edited.SetSegmentTypeAfter(kSegmentStraight, currentSegment); });
}

void ToolPPanel::OnRadioCurve(wxCommandEvent&)
{
    prv_EditPath([this](Bezier& edited) { edited.SetSegmentTypeAfter(kSegmentCurve, currentSegment); });
}

void ToolPPanel::OnButtonSetToAllSegments(wxCommandEvent&)
{
    prv_EditPath([this](Bezier& edited) {
        edited.SetAllSegmentTypes(edited.GetSegmentType(currentSegment));
        edited.RecalculatePath();
    });
}

void ToolPPanel::OnButtonSplitSegment(wxCommandEvent&)
{
    prv_EditPath([this](Bezier& edited) { edited.SplitSegment(currentSegment); });
}

void ToolPPanel::OnButtonDeleteSegment(wxCommandEvent&)
{
    if (!path)
        return;
    UndoAction* action = CreateChangePathUndo();
    // The path still ends at the performer's next stop.
    int nextSet = set;
    int nextSubset = subset;
    performer->GetNextSubset(set, subset, &nextSet, &nextSubset);
    const VECTOR3 destination = performer->GetPositionAtSubset(nextSet, nextSubset);
    // The call takes the zero-based segment index plus one, whereas SplitSegment takes the index
    // itself.
    path->DeleteSegment(currentSegment + 1);
    // Deleting the last segment would leave the path ending short of the stop, so whichever node
    // is now last is moved onto it. The node count is read after the deletion for that reason.
    path->MoveNodeToPoint(VECTOR2(destination.v[0], destination.v[1]), path->GetNodeCount() - 1, true);
    if (action)
        action->StepDone();
    GetWindowServices().RefreshDrillView();
    UpdateToolDisplay();
}

void ToolPPanel::OnCheckAutoAdjust(wxCommandEvent&)
{
    if (!path)
        return;
    UndoAction* action = CreateChangePathUndo();
    path->SetAutoAdjust(autoAdjust->GetValue());
    if (action)
        action->StepDone();
    UpdateToolDisplay();
    GetWindowServices().RefreshDrillView();
}

void ToolPPanel::OnComboSegment(wxCommandEvent& event)
{
    if (!path)
        return;
    // Choosing a segment changes no shape, so no undo step is made, and only the radio buttons
    // need to follow.
    currentSegment = event.GetSelection();
    path->SetCurrentSegment(currentSegment);
    GetWindowServices().RefreshDrillView();
    UpdateSegmentTypeButtons();
}

// The drill's current location moves along with the panel, at count 0 of the new subset, so the
// view and the timeline show the place whose path is being edited.
void ToolPPanel::prv_StepTo(int newSet, int newSubset)
{
    set = newSet;
    subset = newSubset;
    DrillSetListSingleton::Instance()->SetCurrentSetAndSubset(set, subset, 0);
    LoadCurrentPath();
    UpdateToolDisplay();
    WindowServices& windows = GetWindowServices();
    windows.RefreshDrillView();
    DrillSetListSingleton::Instance()->GetTimelineModel().RefreshCurrentPosition();
}

void ToolPPanel::OnButtonNextSubset(wxCommandEvent&)
{
    int nextSet = set;
    int nextSubset = subset;
    // Steps through the drill's subsets, not the performer's own, so the panel can reach a place
    // where the performer has no motion; LoadCurrentPath then leaves the path empty.
    DrillSetListSingleton::Instance()->GetNextSubset(set, subset, &nextSet, &nextSubset);
    prv_StepTo(nextSet, nextSubset);
}

void ToolPPanel::OnButtonPreviousSubset(wxCommandEvent&)
{
    int previousSet = set;
    int previousSubset = subset;
    DrillSetListSingleton::Instance()->GetPreviousSubset(set, subset, &previousSet, &previousSubset);
    prv_StepTo(previousSet, previousSubset);
}

ToolPPanel::Smoothing ToolPPanel::SmoothPaths(PerformerGroup* selection, const DrillLocation& start,
                                              const DrillLocation& end)
{
    if (selection == nullptr || selection->IsEmpty())
        return Smoothing::kNothing;
    // A range of no counts has nothing to spread the stops over.
    const int total = toolppanel_detail::CountsBetween(start, end);
    // Checked before anything is added or recorded, so an empty or backward range leaves the drill
    // and the undo list untouched.
    if (total <= 0)
        return Smoothing::kNothing;
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    // Gives the selection the subsets at both ends, as the smoothing measures its line between the
    // members' positions there.
    roster->AddGroupToSubset(start.GetSet(), start.GetSubset(), start.GetCount(), selection);
    roster->AddGroupToSubset(end.GetSet(), end.GetSubset(), end.GetCount(), selection);
    UndoAction* action = nullptr;
    if (UndoSingleton* undo = GetUndoSingleton())
    {
        action = new UASmoothPaths(start, end, selection);
        undo->AddUndo(action);
    }

    DrillLocation beforeEnd = end;
    DrillSetListSingleton::Instance()->MoveLocationToPreviousSubset(beforeEnd);
    // With no drill subset between the ends there are no stops to spread, so straightening the
    // single path is enough. This case redraws the view itself, because the button handler returns
    // early for it.
    if (beforeEnd == start)
    {
        for (int i = 0; i < selection->GetSize(); ++i)
            if (const std::shared_ptr<Performer> member = selection->GetPerformerAt(i))
                toolppanel_detail::StraightenSubset(*member, start.GetSet(), start.GetSubset());
        if (action)
            action->StepDone();
        GetWindowServices().RefreshDrillView();
        return Smoothing::kOneSubset;
    }
    // Members that no longer resolve are skipped. All the others share the total, so their stops
    // are spread by the same counts, each along its own line.
    for (int i = 0; i < selection->GetSize(); ++i)
        if (const std::shared_ptr<Performer> member = selection->GetPerformerAt(i))
            toolppanel_detail::SmoothPerformer(*member, start, end, total);
    if (action)
        action->StepDone();
    return Smoothing::kRange;
}

void ToolPPanel::OnButtonSmoothPaths(wxCommandEvent&)
{
    PlaybackRange* range = toolppanel_detail::TimelineRange();
    if (range == nullptr)
        return;
    const Smoothing done =
        SmoothPaths(PerformerListSingleton::Instance()->GetSelection(true), range->GetStart(), range->GetEnd());
    // The other two results need nothing more: either nothing changed or SmoothPaths has already
    // redrawn the view.
    if (done != Smoothing::kRange)
        return;
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    // The location is set to its own value because the stops beneath it have just been rewritten,
    // not to go anywhere else.
    sets->SetCurrentSetAndCount(sets->GetCurrentSet(), sets->GetCurrentCount());
    LoadCurrentPath();
    UpdateToolDisplay();
    GetWindowServices().RefreshDrillView();
    // Reloading the path can hide or show the segment section, which changes the height of the
    // panel's content.
    RelayoutKeepingOffset();
    Refresh();
}
