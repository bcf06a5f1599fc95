// A group created in or deleted from a group list. A flag action: present says that the group is
// in the list now. The list is found again by where it lives and the group in it by name whenever
// the action runs, so a group or subset deleted in between is never touched through an old pointer.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "undo/GroupListLocation.h"
#include "undo/UndoAction.h"

class Group;
class Groups;
class ObjectGroup;
class Performer;

class UACreateGroup : public UndoAction
{
public:
    UACreateGroup(Groups* groupList, Group* group, bool present);
    ~UACreateGroup() override;
    void HandleUndo() override;

private:
    // Notes where each member holds the group's name in its list of group names.
    void prv_RecordNamePlaces(const Group& group);

    GroupListLocation list;
    std::string name;
    // The group as it was when it left the list; empty while it is present and never was removed.
    std::unique_ptr<ObjectGroup> copy;
    // Where the group stood in its list when it left it, so that it comes back there.
    int index = -1;
    // Where each member held the group's name among its group names when the group left (the
    // selection's name, which comes and goes, not counted), so that the name comes back there
    // rather than after the member's other groups.
    std::vector<std::pair<std::weak_ptr<Performer>, int>> namePlaces;
    bool present;
};
