// The motion paths and start positions of a group of performers in one subset. A swap: each
// HandleUndo puts the stored paths back and stores the live ones.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/VECTOR3.h"
#include "undo/UndoAction.h"

class MotionObject;
class PerformerGroup;

class UAChangePath : public UndoAction
{
public:
    using PathList = std::vector<std::shared_ptr<MotionObject>>;

    UAChangePath(int set, int subset, PerformerGroup* group);
    ~UAChangePath() override;

    // Puts the stored paths and positions back; with keepCurrent the live ones are stored instead,
    // without it the stored ones stay.
    void ApplyPaths(bool keepCurrent);
    void HandleUndo() override { ApplyPaths(true); }

    const std::vector<std::string>& GetNames() const { return names; }

private:
    int set;
    int subset;
    std::vector<VECTOR3> positions;
    std::vector<std::string> names;
    std::vector<PathList> paths;
};
