// Performer: editing its per-set data: places, sets and subsets, paths, reverting and forms.
#include "drill/Performer.h"

#include <algorithm>

#include "drill/DrillSetListSingleton.h"
#include "drill/Group.h"
#include "drill/Groups.h"
#include "drill/PerformerDetail.h"
#include "drill/PerformerSetData.h"
#include "drill/PerformerSubsetData.h"
#include "ensemble/CountControl.h"
#include "ensemble/CountObject.h"
#include "ensemble/EventState.h"
#include "ensemble/MOBezier.h"
#include "ensemble/MotionControl.h"
#include "ensemble/PerformanceEventTally.h"
#include "foundation/EditRevision.h"
#include "forms/Form.h"
#include "foundation/Bezier.h"
#include "platform/Log.h"

// ---------------------------------------------------------------------------------------------
// Placing

void Performer::SetPosition(FieldPosition* newPosition, int set, int subset)
{
    // Takes ownership of newPosition: it is deleted on each way out, also when the set or subset
    // is refused, so a caller must not use or delete it afterwards. Null is ignored.
    std::unique_ptr<FieldPosition> owned(newPosition);
    if (!owned)
        return;
    const VECTOR3 p = owned->GetVector();
    const int n = GetNumberOfSets();
    SetListQuery* query = DrillSetListSingleton::Instance()->GetSetListQuery();

    // Has to come before the append case, which the same arguments would also satisfy: set 1 has
    // no set before it, and that case writes to the one at index set - 2.
    if (n == 0 && set == 1)
    {
        auto data = std::make_unique<PerformerSetData>(query);
        VECTOR3 dot = p;
        data->GetDot().SetVector(dot);
        // A last set holds at its own dot.
        data->GetMotionControl()->SetStartPosition(p);
        data->GetMotionControl()->SetEndPosition(p);
        data->GetMotionControl()->RecalculateAll();
        data->GetMotionControl()->CalculatePercentOfSet(pd::kCountsOfNewSet);
        // The list holds plain pointers that the performer owns. Whoever erases an entry has to
        // delete it too, as DeletePosition and ConvertSetToSubset do.
        sets.push_back(data.release());
        return;
    }
    // One set past the last is created on the spot; a set further out falls through to the check
    // below and is skipped. The new set takes its label from the first subset of the set before
    // it.
    if (set == n + 1)
    {
        auto data = std::make_unique<PerformerSetData>(query);
        VECTOR3 dot = p;
        data->GetDot().SetVector(dot);
        data->GetMotionControl()->SetStartPosition(p);
        data->GetMotionControl()->SetEndPosition(p);
        data->GetMotionControl()->RecalculateAll();
        PerformerSubsetData* entry = data->InsertSubset(subset);
        entry->SetSubset(subset);
        entry->SetLabel(GetLabelDirection(set - 1, 0), GetLabelLength(set - 1, 0));
        sets.push_back(data.release());
        // The new set is in the list by now, so the set before it is no longer the last:
        // ReconnectPaths gives it a start at its dot and recalculates it instead of treating it as
        // a final hold.
        ReconnectPaths(set - 1);
        // The motion of the set before ends at this set's dot.
        sets[static_cast<size_t>(set - 2)]->GetMotionControl()->SetEndPosition(p);
        prv_RecalculateSet(set - 1, prv_CountsForSet(set - 1));
        return;
    }
    if (!IsValidSubset(set, subset))
    {
        ZLOG_DEBUG("Performer::SetPosition", "in Performer::SetPosition .. set/subset doesn't exist!! Skipping.. set(%i, %i)",
                   set, subset);
        return;
    }
    MotionControl* motion = sets[static_cast<size_t>(set - 1)]->GetMotionControl();
    // A later subset has no dot of its own here. Just the start of its motion moves, and the dot
    // of the set and the sets around it stay as they are.
    if (subset > 0)
    {
        if (motion->FindSubset(subset, nullptr))
        {
            motion->SetSubsetStartPosition(subset, p);
            motion->RecalculateAll();
        }
        return;
    }
    VECTOR3 dot = p;
    sets[static_cast<size_t>(set - 1)]->GetDot().SetVector(dot);
    // A set's dot is also where the previous set's motion ends, so both have to move together or
    // the path would break. Moving set 2 of 3 changes the end of set 1 and the start of set 2.
    // Moving set 3 of 3 changes the end of set 2 and both ends of set 3.
    EndSetBeforeAt(p, set);
    motion->SetStartPosition(p);
    if (set == n)
        motion->SetEndPosition(p);
    prv_RecalculateSet(set, prv_CountsForSet(set));
}

