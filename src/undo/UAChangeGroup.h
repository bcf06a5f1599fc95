// A group's members, name, label, flags and colour, swapped with the live group on every
// HandleUndo. The live group is found by its list and its name each time (a group deleted in
// between is left alone); the name it will have once the caller's edit is made is given when the
// edit renames it.
#pragma once

#include <memory>
#include <string>

#include "undo/GroupListLocation.h"
#include "undo/UndoAction.h"

class Group;
class Groups;
class ObjectGroup;

class UAChangeGroup : public UndoAction
{
public:
    // nameAfterEdit: the group's name once the edit is made; empty when the edit keeps it.
    UAChangeGroup(Groups* groupList, Group* group, const std::string& nameAfterEdit = std::string());
    ~UAChangeGroup() override;
    void HandleUndo() override;

private:
    GroupListLocation list;
    // The name under which the live group stands in its list now.
    std::string liveName;
    std::unique_ptr<ObjectGroup> stored;
};
