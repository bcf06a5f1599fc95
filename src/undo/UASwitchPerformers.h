// Drill switched between the members of a group from one location to another: member i took the
// drill of member (k + i) mod n. It keeps what the switch changed in the members' drill and their
// places on the forms as they were before the switch (after it while the switch is undone), and
// each HandleUndo puts that back and keeps what it replaced; what the user changed in the members'
// records since (a label) stays. Switching back with the opposite shift would not give back the
// subsets the switch added, nor the paths and count events at the ends of the range, which the
// switch copies only in part.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "drill/DrillLocation.h"
#include "undo/BullPenRecord.h"
#include "undo/UndoAction.h"

class PerformerGroup;
class SetRecordChange;

class UASwitchPerformers : public UndoAction
{
public:
    // Built before the switch: records the members as they are.
    UASwitchPerformers(const DrillLocation& start, const DrillLocation& end, PerformerGroup* group, int k);
    ~UASwitchPerformers() override;
    void HandleUndo() override;
    // After the switch.
    void StepDone() override;

    int GetShift() const { return k; }

private:
    // The performer names on the dots of every form of the subsets that holds a member.
    struct State;
    std::unique_ptr<State> prv_Capture() const;
    void prv_Restore(const State& state) const;

    std::vector<std::string> names;
    int k;
    DrillLocation start;
    DrillLocation end;
    std::unique_ptr<State> stored;
    // What the switch changed in the members' data of every set.
    std::unique_ptr<SetRecordChange> records;
    // The members' seats in the bull pen's rows, before and after the switch.
    BullPenRecord bullPen;
    bool undone = false;
};