// Set 1 has no set before it, so it is left out along with sets that don't exist.
void Performer::EndSetBeforeAt(const VECTOR3& point, int set)
{
    if (set < 2 || set > GetNumberOfSets())
        return;
    sets[static_cast<size_t>(set - 2)]->GetMotionControl()->SetEndPosition(point);
    prv_RecalculateSet(set - 1, prv_CountsForSet(set - 1));
}

void Performer::SetPositionFromVector(const VECTOR3& point, int set, int subset)
{
    // SetPosition deletes this object, so it is allocated here and not released.
    auto* wrapped = new FieldPosition();
    VECTOR3 copy = point;
    wrapped->SetVector(copy);
    SetPosition(wrapped, set, subset);
}

// Fits the motions to a set's dot without moving the dot: the set starts there and the one before
// it ends there. The last set goes nowhere, so its end is put on the dot instead. Call it after
// sets were added or removed, when a set may have become, or ceased to be, the last.
void Performer::ReconnectPaths(int set)
{
    const int n = GetNumberOfSets();
    if (set < 1 || set > n)
        return;
    const VECTOR3 dot = GetPositionAtSubset(set, 0);
    MotionControl* motion = sets[static_cast<size_t>(set - 1)]->GetMotionControl();
    if (set == n)
        motion->SetEndPosition(dot);
    else
    {
        motion->SetStartPosition(dot);
        prv_RecalculateSet(set, prv_CountsForSet(set));
    }
    if (set > 1)
    {
        sets[static_cast<size_t>(set - 2)]->GetMotionControl()->SetEndPosition(dot);
        prv_RecalculateSet(set - 1, prv_CountsForSet(set - 1));
    }
}

void Performer::CopyPosition(int fromSet, int fromSubset, int toSet, int toSubset)
{
    // Place and label are read before a subset is inserted, so the insertion can't change what is
    // copied.
    const VECTOR3 point = GetPositionAtSubset(fromSet, fromSubset);
    const VECTOR2 direction = GetLabelDirection(fromSet, 0);
    const float length = GetLabelLength(fromSet, 0);
    // The target subset is made when it is missing, at the count the set list gives for it; for
    // one that exists InsertSubset does nothing.
    if (toSubset > 0)
        InsertSubset(toSet, toSubset, DrillSetListSingleton::Instance()->GetSetCountForSubset(toSet, toSubset, 0));
    SetPositionFromVector(point, toSet, toSubset);
    MoveToSubsetStart(toSet, toSubset);
    SetLabel(direction, length, toSet, fromSubset);
}

// Reflects the place about the centre along one axis and leaves the other coordinates alone. With
// the centre at 10, a point at 4 goes to 16. Axes other than 0 and 1 are refused.
void Performer::MirrorPosition(int axis, const VECTOR3& centre, int set, int subset)
{
    if (axis < 0 || axis > 1)
        return;
    VECTOR3 point = GetPositionAtSubset(set, subset);
    point.v[axis] = 2.0f * centre.v[axis] - point.v[axis];
    SetPositionFromVector(point, set, subset);
    MoveToSubsetStart(set, subset);
}

// Shifts the stored place by way of SetPositionFromVector and not in the data itself, so that the
// motions that start or end there follow.
void Performer::MoveBy(const VECTOR3& delta, int set, int subset)
{
    VECTOR3 point = GetPositionAtSubset(set, subset);
    for (int i = 0; i < 3; ++i)
        point.v[i] += delta.v[i];
    SetPositionFromVector(point, set, subset);
    MoveToSubsetStart(set, subset);
}

// ---------------------------------------------------------------------------------------------
// Sets

void Performer::InsertSet(int set)
{
    const int n = GetNumberOfSets();
    if (n == 0)
    {
        // A performer without sets gets set 1 at the origin, whichever set was asked for, because
        // there is no dot to copy.
        SetPositionFromVector(VECTOR3(0.0f, 0.0f, 0.0f), 1, 0);
        ReconnectPaths(1);
        return;
    }
    // A set inserted at the place of a set goes before it, the last set too (as the set list
    // puts it); past the last set it is appended.
    if (set > 0 && set <= n)
    {
        prv_InsertSetBefore(set);
        return;
    }
    prv_AppendSet();
}

