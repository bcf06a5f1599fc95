// Base of every object that can sit in a group: performers, forms and named function objects.
// It knows its own name and the groups that currently hold it; destroying it tells those groups.
#pragma once

#include <set>
#include <string>

#include <boost/serialization/access.hpp>
#include <boost/serialization/level.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>
#include <wx/tracker.h>

class Group;

class GroupableObject : public wxTrackable
{
public:
    explicit GroupableObject(std::string name = std::string());
    // A copy takes the name only: it is not a member of the original's groups.
    GroupableObject(const GroupableObject& other);
    GroupableObject& operator=(const GroupableObject& other);

    // Tells every group in the set, so that each drops this object from its members.
    virtual ~GroupableObject();
    virtual std::string& GetName() { return name; }
    // Kept in step by groups whose shouldPop flag is set; the base keeps no list.
    virtual void AddGroupName(std::string groupName);
    virtual void RemoveGroupName(std::string groupName);
    // A group it belongs to was renamed: the old name gives way to the new one.
    virtual void RenameGroupName(const std::string& from, const std::string& to);
    virtual void SetName(std::string newName) { name = std::move(newName); }

    const std::string& GetName() const { return name; }

    void AddGroup(Group* group);
    void RemoveGroup(Group* group);
    // The groups that hold this object as a member.
    const std::set<Group*>& GetGroups() const { return groups; }
    // True while the destructor tells the groups; a group then drops its pointer to this object.
    bool IsBeingDestroyed() const { return beingDestroyed; }

private:
    std::string name;
    std::set<Group*> groups;
    bool beingDestroyed = false;

    friend class boost::serialization::access;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int)
    {
        ar & name;
    }
};

BOOST_CLASS_VERSION(GroupableObject, 0)
BOOST_CLASS_TRACKING(GroupableObject, boost::serialization::track_never)
