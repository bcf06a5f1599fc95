// Performer: its count events, their defaults and their propagation.
#include "drill/Performer.h"

#include <algorithm>

#include "drill/DrillSetListSingleton.h"
#include "drill/Groups.h"
#include "drill/PerformerDetail.h"
#include "drill/PerformerSetData.h"
#include "ensemble/CountControl.h"
#include "ensemble/CountObject.h"
#include "ensemble/EventState.h"
#include "ensemble/MotionControl.h"
#include "ensemble/PerformanceEventTally.h"
#include "foundation/FigureServices.h"
#include "platform/Log.h"

namespace zeq::performer_detail
{
// Gatekeeper for SetDefaultEventValue: a type must be listed here before a default is built for
// it. The same types appear in the switch of prv_CreateDefaultEvent and in the list of
// SetAllDefaultEventValues, so a new default type has to be added in all three places.
bool IsDefaultEventType(int type)
{
    switch (type)
    {
    case CountEvent::kAngleUpperBody:
    case CountEvent::kAngleLowerBody:
    case CountEvent::kEquipmentChange:
    case CountEvent::kAnimation:
    case CountEvent::kInstrumentPose:
    case CountEvent::kMarchingTechnique:
    case CountEvent::kUniformChange:
    case CountEvent::kEquipmentTexture:
        return true;
    default:
        return false;
    }
}
} // namespace zeq::performer_detail

// ---------------------------------------------------------------------------------------------
// Count events

CountEvent* Performer::prv_CreateDefaultEvent(int type) const
{
    // Each case returns a newly allocated event that the caller must own. A null result means
    // either a type without a default or, for kEquipmentTexture, that the figure services have no
    // default name to offer.
    switch (type)
    {
    case CountEvent::kAngleUpperBody:
        return new CEAngleUpperBody(0.0f, CEAngleUpperBody::kFacingNone, 0.0f);
    case CountEvent::kAngleLowerBody:
        return new CEAngleLowerBody(0.0f, 0.0f);
    case CountEvent::kEquipmentChange:
        return new CEEquipmentChange(GetFigureServices().GetEquipmentTextureId(instrument), 0.0f);
    case CountEvent::kAnimation:
        return new CEAnimation(0.0f, wxString(), 0.5f, true);
    case CountEvent::kInstrumentPose:
        return new CEInstrumentPose(CEInstrumentPose::kPoseAttention, 0.0f, wxString(), true);
    case CountEvent::kMarchingTechnique:
    {
        const int equipment = GetFigureServices().GetEquipmentTextureId(instrument);
        // Both bounds are exclusive, so ids 1800 to 1899 start with the crab technique, while 1799
        // and 1900 get straight leg.
        const bool crab = equipment > 1799 && equipment < 1900;
        return new CEMarchingTechnique(crab ? CEMarchingTechnique::kCrab : CEMarchingTechnique::kStraightLeg);
    }
    case CountEvent::kUniformChange:
        return new CEUniformChange(zeq::codec::ToNarrow(baseUniform), 0.0f);
    case CountEvent::kEquipmentTexture:
    {
        // The model name decides which kind of texture is the default: a drum set for this model,
        // a flag for the others. SetDefaultEventValue repeats the same test to choose its warning.
        if (modelName == wxS("James"))
        {
            const wxString drumSet = GetFigureServices().GetDefaultDrumSetName();
            if (drumSet.empty())
                return nullptr;
            return new CEEquipmentTexture(drumSet, CEEquipmentTexture::kDrumSet, 0.0f);
        }
        const wxString flag = GetFigureServices().GetDefaultFlagName();
        return flag.empty() ? nullptr : new CEEquipmentTexture(flag, CEEquipmentTexture::kFlag, 0.0f);
    }
    default:
        return nullptr;
    }
}

