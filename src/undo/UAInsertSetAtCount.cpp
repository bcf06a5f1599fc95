#include "undo/UAInsertSetAtCount.h"

#include "undo/SetStructureRecord.h"
#include "undo/UAConvertSetToSubset.h"
#include "undo/UACreateSubset.h"
#include "undo/UndoHelpers.h"

UAInsertSetAtCount::UAInsertSetAtCount(int set, int subset, int count, bool inserted)
    : subsetAction(std::make_unique<UACreateSubset>(set, subset + 1, count, inserted, false)), set(set),
      subset(subset), count(count), inserted(inserted), structure(std::make_unique<SetStructureRecord>())
{
    // Cut, the set's second half is the set after it.
    structure->Begin(set - 1, inserted ? set + 1 : set + 2);
}

UAInsertSetAtCount::~UAInsertSetAtCount() = default;

void UAInsertSetAtCount::AddConversionStep()
{
    conversionAction = std::make_unique<UAConvertSetToSubset>(set + 1, 0, false, false, nullptr, false);
}

void UAInsertSetAtCount::StepDone()
{
    if (structure->IsEnded())
        return;
    // The first half keeps the set's number; the second half is new; the sets after move on.
    SetRecordChange::SetPairs pairs;
    if (set > 1)
        pairs.emplace_back(set - 1, set - 1);
    if (inserted)
    {
        pairs.emplace_back(set, set);
        pairs.emplace_back(set + 1, set + 2);
        structure->End(set - 1, set + 2, std::move(pairs));
    }
    else
    {
        pairs.emplace_back(set, set);
        pairs.emplace_back(set + 2, set + 1);
        structure->End(set - 1, set + 1, std::move(pairs));
    }
}

void UAInsertSetAtCount::HandleUndo()
{
    StepDone();
    structure->Leave();
    if (inserted)
    {
        if (conversionAction)
            conversionAction->HandleUndo();
        subsetAction->HandleUndo();
    }
    else
    {
        subsetAction->HandleUndo();
        if (conversionAction)
            conversionAction->HandleUndo();
    }
    // Before the records arrive: the change then takes those performers as they are left.
    if (inserted)
        zeq::undo::DropJoinObjectOfPerformersAddedSince(*structure, set, count);
    structure->Arrive();
    inserted = !inserted;
}
