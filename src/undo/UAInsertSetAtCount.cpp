#include "undo/UAInsertSetAtCount.h"

#include "undo/UAConvertSetToSubset.h"
#include "undo/SetStructureRecord.h"
#include "undo/UACreateSubset.h"

UAInsertSetAtCount::UAInsertSetAtCount(int set, int subset, int count, bool inserted)
    : subsetAction(std::make_unique<UACreateSubset>(set, subset + 1, count, inserted)), set(set),
      subset(subset), count(count), inserted(inserted), uncut(std::make_unique<SetStructureRecord>()),
      cut(std::make_unique<SetStructureRecord>())
{
    prv_Record(inserted ? *uncut : *cut, !inserted);
}

UAInsertSetAtCount::~UAInsertSetAtCount() = default;

void UAInsertSetAtCount::prv_Record(SetStructureRecord& record, bool isCut) const
{
    // Cut, the set's second half is the set after it.
    record.Capture(set - 1, isCut ? set + 2 : set + 1);
}

void UAInsertSetAtCount::AddConversionStep()
{
    conversionAction = std::make_unique<UAConvertSetToSubset>(set + 1, 0, false, false, nullptr);
}

void UAInsertSetAtCount::HandleUndo()
{
    if (inserted)
    {
        prv_Record(*cut, true);
        if (conversionAction)
            conversionAction->HandleUndo();
        subsetAction->HandleUndo();
        uncut->Restore();
    }
    else
    {
        prv_Record(*uncut, false);
        subsetAction->HandleUndo();
        if (conversionAction)
            conversionAction->HandleUndo();
        cut->Restore();
    }
    inserted = !inserted;
}