// Makes the default of a type the starting event of the first set and lets it spread to later
// sets. It gets the spreading by adding the default as a real event at set 1, count 0, through
// AddCountEvent, and then taking that event out again, so that only the starting events remain.
void Performer::SetDefaultEventValue(int type)
{
    if (!pd::IsDefaultEventType(type))
    {
        ZLOG_DEBUG("Performer::SetDefaultEventValue", "Performer::SetDefaultEventValue: Switch Defaulted");
        return;
    }
    // Without set data there is no start of the drill to put the default at.
    if (sets.empty())
        return;
    std::unique_ptr<CountEvent> standard(prv_CreateDefaultEvent(type));
    if (!standard)
    {
        if (modelName == wxS("James"))
            ZLOG_WARNING("Performer::SetDefaultEventValue",
                         "Performer::SetDefaultEventValue: DefaultDrumSetProfile doesn't exist");
        else
            ZLOG_WARNING("Performer::SetDefaultEventValue", "Performer::SetDefaultEventValue: DefaultFlagProfile doesn't exist");
        return;
    }

    CountControl& first = sets.front()->GetMotionControl()->GetCountControl();
    // An event already stored at count 0 of the first set is left alone: nothing is added, spread
    // or removed, and only the starting event below is set.
    if (!first.HasEvent(type, 0))
    {
        if (type == CountEvent::kEquipmentChange)
            AddEquipmentChange(1, 0, GetFigureServices().GetEquipmentTextureId(instrument));
        else
            AddCountEvent(1, 0, standard->Clone());
        // The helper event is removed directly on the CountControl. DeleteCountEvent would find no
        // earlier event, call SetDefaultEventValue again and recurse without end. A lower body
        // angle is the exception and stays stored at count 0.
        if (type != CountEvent::kAngleLowerBody)
            first.RemoveEvent(type, 0);
    }
    sets.front()->SetStartingEvent(*standard);

    // Uniform and equipment texture are also handed to the figure at once, besides being recorded
    // in the set data.
    if (type == CountEvent::kUniformChange)
    {
        FigureServices& figures = GetFigureServices();
        if (figures.HasFigures())
            figures.SetFigureUniform(modelName, modelInstance, baseUniform);
    }
    else if (type == CountEvent::kEquipmentTexture)
    {
        // The cast relies on prv_CreateDefaultEvent building nothing but CEEquipmentTexture for
        // this type.
        const auto* texture = static_cast<const CEEquipmentTexture*>(standard.get());
        GetFigureServices().SetFigureEquipmentTexture(modelName, modelInstance, texture->GetName());
    }
}

void Performer::SetAllDefaultEventValues()
{
    // The types are handled independently: one whose default cannot be built logs a warning and
    // the loop goes on with the next.
    for (int type : {CountEvent::kAngleUpperBody, CountEvent::kAngleLowerBody, CountEvent::kAnimation,
                     CountEvent::kEquipmentChange, CountEvent::kInstrumentPose, CountEvent::kMarchingTechnique,
                     CountEvent::kUniformChange, CountEvent::kEquipmentTexture})
        SetDefaultEventValue(type);
}

// Takes ownership of the event, also when it is rejected, so callers must pass a fresh object or a
// clone and not use it afterwards. Sets are numbered from 1, hence the index set - 1.
void Performer::AddCountEvent(int set, int count, CountEvent* event)
{
    std::unique_ptr<CountEvent> owned(event);
    if (!owned || !IsValidSubset(set, 0))
        return;
    PerformerSetData& data = *sets[static_cast<size_t>(set - 1)];
    data.GetMotionControl()->GetCountControl().AddEvent(count, owned->Clone());
    // Only an event at count 0 without delay is already in force when the set begins. A later or
    // delayed one leaves this set's own starting event as it was.
    if (count == 0 && owned->GetDelay() == 0.0f)
        data.SetStartingEvent(*owned);

    // Later sets receive the event only as their starting event; nothing is added to their counts.
    if (owned->GetPropagate())
    {
        const int end = GetPropagationEnd(set, count, owned->GetType());
        for (int s = set + 1; s <= end; ++s)
            sets[static_cast<size_t>(s - 1)]->SetStartingEvent(*owned);
    }
    owned.reset();
    SetCurrentSetAndCount(-1, -1, false);
}

