// An axis-aligned box given by two corners, with a draggable handle on each corner.
#pragma once

#include <boost/serialization/access.hpp>
#include <boost/serialization/level.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

#include <vector>

#include "foundation/VECTOR2.h"
#include "foundation/VECTOR3.h"

class WidgetExpand
{
public:
    WidgetExpand();
    WidgetExpand(const WidgetExpand& other) = default;
    virtual ~WidgetExpand();
    // Copies the two corners; the saved corners keep their values.
    WidgetExpand& operator=(const WidgetExpand& other);
    // Moves a corner (905 first, 907 second, 906 first x and second y, 908 second x and first y)
    // to the point; the points keep their relative place in the box, taken from the saved box
    // when fromSaved is set. Returns 0.
    virtual double Drag(const VECTOR3& point, int handle, std::vector<VECTOR3*>* points, bool fromSaved);
    // Draws the four corner handles under the names 905 to 908.
    void Draw(int glMode);
    void SaveCorners();
    void Reset();
    void MoveBy(const VECTOR3& delta);

    void SetFirstCorner(float x, float y);
    void SetFirstCornerPoint(const VECTOR3& point);
    void SetSecondCorner(float x, float y);
    void SetSecondCornerPoint(const VECTOR3& point);

    float GetX1() const { return first.v[0]; }
    float GetY1() const { return first.v[1]; }
    float GetX2() const { return second.v[0]; }
    float GetY2() const { return second.v[1]; }
    double GetWidth() const { return first.v[0] - second.v[0]; }
    double GetHeight() const { return first.v[1] - second.v[1]; }
    // The midpoint of the corners, on the ground.
    void GetCentre(VECTOR3& out) const;
    void GetFirstCorner(VECTOR3& out) const;

private:
    VECTOR2 first{1.0f, 1.0f};
    VECTOR2 second{-1.0f, -1.0f};
    VECTOR2 savedFirst;
    VECTOR2 savedSecond;

    friend class boost::serialization::access;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int)
    {
        ar & first & second;
    }
};

BOOST_CLASS_VERSION(WidgetExpand, 0)
BOOST_CLASS_TRACKING(WidgetExpand, boost::serialization::track_never)
