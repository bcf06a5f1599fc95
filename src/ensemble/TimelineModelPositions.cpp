// What the timeline's strip asks of the time model: positions and the counts under them, the
// subsets' focus sections, and the event tallies with the moving of events by dragging.
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Group.h"
#include "drill/Performer.h"
#include "drill/PerformerSetData.h"
#include "drill/Subset.h"
#include "ensemble/CountControl.h"
#include "ensemble/CountEvent.h"
#include "ensemble/CountObject.h"
#include "ensemble/MotionControl.h"
#include "ensemble/PerformanceEventRect.h"
#include "ensemble/PerformanceEventTally.h"
#include "ensemble/PerformerListSingleton.h"
#include "ensemble/TimelineHooks.h"
#include "ensemble/TimelineModel.h"
#include "platform/Log.h"
#include "undo/UACreatePerformerEvent.h"
#include "undo/UAMultipleUndos.h"
#include "undo/UndoSingleton.h"

namespace
{
// The event of that type a performer has at exactly that count; null when it has none.
const CountEvent* EventAt(const Performer& performer, int set, int count, int type)
{
    const PerformerSetData* data = performer.GetSetData(set);
    const MotionControl* motion = data ? data->GetMotionControl() : nullptr;
    const CountObject* object = motion ? motion->GetCountControl().GetCountObject(count) : nullptr;
    return object ? object->GetEvent(type) : nullptr;
}

// One performer's event on its way from one count to another.
struct EventMove
{
    std::shared_ptr<Performer> performer;
    int fromSet;
    int fromCount;
    int toSet;
    int toCount;
    std::unique_ptr<CountEvent> event;
};
} // namespace

// ---------------------------------------------------------------------------------------------
// Positions

void TimelineModel::AnchorTimeAtPosition(int t, int x)
{
    const int most = GetMaxOrigin();
    origin = std::min(x - static_cast<int>(t * scale), most);
}

int TimelineModel::GetHalfWidth() const
{
    return hooks->GetPanelWidth() / 2;
}

bool TimelineModel::IsPositionVisible(int x) const
{
    return x >= -30 && x <= hooks->GetStripWidth();
}

int TimelineModel::FindClosestCountPos(int x, int* set, int* subset, int* count) const
{
    if (countPositions.empty() || subsetPositions.empty())
    {
        ZLOG_ERROR("PanelTimeline::FindClosestCountPos",
                   "PanelTimeline::FindClosestCountPos countPositions or subsetPositions are empty");
        return 0;
    }
    DrillSetListSingleton& setList = *DrillSetListSingleton::Instance();
    const auto place = [&](int s, int ss, int c) {
        *set = s;
        *subset = ss;
        *count = c;
    };
    if (subsetPositions.front() >= x)
    {
        place(1, 0, 0);
        return countPositions.front();
    }
    const int sets = setList.GetNumberOfSets();
    const size_t positions = countPositions.size();
    int s = 1;
    int ss = 0;
    size_t k = 0;
    const int rounds = setList.GetTotalNumberOfSubsets();
    for (int round = 0; round < rounds; ++round)
    {
        const int counts = s == sets ? 0 : setList.GetCountsForSubset(s, ss);
        for (int j = 0; j < counts && k + 1 < positions; ++j, ++k)
        {
            const int here = countPositions[k];
            if (x < here + (countPositions[k + 1] - here) / 2)
            {
                place(s, ss, j);
                return here;
            }
        }
        setList.GetNextSubset(s, ss, &s, &ss);
    }
    // Past every count: the last set's flag.
    place(std::max(sets, 1), 0, 0);
    return countPositions.back();
}

int TimelineModel::FindClosestCountIndex(int x) const
{
    if (countPositions.empty() || (!subsetPositions.empty() && x < subsetPositions.front()))
        return 0;
    const int last = static_cast<int>(countPositions.size()) - 1;
    for (int i = 0; i < last; ++i)
    {
        const int here = countPositions[static_cast<size_t>(i)];
        if (x < here + (countPositions[static_cast<size_t>(i + 1)] - here) / 2)
            return i;
    }
    return last;
}

