// A named, labelled and coloured collection of groupable objects. Two kinds exist: ObjectGroup
// (shared pointers to any groupable object) and PerformerGroup (performers with their ids).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <boost/serialization/access.hpp>
#include <boost/serialization/assume_abstract.hpp>
#include <boost/serialization/level.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>
#include <wx/tracker.h>

#include "drill/GroupData.h"
#include "foundation/Json.h"
#include "foundation/VECTOR4.h"

class GroupableObject;
class Performer;

class Group : public wxTrackerNode
{
public:
    enum Type
    {
        kObjectGroup = 0,
        kPerformerGroup = 1,
        kFormGroup = 2,
    };

    // The three flags are accepted for the callers' sake but every group starts with fullDelete
    // false, shouldPop true and transient false; callers that need others use the setters.
    Group(int type, std::string name, bool fullDelete, bool shouldPop, bool transient);
    // Copies type, name, label, flags and colour; the kind adds the members.
    Group(const Group& other);

    ~Group() override;
    // A member is being destroyed: drop the members that are no longer valid.
    virtual void OnMemberDeleted();
    virtual std::shared_ptr<GroupableObject> GetMemberAt(int index) const = 0;
    virtual void Clear() = 0;
    virtual bool IsEmpty() const = 0;
    virtual std::shared_ptr<GroupableObject> GetLastMember() const = 0;
    virtual std::shared_ptr<GroupableObject> GetMemberByName(const std::string& name) const = 0;
    virtual std::shared_ptr<Performer> GetPerformerAt(int index) const = 0;
    virtual std::shared_ptr<Performer> GetLastPerformer() const = 0;
    virtual bool HasMember(const std::string& name) const = 0;
    virtual bool AddMembersOf(const Group& other) = 0;
    virtual bool AddMember(std::shared_ptr<GroupableObject> member) = 0;
    virtual bool RemoveMemberAt(int index) = 0;
    virtual bool RemoveMemberByName(const std::string& name) = 0;
    virtual void Reverse() = 0;
    virtual void RotateStart(int start) = 0;
    virtual int GetSize() const = 0;
    virtual void RemoveInvalidMembers(bool removeUnresolved) = 0;
    // Replaces the members by the other group's (recording no group names in them) and takes over
    // its name, label, flags and colour. Type and kind stay.
    virtual Group& operator=(const Group& other);
    virtual void EraseMemberAt(int index) = 0;

    int GetType() const { return type; }
    std::string GetName() const { return fields.name; }
    void SetName(const std::string& value) { fields.name = value; }
    // Renames the group; the members of a group that pops carry the new name in place of the old,
    // or beside it when another group of the drill of the old name holds them (GroupNames.h).
    void Rename(const std::string& value);
    std::string GetLabel() const { return fields.label; }
    void SetLabel(const std::string& value) { fields.label = value; }
    VECTOR4 GetColour() const { return fields.colour; }
    void SetColour(const VECTOR4& value) { fields.colour = value; }
    bool GetFullDelete() const { return fields.fullDelete; }
    void SetFullDelete(bool value) { fields.fullDelete = value; }
    bool GetShouldPop() const { return fields.shouldPop; }
    void SetShouldPop(bool value) { fields.shouldPop = value; }
    bool GetTransient() const { return fields.transient; }
    void SetTransient(bool value) { fields.transient = value; }

    // The group's own fields (name, label, flags, colour), as CopyFromGroupData takes them.
    const GroupData& GetGroupData() const { return fields; }
    // Takes over name, label, flags and colour of an old archive's group record.
    void CopyFromGroupData(const GroupData& data);

    // JSON object: "id", "label", "tremolan" {"fullDelete", "shouldPop"}, "transient", "color",
    // "type", "members".
    void EmitJsonRapid(zeq::json::Value& object, zeq::json::Allocator& allocator) const;
    // Reads the common fields; true only when a "color" array was read.
    bool ImportJsonRapid(const zeq::json::Value& value);
    // A new group (owned by the caller) of the kind named by "type", or null. Members are not read.
    static Group* ImportThisGroupRapid(const zeq::json::Value& value);
    // The strings of a JSON array, in order; other elements are skipped.
    static std::vector<std::string> ImportMemberNamesRapid(const zeq::json::Value& value);

private:
    void OnObjectDestroy() override { OnMemberDeleted(); }

    int type;
    GroupData fields;

    friend class boost::serialization::access;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int)
    {
        fields.SerializeFields(ar);
    }
};

BOOST_SERIALIZATION_ASSUME_ABSTRACT(Group)
BOOST_CLASS_VERSION(Group, 0)
BOOST_CLASS_TRACKING(Group, boost::serialization::track_never)