// Returns the last set whose start the event still determines. With five sets and an event at set
// 2, count 4, a next event of the type at set 4, count 0 gives 3, because set 4 starts with its
// own. If that event sits at set 4, count 6, the result is 4, since set 4 still begins with the
// old value.
int Performer::GetPropagationEnd(int set, int count, int type) const
{
    const int n = GetNumberOfSets();
    // An invalid set is returned unchanged, which makes the loop from set + 1 in AddCountEvent run
    // zero times.
    if (set < 1 || set > n)
        return set;
    int s = set;
    int c = count;
    // Up to a set that holds a later event of the type, or whose count 0 holds one.
    while (s < n && !sets[static_cast<size_t>(s - 1)]->GetMotionControl()->GetCountControl().HasEventAfter(type, c) &&
           !sets[static_cast<size_t>(s)]->GetMotionControl()->GetCountControl().HasEvent(type, 0))
    {
        ++s;
        // Count 0 of the set just entered was checked by the loop condition, so the search there
        // continues after it.
        c = 0;
    }
    return s;
}

void Performer::AddEquipmentChange(int set, int count, int equipmentId)
{
    AddCountEvent(set, count, new CEEquipmentChange(equipmentId, 0.0f));
}

// Removing an event leaves its value behind in the starting events of later sets. They are
// overwritten by spreading the nearest earlier event of the type again or, if there is none, the
// default.
void Performer::DeleteCountEvent(int set, int count, int type)
{
    if (set < 1 || set > GetNumberOfSets())
        return;
    sets[static_cast<size_t>(set - 1)]->GetMotionControl()->GetCountControl().RemoveEvent(type, count);
    int previousSet = -1;
    std::int16_t previousCount = -1;
    if (FindPreviousEvent(type, set, count, &previousSet, &previousCount))
        RepropagateEvent(previousSet, previousCount, type);
    else
        SetDefaultEventValue(type);
}

// Searches backwards from the given position, first within the set and then through the earlier
// sets, so the nearest event wins. Either output pointer may be null; both outputs are -1 when
// nothing is found.
bool Performer::FindPreviousEvent(int type, int set, int count, int* outSet, std::int16_t* outCount) const
{
    if (outSet)
        *outSet = -1;
    if (outCount)
        *outCount = -1;
    if (set < 1 || set > GetNumberOfSets())
        return false;
    std::int16_t found = -1;
    // At count 0 nothing earlier can exist in the same set, so the search goes straight to the
    // previous ones.
    if (count > 0 && sets[static_cast<size_t>(set - 1)]->GetMotionControl()->GetCountControl().GetPreviousEventCount(
                         type, count, found))
    {
        if (outSet)
            *outSet = set;
        if (outCount)
            *outCount = found;
        return true;
    }
    for (int s = set - 1; s >= 1; --s)
    {
        // The count passed is -1 rather than a real position, because the whole of an earlier set
        // lies before the starting point.
        if (sets[static_cast<size_t>(s - 1)]->GetMotionControl()->GetCountControl().GetPreviousEventCount(type, -1, found))
        {
            if (outSet)
                *outSet = s;
            if (outCount)
                *outCount = found;
            return true;
        }
    }
    return false;
}

