// A quadrilateral handle like the slant handle, whose points keep their place relative to the
// bottom and the left edge; holding Shift keeps a drag on an axis or a diagonal. Not archived.
#pragma once

#include <vector>

#include "foundation/VECTOR2.h"
#include "foundation/VECTOR3.h"

class WidgetSkew
{
public:
    WidgetSkew();
    virtual ~WidgetSkew();
    // Moves the edge (912 top, 913 bottom, 914 left, 915 right) by the pointer's movement since
    // this edge's drag began and re-maps the points in place. Returns 0.
    virtual double Drag(const VECTOR3& point, int handle, std::vector<VECTOR3*>* points);
    // Drag with the anchoring pointer point and the Shift state given.
    double DragWithAnchor(const VECTOR3& point, int handle, std::vector<VECTOR3*>* points, const VECTOR2& pointerPoint,
                          bool shift);

    void MoveBy(const VECTOR3& delta);
    void SetBox(const VECTOR3& a, const VECTOR3& b);
    // The edges under 912 to 915, in the slant handles' colour.
    void Draw(int glMode);
    void GetFirstPoint(VECTOR3& out) const;
    double GetHeight() const;
    double GetWidth() const;
    const VECTOR2& GetCorner(int i) const { return corners[i]; }

private:
    VECTOR2 corners[4];
    int lastHandle = 0;
    VECTOR2 anchor;
    VECTOR2 savedA;
    VECTOR2 savedB;

    void prv_ToRelative(std::vector<VECTOR3*>* points) const;
    void prv_FromRelative(std::vector<VECTOR3*>* points) const;
};
