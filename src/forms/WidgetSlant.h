// A quadrilateral handle: four corners whose edges are dragged one at a time, carrying a list of
// points so that each keeps its place relative to the bottom edge and the diagonal from the
// bottom-left to the top-right corner. Not archived.
#pragma once

#include <vector>

#include "foundation/VECTOR2.h"
#include "foundation/VECTOR3.h"

class WidgetSlant
{
public:
    // Edge names: top (p0, p1), bottom (p2, p3), left (p3, p1), right (p0, p2).
    static constexpr int kEdgeTop = 912;
    static constexpr int kEdgeBottom = 913;
    static constexpr int kEdgeLeft = 914;
    static constexpr int kEdgeRight = 915;
    // The performer list's name for its slant handles.
    static constexpr int kPickName = 916;

    WidgetSlant();
    virtual ~WidgetSlant();
    // Moves the edge by the pointer's movement since this edge's drag began and re-maps the
    // points in place. The anchor is the performer list's latest pointer point. Returns 0.
    virtual double Drag(const VECTOR3& point, int handle, std::vector<VECTOR3*>* points);
    // Drag with the pointer point that anchors a new edge drag given.
    double DragWithAnchor(const VECTOR3& point, int handle, std::vector<VECTOR3*>* points, const VECTOR2& pointerPoint);

    void Reset();
    void MoveBy(const VECTOR3& delta);
    // p0 (a.x, a.y), p1 (b.x, a.y), p2 (a.x, b.y), p3 (b.x, b.y).
    void SetBox(const VECTOR3& a, const VECTOR3& b);
    // Corner marbles (905 to 908) and the edges (912 to 915); nothing while A is held.
    void Draw(int glMode);
    void GetFirstPoint(VECTOR3& out) const;
    double GetHeight() const;
    double GetWidth() const;
    // The skew handles' Shift constraint of point - anchor: along an axis or a diagonal.
    VECTOR2 SnapDelta(VECTOR2 point) const;

    const VECTOR2& GetCorner(int i) const { return corners[i]; }
    // Places one corner (0 top right, 1 top left, 2 bottom right, 3 bottom left).
    void SetCorner(int i, const VECTOR2& point) { corners[i] = point; }

    // The two mappings: a point as (s, t) with P - p3 = s B + t A, B the bottom edge, A the
    // diagonal p0 - p3, and back with the corners now.
    void ToRelative(std::vector<VECTOR3*>* points) const;
    void FromRelative(std::vector<VECTOR3*>* points) const;

    // The quadrilateral mapping, which follows a quadrilateral that is no parallelogram exactly
    // (Drag uses the mapping above). A point becomes (u, v): the line through it that meets the
    // top and bottom edges meets both at fraction u from their left corner (p1 and p3), and the
    // line through it that meets the left and right edges meets both at fraction v from their
    // bottom corner (p3 and p2). The corners become (0, 0) p3, (1, 0) p2, (0, 1) p1, (1, 1) p0.
    // A degenerate quadrilateral gives 0 for a fraction it cannot decide.
    void ToRelativeQuad(std::vector<VECTOR3*>* points) const;
    // The inverse: each (u, v) becomes the point where those two lines meet for the corners now.
    // For the point at index 1 the four edge points (top, bottom, left, right) are kept.
    void FromRelativeQuad(std::vector<VECTOR3*>* points);
    // The edge points FromRelativeQuad kept: 0 top, 1 bottom, 2 left, 3 right.
    const VECTOR2& GetScratch(int i) const { return scratch[i]; }

private:
    VECTOR2 corners[4];
    VECTOR2 scratch[4];
    int lastHandle = 0;
    VECTOR2 anchor;
    VECTOR2 savedA;
    VECTOR2 savedB;
};

// Shared by the slant and skew handles.
namespace zeq::widgets
{
// The constraint of a drag delta to the nearest axis or diagonal.
VECTOR2 SnapToAxisOrDiagonal(const VECTOR2& delta);
// (s, t) with v = s B + t A, each 0 where a divisor is 0.
VECTOR2 ToSlantPair(const VECTOR2& v, const VECTOR2& a, const VECTOR2& b);
// The corner indices an edge moves, or false for another name.
bool EdgeCorners(int handle, int* first, int* second);
// The performer list's latest pointer point; (0, 0) without a roster.
VECTOR2 LatestPointerPoint();
// Each point becomes its pair (s, t) over the quad's corner `origin` with side A and base B.
void ToQuadRelative(std::vector<VECTOR3*>* points, const VECTOR2& origin, const VECTOR2& a, const VECTOR2& b);
// The inverse: each pair (s, t) becomes the point origin + s B + t A.
void FromQuadRelative(std::vector<VECTOR3*>* points, const VECTOR2& origin, const VECTOR2& a, const VECTOR2& b);
// Moves the two corners of the dragged edge by delta from where they stood when this edge's drag
// began (saved anew when sameEdge is false).
void MoveEdge(int handle, bool sameEdge, const VECTOR2& delta, VECTOR2* corners, VECTOR2& savedA, VECTOR2& savedB);
} // namespace zeq::widgets