// Spreads a stored event again by adding it anew at its own position, which runs the propagation
// in AddCountEvent. Lower body angles and events without the propagate flag are left as they are.
void Performer::RepropagateEvent(int set, int count, int type)
{
    if (set < 1 || set > GetNumberOfSets() || type == CountEvent::kAngleLowerBody)
        return;
    CountControl& events = sets[static_cast<size_t>(set - 1)]->GetMotionControl()->GetCountControl();
    if (!events.HasEvent(type, count))
        return;
    CountEvent* event = events.GetEventAt(count, type);
    if (!event || !event->GetPropagate())
        return;
    if (type == CountEvent::kEquipmentChange)
        AddEquipmentChange(set, count, events.GetEquipmentAt(count));
    else
        AddCountEvent(set, count, event->Clone());
}

// Both ends of the range are included. From set 2, count 4 to set 4, count 3 it visits set 2 from
// count 4 on, all of set 3, and counts 0 to 3 of set 4. A fromSet below 1 starts at count 0 of set
// 1, and sets past the last are ignored.
void Performer::prv_ForEachEventInRange(int fromSet, int fromCount, int toSet, int toCount,
                                        const std::function<void(int set, int count, int type)>& apply)
{
    for (int s = std::max(fromSet, 1); s <= toSet && s <= GetNumberOfSets(); ++s)
    {
        const int first = s == fromSet ? fromCount : 0;
        const int last = s == toSet ? toCount : DrillSetListSingleton::Instance()->GetCountsForSet(s);
        for (int c = first; c <= last; ++c)
        {
            CountObject* object = sets[static_cast<size_t>(s - 1)]->GetMotionControl()->GetCountControl().GetCountObject(c);
            if (!object)
                continue;
            // The types are taken first: applying may replace or remove the object's events.
            std::vector<int> types;
            for (const CountEvent* event : object->GetEvents())
                if (event)
                    types.push_back(event->GetType());
            for (int type : types)
                apply(s, c, type);
        }
    }
}

void Performer::ReapplyEventsInRange(int fromSet, int fromCount, int toSet, int toCount)
{
    prv_ForEachEventInRange(fromSet, fromCount, toSet, toCount,
                            [this](int set, int count, int type) { RepropagateEvent(set, count, type); });
}

// Runs from early to late, and each deletion refreshes the starting events. With events at counts
// 0 and 8 of set 2, the first deletion spreads the event from set 1 as far as set 2, and the
// second carries it on beyond.
void Performer::DeleteEventsInRange(int fromSet, int fromCount, int toSet, int toCount)
{
    prv_ForEachEventInRange(fromSet, fromCount, toSet, toCount,
                            [this](int set, int count, int type) { DeleteCountEvent(set, count, type); });
}

void Performer::MoveCountEvent(int type, int toSet, int toCount, int fromSet, int fromCount)
{
    // Without this check, moving an event onto itself would add it and then delete it.
    if (toSet == fromSet && toCount == fromCount)
        return;
    if (fromSet < 1 || fromSet > GetNumberOfSets())
        return;
    CountEvent* event = sets[static_cast<size_t>(fromSet - 1)]->GetMotionControl()->GetCountControl().GetEventAt(fromCount, type);
    if (!event)
        return;
    // The copy goes in before the original is removed. Moving a propagating event from set 4 to
    // set 2 first spreads it up to set 3, where the original stops it; the deletion then finds the
    // copy as the previous event and spreads it further.
    AddCountEvent(toSet, toCount, event->Clone());
    DeleteCountEvent(fromSet, fromCount, type);
}

// Touches the stored events only. Unlike DeleteCountEvent, it neither refreshes starting events
// nor puts a default back.
void Performer::RemoveEventsOfType(int type)
{
    for (PerformerSetData* data : sets)
        data->GetMotionControl()->GetCountControl().RemoveAllEventsOfType(type);
}

