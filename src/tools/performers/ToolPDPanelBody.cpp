// The performance detail panel's facings, step timing, marching style and holds.
#include <cmath>

#include <wx/spinctrl.h>

#include "foundation/ConfigurationValues.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "drill/PerformerSetData.h"
#include "ensemble/CEAngleLowerBody.h"
#include "ensemble/CEAngleUpperBody.h"
#include "ensemble/CEMarchingTechnique.h"
#include "ensemble/CountControl.h"
#include "ensemble/EventState.h"
#include "ensemble/MotionControl.h"
#include "ensemble/PerformanceEventWriter.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/WindowServices.h"
#include "platform/Log.h"
#include "widgets/mySkinRadioButton.h"
#include "widgets/mySpinCtrl.h"
#include "widgets/mySpinCtrlFloat.h"
#include "tools/performers/ToolPDPanel.h"
#include "tools/performers/ToolPerformanceDetail.h"
#include "undo/UndoSingleton.h"

// ---- Facings ----

void ToolPDPanel::OnButtonUpperFacing(wxCommandEvent& event)
{
    // AngleOfArrow answers -1 for an id that is no arrow, and 0 is a valid facing, hence the test
    // for >= 0 rather than for non-zero.
    const int angle = AngleOfArrow(event.GetId());
    if (angle >= 0)
        ApplyUpperBodyAngle(static_cast<float>(angle));
}

void ToolPDPanel::OnButtonLowerFacing(wxCommandEvent& event)
{
    const int angle = AngleOfArrow(event.GetId());
    if (angle >= 0)
        ApplyLowerBodyAngle(static_cast<float>(angle));
}

// The spin's number goes through the same writer as the arrows, so both ways of turning end in the
// same event and the same refresh.
void ToolPDPanel::OnSpinUpperRotation(wxSpinEvent&)
{
    ApplyUpperBodyAngle(static_cast<float>(upperRotation->GetValue()));
}

void ToolPDPanel::OnSpinLowerRotation(wxSpinEvent&)
{
    ApplyLowerBodyAngle(static_cast<float>(lowerRotation->GetValue()));
}

void ToolPDPanel::OnRadioFacingType(wxCommandEvent& event)
{
    const int id = event.GetId();
    // Choosing the type already in force writes nothing; the refresh only brings the controls back
    // in line with the drill.
    if (id == facingType)
    {
        UpdateToolDisplay();
        return;
    }
    // Must be stored before the call below: ApplyUpperBodyAngle takes no type argument and reads
    // facingType when it builds the event. The angle comes from the spin, so it is a whole number.
    facingType = id;
    ApplyUpperBodyAngle(static_cast<float>(upperRotation->GetValue()));
}

// One CEAngleUpperBody event holds both the angle and the facing type, so changing either of them
// writes both. The event is written first and the panel refreshed afterwards, because the refresh
// reads the state back from the first selected performer.
void ToolPDPanel::ApplyUpperBodyAngle(float angle)
{
    PerformanceEventWriter::WriteToSelection(CEAngleUpperBody(angle, facingType),
                                             PerformanceEventWriter::Reach::AllPerformers,
                                             PerformanceEventWriter::Delay::Placement);
    // The tool's rotate widget follows the upper body only; ApplyLowerBodyAngle leaves it alone.
    // The panel can be without a tool, in which case just this step is skipped.
    if (ToolPerformanceDetail* owner = prv_Tool())
        owner->GetRotateWidget().SetAngle(angle);
    PerformerListSingleton::Instance()->UpdatePerformerForPlayback(-1);
    UpdateToolDisplay();
    GetWindowServices().RefreshDrillView();
}

// Same order as for the upper body, but the event has no facing type: that choice belongs to the
// upper body alone.
void ToolPDPanel::ApplyLowerBodyAngle(float angle)
{
    PerformanceEventWriter::WriteToSelection(CEAngleLowerBody(angle), PerformanceEventWriter::Reach::AllPerformers,
                                             PerformanceEventWriter::Delay::Placement);
    PerformerListSingleton::Instance()->UpdatePerformerForPlayback(-1);
    UpdateToolDisplay();
    GetWindowServices().RefreshDrillView();
}