// The new set stands on the dot of the set it is put before, so the performer doesn't move between
// the two. After the insertion the old set is at set + 1, and that is where the start data comes
// from: inserting before set 3 copies from set 4.
void Performer::prv_InsertSetBefore(int set)
{
    {
        const VECTOR3 v = sets[static_cast<size_t>(set - 1)]->GetDot().GetVector();
        auto data = std::make_unique<PerformerSetData>(DrillSetListSingleton::Instance()->GetSetListQuery());
        data->GetMotionControl()->SetEndPosition(v);
        sets.insert(sets.begin() + (set - 1), data.release());
        EditRevision::Bump(); // the sets after it change places
        SetPositionFromVector(v, set, 0);
        CopySetStartData(set + 1, set);
        // CopySetStartData has rewritten the dot from the new set's first motion, so the place is
        // set once more, which also refits the motions on both sides.
        SetPositionFromVector(v, set, 0);
        ReconnectPaths(set + 1);
        // Without this, the events and the bull-pen row of the drill's start would stay behind in
        // what is now set 2.
        if (set == 1)
            prv_MoveDrillStart(2, 1);
    }
}

// Needs at least one set, as it reads the last one's dot; InsertSet deals with an empty performer
// first, and ConvertSubsetToSet checks the set it splits.
void Performer::prv_AppendSet()
{
    const int n = GetNumberOfSets();
    const VECTOR3 v = sets[static_cast<size_t>(n - 1)]->GetDot().GetVector();
    SetPositionFromVector(v, n + 1, 0);
    CopySetStartData(n, n + 1);
    SetPositionFromVector(v, n + 1, 0);
    ReconnectPaths(n);
    ReapplyEventsInRange(n, 0, n + 1, 0);
}

// Moves the events of one count to another. An event's type is found from the name of its group in
// the tally; names that give type 0 are passed over.
void Performer::prv_MoveEventsAt(int fromSet, int fromCount, int toSet, int toCount)
{
    PerformanceEventTally tally;
    if (!GetPerformanceEventTally(fromSet, fromCount, tally))
        return;
    Groups& groups = tally.GetGroups();
    // The types are gathered before the first move, so that the loop over the groups is finished
    // by the time events are changed.
    std::vector<int> types;
    for (int i = 0; i < groups.GetNumberOfGroups(); ++i)
        types.push_back(CountEvent::GetCountEventType(wxString::FromUTF8(groups.GetGroupAt(i)->GetName())));
    for (int type : types)
        if (type != 0)
            MoveCountEvent(type, toSet, toCount, fromSet, fromCount);
}

// Hands what belongs to the start of the drill from one set to another: the events on count 0 and
// the bull-pen row. Both sets must exist. It is called when a set is put before set 1 and before
// set 1 is deleted.
void Performer::prv_MoveDrillStart(int fromSet, int toSet)
{
    prv_MoveEventsAt(fromSet, 0, toSet, 0);
    // The set keeps the empty count object a set's count 0 holds, as a set made anew does.
    CountControl& left = sets[static_cast<size_t>(fromSet - 1)]->GetMotionControl()->GetCountControl();
    if (!left.GetCountObject(0))
        left.StoreObject(0, std::make_unique<CountObject>(0));
    // The bull-pen row is held by set 1's first record and stands in every set.
    PerformerSubsetData* from = sets[static_cast<size_t>(fromSet - 1)]->GetSubsetData(0, false);
    // A search that may match only at position 0 is a test for the prefix. IsInBullPen looks at
    // set 1 alone, so a performer whose row stayed in another set would drop out of the bull pen.
    if (from && from->GetFormName().rfind(pd::kBullPenPrefix, 0) == 0)
    {
        sets[static_cast<size_t>(toSet - 1)]->InsertSubset(0)->SetFormName(from->GetFormName());
        from->SetFormName(std::string());
    }
}

// Copies the start state and the label of the first subset. The dot and the lower-body angle come
// from the target's own first motion instead, so they agree with the path that is already there.
void Performer::CopySetStartData(int fromSet, int toSet)
{
    const int n = GetNumberOfSets();
    if (fromSet < 1 || fromSet > n || toSet < 1 || toSet > n)
        return;
    PerformerSetData& from = *sets[static_cast<size_t>(fromSet - 1)];
    PerformerSetData& to = *sets[static_cast<size_t>(toSet - 1)];
    to.GetStartState() = from.GetStartState();
    PerformerSubsetData* first = to.GetSubsetData(0, true);
    first->SetLabel(from.GetLabelDirection(0), from.GetLabelLength(0));
    const auto& objects = to.GetMotionControl()->GetMotionObjects();
    if (objects.empty())
        return;
    VECTOR3 start;
    objects.front()->GetPointAt(start, 0.0f);
    to.GetDot().SetVector(start);
    to.GetStartState().GetAngleLowerBody()->SetAngle(objects.front()->GetAngleAt(0.0f));
}

