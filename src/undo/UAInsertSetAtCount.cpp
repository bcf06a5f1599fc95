#include "undo/UAInsertSetAtCount.h"

#include "undo/UAConvertSetToSubset.h"
#include "undo/UACreateSubset.h"

UAInsertSetAtCount::UAInsertSetAtCount(int set, int subset, int count, bool inserted)
    : subsetAction(std::make_unique<UACreateSubset>(set, subset + 1, count, inserted)), set(set), subset(subset),
      count(count), inserted(inserted)
{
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
    inserted = !inserted;
}