void ToolPDPanel::UpdateRotationValues(int set, int count)
{
    // Both angles stay 0 without a selected performer, or when the set lies outside 1 to
    // GetNumberOfSets(), so the spins don't go on showing an earlier selection.
    float upper = 0.0f;
    float lower = 0.0f;
    if (std::shared_ptr<Performer> first = prv_FirstPerformer();
        first && set >= 1 && set <= first->GetNumberOfSets())
    {
        PerformerSetData* data = first->GetSetData(set);
        // Missing set data and missing motion control are folded into one null, so either case is
        // logged below and shows 0 for both angles.
        MotionControl* motion = data != nullptr ? data->GetMotionControl() : nullptr;
        if (motion != nullptr)
        {
            const CountControl& counts = motion->GetCountControl();
            upper = counts.GetUpperBodyAngleAt(count);
            lower = counts.GetLowerBodyAngleAt(count);
        }
        else
            ZLOG_ERROR("ToolPDPanel::UpdateToolDisplay", "ToolPDPanel::UpdateToolDisplay performerSetData doesn't exist!");
    }
    // Halves away from zero: a dragged 37.5 shows 38, -37.5 shows -38.
    upperRotation->SetValue(static_cast<int>(std::lround(upper)));
    lowerRotation->SetValue(static_cast<int>(std::lround(lower)));
}

// Reads the facing type back from the first selected performer into facingType, which the next
// ApplyUpperBodyAngle writes out again. A plain angle change therefore keeps the type found here.
void ToolPDPanel::UpdateRadioFacings(int set, int count)
{
    if (prv_Selection() != nullptr)
    {
        std::shared_ptr<Performer> first = prv_FirstPerformer();
        if (!first)
        {
            ZLOG_ERROR("ToolPDPanel::UpdateRadioFacings",
                       "ToolPDPanel::UpdateRadioFacings Could not get performer in selection.");
            facingType = kDirectional;
            return;
        }
        const PerformerSetData* data = set >= 1 && set <= first->GetNumberOfSets() ? first->GetSetData(set) : nullptr;
        if (data == nullptr || data->GetMotionControl() == nullptr)
        {
            ZLOG_ERROR("ToolPDPanel::UpdateRadioFacings",
                       "ToolPDPanel::UpdateRadioFacings Could not get setData '%d' from performer %s", set,
                       first->GetName());
            facingType = kDirectional;
            return;
        }
        // What the count control gives for this count comes first; only when it has no upper-body
        // event does the state at the start of the set decide.
        const CountEvent* event =
            data->GetMotionControl()->GetCountControl().GetEventAt(count, CountEvent::kAngleUpperBody);
        if (event == nullptr)
            event = data->GetStartState().GetEvent(CountEvent::kAngleUpperBody);
        // dynamic_cast of a null pointer gives null, so a missing event and one of another class
        // both end as kDirectional.
        const auto* upper = dynamic_cast<const CEAngleUpperBody*>(event);
        facingType = upper != nullptr ? upper->GetFacingType() : kDirectional;
    }
    else
        facingType = kDirectional;
    // A type outside the four listed is shown on the kDirectional radio, but facingType itself
    // keeps the value that was read.
    switch (facingType)
    {
    case kPerpendicularRight:
    case kPerpendicularLeft:
    case kFollowPathForward:
    case kFollowPathBackward:
        prv_MarkRadio(facingRadios, facingType);
        break;
    default:
        prv_MarkRadio(facingRadios, kDirectional);
        break;
    }
}

// ---- Step timing ----

void ToolPDPanel::OnRadioStepTiming(wxCommandEvent& event)
{
    // "Other" stands for no particular multiplier (MultiplierOfTiming gives 0 for it), so choosing
    // it marks the radio and changes no performer.
    const int id = event.GetId();
    prv_MarkRadio(timingRadios, id);
    if (id != kOtherTime)
        ApplyStepMultiplier(MultiplierOfTiming(id));
}

void ToolPDPanel::OnSpinStepMultiplier(wxSpinEvent&)
{
    ApplyStepMultiplier(multiplierSpin->GetValue());
}

