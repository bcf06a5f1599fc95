// How the major lines of one grid axis of a custom canvas are labelled: numbers (a starting value
// and a step, rising or falling away from label index 0) or letters (A, B, ... Z, AA, AB, ...),
// counted from the first labelled line of the grid or outwards from the centre line.
#pragma once

#include <boost/serialization/access.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>
#include <wx/string.h>

#include "foundation/Json.h"

class CanvasGridNumberingSide
{
public:
    static constexpr int kLetters = 0;
    static constexpr int kNumbers = 1;

    CanvasGridNumberingSide() = default;
    CanvasGridNumberingSide(int type, bool center, int startingValue, int increment, bool ascending)
        : type(type), center(center), startingValue(startingValue), increment(increment), ascending(ascending)
    {
    }

    // "letters" for type 0, "numbers" for any other type.
    wxString GetTypeName() const;
    bool IsLetters() const { return type == kLetters; }
    // The label of a label index; negative indices label like positive ones.
    wxString GetLabel(long long index) const;

    // Reads the side from the value's "numbering" object, or from the value itself when it has none;
    // a value that is no object changes nothing. Absent or mistyped members take the readers'
    // defaults (numbers, not centred, starting at 1, step 1, ascending); a letters side keeps its
    // number settings.
    void LoadJson(const zeq::json::Value& value);
    // Adds the member "numbering" holding the side's object to target.
    void EmitJson(zeq::json::Value& target, zeq::json::Allocator& allocator) const;

    bool operator==(const CanvasGridNumberingSide& other) const = default;

    int type = kNumbers;
    bool center = false;
    int startingValue = 0;
    int increment = 1;
    bool ascending = true;

private:
    friend class boost::serialization::access;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int)
    {
        ar & type & center & startingValue & increment & ascending;
    }
};

BOOST_CLASS_VERSION(CanvasGridNumberingSide, 0)
BOOST_CLASS_TRACKING(CanvasGridNumberingSide, boost::serialization::track_never)
