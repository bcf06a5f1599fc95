// The motion paths and start positions of a group of performers in one subset. A swap: each
// HandleUndo puts the stored paths back and stores the live ones; what the user changed in the
// performers' records of the set since the edit (a step multiplier, a subhold, a label) stays.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/VECTOR3.h"
#include "undo/UndoAction.h"

class MotionObject;
class Performer;
class PerformerGroup;
class SetRecordChange;

class UAChangePath : public UndoAction
{
public:
    using PathList = std::vector<std::shared_ptr<MotionObject>>;

    // Without records the caller keeps the performers' records of the set itself (a step of which
    // the paths are one part, putting them back with ApplyPaths).
    UAChangePath(int set, int subset, PerformerGroup* group, bool records = true);
    ~UAChangePath() override;

    // Puts the stored paths and positions back; with keepCurrent the live ones are stored instead,
    // without it the stored ones stay.
    void ApplyPaths(bool keepCurrent);
    // For a caller whose records of the set give the stored paths and positions back (a step of
    // which the paths are one part): what else ApplyPaths(false) does, but placing the performers.
    // The subset becomes current and, where it is the set's first, the set before ends where the
    // stored position puts the set's start. Gives the performers found, which the caller places at
    // the set's start once the records are back.
    std::vector<std::shared_ptr<Performer>> ApplyAroundPaths();
    void HandleUndo() override;
    // After the edit of the paths.
    void StepDone() override;

    const std::vector<std::string>& GetNames() const { return names; }

private:
    int set;
    int subset;
    std::vector<VECTOR3> positions;
    std::vector<std::string> names;
    std::vector<PathList> paths;
    // What the edit changed in the performers' records of the set.
    std::unique_ptr<SetRecordChange> records;
};