void Performer::ConvertSetToSubset(int set, int lastSubsetOfPrevious)
{
    if (set <= 1)
        return;
    const int n = GetNumberOfSets();
    if (set - 1 > n)
    {
        ZLOG_ERROR("Performer::ConvertSetToSubset", "Performer::ConvertSetToSubset set %i doesn't exist", set - 1);
        return;
    }
    if (set > n)
    {
        ZLOG_ERROR("Performer::ConvertSetToSubset", "Performer::ConvertSetToSubset set %i doesn't exist", set);
        return;
    }
    PerformerSetData* merged = sets[static_cast<size_t>(set - 1)];
    // The set before takes over the data first; only then is the merged set deleted. Later sets
    // move down by one, so after merging set 3 the old set 4 is set 3.
    sets[static_cast<size_t>(set - 2)]->ConvertSetToSubset(*merged, lastSubsetOfPrevious);
    delete merged;
    sets.erase(sets.begin() + (set - 1));
    EditRevision::Bump(); // the sets after it change places
}

// Splits a set at a count: the motions, subset entries and events from there on go to a new set
// right after it. Splitting 16 counts at 8 leaves two sets of 8.
void Performer::ConvertSubsetToSet(int set, int subset, int count)
{
    if (set < 1 || set > GetNumberOfSets())
        return;
    // Read before anything is changed, as the events and the counts of both halves are worked out
    // from it.
    const int total = sets[static_cast<size_t>(set - 1)]->GetMotionControl()->GetTotalCounts();
    const int d = set + 1;
    InsertSubset(set, subset, count);
    // The new set goes right after the split one, also when that one is the last but one.
    if (d <= GetNumberOfSets())
        prv_InsertSetBefore(d);
    else
        prv_AppendSet();
    if (d > GetNumberOfSets())
        return;
    MotionControl* source = sets[static_cast<size_t>(set - 1)]->GetMotionControl();
    MotionControl* target = sets[static_cast<size_t>(d - 1)]->GetMotionControl();

    int first = 0;
    if (!source->FindSubset(subset, &first))
        return;
    // From the first motion of the subset to the end of the set. The copies share ownership, so
    // the objects live on when the source list is cut at the end.
    MotionControl::MotionList moved(source->GetMotionObjects().begin() + first, source->GetMotionObjects().end());
    MotionControl::MotionList shared;
    for (const auto& mo : moved)
    {
        // Subsets start at 0 again in the new set: after a split at subset 2, subsets 2 and 3
        // become 0 and 1.
        mo->SetSubset(mo->GetSubset() - subset);
        mo->Recalculate();
        shared.push_back(mo);
    }
    // Every motion object of the new set is replaced by the shared ones.
    target->SetMotionObjects(shared);

    sets[static_cast<size_t>(set - 1)]->MoveSubsetsTo(set, subset, *sets[static_cast<size_t>(d - 1)]);
    CopySetStartData(set, d);
    // Each event keeps its distance from the split. With 16 counts split at 8, j runs from 0 to 7
    // and count 8 + j becomes count j of the new set.
    for (int j = 0; j <= total - count - 1; ++j)
        prv_MoveEventsAt(set, count + j, d, j);
    ReapplyEventsInRange(set, 0, d, 0);

    auto& objects = source->GetMotionObjects();
    // Until here both sets held the moved motions. Now the source gives them up, and
    // RemoveSubholds fits each half to its own number of counts.
    objects.erase(objects.begin() + first, objects.end());
    RemoveSubholds(set, count);
    RemoveSubholds(d, total - count);
}

