// A node of a Bezier path: its position, its share of the path length and its smooth flag.
#pragma once

#include <boost/serialization/base_object.hpp>

#include "foundation/BezierPart.h"
#include "foundation/VECTOR3.h"

class BezierNode : public BezierPart
{
public:
    BezierNode() : BezierPart(kNode) {}
    explicit BezierNode(const VECTOR3& at) : BezierPart(kNode), position(at) {}
    BezierNode(const BezierNode& other) = default;
    ~BezierNode() override;

    BezierNode& operator=(const BezierNode& other);
    // Copies only from another node; any other part leaves this node unchanged.
    BezierPart& operator=(const BezierPart& other) override;

    VECTOR3 position;
    // Fraction of the path length from the first node to this one, kept by the path.
    float percent = 0.0f;
    // Moving one handle at a smooth node mirrors the other one.
    bool smooth = true;

private:
    friend class boost::serialization::access;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int)
    {
        ar & boost::serialization::base_object<BezierPart>(*this);
        ar & position & percent & smooth;
    }
};

BOOST_CLASS_VERSION(BezierNode, 0)
BOOST_CLASS_TRACKING(BezierNode, boost::serialization::track_never)
BOOST_CLASS_EXPORT_KEY2(BezierNode, "BezierNode")
