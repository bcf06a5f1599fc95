// The group record of old archives: read into a new group with Group::CopyFromGroupData, never
// written by the program.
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

private:
    friend class boost::serialization::access;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int)
    {
        ar & name & label & fullDelete & shouldPop & transient & colour;
    }
};

BOOST_CLASS_VERSION(GroupData, 0)
BOOST_CLASS_TRACKING(GroupData, boost::serialization::track_never)
