// The drill as one side of a step that adds, cuts, merges or removes a set leaves it: how every set
// starts, every performer's whole records of the sets the step works in (dots, subset entries,
// paths, count objects, starting states) and the order of every performer's group names. The
// steps move the drill's start, count events, counts and groups between the set and the sets
// beside it, and the commands that put the structure back give them back only in part; putting
// this back after them gives back every record.
#pragma once

#include <algorithm>

#include "drill/DrillSetListSingleton.h"
#include "undo/GroupNamesRecord.h"
#include "undo/SetDataRecord.h"
#include "undo/SetStartRecord.h"
#include "undo/UndoHelpers.h"

class SetStructureRecord
{
public:
    // Records the drill as it is, with the whole records of the sets firstSet..lastSet that exist.
    void Capture(int firstSet, int lastSet)
    {
        starts.Capture();
        const int sets = DrillSetListSingleton::Instance()->GetNumberOfSets();
        setData.Capture(zeq::undo::EveryPerformerName(), std::max(1, firstSet), std::min(sets, lastSet));
        groupNames.Capture();
    }

    void Restore() const
    {
        setData.Restore();
        starts.Restore();
        groupNames.Restore();
    }

private:
    SetStartRecord starts;
    SetDataRecord setData;
    GroupNamesRecord groupNames;
};
