// The group kind whose members are performers, each held as a PerformerRef. It carries the
// roster's selection and named groups, the groups of every subset and temporary tool groups.
// Its archive record holds only the group record; the owners restore the members.
#pragma once

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/export.hpp>
#include <boost/serialization/split_member.hpp>

#include "drill/Group.h"
#include "drill/PerformerRef.h"
#include "platform/Log.h"

class PerformerGroup : public Group
{
public:
    explicit PerformerGroup(std::string name = std::string(), bool shouldPop = true, bool transient = false);
    // Copies the group fields, then adds the other group's members.
    PerformerGroup(const PerformerGroup& other);
    ~PerformerGroup() override;

    std::shared_ptr<GroupableObject> GetMemberAt(int index) const override;
    void Clear() override;
    bool IsEmpty() const override { return members.empty(); }
    std::shared_ptr<GroupableObject> GetLastMember() const override;
    std::shared_ptr<GroupableObject> GetMemberByName(const std::string& name) const override;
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
    // Resolves every member; one still without a performer is erased when removeUnresolved is set
    // and kept under its id otherwise. A performer that is being destroyed is let go first.
    void RemoveInvalidMembers(bool removeUnresolved) override;
    Group& operator=(const Group& other) override;
    PerformerGroup& operator=(const PerformerGroup& other);
    void EraseMemberAt(int index) override;

    // Removes the member at a position, taking the group's name from its performer first.
    void RemoveMember(int index);

    std::vector<PerformerRef>::const_iterator begin() const { return members.begin(); }
    std::vector<PerformerRef>::const_iterator end() const { return members.end(); }
    const std::vector<PerformerRef>& GetMembers() const { return members; }
    std::shared_ptr<Performer> FindMemberPerformer(const std::string& name) const;

    void MoveMemberUp(int index);
    void MoveMemberDown(int index);
    // Stable sorts by the performers' current x or y; members without a performer go last, in
    // their order.
    void SortHorizontal();
    void SortVertical();
    // Even positions first, then odd ones (ascending, or descending for the loop order).
    void OrderABStraight();
    void OrderABLoop();

private:
    std::vector<PerformerRef> members;

    // Lets the tests place a member that is known only by its id.
    friend struct PerformerGroupProbe;

    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int) const
    {
        ar << boost::serialization::base_object<Group>(*this);
    }
    template <class Archive>
    void load(Archive& ar, const unsigned int)
    {
        ZLOG_STATUS("1 PerformerGroup::Load", "");
        ar >> boost::serialization::base_object<Group>(*this);
        ZLOG_STATUS("        9 PerformerGroup::Load", "");
    }
    BOOST_SERIALIZATION_SPLIT_MEMBER()
};

BOOST_CLASS_VERSION(PerformerGroup, 0)
BOOST_CLASS_TRACKING(PerformerGroup, boost::serialization::track_never)
BOOST_CLASS_EXPORT_KEY2(PerformerGroup, "PerformerGroup")
