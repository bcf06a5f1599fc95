// A group of any groupable objects, held through shared pointers in insertion order. Forms, the
// views' named function objects and temporary tool selections live in object groups. It has no
// archive record of its own: a holder that stores one writes the members itself.
#pragma once

#include "drill/Group.h"

class ObjectGroup : public Group
{
public:
    ObjectGroup(std::string name, bool fullDelete, bool shouldPop, bool transient);
    ObjectGroup(const ObjectGroup&) = delete;
    ~ObjectGroup() override;

    std::shared_ptr<GroupableObject> GetMemberAt(int index) const override;
    void Clear() override;
    bool IsEmpty() const override { return members.empty(); }
    std::shared_ptr<GroupableObject> GetLastMember() const override;
    std::shared_ptr<GroupableObject> GetMemberByName(const std::string& name) const override;
    // Throws std::runtime_error for an index out of range.
    std::shared_ptr<Performer> GetPerformerAt(int index) const override;
    std::shared_ptr<Performer> GetLastPerformer() const override;
    bool HasMember(const std::string& name) const override;
    bool AddMembersOf(const Group& other) override;
    bool AddMember(std::shared_ptr<GroupableObject> member) override;
    bool RemoveMemberAt(int index) override;
    bool RemoveMemberByName(const std::string& name) override;
    void Reverse() override;
    void RotateStart(int start) override;
    int GetSize() const override { return static_cast<int>(members.size()); }
    // Drops empty pointers and members that are being destroyed; the flag is not used here.
    void RemoveInvalidMembers(bool removeUnresolved) override;
    Group& operator=(const Group& other) override;
    ObjectGroup& operator=(const ObjectGroup& other);
    void EraseMemberAt(int index) override;

private:
    std::vector<std::shared_ptr<GroupableObject>> members;
};
