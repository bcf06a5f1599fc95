// The six colours of one colouring of the field: the grass canvas and the paper canvas of the field
// view, and the printed canvas. Colours are RGBA with components from 0 to 1.
#pragma once

#include <boost/serialization/access.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>
#include <wx/colour.h>

#include "foundation/Json.h"
#include "foundation/VECTOR4.h"

class CanvasColourSet
{
public:
    CanvasColourSet() = default;

    // An object with the six colours as [r, g, b, a] arrays.
    void EmitJsonRapid(zeq::json::Value& value, zeq::json::Allocator& allocator) const;
    // Each of the six keys, when present and an array, replaces its colour (an array of fewer than
    // four numbers gives (0, 0, 0, 0)); other keys keep their colour, and so does a colour whose
    // components do not fit a float.
    void ImportJsonRapid(const zeq::json::Value& object);

    // A colour as 8-bit channels: each component times 255, truncated, components outside 0..1
    // taken as their nearest end.
    static wxColour ToColour(const VECTOR4& colour);

    bool operator==(const CanvasColourSet& other) const = default;

    VECTOR4 canvasColor;
    VECTOR4 hashColor;
    VECTOR4 fieldNumbersColor;
    VECTOR4 majorColor;
    VECTOR4 minorColor;
    VECTOR4 stepColor;

private:
    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int) const
    {
        ar << canvasColor << majorColor << hashColor << minorColor << stepColor << fieldNumbersColor;
    }
    template <class Archive>
    void load(Archive& ar, const unsigned int version)
    {
        ar >> canvasColor >> majorColor >> hashColor >> minorColor >> stepColor;
        if (version >= 1)
            ar >> fieldNumbersColor;
    }
    BOOST_SERIALIZATION_SPLIT_MEMBER()
};

BOOST_CLASS_VERSION(CanvasColourSet, 1)
BOOST_CLASS_TRACKING(CanvasColourSet, boost::serialization::track_never)
