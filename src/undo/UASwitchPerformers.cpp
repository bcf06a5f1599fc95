#include "undo/UASwitchPerformers.h"

#include <memory>

#include "drill/DrillSetListSingleton.h"
#include "drill/PerformerGroup.h"
#include "ensemble/PerformerListSingleton.h"
#include "undo/UndoHelpers.h"

UASwitchPerformers::UASwitchPerformers(const DrillLocation& start, const DrillLocation& end, PerformerGroup* group,
                                       int k)
    : names(zeq::undo::NamesOfGroup(group)), k(k), start(start), end(end)
{
}

void UASwitchPerformers::HandleUndo()
{
    std::unique_ptr<PerformerGroup> group = zeq::undo::GroupOfNames(names);
    // The shift runs over the members that still exist, so that the inverse always lies in 0..n-1.
    const int n = group->GetSize();
    if (n == 0)
        return;
    const int shift = ((k % n) + n) % n;
    k = (n - shift) % n;
    DrillSetListSingleton::Instance()->SetCurrentSetAndSubset(start.GetSet(), start.GetSubset(), 0);
    PerformerListSingleton::Instance()->SwitchPerformers(group.get(), k, end.GetSet(), end.GetSubset());
}