void TimelineModel::MoveSectionHighlighters()
{
    DrillSetListSingleton& setList = *DrillSetListSingleton::Instance();
    const int total = setList.GetTotalNumberOfSubsets();
    if (static_cast<int>(subsetPositions.size()) < total)
    {
        ZLOG_ERROR("PanelTimeline::MoveSectionHighlighters",
                   "PanelTimeline::MoveSectionHighlighters subsetPositions are not the same size as total subsets.");
        subsetPositions.resize(static_cast<size_t>(total), 0);
    }
    // The sets' subsets in order, each one index on from the one before: every subset but the
    // last spans from its own position to the next one's.
    int index = 0;
    const int sets = setList.GetNumberOfSets();
    for (int set = 1; set <= sets && index + 1 < total; ++set)
    {
        const DrillSet* drillSet = setList.GetDrillSetAt(set);
        const int subsets = drillSet->GetNumberOfSubsets();
        for (int subset = 0; subset < subsets && index + 1 < total; ++subset, ++index)
            if (Subset* owner = drillSet->GetSubset(subset))
                owner->GetPerformerFocus().SetListBoxSpan(subsetPositions[static_cast<size_t>(index)],
                                                          subsetPositions[static_cast<size_t>(index + 1)]);
    }
}

// ---------------------------------------------------------------------------------------------
// Event tallies

void TimelineModel::CalculateEventTalliesForSet(int set, bool removeFirst)
{
    if (removeFirst)
        rows.RemoveTalliesOfSet(set);
    DrillSetListSingleton& setList = *DrillSetListSingleton::Instance();
    if (set < 1 || set > setList.GetNumberOfSets())
        return;
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    const int counts = std::max(setList.GetCountsForSet(set), 0);
    int index = setList.GetCountsBeforeSet(set);
    for (int count = 0; count < counts; ++count, ++index)
    {
        auto tally = std::make_unique<PerformanceEventTally>();
        if (!roster->GetPerformanceEventTally(set, count, *tally))
            continue;
        tally->SetPlace(set, count, index);
        rows.AddTally(std::move(tally));
    }
}

int TimelineModel::UpdateStaleEventRows()
{
    if (!rows.IsStale())
        return 0;
    rows.SetStale(false);
    rows.ClearTallies();
    const int sets = DrillSetListSingleton::Instance()->GetNumberOfSets();
    for (int set = 1; set <= sets; ++set)
        CalculateEventTalliesForSet(set, false);
    return sets;
}

void TimelineModel::StartMovingEvents(int x)
{
    dragMode = kDragMovingEvents;
    rows.StartMoving(FindClosestCountIndex(x));
}

void TimelineModel::DragMovingEvents(int x)
{
    rows.DragMovingEvents(FindClosestCountIndex(x), countPositions);
}