bool Performer::GetPerformanceEventTally(int set, int count, PerformanceEventTally& tally)
{
    if (set < 1 || set > GetNumberOfSets())
    {
        ZLOG_ERROR("Performer::GetPerformanceEventTally", "Performer::GetPerformanceEventTally: Invalid set=%d", set);
        return false;
    }
    Groups& groups = tally.GetGroups();
    const std::string current = "CURRENT_PERFORMER";
    // The lock yields null when no shared_ptr owns this performer; the tally is then skipped and
    // the result is false.
    std::shared_ptr<Performer> self = weak_from_this().lock();
    if (self)
        groups.AddPerformerToGroup(self, current);
    const bool any =
        self && sets[static_cast<size_t>(set - 1)]->GetMotionControl()->GetCountControl().GetPerformanceEventTally(count, tally);
    // The group exists only while the tally runs and is deleted whatever the outcome.
    groups.DeleteGroup(current, false);
    return any;
}

// Recomputes the start state of each set in the range by playing the events forward, count by
// count. The defaults are set first because the state of the first set builds on them.
void Performer::RebuildStartStates(int firstSet, int lastSet)
{
    SetAllDefaultEventValues();
    if (sets.empty())
        return;
    // Begins one set early, since a set's start depends on what happened in the one before: for
    // firstSet 4 the run starts from the stored start state of set 3.
    const int r = firstSet <= 1 ? 1 : firstSet - 1;
    if (r > GetNumberOfSets())
        return;
    EventState working(sets[static_cast<size_t>(r - 1)]->GetStartState());
    for (int s = r; s <= lastSet && s <= GetNumberOfSets(); ++s)
    {
        PerformerSetData& data = *sets[static_cast<size_t>(s - 1)];
        CountControl& events = data.GetMotionControl()->GetCountControl();
        // Events at count 0 are applied before the state is stored, so they are part of the set's
        // start.
        events.GetCurrentStatus(0, working, false, 0);
        data.GetStartState() = working;
        const int counts = DrillSetListSingleton::Instance()->GetCountsForSet(s);
        // Stops one short of the set's count: with 16 counts it plays 1 to 15, and the same
        // working state then continues at count 0 of the next set.
        for (int c = 1; c <= counts - 1; ++c)
            events.GetCurrentStatus(c, working, false, 0);
    }
}

// Visits stored events only, in order of set and count. Values that exist merely as starting
// events, such as most defaults, are not seen.
void Performer::prv_ForEachEventOfType(int type, const std::function<void(const CountEvent&)>& visit) const
{
    for (const PerformerSetData* data : sets)
    {
        const CountControl& events = data->GetMotionControl()->GetCountControl();
        const int last = events.GetLastCount();
        for (int c = 0; c <= last; ++c)
            if (const CountObject* object = events.GetCountObject(c))
                for (const CountEvent* event : object->GetEvents())
                    if (event && event->GetType() == type)
                        visit(*event);
    }
}

void Performer::CollectUniformNames(NameSet& names) const
{
    // The base uniform is added by hand because its default event is normally not kept among the
    // stored ones.
    names.insert(baseUniform);
    prv_ForEachEventOfType(CountEvent::kUniformChange, [&names](const CountEvent& event) {
        names.insert(wxString::FromUTF8(static_cast<const CEUniformChange&>(event).GetUniform()));
    });
}

void Performer::CollectDrumSetNames(NameSet& names) const
{
    prv_ForEachEventOfType(CountEvent::kEquipmentTexture, [&names](const CountEvent& event) {
        const auto& texture = static_cast<const CEEquipmentTexture&>(event);
        // Drum sets and flags share one event type, so the equipment kind must be checked to keep
        // flag names out.
        if (texture.GetEqType() == CEEquipmentTexture::kDrumSet)
            names.insert(texture.GetName());
    });
}

void Performer::CollectFlagNames(NameSet& names) const
{
    prv_ForEachEventOfType(CountEvent::kEquipmentTexture, [&names](const CountEvent& event) {
        const auto& texture = static_cast<const CEEquipmentTexture&>(event);
        if (texture.GetEqType() == CEEquipmentTexture::kFlag)
            names.insert(texture.GetName());
    });
}
