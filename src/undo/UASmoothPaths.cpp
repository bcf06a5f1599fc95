#include "undo/UASmoothPaths.h"

#include "drill/DrillLocation.h"
#include "drill/DrillSetListSingleton.h"
#include "undo/UAChangePath.h"

UASmoothPaths::UASmoothPaths(const DrillLocation& first, const DrillLocation& end, PerformerGroup* group)
{
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    DrillLocation current = first;
    while (current < end)
    {
        children.Add(new UAChangePath(current.GetSet(), current.GetSubset(), group));
        const DrillLocation before = current;
        setList->MoveLocationToNextSubset(current);
        // At the last subset of the last set the location stays where it is.
        if (current == before)
            break;
    }
}