// Works on the performers directly, without an event. Without a selection nothing is changed or
// marked as changed, but the panel and the drill view are still refreshed.
void ToolPDPanel::ApplyStepMultiplier(float multiplier)
{
    if (PerformerGroup* selection = prv_Selection())
    {
        int subset = 0;
        const int set = DrillSetListSingleton::Instance()->GetCurrentSet(&subset);
        // Each performer's timing changes where it walks now: its own part of the current subset,
        // or, when it has none there (a subset cut after it was placed), the earlier part that
        // carries it on through this count. That is the timing the panel shows for it.
        for (int i = 0; i < selection->GetSize(); ++i)
            if (std::shared_ptr<Performer> performer = selection->GetPerformerAt(i))
                if (const int walked = performer->GetSubsetWalkedIn(set, subset); walked >= 0)
                    performer->SetStepMultiplier(set, walked, multiplier);
        // Done once after the loop, when the whole selection has its new timing.
        DrillSetListSingleton::Instance()->RefreshTimeline();
        // Not undoable, but the drill has changed.
        UndoSingleton::Instance()->MarkChanged();
    }
    UpdateToolDisplay();
    GetWindowServices().RefreshDrillView();
}

// The spin and the radios are set from the same number, so they can't disagree: one of the five
// known multipliers marks its own radio, another value marks "Other". Without a performer the
// multiplier shown is 1.
void ToolPDPanel::UpdateStepTiming(int set, int subset)
{
    float multiplier = 1.0f;
    if (std::shared_ptr<Performer> first = prv_FirstPerformer())
        multiplier = first->GetStepMultiplier(set, subset);
    multiplierSpin->SetValue(multiplier);
    prv_MarkRadio(timingRadios, TimingOfMultiplier(multiplier));
}

// ---- Marching style ----

void ToolPDPanel::OnRadioMarchingStyle(wxCommandEvent& event)
{
    const int id = event.GetId();
    if (id == marchingStyle)
        prv_MarkRadio(styleRadios, id);
    marchingStyle = id;
    // Without a selection the choice is only remembered in marchingStyle; no event is written and
    // nothing is refreshed.
    if (prv_Selection() == nullptr)
        return;
    // Written with Delay::None, whereas the facings use Delay::Placement.
    PerformanceEventWriter::WriteToSelection(CEMarchingTechnique(id), PerformanceEventWriter::Reach::AllPerformers,
                                             PerformanceEventWriter::Delay::None);
    UpdateToolDisplay();
    GetWindowServices().RefreshDrillView();
}

// Takes no count: the style is read from the state at the start of the set, while the facing type
// is looked up at the count first.
void ToolPDPanel::UpdateRadioMarchingTechnique(int set)
{
    if (prv_Selection() != nullptr)
    {
        std::shared_ptr<Performer> first = prv_FirstPerformer();
        if (!first)
        {
            ZLOG_ERROR("ToolPDPanel::UpdateRadioMarchingTechnique",
                       "ToolPDPanel::UpdateRadioMarchingTechnique Could not get performer in selection.");
            marchingStyle = kGlideStep;
            return;
        }
        const PerformerSetData* data = set >= 1 && set <= first->GetNumberOfSets() ? first->GetSetData(set) : nullptr;
        if (data == nullptr)
        {
            ZLOG_ERROR("ToolPDPanel::UpdateRadioMarchingTechnique",
                       "ToolPDPanel::UpdateRadioMarchingTechnique Could not get setData '%d' from performer %s", set,
                       first->GetName());
            marchingStyle = kGlideStep;
            return;
        }
        const auto* style =
            dynamic_cast<const CEMarchingTechnique*>(data->GetStartState().GetEvent(CountEvent::kMarchingTechnique));
        marchingStyle = style != nullptr ? style->GetStyle() : kGlideStep;
    }
    else
        marchingStyle = kGlideStep;
    // Any style other than kCrabbing is shown on the kGlideStep radio; marchingStyle still holds
    // the style that was read.
    prv_MarkRadio(styleRadios, marchingStyle == kCrabbing ? kCrabbing : kGlideStep);
}

// ---- Holds ----

void ToolPDPanel::OnSpinStepoffCount(wxSpinEvent&)
{
    // The key is asked at each change, and the spin may be null, so both are tested before the
    // value is used.
    if (zeq::configvalues::GetBool(kCascadeKey) && stepoffSpin != nullptr)
        prv_SetHold(stepoffSpin->GetValue(), true);
}

