#include "undo/UAInsertSetAtCount.h"

#include "undo/UAConvertSetToSubset.h"
#include "undo/SetStartRecord.h"
#include "undo/UACreateSubset.h"

UAInsertSetAtCount::UAInsertSetAtCount(int set, int subset, int count, bool inserted)
    : subsetAction(std::make_unique<UACreateSubset>(set, subset + 1, count, inserted)), set(set), subset(subset),
      count(count), inserted(inserted), uncut(std::make_unique<SetStartRecord>()),
      cut(std::make_unique<SetStartRecord>())
{
    (inserted ? uncut : cut)->Capture();
}

UAInsertSetAtCount::~UAInsertSetAtCount() = default;

void UAInsertSetAtCount::AddConversionStep()
{
    conversionAction = std::make_unique<UAConvertSetToSubset>(set + 1, 0, false, false, nullptr);
}

void UAInsertSetAtCount::HandleUndo()
{
    if (inserted)
    {
        cut->Capture();
        if (conversionAction)
            conversionAction->HandleUndo();
        subsetAction->HandleUndo();
        uncut->Restore();
    }
    else
    {
        uncut->Capture();
        subsetAction->HandleUndo();
        if (conversionAction)
            conversionAction->HandleUndo();
        cut->Restore();
    }
    inserted = !inserted;
}
