// A group's name, label, flags and colour. Groups keep theirs in one; on its own it is the group
// record of old archives, read into a new group with Group::CopyFromGroupData and never written.
#pragma once

#include <string>

#include <boost/serialization/access.hpp>
#include <boost/serialization/level.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

#include "foundation/VECTOR4.h"

class GroupData
{
public:
    std::string name;
    std::string label;
    bool fullDelete = false;
    bool shouldPop = true;
    bool transient = false;
    VECTOR4 colour{0.0f, 0.0f, 1.0f, 1.0f};

    // The fields in record order: the body of the old record and of a group's own record.
    template <class Archive>
    void SerializeFields(Archive& ar)
    {
        ar & name & label & fullDelete & shouldPop & transient & colour;
    }

private:
    friend class boost::serialization::access;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int)
    {
        SerializeFields(ar);
    }
};

BOOST_CLASS_VERSION(GroupData, 0)
BOOST_CLASS_TRACKING(GroupData, boost::serialization::track_never)
