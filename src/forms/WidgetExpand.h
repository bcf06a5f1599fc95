// An axis-aligned box given by two corners, with a draggable handle on each corner. Dragging a
// corner re-maps a list of points so that each keeps its relative place in the box.
#pragma once

#include <vector>

#include <boost/serialization/access.hpp>
#include <boost/serialization/level.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "foundation/VECTOR2.h"
#include "foundation/PickNames.h"
#include "foundation/VECTOR3.h"

class PrintPageMapping;
class wxDC;

class WidgetExpand
{
public:
    // Pick names: the holder's name for its expand handles and the four corners.
    static constexpr int kPickName = zeq::pick_name::kExpandWidget;
    static constexpr int kCornerFirst = 905;       // (x1, y1)
    static constexpr int kCornerFirstX = 906;      // (x1, y2)
    static constexpr int kCornerSecond = 907;      // (x2, y2)
    static constexpr int kCornerSecondX = 908;     // (x2, y1)

    WidgetExpand();
    WidgetExpand(const WidgetExpand& other) = default;
    virtual ~WidgetExpand();
    // Copies the two corners; the saved corners keep their values.
    WidgetExpand& operator=(const WidgetExpand& other);
    // Moves a corner (905 first, 907 second, 906 first x and second y, 908 second x and first y)
    // to the point; the points keep their relative place in the box, taken from the saved box
    // when fromSaved is set. points may be null. Returns 0.
    virtual double Drag(const VECTOR3& point, int handle, std::vector<VECTOR3*>* points, bool fromSaved);
    // Draws the four corner handles under the names 905 to 908 and, when rendering, the box;
    // nothing while A is held.
    void Draw(int glMode);
    // The print page's variants: black squares at the corners, and their hit test.
    void DrawOnDC(wxDC& dc, const PrintPageMapping* page) const;
    bool HitTestOnDC(const wxPoint& devicePoint, int* handleOut, const PrintPageMapping* page) const;

    // Remembers the box at the start of a drag.
    void SaveCorners();
    // Corners (1, 1) and (-1, -1), saved as well.
    void Reset();
    // Moves both corners; the saved ones stay.
    void MoveBy(const VECTOR3& delta);
    // Makes the first corner the maximum and the second the minimum.
    void Normalize();
    // Whether the boxes meet (touching counts); normalizes both.
    bool Intersects(WidgetExpand& other);
    // "x: 200.00%  y:  50.00%": the size now against the saved size.
    void GetScaleText(wxString& out) const;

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
    double GetSavedWidth() const { return savedFirst.v[0] - savedSecond.v[0]; }
    double GetSavedHeight() const { return savedFirst.v[1] - savedSecond.v[1]; }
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
