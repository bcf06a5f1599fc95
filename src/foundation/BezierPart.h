// A part of a Bezier path: a node (type 1) or a segment (type 2 straight, 3 curved).
#pragma once

#include <boost/serialization/access.hpp>
#include <boost/serialization/export.hpp>
#include <boost/serialization/level.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

class BezierPart
{
public:
    static constexpr int kNode = 1;
    static constexpr int kStraight = 2;
    static constexpr int kCurved = 3;

    BezierPart() = default;
    explicit BezierPart(int partType) : type(partType) {}
    BezierPart(const BezierPart& other) = default;
    virtual ~BezierPart();

    // Assignment from any part copies the type; nodes and segments copy only from their own kind.
    virtual BezierPart& operator=(const BezierPart& other);

    int GetType() const { return type; }

    int type = kNode;

private:
    friend class boost::serialization::access;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int)
    {
        ar & type;
    }
};

BOOST_CLASS_VERSION(BezierPart, 0)
BOOST_CLASS_TRACKING(BezierPart, boost::serialization::track_never)
BOOST_CLASS_EXPORT_KEY2(BezierPart, "BezierPart")
