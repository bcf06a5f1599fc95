// A group created in or deleted from a group list. A flag action: present says that the group is
// in the list now. Until it first deletes the group the action refers to the live group; from then
// on it owns a copy and re-creates the group from it.
#pragma once

#include <memory>

#include "undo/UndoAction.h"

class Group;
class Groups;
class ObjectGroup;

class UACreateGroup : public UndoAction
{
public:
    UACreateGroup(Groups* groupList, Group* group, bool present);
    ~UACreateGroup() override;
    void HandleUndo() override;

private:
    Groups* groupList;
    Group* liveGroup;
    std::unique_ptr<ObjectGroup> copy;
    bool present;
};
