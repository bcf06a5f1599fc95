// A group's members, name, label, flags and colour. A swap with the live group on every HandleUndo.
// The live group is held by reference: the caller keeps it alive while the action can run.
#pragma once

#include <memory>

#include "undo/UndoAction.h"

class Group;
class ObjectGroup;

class UAChangeGroup : public UndoAction
{
public:
    explicit UAChangeGroup(Group* group);
    ~UAChangeGroup() override;
    void HandleUndo() override;

private:
    Group* group;
    std::unique_ptr<ObjectGroup> stored;
};
