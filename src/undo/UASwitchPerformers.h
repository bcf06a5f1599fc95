// Drill switched between the members of a group from one location to another: member i took the
// drill of member (k + i) mod n. Each HandleUndo switches back with the opposite shift.
#pragma once

#include <string>
#include <vector>

#include "drill/DrillLocation.h"
#include "undo/UndoAction.h"

class PerformerGroup;

class UASwitchPerformers : public UndoAction
{
public:
    UASwitchPerformers(const DrillLocation& start, const DrillLocation& end, PerformerGroup* group, int k);
    void HandleUndo() override;

    int GetShift() const { return k; }

private:
    std::vector<std::string> names;
    int k;
    DrillLocation start;
    DrillLocation end;
};