void Performer::DeletePosition(int set)
{
    const int n = GetNumberOfSets();
    // A performer keeps at least one set, so its only set can't be deleted.
    if (set <= 1 && n <= 1)
    {
        ZLOG_ERROR("Performer::DeletePosition", "Performer::DeletePosition set %i is out of bounds", set);
        return;
    }
    if (set < 1 || set > n)
    {
        ZLOG_ERROR("Performer::DeletePosition", "Performer::DeletePosition set %i is not valid.", set);
        return;
    }
    // The set that becomes set 1 takes over the drill's start, as a set put before set 1 does.
    if (set == 1)
        prv_MoveDrillStart(1, 2);
    const int lastCount = sets[static_cast<size_t>(set - 1)]->GetMotionControl()->GetCountControl().GetLastCount();
    // The events are deleted while the set is still in the list, because they are found and
    // removed by its number.
    prv_ForEachEventInRange(set, 0, set, lastCount, [this](int s, int c, int type) { DeleteCountEvent(s, c, type); });
    delete sets[static_cast<size_t>(set - 1)];
    sets.erase(sets.begin() + (set - 1));
    EditRevision::Bump(); // the sets after it change places

    if (set == n)
    {
        ZLOG_STATUS("Performer::DeletePosition", "Performer::DeletePosition deleting subsets for last set.");
        if (set - 1 < 1 || set - 1 > GetNumberOfSets())
        {
            ZLOG_ERROR("Performer::DeletePosition", "Performer::DeletePosition 2 set %i is not valid.", set - 1);
            return;
        }
        // The set that is now last has no path out, so its later subsets are dropped and it
        // becomes a plain hold.
        sets[static_cast<size_t>(set - 2)]->DeleteSubsets(false);
    }
    if (set == 1)
        SetPositionFromVector(sets.front()->GetDot().GetVector(), 1, 0);
    // The number now belongs to the set that followed the deleted one. Of four sets, deleting 2
    // leaves three and takes this way, so the old set 3 is placed again as set 2. Deleting 3 or 4
    // leaves a new last set and goes to the branch below.
    if (set < GetNumberOfSets())
    {
        SetPositionFromVector(sets[static_cast<size_t>(set - 1)]->GetDot().GetVector(), set, 0);
        ReconnectPaths(set);
    }
    else if (GetNumberOfSets() >= 1)
        // The set now last holds at its own dot, and the one before it ends there.
        ReconnectPaths(GetNumberOfSets());
}

void Performer::DeleteOrphanedSetsAndSubsets()
{
    const int listed = DrillSetListSingleton::Instance()->GetNumberOfSets();
    // Runs from the last set down, so that erasing one doesn't shift those still to be looked at.
    // Sets past the end of the set list are deleted; the others are checked against it.
    for (int set = GetNumberOfSets(); set >= 1; --set)
    {
        if (set > listed)
        {
            ZLOG_STATUS("Performer::DeleteOrphanedSetsAndSubsets",
                        "Performer::DeleteOrphanedSetsAndSubsets() Found Orphaned Set %i", set);
            delete sets[static_cast<size_t>(set - 1)];
            sets.erase(sets.begin() + (set - 1));
            EditRevision::Bump(); // the sets after it change places
        }
        else
            ValidateSet(set);
    }
}

void Performer::ValidateSet(int set)
{
    if (set < 1 || set > GetNumberOfSets())
        return;
    PerformerSetData& data = *sets[static_cast<size_t>(set - 1)];
    data.DeleteOrphanedSubsets(set);
    const int counts = DrillSetListSingleton::Instance()->GetCountsForSet(set);
    // The set list decides the number of counts. A negative answer is not used, and a set that
    // already agrees isn't recalculated.
    if (counts >= 0 && counts != data.GetMotionControl()->GetTotalCounts())
        data.GetMotionControl()->CalculatePercentOfSet(counts);
}

void Performer::ShiftSubsetNumbers(int set, int fromSubset, int delta)
{
    if (set < 1 || set > GetNumberOfSets())
        return;
    PerformerSetData& data = *sets[static_cast<size_t>(set - 1)];
    // The numbers are kept twice, in the motions and in the subset entries. Both have to shift by
    // the same amount, or an entry's form and label would belong to another motion.
    data.GetMotionControl()->ShiftSubsets(fromSubset, delta);
    data.ShiftSubsets(fromSubset, delta);
}

// ---------------------------------------------------------------------------------------------
// Subsets

void Performer::InsertSubset(int set, int subset, int count)
{
    // A subset that exists is left alone, whatever count is given, so callers such as CopyPosition
    // can ask for it without checking. To move one, use MoveSubsetToCount.
    if (set < 1 || set > GetNumberOfSets() || HasSubset(set, subset))
        return;
    PerformerSetData& data = *sets[static_cast<size_t>(set - 1)];
    data.InsertSubset(subset)->SetSubset(subset);
    MotionControl* motion = data.GetMotionControl();
    // Also where a hold starts at the count: the holds of the subset cut give way, as at any
    // other count, and the motions from the count on make the new subset.
    motion->AddSubsetAtCount(subset, count);
    motion->RecalculateAll();
    // The total is unchanged, but the cut has divided it among other motions, so their shares of
    // the set are worked out again.
    motion->CalculatePercentOfSet(motion->GetTotalCounts());
}

bool Performer::DeleteSubset(int set, int subset)
{
    if (set < 1 || set > GetNumberOfSets())
    {
        ZLOG_ERROR("Performer::DeleteSubset", "Performer::DeleteSubset set %i is not valid.", set);
        return false;
    }
    PerformerSetData& data = *sets[static_cast<size_t>(set - 1)];
    MotionControl* motion = data.GetMotionControl();
    // The result tells whether the motion control removed the subset. The entry with form and
    // label is deleted in either case, so the two records don't drift apart.
    const bool result = motion->DeleteSubset(subset);
    motion->RecalculateAll();
    motion->CalculatePercentOfSet(motion->GetTotalCounts());
    data.DeleteSubsetData(subset);
    return result;
}