void ToolPDPanel::OnSpinEndingHold(wxSpinEvent&)
{
    if (zeq::configvalues::GetBool(kCascadeKey) && endingHoldSpin != nullptr)
        prv_SetHold(endingHoldSpin->GetValue(), false);
}

// The two holds and the motion share the subset's counts. With 8 counts and another hold of 3, a
// value of 4 leaves 8 - 3 - 4 = 1 count and the other hold stays. A value of 6 would leave -1, so
// the other is cut to 8 - 6 - 1 = 1 and one count of motion remains. This relies on value being at
// most counts - 1, the maximum ShowHold gives the spins. Each performer is worked out by itself,
// as their other holds can differ.
void ToolPDPanel::prv_SetHold(int value, bool stepoff)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    int subset = 0;
    const int set = sets->GetCurrentSet(&subset);
    const int counts = sets->GetCountsForSubset(set, subset);
    PerformerGroup* selection = prv_Selection();
    if (selection == nullptr)
        return;
    for (int i = 0; i < selection->GetSize(); ++i)
    {
        std::shared_ptr<Performer> performer = selection->GetPerformerAt(i);
        if (!performer)
            continue;
        const int other = stepoff ? performer->GetEndSubholdCounts(set, subset)
                                  : performer->GetStartSubholdCounts(set, subset);
        // One count of motion remains.
        if (counts - other - value <= 0)
        {
            // The other hold is shortened before the new one is stored, so a pair that fitted the
            // subset before still fits between the two calls.
            if (stepoff)
                performer->SetEndSubholdCounts(set, subset, counts - value - 1);
            else
                performer->SetStartSubholdCounts(set, subset, counts - value - 1);
        }
        if (stepoff)
            performer->SetStartSubholdCounts(set, subset, value);
        else
            performer->SetEndSubholdCounts(set, subset, value);
    }
    // Not undoable, but the drill has changed.
    UndoSingleton::Instance()->MarkChanged();
    // Both spins are read again, because the hold that was not edited may have been cut as well.
    UpdateSubholdSpins();
}

void ToolPDPanel::UpdateSubholdSpins()
{
    int subset = 0;
    const int set = DrillSetListSingleton::Instance()->GetCurrentSet(&subset);
    UpdateStepoffSpin(set, subset);
    UpdateEndingHoldSpin(set, subset);
}

namespace toolpdpanelbody_detail
{
// Shared by both hold spins. Without a selection, or with a negative hold, the spin shows 0 and is
// disabled, so no hold can be entered there. A null spin is passed over.
void ShowHold(mySpinCtrl* spin, int holds, int counts, bool selected)
{
    if (spin == nullptr)
        return;
    if (!selected || holds < 0)
    {
        spin->SetValue(0);
        spin->Enable(false);
        return;
    }
    spin->Enable(true);
    spin->SetValue(holds);
    // One count is kept for motion: a subset of 8 counts allows a hold of up to 7. prv_SetHold
    // builds on this limit.
    spin->SetMax(counts - 1);
}
} // namespace toolpdpanelbody_detail

void ToolPDPanel::UpdateStepoffSpin(int set, int subset)
{
    std::shared_ptr<Performer> first = prv_FirstPerformer();
    // The 0 used without a performer is not what disables the spin; ShowHold does that from the
    // separate selected flag.
    const int holds = first ? first->GetStartSubholdCounts(set, subset) : 0;
    const bool selected = prv_Selection() != nullptr;
    toolpdpanelbody_detail::ShowHold(stepoffSpin, holds,
                                     selected ? DrillSetListSingleton::Instance()->GetCountsForSubset(set, subset) : 0,
                                     selected);
}

void ToolPDPanel::UpdateEndingHoldSpin(int set, int subset)
{
    std::shared_ptr<Performer> first = prv_FirstPerformer();
    const int holds = first ? first->GetEndSubholdCounts(set, subset) : 0;
    const bool selected = prv_Selection() != nullptr;
    // The subset's length is asked for only with a selection; otherwise ShowHold returns before it
    // uses the counts, so 0 will do.
    toolpdpanelbody_detail::ShowHold(endingHoldSpin, holds,
                                     selected ? DrillSetListSingleton::Instance()->GetCountsForSubset(set, subset) : 0,
                                     selected);
}
