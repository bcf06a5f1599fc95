// An ordered list of groups that owns them. Lookups by name take the first group of that name;
// adding to a name the list does not hold creates the group.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/Json.h"

class Group;
class GroupableObject;
class Performer;

class Groups
{
public:
    // The value is handed to the constructor of every group the list creates (which starts with
    // shouldPop true all the same); it reaches the groups only through SetShouldPop with applyToAll.
    explicit Groups(bool shouldPop);
    Groups(const Groups&) = delete;
    Groups& operator=(const Groups&) = delete;
    ~Groups();

    bool AddToGroup(std::shared_ptr<GroupableObject> member, const std::string& groupName);
    bool AddPerformerToGroup(std::shared_ptr<Performer> performer, const std::string& groupName);
    bool AddGroupToGroup(const Group* source, const std::string& groupName);
    // Appends the group; the list takes ownership.
    void AddGroup(Group* group);
    // Replaces any group named newName by a performer group holding the source's members, with its
    // label, flags and colour; the members carry the new group's name when the source pops.
    bool CopyGroup(const Group* source, const std::string& newName);
    void DeleteGroup(const std::string& name, bool fullDelete);
    void DeleteAllGroups(bool fullDelete);

    Group* GetGroupByName(const std::string& name) const;
    Group* GetGroupAt(int index) const;
    int GetNumberOfGroups() const { return static_cast<int>(groups.size()); }
    // The groups stay owned by the list.
    std::vector<Group*> GetGroupList() const;
    int GetGroupSize(const std::string& name) const;
    // The place of the first group of that name in the list, or -1.
    int IndexOf(const std::string& name) const { return prv_IndexOf(name); }
    // Puts the first group of that name at that place (an index out of range leaves it).
    void MoveGroup(const std::string& name, int index);

    // Removes the member from the group; a group left empty is deleted.
    void RemoveFromGroup(const std::string& memberName, const std::string& groupName, bool fullDelete);
    // Removes every member of the source group from the target group.
    void RemoveGroupFromGroup(const std::string& targetName, const std::string& sourceName, bool fullDelete);
    void SetShouldPop(bool value, bool applyToAll);
    bool GetShouldPop() const { return shouldPop; }

    void EmitJsonRapid(zeq::json::Value& array, zeq::json::Allocator& allocator) const;
    // Replaces the list by the groups of a JSON array; members are not added here.
    void ImportJsonRapid(const zeq::json::Value& value);

private:
    int prv_IndexOf(const std::string& name) const;
    void prv_DeleteAt(int index);

    std::vector<std::unique_ptr<Group>> groups;
    bool shouldPop;
};