void Performer::MoveSubsetToCount(int set, int subset, int count)
{
    if (!HasSubset(set, subset))
        return;
    sets[static_cast<size_t>(set - 1)]->GetMotionControl()->MoveSubsetStart(subset, count);
}

void Performer::SetStepMultiplier(int set, int subset, float multiplier)
{
    if (set < 1 || set > GetNumberOfSets())
        return;
    sets[static_cast<size_t>(set - 1)]->GetMotionControl()->SetStepMultiplierForSubset(subset, multiplier);
}

int Performer::GetSubsetWalkedIn(int set, int subset) const
{
    if (set < 1 || set > GetNumberOfSets())
        return -1;
    std::shared_ptr<MotionObject> carrier;
    sets[static_cast<size_t>(set - 1)]->GetMotionControl()->FindMOForSubset(subset, &carrier, nullptr);
    // The number comes from the motion object that was found and need not be the subset asked for.
    // Without a motion, or for an invalid set, it is -1.
    return carrier ? carrier->GetSubset() : -1;
}

int Performer::GetStartSubholdCounts(int set, int subset) const
{
    // The last set gives -1 like an invalid one: it holds at its dot and has no walk that a
    // subhold could shorten. GetEndSubholdCounts follows the same rule.
    if (set < 1 || set >= GetNumberOfSets())
        return -1;
    return sets[static_cast<size_t>(set - 1)]->GetStartSubholdCounts(subset);
}

int Performer::GetEndSubholdCounts(int set, int subset) const
{
    if (set < 1 || set >= GetNumberOfSets())
        return -1;
    return sets[static_cast<size_t>(set - 1)]->GetEndSubholdCounts(subset);
}

void Performer::SetStartSubholdCounts(int set, int subset, int counts)
{
    if (set < 1 || set > GetNumberOfSets())
        return;
    // A subset known to the set list may not exist in this performer yet. It is made first, at the
    // set list's count, so that the subhold has a motion to belong to.
    if (!HasSubset(set, subset))
        InsertSubset(set, subset, DrillSetListSingleton::Instance()->GetSetCountForSubset(set, subset, 0));
    sets[static_cast<size_t>(set - 1)]->SetStartSubholdCounts(subset, counts);
}

void Performer::SetEndSubholdCounts(int set, int subset, int counts)
{
    if (set < 1 || set > GetNumberOfSets())
        return;
    if (!HasSubset(set, subset))
        InsertSubset(set, subset, DrillSetListSingleton::Instance()->GetSetCountForSubset(set, subset, 0));
    sets[static_cast<size_t>(set - 1)]->SetEndSubholdCounts(subset, counts);
}

bool Performer::SubsetHasSubhold(int set, int subset) const
{
    // The last set has no subholds to report, in line with the -1 of the two getters above.
    if (set < 1 || set >= GetNumberOfSets())
        return false;
    return sets[static_cast<size_t>(set - 1)]->HasSubhold(subset);
}

void Performer::RemoveSubholdsOfSubset(int set, int subset)
{
    if (set < 1 || set > GetNumberOfSets())
        return;
    sets[static_cast<size_t>(set - 1)]->RemoveSubholds(subset);
}

void Performer::RemoveSubholds(int set, int counts)
{
    if (set < 1 || set > GetNumberOfSets())
        return;
    MotionControl* motion = sets[static_cast<size_t>(set - 1)]->GetMotionControl();
    motion->RemoveAllSubholds();
    // With the subholds gone, the remaining motions are spread over the given counts.
    // ConvertSubsetToSet uses this to give each half its new length.
    motion->CalculatePercentOfSet(counts);
}

// ---------------------------------------------------------------------------------------------
// Paths

void Performer::SetMotionObjects(int set, const std::vector<std::shared_ptr<MotionObject>>& objects)
{
    // An empty list is refused, so a set isn't left without motions by this call.
    if (set < 1 || set > GetNumberOfSets() || objects.empty())
        return;
    PerformerSetData& data = *sets[static_cast<size_t>(set - 1)];
    data.GetMotionControl()->SetMotionObjects(objects);
    // A subset the list still has keeps its entry (form, groups and label); the others go and a
    // subset new to the set gets a new entry.
    const PerformerSetData::SubsetList kept = data.GetSubsets();
    data.ClearSubsets();
    for (const auto& mo : objects)
    {
        const int subset = mo->GetSubset();
        const auto& list = data.GetSubsets();
        const auto same = [subset](const PerformerSubsetData& entry) { return entry.GetSubset() == subset; };
        // Several motions can carry the same subset number, and the first of them makes the entry.
        // Motions numbered 0, 0, 1 give two entries.
        if (std::any_of(list.begin(), list.end(), same))
            continue;
        PerformerSubsetData* entry = data.InsertSubset(subset);
        entry->SetSubset(subset);
        if (auto old = std::find_if(kept.begin(), kept.end(), same); old != kept.end())
            *entry = *old;
    }
}