void TimelineModel::DropMovingEvents()
{
    DrillSetListSingleton& setList = *DrillSetListSingleton::Instance();
    std::set<int> affected;
    // Where each dragged mark is put down: the marks stay selected there, for another drag or
    // Delete, also where their sets' rows are rebuilt below (which drops the marks selected there).
    struct Place
    {
        int set;
        int count;
        std::string typeName;
    };
    std::vector<Place> dropped;
    // Every event is taken out before any is put down, so that events moved onto each other's
    // counts (a run of events dragged along by one count) all arrive.
    std::vector<std::vector<EventMove>> moves;
    for (const auto& copy : rows.GetMovingEvents())
    {
        PerformanceEventTally* tally = copy->GetTally();
        const Group* group = tally ? tally->GetGroups().GetGroupByName(copy->GetTypeName()) : nullptr;
        if (!group)
            continue;
        int set = 1;
        int subset = 0;
        int countInSubset = 0;
        FindClosestCountPos(copy->GetRect().x, &set, &subset, &countInSubset);
        const int count = setList.GetSetCountForSubset(set, subset, countInSubset);
        dropped.push_back({set, count, copy->GetTypeName()});
        std::vector<EventMove> ofCopy;
        for (int i = 0; i < group->GetSize(); ++i)
        {
            std::shared_ptr<Performer> performer = group->GetPerformerAt(i);
            if (!performer || (set == tally->GetSet() && count == tally->GetCount()))
                continue;
            const CountEvent* event = EventAt(*performer, tally->GetSet(), tally->GetCount(), copy->GetType());
            if (!event)
                continue;
            // Only the sets of a move are rebuilt: a click on a mark moves nothing, and the mark it
            // selected stays selected (a rebuild drops the selected marks of its set).
            affected.insert(set);
            affected.insert(tally->GetSet());
            ofCopy.push_back({performer, tally->GetSet(), tally->GetCount(), set, count,
                              std::unique_ptr<CountEvent>(event->Clone())});
        }
        moves.push_back(std::move(ofCopy));
    }

    // Undone last to first: the events put down go, those they replaced come back, and the moved
    // events return to where they were.
    std::vector<UndoAction*> steps;
    for (const auto& ofCopy : moves)
    {
        for (const EventMove& move : ofCopy)
        {
            move.performer->DeleteCountEvent(move.fromSet, move.fromCount, move.event->GetType());
            steps.push_back(new UACreatePerformerEvent(move.fromSet, move.fromCount, move.performer, move.event.get(), false));
        }
    }
    for (const auto& ofCopy : moves)
    {
        for (const EventMove& move : ofCopy)
        {
            if (const CountEvent* replaced = EventAt(*move.performer, move.toSet, move.toCount, move.event->GetType()))
            {
                steps.push_back(new UACreatePerformerEvent(move.toSet, move.toCount, move.performer, replaced, false));
                move.performer->DeleteCountEvent(move.toSet, move.toCount, move.event->GetType());
            }
            move.performer->AddCountEvent(move.toSet, move.toCount, move.event->Clone());
            steps.push_back(new UACreatePerformerEvent(move.toSet, move.toCount, move.performer, move.event.get(), true));
        }
    }

    rows.ClearMovingEvents();
    if (!steps.empty())
        UndoSingleton::Instance()->AddUndo(new UAMultipleUndos(steps));
    for (int set : affected)
        CalculateEventTalliesForSet(set, true);
    if (affected.empty())
        return;
    rows.CalculatePositions(countPositions);
    for (const Place& place : dropped)
        rows.SelectEvent(rows.FindMark(place.set, place.count, place.typeName));
}

bool TimelineModel::DeleteSelectedEvents()
{
    std::vector<UndoAction*> steps;
    for (const PerformanceEventRect* rect : rows.GetSelectedEvents())
    {
        PerformanceEventTally* tally = rect->GetTally();
        const Group* group = tally ? tally->GetGroups().GetGroupByName(rect->GetTypeName()) : nullptr;
        if (!group)
            continue;
        for (int i = 0; i < group->GetSize(); ++i)
        {
            std::shared_ptr<Performer> performer = group->GetPerformerAt(i);
            if (!performer)
            {
                ZLOG_ERROR("Timeline::prv_DeleteSelectedEvents",
                           "Timeline::prv_DeleteSelectedEvents - performer doesn't exist at %i", i);
                continue;
            }
            if (const CountEvent* event = EventAt(*performer, tally->GetSet(), tally->GetCount(), rect->GetType()))
            {
                steps.push_back(new UACreatePerformerEvent(tally->GetSet(), tally->GetCount(), performer, event, false));
                performer->DeleteCountEvent(tally->GetSet(), tally->GetCount(), rect->GetType());
            }
        }
    }
    rows.ClearSelectedEvents();
    rows.SetStale(true);
    // Nothing deleted leaves nothing to undo.
    if (steps.empty())
        return false;
    UndoSingleton::Instance()->AddUndo(new UAMultipleUndos(steps));
    return true;
}
