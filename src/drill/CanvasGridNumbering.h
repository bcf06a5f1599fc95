// The labels of a custom canvas's major grid lines: one numbering side per axis.
#pragma once

#include <boost/serialization/access.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

#include "drill/CanvasGridNumberingSide.h"
#include "foundation/Json.h"

class CanvasGridNumbering
{
public:
    // Depth lines numbered from 0 at the first labelled line; width lines lettered from the centre.
    CanvasGridNumbering() = default;

    // depthNumbering from the first value, widthNumbering from the second.
    void LoadJson(const zeq::json::Value& depth, const zeq::json::Value& width);
    // depthNumbering into the first object, widthNumbering into the second.
    void EmitJson(zeq::json::Value& depth, zeq::json::Value& width, zeq::json::Allocator& allocator) const;

    bool operator==(const CanvasGridNumbering& other) const = default;

    // Side 0 numbers the depth lines; any other side the width lines.
    CanvasGridNumberingSide& GetSide(int side) { return side == 0 ? depthNumbering : widthNumbering; }
    const CanvasGridNumberingSide& GetSide(int side) const { return side == 0 ? depthNumbering : widthNumbering; }

    // Labels of the lines of constant y.
    CanvasGridNumberingSide depthNumbering{CanvasGridNumberingSide::kNumbers, false, 0, 1, true};
    // Labels of the lines of constant x.
    CanvasGridNumberingSide widthNumbering{CanvasGridNumberingSide::kLetters, true, 0, 1, true};

private:
    friend class boost::serialization::access;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int)
    {
        ar & depthNumbering & widthNumbering;
    }
};

BOOST_CLASS_VERSION(CanvasGridNumbering, 0)
BOOST_CLASS_TRACKING(CanvasGridNumbering, boost::serialization::track_never)