void Performer::SetMotionObjectForSubset(int set, std::shared_ptr<MotionObject> motionObject, int subset)
{
    if (set < 1 || set > GetNumberOfSets())
        return;
    sets[static_cast<size_t>(set - 1)]->GetMotionControl()->SetMOForSubset(std::move(motionObject), subset);
}

void Performer::SetMotionObject(int set, std::shared_ptr<MotionObject> motionObject, int index)
{
    if (!motionObject || set < 1 || set > GetNumberOfSets())
        return;
    MotionControl::MotionList& list = sets[static_cast<size_t>(set - 1)]->GetMotionControl()->GetMotionObjects();
    if (index < 0 || index >= static_cast<int>(list.size()))
        return;
    // The new object takes over the timing, subset and step multiplier of the one it replaces, so
    // the set's counts still add up and just the shape of the path changes. The reference is valid
    // until the assignment at the end, so everything has to be read before it.
    const MotionObject& replaced = *list[static_cast<size_t>(index)];
    motionObject->SetPercentOfSet(replaced.GetPercentOfSet());
    motionObject->SetCounts(replaced.GetCounts());
    motionObject->SetSubset(replaced.GetSubset());
    motionObject->SetStepMultiplier(replaced.GetStepMultiplier());
    list[static_cast<size_t>(index)] = std::move(motionObject);
}

void Performer::SetBezierForSubset(int set, std::shared_ptr<Bezier> path, int subset)
{
    auto mo = std::make_shared<MOBezier>();
    mo->SetBezier(std::move(path));
    SetMotionObjectForSubset(set, mo, subset);
}

// ---------------------------------------------------------------------------------------------
// Revert

void Performer::Revert(int fromSet, int fromSubset, int toSet, int toSubset, bool wholeRange, bool forward)
{
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    if (setList->IsSameSubset(fromSet, fromSubset, toSet, toSubset))
    {
        ZLOG_DEBUG("Performer::Revert", "Performer::Revert: Start and end are the same.");
        return;
    }
    // Without the whole range just the target is changed. The performer leaves the target's form
    // first, since it is about to stand where the form didn't put it.
    if (!wholeRange)
    {
        const std::string formName = GetFormName(toSet, toSubset);
        if (!formName.empty())
            setList->RemovePerformerFromFormByName(formName, GroupableObject::GetName());
        CopyPosition(fromSet, fromSubset, toSet, toSubset);
        return;
    }

    // Brings the sets into line with the set list before stepping through them. Forward from 2 to
    // 4 this checks sets 2 and 3, and backward from 4 to 2 it checks 4, 3 and 2.
    if (forward)
        for (int i = fromSet; i <= toSet - 1; ++i)
            ValidateSet(i);
    else
        for (int i = fromSet; i >= toSet; --i)
            ValidateSet(i);

    const VECTOR3 p = GetPositionAtSubset(fromSet, fromSubset);
    int pSet = fromSet;
    int pSubset = fromSubset;
    int tSet = fromSet;
    int tSubset = fromSubset;
    // Walks one subset at a time and copies each place to the next, so the starting point p is
    // carried through to the target. From (1, 0) to (2, 0), with one later subset in set 1, it
    // goes by way of (1, 1).
    while (tSet != toSet || tSubset != toSubset)
    {
        int nextSet = tSet;
        int nextSubset = tSubset;
        bool moved = false;
        if (forward)
        {
            moved = GetNextSubset(tSet, tSubset, &nextSet, &nextSubset);
            // The path between two places belongs to the earlier one. Forward that is the place
            // being left; backward, below, it is the place being reached.
            if (moved)
                SetBezierForSubset(pSet, std::make_shared<Bezier>(true), pSubset);
        }
        else
        {
            moved = FindMotionObject(tSet, tSubset, &nextSet, &nextSubset);
            // Finding the same place again means there is nothing earlier, which would otherwise
            // keep the loop running without end.
            moved = moved && (nextSet != tSet || nextSubset != tSubset);
            if (moved)
                SetBezierForSubset(nextSet, std::make_shared<Bezier>(true), nextSubset);
        }
        // The first or last subset of the performer has nothing beyond it: the stepping ends there.
        if (!moved)
            break;
        tSet = nextSet;
        tSubset = nextSubset;
        // The place just left is set again because a path beside it has been replaced and its ends
        // have to be fitted to p.
        SetPositionFromVector(p, pSet, pSubset);
        const std::string formName = GetFormName(tSet, tSubset);
        ZLOG_STATUS("Performer::Revert", "Performer::Revert formName='%s' tSet=%i tSubset=%i.", formName, tSet, tSubset);
        if (!formName.empty())
            setList->RemovePerformerFromFormByName(formName, GroupableObject::GetName());
        CopyPosition(pSet, pSubset, tSet, tSubset);
        pSet = tSet;
        pSubset = tSubset;
    }
}

// ---------------------------------------------------------------------------------------------
// Forms

bool Performer::SetForm(const std::string& formName)
{
    int set = 0;
    int subset = 0;
    int number = 0;
    // The name itself says which set and subset the form belongs to. The performer must already
    // have both; otherwise nothing is stored and the result is false.
    if (!Form::ParseFormName(formName, &set, &subset, &number))
    {
        ZLOG_ERROR("Performer::SetFormW", "Performer::SetForm - Form name is not of proper format: '%s'", formName);
        return false;
    }
    PerformerSetData* data = (set >= 1 && set <= GetNumberOfSets()) ? sets[static_cast<size_t>(set - 1)] : nullptr;
    if (!data || !data->SetFormName(formName, subset))
    {
        ZLOG_ERROR("Performer::SetFormW", "Performer::SetForm subset (%i, %i) doesn't exist for performer '%s'", set,
                   subset, GroupableObject::GetName());
        return false;
    }
    return true;
}

void Performer::RemoveForm(int set, int subset)
{
    PerformerSetData* data = (set >= 1 && set <= GetNumberOfSets()) ? sets[static_cast<size_t>(set - 1)] : nullptr;
    // An empty name means no form. The entry itself stays, with its label.
    if (!data || !data->SetFormName(std::string(), subset))
        ZLOG_ERROR("Performer::RemoveForm", "Performer::RemoveForm: PSD doesn't exist.");
}

void Performer::RemoveFormWithName(const std::string& formName)
{
    int set = 0;
    int subset = 0;
    int number = 0;
    PerformerSubsetData* entry = nullptr;
    if (Form::ParseFormName(formName, &set, &subset, &number) && set >= 1 && set <= GetNumberOfSets())
    {
        entry = sets[static_cast<size_t>(set - 1)]->GetSubsetData(subset, false);
    }
    if (!entry)
    {
        ZLOG_ERROR("Performer::RemoveFormWithName", "Performer::RemoveFormWithName: PSD doesn't exist. Form name=%s",
                   formName);
        return;
    }
    // The entry is cleared only if it still carries this very name. If the subset has since gone
    // to another form, that assignment stays, and no error is logged.
    if (entry->GetFormName() == formName)
        entry->SetFormName(std::string());
}

std::string Performer::GetFormName(int set, int subset) const
{
    // A bull-pen row comes before any form and is returned for every set and subset, even for a
    // set that doesn't exist.
    std::string bullPenRow;
    if (IsInBullPen(bullPenRow))
        return bullPenRow;
    if (set < 1 || set > GetNumberOfSets())
        return std::string();
    return sets[static_cast<size_t>(set - 1)]->GetFormName(subset);
}

bool Performer::IsOnForm(const std::string& formName) const
{
    int set = 0;
    int subset = 0;
    int number = 0;
    if (!Form::ParseFormName(formName, &set, &subset, &number) || set < 1 || set > GetNumberOfSets())
        return false;
    const PerformerSetData& data = *sets[static_cast<size_t>(set - 1)];
    // Reads the entries directly and not through GetFormName, so a bull-pen row in set 1 doesn't
    // hide the form of a later set. The first entry with the subset's number decides.
    for (const PerformerSubsetData& entry : data.GetSubsets())
        if (entry.GetSubset() == subset)
            return entry.GetFormName() == formName;
    return false;
}

bool Performer::IsInBullPen(std::string& outName) const
{
    // The row is kept in subset 0 of set 1 and speaks for the whole performer. outName is written
    // only when the result is true, so GetFormName can pass an empty string and ignore it
    // otherwise.
    if (sets.empty())
        return false;
    // Only a name with the blank after the word is a bull-pen row.
    const std::string name = sets.front()->GetFormName(0);
    if (name.rfind(pd::kBullPenPrefix, 0) != 0)
        return false;
    outName = name;
    return true;
}
